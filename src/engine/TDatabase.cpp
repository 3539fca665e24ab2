#include "engine/TDatabase.h"

#include "common/Regional.h"
#include "engine/EBaseDeDonnees.h"
#include "engine/SqliteInterne.h"

#include <QLocale>
#include <QString>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>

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

namespace {

// The busy handler: waits with the same growing steps as SQLite's own busy
// timeout, and tells the observer before each wait.
int Attendre(void* donnees, int attente) {
    auto* impl = static_cast<TDatabase::Impl*>(donnees);
    static constexpr int kPas[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    static constexpr int kNombrePas = static_cast<int>(sizeof kPas / sizeof kPas[0]);
    long long dejaAttendu = 0;
    for (int i = 0; i < attente; ++i) dejaAttendu += i < kNombrePas ? kPas[i] : 100;
    if (dejaAttendu >= impl->delaiAttente) return 0;
    long long pas = attente < kNombrePas ? kPas[attente] : 100;
    if (dejaAttendu + pas > impl->delaiAttente) pas = impl->delaiAttente - dejaAttendu;
    if (impl->observateurAttente) {
        try {
            impl->observateurAttente(attente);
        } catch (...) {
            return 0;  // nothing may cross SQLite's C frames; give up waiting
        }
    }
    sqlite3_sleep(static_cast<int>(pas));
    return 1;
}

// upper() and lower() on every letter, accented ones included: the searches
// compare a label with UPPER(:Libelle), and "é" must become "É" there as it
// does in the rest of the module. SQLite's own functions change ASCII only.
void ChangerCasse(sqlite3_context* contexte, int, sqlite3_value** arguments) {
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(contexte);
        return;
    }
    try {
        const auto* texte = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
        const std::string_view source(texte ? texte : "", static_cast<std::size_t>(sqlite3_value_bytes(arguments[0])));
        std::string resultat;
        if (sqlite3_user_data(contexte) != nullptr) {
            resultat = Regional::Majuscules(source);
        } else {
            resultat = Regional::Locale()
                           .toLower(QString::fromUtf8(source.data(), static_cast<qsizetype>(source.size())))
                           .toStdString();
        }
        sqlite3_result_text(contexte, resultat.data(), static_cast<int>(resultat.size()), SQLITE_TRANSIENT);
    } catch (const std::exception& e) {
        sqlite3_result_error(contexte, e.what(), -1);
    }
}

int kMajuscules = 1;

bool Modifiable(const std::filesystem::path& chemin) { return ::access(chemin.c_str(), W_OK) == 0; }

}  // namespace

std::string Moteur::MessageErreur(const std::string& fichier, int code, const std::string& texteMoteur) {
    const std::string base = "la base de données « " + fichier + " »";
    std::filesystem::path dossier = std::filesystem::path(fichier).parent_path();
    if (dossier.empty()) dossier = ".";
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "La base de données « " + fichier +
                   " » est occupée : un autre poste est en train d'y écrire. Réessayez dans un instant.";
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
            if (!fichier.empty() && !Modifiable(fichier))
                return "Impossible de modifier " + base + " : le fichier est en lecture seule.";
            if (!fichier.empty() && !Modifiable(dossier))
                return "Impossible de modifier " + base + " : son dossier « " + dossier.string() +
                       " » est en lecture seule (le module doit pouvoir y créer le journal de la base).";
            if ((code & 0xff) == SQLITE_READONLY) return "Impossible de modifier " + base + " : elle est en lecture seule.";
            break;
        case SQLITE_NOTADB:
            return "Le fichier « " + fichier + " » n'est pas une base de données lisible.";
        case SQLITE_CORRUPT:
            return "La base de données « " + fichier + " » est endommagée.";
        case SQLITE_FULL:
            return "Impossible d'écrire dans " + base + " : le disque est plein.";
        case SQLITE_IOERR:
            return "Erreur de lecture ou d'écriture sur " + base + ".";
        default:
            break;
    }
    return texteMoteur;
}

