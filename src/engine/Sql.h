#pragma once
// Reading SQL texts without an engine: the tokens of a statement, parameter
// names, and the forms each engine needs translated. Engine layer only.
#include <string>
#include <string_view>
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

enum class Sorte { Blanc, Commentaire, Texte, NomCite, Mot, Signe };

struct Jeton {
    Sorte sorte;
    std::size_t debut;
    std::size_t fin;  // one past the last byte
};

// Splits a text the way SQL tokenizers do, as far as the layer needs it: what
// is inside a literal, a quoted name or a comment is never taken for SQL.
std::vector<Jeton> Decouper(std::string_view sql);
bool Significatif(const Jeton& j);
// The name a quoted or bare token stands for.
std::string NomDe(std::string_view sql, const Jeton& j);

// A statement as PostgreSQL takes it: ":Name" parameters numbered $1, $2...
// (one number per name without regard to case), LIKE with SQLite's case
// rule and no escape character, upper() and lower() changing accented
// letters, IFNULL; CREATE TABLE with identity keys, text columns without
// length in byte order, and each column's declared form kept in a comment
// (so that the definitions read back are the ones written).
struct TInstructionPostgres {
    std::string texte;
    std::vector<std::string> parametres;  // name of $1, $2...
    std::vector<std::string> suite;       // statements to run after it (comments of a new table)
    std::string tableInseree;             // lower-case table of an INSERT, else empty
    // INSERT INTO t (colonnes) SELECT :p, ...: the parameters selected alone,
    // with the column each fills (the server cannot tell their type alone).
    std::vector<std::pair<std::string, std::string>> parametresColonnes;
    bool definition = false;              // CREATE, ALTER or DROP: the catalogue changes
};
TInstructionPostgres TraduirePostgres(const std::string& sql);

// The PostgreSQL type of a column declared in SQLite's words ("VARCHAR(50)
// NOT NULL", "INTEGER PRIMARY KEY AUTOINCREMENT"...).
std::string TypePostgres(const std::string& declare);

}  // namespace Moteur
