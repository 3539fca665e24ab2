// The engine over SQLite: the reference base as one file beside the
// executable. The only code that includes sqlite3.h.
#include "common/Regional.h"
#include "engine/EBaseDeDonnees.h"
#include "engine/Moteur.h"

#include <QLocale>
#include <QString>

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <list>
#include <unordered_map>

namespace Moteur {
namespace {

// Uses POSIX access() with W_OK, so it is true only when the calling process may write to the
// path. MessageErreur uses it to tell a read-only file apart from a read-only folder.
bool Modifiable(const std::filesystem::path& chemin) { return ::access(chemin.c_str(), W_OK) == 0; }

// Lowercases through the module's locale rather than byte by byte, so accented letters change too.
// ChangerCasse uses it for lower().
std::string Minuscules_(std::string_view source) {
    return Regional::Locale()
        .toLower(QString::fromUtf8(source.data(), static_cast<qsizetype>(source.size())))
        .toStdString();
}

// upper() and lower() on every letter, accented ones included: the searches
// compare a label with UPPER(:Libelle), and "é" must become "É" there as it
// does in the rest of the module. SQLite's own functions change ASCII only.
void ChangerCasse(sqlite3_context* contexte, int, sqlite3_value** arguments) {
    // A NULL argument gives a NULL result, as SQLite's built-in upper() and lower() do.
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(contexte);
        return;
    }
    // No C++ exception may cross SQLite's C frames, so a failed conversion becomes an SQL error
    // carrying e.what().
    try {
        const auto* texte = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
        // The length is read after sqlite3_value_text, so it counts the bytes of the UTF-8 form. A
        // null text pointer becomes an empty view.
        const std::string_view source(texte ? texte : "", static_cast<std::size_t>(sqlite3_value_bytes(arguments[0])));
        // The registration's user data picks the direction: upper is registered with &kMajuscules
        // and lower with nullptr.
        const std::string resultat = sqlite3_user_data(contexte) != nullptr ? Regional::Majuscules(source)
                                                                            : Minuscules_(source);
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because resultat is destroyed when the
        // function returns.
        sqlite3_result_text(contexte, resultat.data(), static_cast<int>(resultat.size()), SQLITE_TRANSIENT);
    } catch (const std::exception& e) {
        sqlite3_result_error(contexte, e.what(), -1);
    }
}

// Its value is never read here. Only its address matters, as the non-null marker that selects
// upper() in ChangerCasse.
int kMajuscules = 1;

// Resets a statement and forgets its bindings when leaving a scope, so that an
// error never leaves a cached statement half-run (and holding a lock).
class RemiseAZero {
public:
    // Does not own the statement: the statement stays in the connection's cache and is only
    // finalized there.
    explicit RemiseAZero(sqlite3_stmt* instruction) : instruction_(instruction) {}
    ~RemiseAZero() {
        // Reset first, then clear: the next use starts from the first row, with every parameter
        // back to NULL.
        sqlite3_reset(instruction_);
        sqlite3_clear_bindings(instruction_);
    }
    // Copying is deleted so that each scope resets its statement exactly once.
    RemiseAZero(const RemiseAZero&) = delete;
    RemiseAZero& operator=(const RemiseAZero&) = delete;

private:
    sqlite3_stmt* instruction_;
};

// Maps a column's storage class to a TValeur: INTEGER to long long, FLOAT to double, TEXT and BLOB
// both to raw bytes in a std::string, and anything else to monostate.
TValeur LireValeur(sqlite3_stmt* instruction, int i) {
    switch (sqlite3_column_type(instruction, i)) {
        case SQLITE_INTEGER:
            return static_cast<long long>(sqlite3_column_int64(instruction, i));
        case SQLITE_FLOAT:
            return sqlite3_column_double(instruction, i);
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            // An empty blob can give a null pointer, hence the "" fallback paired with a zero
            // length.
            const auto* octets = static_cast<const char*>(sqlite3_column_blob(instruction, i));
            return std::string(octets ? octets : "", static_cast<std::size_t>(sqlite3_column_bytes(instruction, i)));
        }
        default:
            return std::monostate{};
    }
}