// --- Impl -----------------------------------------------------------------

sqlite3* TDatabase::Impl::Connexion() const {
    if (!db) throw EBaseDeDonnees("La base de données « " + nomBase + " » n'est pas ouverte.");
    return db;
}

void TDatabase::Impl::Echouer(int code, const std::string& sql) const {
    const char* texte = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    const int etendu = db ? sqlite3_extended_errcode(db) : code;
    const std::string moteur = texte ? texte : sqlite3_errstr(code);
    throw EBaseDeDonnees(Moteur::MessageErreur(fichier, etendu, moteur), etendu, sql, moteur);
}

void TDatabase::Impl::ReglerAttente() {
    if (!db) return;
    // SQLite's own timeout, unless a test watches the waits.
    const int code = observateurAttente ? sqlite3_busy_handler(db, Attendre, this)
                                        : sqlite3_busy_timeout(db, delaiAttente);
    if (code != SQLITE_OK) Echouer(code, {});
}

sqlite3_stmt* TDatabase::Impl::Preparer(const std::string& sql) {
    sqlite3* c = Connexion();
    if (auto trouve = index_.find(sql); trouve != index_.end()) {
        recents_.splice(recents_.begin(), recents_, trouve->second);
        return trouve->second->instruction;
    }
    const std::string texte = Moteur::TraduireSql(sql);
    sqlite3_stmt* instruction = nullptr;
    const char* reste = nullptr;
    const int code = sqlite3_prepare_v3(c, texte.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &instruction, &reste);
    if (code != SQLITE_OK) {
        sqlite3_finalize(instruction);
        Echouer(code, sql);
    }
    if (!instruction) throw EBaseDeDonnees("La requête ne contient aucune instruction SQL.", 0, sql);
    // One statement per text: a second one could only come from a value
    // pasted into the text, and must not run.
    if (reste && !Moteur::RienQueDesBlancs(reste)) {
        sqlite3_finalize(instruction);
        throw EBaseDeDonnees("Une requête ne peut contenir qu'une seule instruction SQL.", 0, sql);
    }
    recents_.push_front({sql, instruction});
    index_.emplace(sql, recents_.begin());
    while (recents_.size() > kCapacite) {
        sqlite3_finalize(recents_.back().instruction);
        index_.erase(recents_.back().sql);
        recents_.pop_back();
    }
    return instruction;
}

void TDatabase::Impl::ViderCache() {
    for (auto& entree : recents_) sqlite3_finalize(entree.instruction);
    recents_.clear();
    index_.clear();
}

void TDatabase::Impl::ExecuterDirect(const char* sql) {
    sqlite3* c = Connexion();
    char* message = nullptr;
    const int code = sqlite3_exec(c, sql, nullptr, nullptr, &message);
    if (code != SQLITE_OK) {
        const std::string texte = message ? message : sqlite3_errstr(code);
        sqlite3_free(message);
        const int etendu = sqlite3_extended_errcode(c);
        throw EBaseDeDonnees(Moteur::MessageErreur(fichier, etendu, texte), etendu, sql, texte);
    }
}

std::vector<std::vector<TValeur>> TDatabase::Impl::Lire(const std::string& sql,
                                                          const std::vector<std::string>& parametres) {
    sqlite3_stmt* instruction = Preparer(sql);
    Moteur::RemiseAZero remise(instruction);
    for (std::size_t i = 0; i < parametres.size(); ++i) {
        const int code = sqlite3_bind_text(instruction, static_cast<int>(i + 1), parametres[i].data(),
                                           static_cast<int>(parametres[i].size()), SQLITE_TRANSIENT);
        if (code != SQLITE_OK) Echouer(code, sql);
    }
    std::vector<std::vector<TValeur>> lignes;
    int code;
    while ((code = sqlite3_step(instruction)) == SQLITE_ROW) {
        const int n = sqlite3_column_count(instruction);
        auto& ligne = lignes.emplace_back();
        for (int i = 0; i < n; ++i) ligne.push_back(Moteur::LireValeur(instruction, i));
    }
    if (code != SQLITE_DONE) Echouer(code, sql);
    return lignes;
}

