#include "engine/TDatabase.h"

#include "common/Regional.h"
#include "engine/EBaseDeDonnees.h"
#include "engine/SqliteInterne.h"

#include <QLocale>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

EBaseDeDonnees::EBaseDeDonnees(const std::string& message, int codeSqlite, const std::string& instruction)
    : EKelvra(instruction.empty() ? message : message + "\nInstruction SQL : " + instruction),
      message_(message),
      instruction_(instruction),
      codeSqlite_(codeSqlite) {}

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

}  // namespace

// --- Impl -----------------------------------------------------------------

sqlite3* TDatabase::Impl::Connexion() const {
    if (!db) throw EBaseDeDonnees("La base de données « " + nomBase + " » n'est pas ouverte.");
    return db;
}

void TDatabase::Impl::Echouer(int code, const std::string& sql) const {
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    throw EBaseDeDonnees(message ? message : sqlite3_errstr(code), db ? sqlite3_extended_errcode(db) : code, sql);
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
        throw EBaseDeDonnees(texte, sqlite3_extended_errcode(c), sql);
    }
}

std::vector<std::vector<TValeur>> TDatabase::Impl::Lire(const std::string& sql,
                                                          const std::vector<std::string>& parametres) {
    sqlite3_stmt* instruction = Preparer(sql);
    Moteur::RemiseAZero remise(instruction);
    for (std::size_t i = 0; i < parametres.size(); ++i)
        sqlite3_bind_text(instruction, static_cast<int>(i + 1), parametres[i].data(),
                          static_cast<int>(parametres[i].size()), SQLITE_TRANSIENT);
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

void Ouvrir(TDatabase::Impl& impl, bool fichierCree) {
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(impl.fichier.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (code != SQLITE_OK) {
        const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        sqlite3_close_v2(db);
        throw EBaseDeDonnees("Impossible d'ouvrir la base de données « " + impl.fichier + " » : " + message, code);
    }
    impl.db = db;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_handler(db, Attendre, &impl);
    sqlite3_create_function_v2(db, "upper", 1, SQLITE_UTF8, &kMajuscules, ChangerCasse, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "lower", 1, SQLITE_UTF8, nullptr, ChangerCasse, nullptr, nullptr, nullptr);
    if (fichierCree) return;
    // SQLite reads the file lazily: make sure now that it is a database.
    try {
        impl.Lire("SELECT count(*) FROM sqlite_master");
    } catch (const EBaseDeDonnees& e) {
        impl.ViderCache();
        sqlite3_close_v2(db);
        impl.db = nullptr;
        throw EBaseDeDonnees("Le fichier « " + impl.fichier + " » n'est pas une base de données lisible : " + e.Message(),
                             e.CodeSqlite());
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

void TDatabase::SetBusyTimeout(int millisecondes) { impl_->delaiAttente = millisecondes < 0 ? 0 : millisecondes; }

int TDatabase::BusyTimeout() const { return impl_->delaiAttente; }

void TDatabase::SetBusyObserver(std::function<void(int)> observateur) {
    impl_->observateurAttente = std::move(observateur);
}

void TDatabase::Open() {
    if (impl_->db) return;
    if (impl_->fichier.empty())
        throw EBaseDeDonnees("Aucun fichier n'est indiqué pour la base de données « " + impl_->nomBase + " ».");
    std::error_code erreur;
    if (!std::filesystem::is_regular_file(impl_->fichier, erreur))
        throw EBaseDeDonnees("Le fichier de base de données « " + impl_->fichier + " » est introuvable.");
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
    sqlite3_close_v2(impl_->db);  // rolls back an open transaction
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
