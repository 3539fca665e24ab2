/*
 * Holds the settings of one database handle in its Impl and turns them into a connection object
 * made for the chosen engine, SQLite or PostgreSQL. Settings that would change an open connection
 * (engine, file) are refused while it is open, and the busy settings are passed to it at once.
 * Transaction calls forward to the connection; StartTransaction and Commit raise on a closed base,
 * while Rollback and InTransaction accept one. TTransaction pairs StartTransaction with a rollback
 * at the end of its scope unless Commit ran. The error type and the parameter look-up shared by
 * the engine layer live here too.
 */
#include "engine/TDatabase.h"

#include "engine/EBaseDeDonnees.h"
#include "engine/Moteur.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>

// Writes to the error stream only when there is a statement or an engine text to show; the engine
// text is left out when it is the same as the user message.
EBaseDeDonnees::EBaseDeDonnees(const std::string& message, int codeSqlite, const std::string& instruction,
                               const std::string& detail)
    : EKelvra(message), message_(message), instruction_(instruction), detail_(detail), codeSqlite_(codeSqlite) {
    // For support: what the engine said and the statement, beside the
    // message the user reads.
    if (instruction_.empty() && detail_.empty()) return;
    std::cerr << "Kelvra, base de données : " << message_;
    if (!detail_.empty() && detail_ != message_) std::cerr << "\n  moteur (" << codeSqlite_ << ") : " << detail_;
    if (!instruction_.empty()) std::cerr << "\n  instruction : " << instruction_;
    std::cerr << std::endl;
}

// Every operation that needs an open base passes through here, so a closed base always gives a
// message naming it.
Moteur::IConnexion& TDatabase::Impl::Connexion() const {
    if (!connexion) throw EBaseDeDonnees("La base de données « " + nomBase + " » n'est pas ouverte.");
    return *connexion;
}

// Searches all parameters without regard to case; if several match, the last one is used. Both an
// unknown name and an unassigned value raise with code 0 and the statement text.
const TParam& Moteur::Parametre(const std::vector<TParam>& params, std::string_view nom, const std::string& sql) {
    const TParam* param = nullptr;
    for (const auto& p : params)
        if (EgauxSansCasse(p.Name(), nom)) param = &p;
    if (!param) throw EBaseDeDonnees("Le paramètre « :" + std::string(nom) + " » n'est pas admis.", 0, sql);
    if (!param->Assigned()) throw EBaseDeDonnees("Le paramètre « " + param->Name() + " » n'a pas de valeur.", 0, sql);
    return *param;
}

TDatabase::TDatabase(std::string databaseName) : impl_(std::make_unique<Impl>()) {
    impl_->nomBase = std::move(databaseName);
}

TDatabase::~TDatabase() { Close(); }

const std::string& TDatabase::DatabaseName() const { return impl_->nomBase; }

bool TDatabase::IsServerAddress(const std::string& adresse) {
    return adresse.rfind("postgresql://", 0) == 0 || adresse.rfind("postgres://", 0) == 0;
}

// Setting the same engine again on an open connection is allowed.
void TDatabase::SetEngine(TEngine engine) {
    if (impl_->connexion && engine != impl_->moteur)
        throw EBaseDeDonnees("Le moteur d'une base de données ouverte ne peut pas être changé.");
    impl_->moteur = engine;
}

TEngine TDatabase::Engine() const { return impl_->moteur; }

// The engine is set first: an open connection refuses a different engine before its address is
// touched.
void TDatabase::SetLocation(const std::string& adresse) {
    SetEngine(IsServerAddress(adresse) ? TEngine::PostgreSQL : TEngine::SQLite);
    SetFileName(adresse);
}

void TDatabase::SetFileName(const std::string& fileName) {
    if (impl_->connexion && fileName != impl_->fichier)
        throw EBaseDeDonnees("Le fichier d'une base de données ouverte ne peut pas être changé.");
    impl_->fichier = fileName;
}

const std::string& TDatabase::FileName() const { return impl_->fichier; }

void TDatabase::SetPassword(const std::string& password) { impl_->motDePasse = password; }

const std::string& TDatabase::Password() const { return impl_->motDePasse; }

// A negative delay becomes 0, so -5 gives 0.
void TDatabase::SetBusyTimeout(int millisecondes) {
    impl_->delaiAttente = millisecondes < 0 ? 0 : millisecondes;
    if (impl_->connexion) impl_->connexion->ReglerAttente();
}

int TDatabase::BusyTimeout() const { return impl_->delaiAttente; }

void TDatabase::SetBusyObserver(std::function<void(int)> observateur) {
    impl_->observateurAttente = std::move(observateur);
    if (impl_->connexion) impl_->connexion->ReglerAttente();
}