long long TDatabase::Impl::Ecrire(sqlite3_stmt* instruction, const std::string& sql) {
    sqlite3* c = Connexion();
    // A writing statement takes the write lock before it reads anything, so
    // that the busy handler can wait for another writer without deadlock.
    const int avant = sqlite3_total_changes(c);
    int code;
    while ((code = sqlite3_step(instruction)) == SQLITE_ROW) {
    }
    if (code != SQLITE_DONE) Echouer(code, sql);
    return sqlite3_total_changes(c) - avant;
}

TValeur Moteur::LireValeur(sqlite3_stmt* instruction, int i) {
    switch (sqlite3_column_type(instruction, i)) {
        case SQLITE_INTEGER:
            return static_cast<long long>(sqlite3_column_int64(instruction, i));
        case SQLITE_FLOAT:
            return sqlite3_column_double(instruction, i);
        case SQLITE_TEXT: {
            const auto* texte = reinterpret_cast<const char*>(sqlite3_column_text(instruction, i));
            return std::string(texte ? texte : "", static_cast<std::size_t>(sqlite3_column_bytes(instruction, i)));
        }
        case SQLITE_BLOB: {
            const auto* octets = static_cast<const char*>(sqlite3_column_blob(instruction, i));
            return std::string(octets ? octets : "", static_cast<std::size_t>(sqlite3_column_bytes(instruction, i)));
        }
        default:
            return std::monostate{};
    }
}

// --- TDatabase ------------------------------------------------------------

