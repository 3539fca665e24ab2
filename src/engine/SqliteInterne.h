#pragma once
// Inside of the engine layer: the SQLite connection, its cache of prepared
// statements and the helpers TQuery and TTable share. Only engine/ includes
// this header (and with it sqlite3.h).
#include "engine/TDatabase.h"
#include "engine/TField.h"

#include <sqlite3.h>

#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

namespace Moteur {

// ASCII case folding: SQL names are compared the way SQLite compares them.
std::string Minuscules(std::string_view texte);
bool EgauxSansCasse(std::string_view a, std::string_view b);

// The names of the ":Name" parameters of an SQL text, in order of first
// appearance, one per name without regard to case. Literals, quoted names
// and comments are skipped.
std::vector<std::string> NomsParametres(std::string_view sql);

// The text SQLite is given for a statement of the module: the named indexes
// of CREATE TABLE ("PRIMARY KEY 'Primary' (Code)", "UNIQUE INDEX 'Unique'
// (A, B)") become named table constraints. Any other text is unchanged.
std::string TraduireSql(const std::string& sql);

// The message the user reads for an engine error on the base `fichier`:
// French for busy, read-only (file or folder), not a database, damaged, disk
// full; the engine's own text for the others (a statement's fault).
std::string MessageErreur(const std::string& fichier, int code, const std::string& texteMoteur);

// A double-quoted SQL name.
std::string NomSql(std::string_view nom);

// Whether what follows a statement holds nothing but blanks, comments and ";".
bool RienQueDesBlancs(std::string_view reste);

// Resets a statement and forgets its bindings when leaving a scope, so that an
// error never leaves a cached statement half-run (and holding a lock).
class RemiseAZero {
public:
    explicit RemiseAZero(sqlite3_stmt* instruction) : instruction_(instruction) {}
    ~RemiseAZero() {
        sqlite3_reset(instruction_);
        sqlite3_clear_bindings(instruction_);
    }
    RemiseAZero(const RemiseAZero&) = delete;
    RemiseAZero& operator=(const RemiseAZero&) = delete;

private:
    sqlite3_stmt* instruction_;
};

// The value of column `i` of the current row.
TValeur LireValeur(sqlite3_stmt* instruction, int i);

}  // namespace Moteur

struct TDatabase::Impl {
    std::string nomBase;
    std::string fichier;
    std::string motDePasse;
    int delaiAttente = 10000;
    std::function<void(int)> observateurAttente;
    sqlite3* db = nullptr;

    // The connection; raises EBaseDeDonnees when closed.
    sqlite3* Connexion() const;

    // The prepared statement of `sql` (prepared at its first use, then
    // reused). The pointer stays valid until the next call of Preparer.
    sqlite3_stmt* Preparer(const std::string& sql);
    void ViderCache();

    // Raises the connection's last error, with the statement it concerns.
    [[noreturn]] void Echouer(int code, const std::string& sql) const;

    // The wait for another connection's lock: SQLite's own busy timeout, or
    // the observed handler when an observer is set.
    void ReglerAttente();

    // Key of the last row this connection inserted, per table (lower case).
    std::unordered_map<std::string, long long> derniersInseres;

    // A transaction statement (BEGIN IMMEDIATE, COMMIT, ROLLBACK), not cached.
    void ExecuterDirect(const char* sql);

    // Runs a reading statement with positional text parameters ?1, ?2...
    // and returns its rows (for the table handle's own look-ups).
    std::vector<std::vector<TValeur>> Lire(const std::string& sql,
                                           const std::vector<std::string>& parametres = {});

    // Runs a statement to its end and returns the number of rows it
    // inserted, changed or deleted (not SQLite's count of the last write,
    // which a CREATE TABLE or a SELECT leaves as it was).
    long long Ecrire(sqlite3_stmt* instruction, const std::string& sql);

private:
    struct Entree {
        std::string sql;
        sqlite3_stmt* instruction;
    };
    static constexpr std::size_t kCapacite = 128;
    std::list<Entree> recents_;  // most recently used first
    std::unordered_map<std::string, std::list<Entree>::iterator> index_;
};