// Wraps one sqlite3 handle together with an LRU cache of prepared statements, keyed by the
// caller's SQL text, and the last inserted key per table, which the update hook fills in. Ouvrir
// must succeed before any other call; OuvrirSqlite ensures that.
class ConnexionSqlite final : public IConnexion {
public:
    // Holds a reference only: the Impl must outlive the connection.
    explicit ConnexionSqlite(TDatabase::Impl& impl) : impl_(impl) {}
    ~ConnexionSqlite() override { Fermer(); }

    void Ouvrir(bool cree);

    TResultat Lire(const std::string& sql, const std::vector<TParam>& params) override;
    long long Ecrire(const std::string& sql, const std::vector<TParam>& params) override;
    bool TableExiste(const std::string& table) override;
    std::vector<TFieldDef> Colonnes(const std::string& table) override;
    long long NombreLignes(const std::string& table) override;
    long long DerniereCle(const std::string& table) override;
    void AjouterColonne(const std::string& table, const TFieldDef& definition) override;
    std::vector<std::string> Tables() override;
    // SQLite's sequence already follows every key written.
    void AlignerCle(const std::string&) override {}
    // IMMEDIATE takes the write lock at BEGIN, so a busy database is reported here rather than at
    // the transaction's first write.
    void Debut() override { Direct("BEGIN IMMEDIATE"); }
    void Valider() override { Direct("COMMIT"); }
    // A ROLLBACK with no transaction open would fail, so Annuler does nothing in that case.
    void Annuler() override {
        if (EnTransaction()) Direct("ROLLBACK");
    }
    // sqlite3_get_autocommit returns zero only inside an explicit transaction. Without a handle
    // the answer is false.
    bool EnTransaction() const override { return db_ && !sqlite3_get_autocommit(db_); }
    void ReglerAttente() override;
    std::string Description() const override { return "« " + impl_.fichier + " »"; }

private:
    static int Attendre(void* donnees, int attente);
    static void NoterInsertion(void* donnees, int operation, const char*, const char* table, sqlite3_int64 cle);

    void Fermer();
    [[noreturn]] void Echouer(int code, const std::string& sql) const;
    sqlite3_stmt* Preparer(const std::string& sql);
    void Lier(sqlite3_stmt* instruction, const std::vector<TParam>& params, const std::string& sql);
    // A statement with positional text parameters ?1, ?2... (the layer's own).
    std::vector<std::vector<TValeur>> Interroger(const std::string& sql, const std::vector<std::string>& parametres = {});
    void Direct(const std::string& sql);

    TDatabase::Impl& impl_;
    sqlite3* db_ = nullptr;
    // Keys are table names passed through Minuscules, so DerniereCle finds a table whatever its
    // case.
    std::unordered_map<std::string, long long> derniersInseres_;

    // sql is the caller's text before TraduireSql, and it is also the key to find in index_ when
    // evicting.
    struct Entree {
        std::string sql;
        sqlite3_stmt* instruction;
    };
    // Past 128 cached statements, the least recently used one is finalized.
    static constexpr std::size_t kCapacite = 128;
    std::list<Entree> recents_;  // most recently used first
    // std::list iterators stay valid across splice and push_front, so moving an entry to the front
    // never requires an update to index_.
    std::unordered_map<std::string, std::list<Entree>::iterator> index_;
};