namespace {

// Records, per table, the key of the last row this connection inserted.
void NoterInsertion(void* donnees, int operation, const char*, const char* table, sqlite3_int64 cle) {
    if (operation != SQLITE_INSERT || !table) return;
    auto* impl = static_cast<TDatabase::Impl*>(donnees);
    impl->derniersInseres[Moteur::Minuscules(table)] = cle;
}

void Ouvrir(TDatabase::Impl& impl, bool fichierCree) {
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(impl.fichier.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (code != SQLITE_OK) {
        const std::string moteur = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        sqlite3_close_v2(db);
        std::string message = Moteur::MessageErreur(impl.fichier, code, moteur);
        if (message == moteur) message = "Impossible d'ouvrir la base de données « " + impl.fichier + " ».";
        throw EBaseDeDonnees(message, code, {}, moteur);
    }
    impl.db = db;
    impl.derniersInseres.clear();
    try {
        // Each of these can fail (out of memory, misuse): a connection
        // without its functions or its wait would misbehave later, quietly.
        auto verifier = [&](int resultat) {
            if (resultat != SQLITE_OK) impl.Echouer(resultat, {});
        };
        verifier(sqlite3_extended_result_codes(db, 1));
        impl.ReglerAttente();
        verifier(sqlite3_create_function_v2(db, "upper", 1, SQLITE_UTF8, &kMajuscules, ChangerCasse, nullptr, nullptr,
                                            nullptr));
        verifier(sqlite3_create_function_v2(db, "lower", 1, SQLITE_UTF8, nullptr, ChangerCasse, nullptr, nullptr,
                                            nullptr));
        sqlite3_update_hook(db, NoterInsertion, &impl);
        // SQLite reads the file lazily: make sure now that it is a database.
        if (!fichierCree) impl.Lire("SELECT count(*) FROM sqlite_master");
    } catch (...) {
        impl.ViderCache();
        sqlite3_close_v2(db);
        impl.db = nullptr;
        throw;
    }
}

}  // namespace

TDatabase::TDatabase(std::string databaseName) : impl_(std::make_unique<Impl>()) {
    impl_->nomBase = std::move(databaseName);
}

TDatabase::~TDatabase() { Close(); }

const std::string& TDatabase::DatabaseName() const { return impl_->nomBase; }

void TDatabase::SetFileName(const std::string& fileName) {
    if (impl_->db && fileName != impl_->fichier)
        throw EBaseDeDonnees("Le fichier d'une base de données ouverte ne peut pas être changé.");
    impl_->fichier = fileName;
}

const std::string& TDatabase::FileName() const { return impl_->fichier; }

void TDatabase::SetPassword(const std::string& password) { impl_->motDePasse = password; }

const std::string& TDatabase::Password() const { return impl_->motDePasse; }

void TDatabase::SetBusyTimeout(int millisecondes) {
    impl_->delaiAttente = millisecondes < 0 ? 0 : millisecondes;
    impl_->ReglerAttente();
}

int TDatabase::BusyTimeout() const { return impl_->delaiAttente; }

void TDatabase::SetBusyObserver(std::function<void(int)> observateur) {
    impl_->observateurAttente = std::move(observateur);
    impl_->ReglerAttente();
}

void TDatabase::Open() {
    if (impl_->db) return;
    if (impl_->fichier.empty())
        throw EBaseDeDonnees("Aucun fichier n'est indiqué pour la base de données « " + impl_->nomBase + " ».");
    std::error_code erreur;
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
    Ouvrir(*impl_, false);
}

void TDatabase::CreateDatabase() {
    if (impl_->db) throw EBaseDeDonnees("La base de données « " + impl_->nomBase + " » est déjà ouverte.");
    if (impl_->fichier.empty())
        throw EBaseDeDonnees("Aucun fichier n'est indiqué pour la base de données « " + impl_->nomBase + " ».");
    // "x": fails if the file exists, so that an existing base is never
    // replaced, even by a file created meanwhile.
    std::FILE* fichier = std::fopen(impl_->fichier.c_str(), "wx");
    if (!fichier) {
        const int cause = errno;
        std::error_code erreur;
        if (cause == EEXIST || std::filesystem::exists(impl_->fichier, erreur))
            throw EBaseDeDonnees("Le fichier « " + impl_->fichier + " » existe déjà : il n'est pas remplacé.");
        const std::string raison = cause == ENOENT                      ? "le dossier n'existe pas"
                                   : cause == EACCES || cause == EPERM ? "accès refusé"
                                   : cause == EROFS                    ? "support en lecture seule"
                                   : cause == ENOSPC                   ? "disque plein"
                                                                       : std::strerror(cause);
        throw EBaseDeDonnees("Impossible de créer le fichier « " + impl_->fichier + " » : " + raison + ".");
    }
    std::fclose(fichier);
    try {
        Ouvrir(*impl_, true);
    } catch (...) {
        std::error_code erreur;
        std::filesystem::remove(impl_->fichier, erreur);
        throw;
    }
}

bool TDatabase::Connected() const { return impl_->db != nullptr; }

void TDatabase::Close() {
    if (!impl_->db) return;
    impl_->ViderCache();
    // With every statement finalized, closing cannot fail for a busy
    // statement; close_v2 finishes the work itself in any case and rolls
    // back an open transaction.
    sqlite3_close_v2(impl_->db);
    impl_->db = nullptr;
}

void TDatabase::StartTransaction() { impl_->ExecuterDirect("BEGIN IMMEDIATE"); }

void TDatabase::Commit() { impl_->ExecuterDirect("COMMIT"); }

void TDatabase::Rollback() {
    if (InTransaction()) impl_->ExecuterDirect("ROLLBACK");
}

bool TDatabase::InTransaction() const { return impl_->db && !sqlite3_get_autocommit(impl_->db); }

TDatabase::Impl& TDatabase::Interne() const { return *impl_; }

// --- TTransaction ---------------------------------------------------------

TTransaction::TTransaction(TDatabase& database) : database_(database) { database_.StartTransaction(); }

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
    termine_ = true;
}