// For SQLite the path is checked before the engine sees it; for PostgreSQL it is a connection
// string and these checks do not apply.
void TDatabase::Open() {
    if (impl_->connexion) return;
    if (impl_->fichier.empty())
        throw EBaseDeDonnees("Aucun fichier n'est indiqué pour la base de données « " + impl_->nomBase + " ».");
    if (impl_->moteur == TEngine::PostgreSQL) {
        impl_->connexion = Moteur::OuvrirPostgres(*impl_, false);
        return;
    }
    std::error_code erreur;
    // With an error code a missing path gives a "not found" status instead of an exception, so it
    // is reported as missing below.
    const auto etat = std::filesystem::status(impl_->fichier, erreur);
    if (std::filesystem::is_directory(etat))
        throw EBaseDeDonnees("« " + impl_->fichier + " » est un dossier et non un fichier de base de données.");
    if (!std::filesystem::is_regular_file(etat))
        throw EBaseDeDonnees("Le fichier de base de données « " + impl_->fichier + " » est introuvable.");
    // SQLite would take an empty file for a new base and write tables into
    // it: an empty file is reported and left as it is.
    if (std::filesystem::file_size(impl_->fichier, erreur) == 0 && !erreur)
        throw EBaseDeDonnees("Le fichier « " + impl_->fichier +
                             " » est vide : ce n'est pas une base de données. Il n'a pas été modifié.");
    impl_->connexion = Moteur::OuvrirSqlite(*impl_, false);
}

void TDatabase::CreateDatabase() {
    // Unlike Open, an open connection is an error here.
    if (impl_->connexion) throw EBaseDeDonnees("La base de données « " + impl_->nomBase + " » est déjà ouverte.");
    if (impl_->fichier.empty())
        throw EBaseDeDonnees("Aucun fichier n'est indiqué pour la base de données « " + impl_->nomBase + " ».");
    if (impl_->moteur == TEngine::PostgreSQL) {
        // The server's base is made by its administrator; "creating" it here
        // means using it empty, never taking over one that holds tables.
        impl_->connexion = Moteur::OuvrirPostgres(*impl_, true);
        return;
    }
    // "x": fails if the file exists, so that an existing base is never
    // replaced, even by a file created meanwhile.
    std::FILE* fichier = std::fopen(impl_->fichier.c_str(), "wx");
    if (!fichier) {
        // errno is kept before filesystem::exists can change it; either the errno or a second look
        // at the path is enough to report an existing file.
        const int cause = errno;
        std::error_code erreur;
        if (cause == EEXIST || std::filesystem::exists(impl_->fichier, erreur))
            throw EBaseDeDonnees("Le fichier « " + impl_->fichier + " » existe déjà : il n'est pas remplacé.");
        // ENOENT, for a missing folder, gives "le dossier n'existe pas"; any cause not listed uses
        // the system's strerror text.
        const std::string raison = cause == ENOENT                      ? "le dossier n'existe pas"
                                   : cause == EACCES || cause == EPERM ? "accès refusé"
                                   : cause == EROFS                    ? "support en lecture seule"
                                   : cause == ENOSPC                   ? "disque plein"
                                                                       : std::strerror(cause);
        throw EBaseDeDonnees("Impossible de créer le fichier « " + impl_->fichier + " » : " + raison + ".");
    }
    std::fclose(fichier);
    try {
        impl_->connexion = Moteur::OuvrirSqlite(*impl_, true);
    } catch (...) {
        std::error_code erreur;
        std::filesystem::remove(impl_->fichier, erreur);
        throw;
    }
}

bool TDatabase::Connected() const { return impl_->connexion != nullptr; }

// Resetting an empty pointer does nothing, which makes closing twice harmless.
void TDatabase::Close() { impl_->connexion.reset(); }

void TDatabase::StartTransaction() { impl_->Connexion().Debut(); }

void TDatabase::Commit() { impl_->Connexion().Valider(); }

void TDatabase::Rollback() {
    if (impl_->connexion) impl_->connexion->Annuler();
}

bool TDatabase::InTransaction() const { return impl_->connexion && impl_->connexion->EnTransaction(); }

// An open connection describes itself; a closed SQLite base shows its quoted file; a closed server
// base falls back to its name when DescriptionPostgres returns nothing.
std::string TDatabase::Description() const {
    if (impl_->connexion) return impl_->connexion->Description();
    if (impl_->moteur == TEngine::SQLite) return "« " + impl_->fichier + " »";
    const std::string serveur = Moteur::DescriptionPostgres(impl_->fichier);
    return serveur.empty() ? "« " + impl_->nomBase + " » (serveur PostgreSQL)" : serveur;
}

std::vector<std::string> TDatabase::TableNames() const { return impl_->Connexion().Tables(); }

TDatabase::Impl& TDatabase::Interne() const { return *impl_; }

// --- TTransaction ---------------------------------------------------------

TTransaction::TTransaction(TDatabase& database) : database_(database) { database_.StartTransaction(); }

// A destructor must not throw, so a failing rollback is swallowed.
TTransaction::~TTransaction() {
    if (termine_) return;
    try {
        database_.Rollback();
    } catch (...) {
        // The connection rolls back itself when it cannot: nothing to add.
    }
}

void TTransaction::Commit() {
    database_.Commit();
    // Set only after Commit returns: if Commit throws, the destructor still rolls back.
    termine_ = true;
}