// The busy handler of tests that watch the waits: the same growing steps as
// SQLite's own busy timeout, and the observer told before each wait.
int ConnexionSqlite::Attendre(void* donnees, int attente) {
    // ReglerAttente registers &impl_ as the handler's data, so the limit and the observer are read
    // live on each call.
    auto* impl = static_cast<TDatabase::Impl*>(donnees);
    static constexpr int kPas[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    static constexpr int kNombrePas = static_cast<int>(sizeof kPas / sizeof kPas[0]);
    long long dejaAttendu = 0;
    // Sums the steps of the earlier attempts: for attente = 3 this gives 1+2+5 = 8 ms. Past the
    // table, each step counts 100 ms.
    for (int i = 0; i < attente; ++i) dejaAttendu += i < kNombrePas ? kPas[i] : 100;
    // Returning 0 makes SQLite stop retrying and report SQLITE_BUSY.
    if (dejaAttendu >= impl->delaiAttente) return 0;
    long long pas = attente < kNombrePas ? kPas[attente] : 100;
    // The last step is cut so the total equals the limit exactly. With delaiAttente = 10 and
    // attente = 3: 8 ms already waited, a full step of 10 would reach 18, so pas becomes 2.
    if (dejaAttendu + pas > impl->delaiAttente) pas = impl->delaiAttente - dejaAttendu;
    if (impl->observateurAttente) {
        try {
            impl->observateurAttente(attente);
        } catch (...) {
            return 0;  // nothing may cross SQLite's C frames; give up waiting
        }
    }
    // sqlite3_sleep takes milliseconds. Returning 1 asks SQLite to try the lock again.
    sqlite3_sleep(static_cast<int>(pas));
    return 1;
}

// Records, per table, the key of the last row this connection inserted.
void ConnexionSqlite::NoterInsertion(void* donnees, int operation, const char*, const char* table,
                                     sqlite3_int64 cle) {
    // The hook also fires for UPDATE and DELETE, and those are ignored. cle is the rowid of the
    // inserted row.
    if (operation != SQLITE_INSERT || !table) return;
    static_cast<ConnexionSqlite*>(donnees)->derniersInseres_[Minuscules(table)] = cle;
}

void ConnexionSqlite::Ouvrir(bool cree) {
    // READWRITE without CREATE: a missing file fails here instead of being created empty. The cree
    // flag only decides whether the file is checked below.
    const int code = sqlite3_open_v2(impl_.fichier.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (code != SQLITE_OK) {
        // open_v2 can return a handle even on failure. Its message is more precise than the
        // generic one, and the handle must still be closed.
        const std::string moteur = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        std::string message = MessageErreur(impl_.fichier, code, moteur);
        // MessageErreur hands the engine text back unchanged when it has no message of its own for
        // the code, so equality means "no French message".
        if (message == moteur) message = "Impossible d'ouvrir la base de données « " + impl_.fichier + " ».";
        throw EBaseDeDonnees(message, code, {}, moteur);
    }
    try {
        // Each of these can fail (out of memory, misuse): a connection
        // without its functions or its wait would misbehave later, quietly.
        auto verifier = [&](int resultat) {
            if (resultat != SQLITE_OK) Echouer(resultat, {});
        };
        // Extended codes let EBaseDeDonnees carry variants such as SQLITE_BUSY_SNAPSHOT.
        // MessageErreur masks them back to the primary code.
        verifier(sqlite3_extended_result_codes(db_, 1));
        ReglerAttente();
        // Replaces SQLite's built-in one-argument upper() for this connection only. The lower()
        // below works the same way.
        verifier(sqlite3_create_function_v2(db_, "upper", 1, SQLITE_UTF8, &kMajuscules, ChangerCasse, nullptr,
                                            nullptr, nullptr));
        verifier(sqlite3_create_function_v2(db_, "lower", 1, SQLITE_UTF8, nullptr, ChangerCasse, nullptr, nullptr,
                                            nullptr));
        // The hook keeps this as a raw pointer, so the object must stay at its address while the
        // handle is open.
        sqlite3_update_hook(db_, NoterInsertion, this);
        // SQLite reads the file lazily: make sure now that it is a database.
        if (!cree) Interroger("SELECT count(*) FROM sqlite_master");
    } catch (...) {
        // Fermer does nothing once db_ is null, so a later call from the destructor is harmless.
        Fermer();
        throw;
    }
}

void ConnexionSqlite::Fermer() {
    if (!db_) return;
    // Statements are finalized before the handle is closed, then both the list and its index are
    // emptied together so they stay in step.
    for (auto& entree : recents_) sqlite3_finalize(entree.instruction);
    recents_.clear();
    index_.clear();
    // With every statement finalized, closing cannot fail for a busy
    // statement; close_v2 finishes the work itself in any case and rolls
    // back an open transaction.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

// sqlite3_errmsg describes the last call on the connection, so Echouer must run right after the
// failing call. Without a handle, the code's generic text is used.
void ConnexionSqlite::Echouer(int code, const std::string& sql) const {
    const char* texte = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    const int etendu = db_ ? sqlite3_extended_errcode(db_) : code;
    const std::string moteur = texte ? texte : sqlite3_errstr(code);
    throw EBaseDeDonnees(MessageErreur(impl_.fichier, etendu, moteur), etendu, sql, moteur);
}

// Public, so a change of delaiAttente or of the observer can be applied to an open connection.
// Each call replaces whichever handler was set before.
void ConnexionSqlite::ReglerAttente() {
    if (!db_) return;
    // SQLite's own timeout, unless a test watches the waits.
    const int code = impl_.observateurAttente ? sqlite3_busy_handler(db_, Attendre, &impl_)
                                              : sqlite3_busy_timeout(db_, impl_.delaiAttente);
    if (code != SQLITE_OK) Echouer(code, {});
}

sqlite3_stmt* ConnexionSqlite::Preparer(const std::string& sql) {
    // A cache hit moves the entry to the front and returns it without preparing again.
    if (auto trouve = index_.find(sql); trouve != index_.end()) {
        recents_.splice(recents_.begin(), recents_, trouve->second);
        return trouve->second->instruction;
    }
    const std::string texte = TraduireSql(sql);
    sqlite3_stmt* instruction = nullptr;
    const char* reste = nullptr;
    // PERSISTENT tells SQLite the statement will be kept and reused. A length of -1 reads up to
    // the NUL.
    const int code = sqlite3_prepare_v3(db_, texte.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &instruction, &reste);
    if (code != SQLITE_OK) {
        sqlite3_finalize(instruction);
        Echouer(code, sql);
    }
    // Text that is empty or holds only comments prepares with SQLITE_OK but gives a null
    // statement.
    if (!instruction) throw EBaseDeDonnees("La requête ne contient aucune instruction SQL.", 0, sql);
    // One statement per text: a second one could only come from a value
    // pasted into the text, and must not run.
    if (reste && !RienQueDesBlancs(reste)) {
        sqlite3_finalize(instruction);
        throw EBaseDeDonnees("Une requête ne peut contenir qu'une seule instruction SQL.", 0, sql);
    }
    // The new entry goes to the front, so the eviction loop can only remove older ones from the
    // back.
    recents_.push_front({sql, instruction});
    index_.emplace(sql, recents_.begin());
    while (recents_.size() > kCapacite) {
        sqlite3_finalize(recents_.back().instruction);
        index_.erase(recents_.back().sql);
        recents_.pop_back();
    }
    return instruction;
}

// Binds every parameter of the prepared statement from the query's values.
// SQLite tells ":idPose" and ":IdPose" apart; the module does not.
void ConnexionSqlite::Lier(sqlite3_stmt* instruction, const std::vector<TParam>& params, const std::string& sql) {
    // With named parameters, each distinct name is counted once.
    const int n = sqlite3_bind_parameter_count(instruction);
    for (int i = 1; i <= n; ++i) {
        const char* brut = sqlite3_bind_parameter_name(instruction, i);
        // A bare "?" has no name, and values are found only by name.
        if (!brut) throw EBaseDeDonnees("Les paramètres anonymes « ? » ne sont pas admis.", 0, sql);
        // brut + 1 drops the prefix character (":", "@" or "$") before the name is looked up.
        const TValeur& v = Parametre(params, brut + 1, sql).Valeur();
        int code = SQLITE_OK;
        if (const auto* texte = std::get_if<std::string>(&v))
            code = sqlite3_bind_text(instruction, i, texte->data(), static_cast<int>(texte->size()), SQLITE_TRANSIENT);
        else if (const auto* entier = std::get_if<long long>(&v))
            code = sqlite3_bind_int64(instruction, i, *entier);
        else if (const auto* reel = std::get_if<double>(&v))
            code = sqlite3_bind_double(instruction, i, *reel);
        else
            code = sqlite3_bind_null(instruction, i);
        // Any alternative other than text, integer or real, monostate included, is bound as NULL.
        if (code != SQLITE_OK) Echouer(code, sql);
    }
}

TResultat ConnexionSqlite::Lire(const std::string& sql, const std::vector<TParam>& params) {
    sqlite3_stmt* instruction = Preparer(sql);
    RemiseAZero remise(instruction);
    Lier(instruction, params, sql);
    // A statement that returns no columns (INSERT, CREATE...) is refused before any step, so it
    // never runs.
    if (sqlite3_column_count(instruction) == 0)
        throw EBaseDeDonnees("Cette instruction ne renvoie pas de lignes : elle s'exécute, elle ne s'ouvre pas.", 0, sql);
    int code = sqlite3_step(instruction);
    // Names after the first step: a statement prepared before a change of the
    // table is prepared again by it, and "SELECT *" may have more columns.
    TResultat resultat;
    const int n = sqlite3_column_count(instruction);
    for (int i = 0; i < n; ++i) {
        const char* nom = sqlite3_column_name(instruction, i);
        resultat.colonnes.emplace_back(nom ? nom : "");
    }
    while (code == SQLITE_ROW) {
        auto& ligne = resultat.lignes.emplace_back();
        ligne.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) ligne.push_back(LireValeur(instruction, i));
        code = sqlite3_step(instruction);
    }
    // An error after some rows discards them all: the caller gets the exception only.
    if (code != SQLITE_DONE) Echouer(code, sql);
    return resultat;
}

long long ConnexionSqlite::Ecrire(const std::string& sql, const std::vector<TParam>& params) {
    sqlite3_stmt* instruction = Preparer(sql);
    RemiseAZero remise(instruction);
    Lier(instruction, params, sql);
    // The count of this statement's own rows: SQLite's count of the last write
    // is left as it was by a CREATE TABLE or a SELECT.
    const int avant = sqlite3_total_changes(db_);
    int code;
    // Rows a writing statement may return are stepped through and dropped.
    while ((code = sqlite3_step(instruction)) == SQLITE_ROW) {
    }
    if (code != SQLITE_DONE) Echouer(code, sql);
    // For example, an UPDATE that changes 3 rows returns 3, and a CREATE TABLE returns 0.
    return sqlite3_total_changes(db_) - avant;
}

std::vector<std::vector<TValeur>> ConnexionSqlite::Interroger(const std::string& sql,
                                                              const std::vector<std::string>& parametres) {
    sqlite3_stmt* instruction = Preparer(sql);
    RemiseAZero remise(instruction);
    // SQLite numbers parameters from 1, so value i binds to ?(i+1), always as text.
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
        for (int i = 0; i < n; ++i) ligne.push_back(LireValeur(instruction, i));
    }
    if (code != SQLITE_DONE) Echouer(code, sql);
    return lignes;
}

// sqlite3_exec runs the text as given: no cache, no TraduireSql, and possibly several statements.
// It serves transaction control and ALTER TABLE.
void ConnexionSqlite::Direct(const std::string& sql) {
    char* message = nullptr;
    const int code = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
    if (code != SQLITE_OK) {
        const std::string texte = message ? message : sqlite3_errstr(code);
        // The message is allocated by SQLite and must be released with sqlite3_free.
        sqlite3_free(message);
        const int etendu = sqlite3_extended_errcode(db_);
        throw EBaseDeDonnees(MessageErreur(impl_.fichier, etendu, texte), etendu, sql, texte);
    }
}

const std::string* Texte(const TValeur& v) { return std::get_if<std::string>(&v); }

// Yields 0 for anything that is not an integer, NULL and text included.
long long Entier(const TValeur& v) {
    const auto* n = std::get_if<long long>(&v);
    return n ? *n : 0;
}

bool ConnexionSqlite::TableExiste(const std::string& table) {
    const auto lignes = Interroger(
        "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", {table});
    // count(*) always gives one row. The emptiness test guards the front() calls.
    return !lignes.empty() && Entier(lignes.front().front()) > 0;
}

std::vector<TFieldDef> ConnexionSqlite::Colonnes(const std::string& table) {
    const auto creation =
        Interroger("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", {table});
    // No row in sqlite_master means there is no table by that name.
    if (creation.empty()) throw EBaseDeDonnees("La table « " + table + " » n'existe pas.");
    const std::string* texte = Texte(creation.front().front());
    std::string majuscules = texte ? *texte : "";
    // An ASCII uppercase copy is enough to find the keyword in any case.
    for (char& c : majuscules)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const bool autoIncrement = majuscules.find("AUTOINCREMENT") != std::string::npos;
    std::vector<TFieldDef> colonnes;
    for (const auto& ligne :
         Interroger("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1) ORDER BY cid", {table})) {
        const std::string* nom = Texte(ligne[0]);
        const std::string* type = Texte(ligne[1]);
        // Only a primary-key column is marked auto-increment, and only when the CREATE text holds
        // the keyword.
        colonnes.push_back(DefinitionDeclaree(nom ? *nom : "", type ? *type : "", Entier(ligne[2]) != 0,
                                              Entier(ligne[3]) != 0 && autoIncrement));
    }
    return colonnes;
}

long long ConnexionSqlite::NombreLignes(const std::string& table) {
    // A table name cannot be bound as a parameter, so it goes through NomSql into the text.
    // count(*) guarantees the row read by front().
    return Entier(Interroger("SELECT count(*) FROM " + NomSql(table)).front().front());
}

long long ConnexionSqlite::DerniereCle(const std::string& table) {
    const auto trouve = derniersInseres_.find(Minuscules(table));
    // Returns 0 when this connection has inserted nothing into the table since it opened. Inserts
    // made by other connections are never seen here.
    return trouve == derniersInseres_.end() ? 0 : trouve->second;
}

void ConnexionSqlite::AjouterColonne(const std::string& table, const TFieldDef& definition) {
    // Goes through Direct, so this one-off statement does not take a place in the statement cache.
    Direct("ALTER TABLE " + NomSql(table) + " ADD COLUMN " + NomSql(definition.Name) + " " + TypeSql(definition));
}

std::vector<std::string> ConnexionSqlite::Tables() {
    std::vector<std::string> tables;
    // Leaves out SQLite's internal tables. The "_" is escaped because it is a LIKE wildcard, and
    // rowid gives the order of the entries in sqlite_master.
    for (const auto& ligne : Interroger("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                        "'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"))
        if (const std::string* nom = Texte(ligne[0])) tables.push_back(*nom);
    return tables;
}

}  // namespace

std::string MessageErreur(const std::string& fichier, int code, const std::string& texteMoteur) {
    const std::string base = "la base de données « " + fichier + " »";
    std::filesystem::path dossier = std::filesystem::path(fichier).parent_path();
    // A bare file name has an empty parent, so the current folder is checked instead.
    if (dossier.empty()) dossier = ".";
    // The mask keeps the primary code: SQLITE_BUSY_SNAPSHOT (517) & 0xff is 5, which is
    // SQLITE_BUSY.
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "La base de données « " + fichier +
                   " » est occupée : un autre poste est en train d'y écrire. Réessayez dans un instant.";
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
            // The file is checked before its folder. If both are writable, only READONLY gets a
            // message here; CANTOPEN and PERM fall through to the engine's text.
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
    // The engine's text is returned unchanged, which Ouvrir relies on to detect an unhandled code.
    return texteMoteur;
}

std::unique_ptr<IConnexion> OuvrirSqlite(TDatabase::Impl& impl, bool creer) {
    // The connection lives on the heap, so the address given to the update hook stays valid. If
    // Ouvrir throws, the unique_ptr destroys it.
    auto connexion = std::make_unique<ConnexionSqlite>(impl);
    connexion->Ouvrir(creer);
    return connexion;
}

}  // namespace Moteur
