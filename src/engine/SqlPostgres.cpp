// The module's statements as PostgreSQL takes them, so that they behave there
// as they do on the file.
#include "common/Regional.h"
#include "engine/Sql.h"

#include <functional>

namespace Moteur {
namespace {

std::string Majuscules(std::string texte) {
    for (char& c : texte)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return texte;
}

// Makes a single-quoted literal and doubles each quote inside: O'Neil becomes 'O''Neil'.
std::string Cite(std::string_view texte) {
    std::string r = "'";
    for (char c : texte) {
        r += c;
        if (c == '\'') r += '\'';
    }
    return r + "'";
}

// The accented letters that upper() and lower() change on the file (the
// module's own functions there), as the two lists translate() takes: the
// server's own functions change ASCII letters only under the "C" collation.
struct Lettres {
    std::string minuscules;
    std::string majuscules;
};

// The lists are built once, on the first call, as a function-local static. A letter enters both
// lists together, and only when Regional::Majuscules changes it, so that translate() maps the nth
// character of one list to the nth of the other.
const Lettres& Accentuees() {
    static const Lettres lettres = [] {
        Lettres l;
        // Every lower-case letter of Windows-1252 beyond ASCII.
        for (const char* m : {"à", "á", "â", "ã", "ä", "å", "æ", "ç", "è", "é", "ê", "ë", "ì", "í", "î", "ï", "ð",
                              "ñ", "ò", "ó", "ô", "õ", "ö", "ø", "ù", "ú", "û", "ü", "ý", "þ", "ÿ", "œ", "š", "ž"}) {
            const std::string majuscule = Regional::Majuscules(m);
            if (majuscule == m) continue;
            l.minuscules += m;
            l.majuscules += majuscule;
        }
        return l;
    }();
    return lettres;
}

// Index of the token closing the parenthesis opened at `ouvrante`.
std::size_t Fermante(std::string_view sql, const std::vector<Jeton>& jetons, std::size_t ouvrante) {
    // Counting starts at the opening token itself, so the match is the ')' that brings the depth
    // back to zero. When there is no match the result is jetons.size(), which callers test.
    int profondeur = 0;
    for (std::size_t k = ouvrante; k < jetons.size(); ++k) {
        if (jetons[k].sorte != Sorte::Signe) continue;
        if (sql[jetons[k].debut] == '(') ++profondeur;
        if (sql[jetons[k].debut] == ')' && --profondeur == 0) return k;
    }
    return jetons.size();
}

// The next significant token from k (jetons.size() when none).
std::size_t Suivant(const std::vector<Jeton>& jetons, std::size_t k) {
    while (k < jetons.size() && !Significatif(jetons[k])) ++k;
    return k;
}

bool EstSigne(std::string_view sql, const Jeton& j, char c) { return j.sorte == Sorte::Signe && sql[j.debut] == c; }

bool EstMot(std::string_view sql, const Jeton& j, std::string_view mot) {
    return j.sorte == Sorte::Mot && EgauxSansCasse(sql.substr(j.debut, j.fin - j.debut), mot);
}

// The last token of the right operand of LIKE starting at k: primaries
// (a parameter, a literal, a name, a call) joined by "||".
std::size_t FinOperande(std::string_view sql, const std::vector<Jeton>& jetons, std::size_t k) {
    // Example: for LIKE :p || '%' the walk takes :p and ends on its name token. It then sees "||",
    // takes the '%' literal, finds no further "||", and returns the literal's index, so the ESCAPE
    // clause lands after '%'. When the first token is not a primary, the start index k is
    // returned.
    std::size_t dernier = k;
    while (true) {
        k = Suivant(jetons, k);
        if (k >= jetons.size()) return dernier;
        // A ':' directly followed by a word is a parameter, and its last token is the word.
        if (EstSigne(sql, jetons[k], ':') && k + 1 < jetons.size() && jetons[k + 1].sorte == Sorte::Mot) {
            dernier = k + 1;
        } else if (EstSigne(sql, jetons[k], '(')) {
            // A parenthesised expression or subquery ends at its matching ')'.
            dernier = Fermante(sql, jetons, k);
        } else if (jetons[k].sorte == Sorte::Mot || jetons[k].sorte == Sorte::Texte ||
                   jetons[k].sorte == Sorte::NomCite) {
            dernier = k;
            const std::size_t s = Suivant(jetons, k + 1);
            // A word followed by '(' is a call, so the operand reaches to the call's closing ')'.
            if (s < jetons.size() && EstSigne(sql, jetons[s], '(')) dernier = Fermante(sql, jetons, s);
        } else {
            return dernier;
        }
        const std::size_t s = Suivant(jetons, dernier + 1);
        // "||" is two one-byte Signe tokens, and they must be adjacent.
        if (s + 1 < jetons.size() && EstSigne(sql, jetons[s], '|') && EstSigne(sql, jetons[s + 1], '|')) {
            k = s + 2;
            continue;
        }
        return dernier;
    }
}

// A name as PostgreSQL folds it: the module never relies on the case of a
// quoted name, SQLite ignoring it.
std::string NomPlie(std::string_view sql, const Jeton& j) { return Minuscules(NomDe(sql, j)); }

// CREATE TABLE name ( elements ): the table with PostgreSQL's types, and the
// comments that keep the declared names and forms.
bool TraduireCreation(const std::string& sql, const std::vector<Jeton>& jetons, TInstructionPostgres& resultat) {
    std::vector<std::size_t> sens;
    for (std::size_t k = 0; k < jetons.size(); ++k)
        if (Significatif(jetons[k])) sens.push_back(k);
    if (sens.size() < 4 || !EstMot(sql, jetons[sens[0]], "create") || !EstMot(sql, jetons[sens[1]], "table"))
        return false;
    const Jeton& nomTable = jetons[sens[2]];
    if (!EstSigne(sql, jetons[sens[3]], '(')) return false;
    // The lower-case name is what the server uses; the written case is kept for the table comment.
    const std::string table = NomPlie(sql, nomTable);
    const std::string nomEcrit = NomDe(sql, nomTable);
    const std::size_t ouvrante = sens[3];
    const std::size_t fermante = Fermante(sql, jetons, ouvrante);
    // With no matching ')', false is returned and the text takes the general token-by-token path.
    if (fermante >= jetons.size()) return false;

    // The elements between top-level commas.
    std::vector<std::pair<std::size_t, std::size_t>> elements;  // first, last token
    // Commas inside parentheses, such as DECIMAL(10,2) or a key's column list, do not split
    // elements.
    int profondeur = 0;
    std::size_t debut = ouvrante + 1;
    for (std::size_t k = ouvrante + 1; k < fermante; ++k) {
        if (EstSigne(sql, jetons[k], '(')) ++profondeur;
        if (EstSigne(sql, jetons[k], ')')) --profondeur;
        if (profondeur == 0 && EstSigne(sql, jetons[k], ',')) {
            elements.emplace_back(debut, k);
            debut = k + 1;
        }
    }
    // The last element ends at the closing ')'. An empty list still gives one element, which the
    // loop below skips.
    elements.emplace_back(debut, fermante);

    // Each blank or comment token becomes one space, none at the start, and trailing spaces are
    // cut. Comments are therefore dropped.
    auto texte = [&](std::size_t a, std::size_t b) {  // tokens [a, b)
        std::string t;
        for (std::size_t k = a; k < b; ++k) {
            if (!Significatif(jetons[k])) {
                if (!t.empty()) t += ' ';
                continue;
            }
            t += sql.substr(jetons[k].debut, jetons[k].fin - jetons[k].debut);
        }
        while (!t.empty() && t.back() == ' ') t.pop_back();
        return t;
    };

    std::string corps;
    for (const auto& [a0, b] : elements) {
        // a0 may be the blank after a comma, so the element starts at its first significant token;
        // an element with none is skipped.
        const std::size_t a = Suivant(jetons, a0);
        if (a >= b) continue;
        if (!corps.empty()) corps += ", ";
        // s1, s2 and s3 are the next significant tokens, each clamped to b, so a short element is
        // never read past its end.
        const std::size_t s1 = Suivant(jetons, a + 1);
        const std::size_t s2 = s1 < b ? Suivant(jetons, s1 + 1) : b;
        const std::size_t s3 = s2 < b ? Suivant(jetons, s2 + 1) : b;
        // Example: in table Clients, PRIMARY KEY 'Primary' (Code) becomes CONSTRAINT
        // "clients_primary" PRIMARY KEY (Code).
        if (EstMot(sql, jetons[a], "primary") && s1 < b && EstMot(sql, jetons[s1], "key") && s2 < b &&
            !EstSigne(sql, jetons[s2], '(')) {
            // PRIMARY KEY 'Nom' (colonnes): index names are the schema's, so
            // the table's name goes in front.
            corps += "CONSTRAINT " + NomSql(table + "_" + Minuscules(NomDe(sql, jetons[s2]))) + " PRIMARY KEY " +
                     texte(s3, b);
        } else if (EstMot(sql, jetons[a], "unique") && s1 < b &&
                   (EstMot(sql, jetons[s1], "index") || EstMot(sql, jetons[s1], "key"))) {
            // With a name, UNIQUE INDEX 'U' (A, B) in table t becomes CONSTRAINT "t_u" UNIQUE (A,
            // B). Without one, the text from '(' on follows UNIQUE.
            if (s2 < b && !EstSigne(sql, jetons[s2], '('))
                corps += "CONSTRAINT " + NomSql(table + "_" + Minuscules(NomDe(sql, jetons[s2]))) + " UNIQUE " +
                         texte(s3, b);
            else
                corps += "UNIQUE " + texte(s2, b);
        } else if (EstMot(sql, jetons[a], "primary") || EstMot(sql, jetons[a], "unique") ||
                   EstMot(sql, jetons[a], "constraint") || EstMot(sql, jetons[a], "check") ||
                   EstMot(sql, jetons[a], "foreign")) {
            // Other table constraints are copied as written, with their comments removed.
            corps += texte(a, b);
        } else {
            // Example: Nom VARCHAR(50) NOT NULL gives "nom" TEXT COLLATE "C" NOT NULL, plus a
            // COMMENT ON COLUMN whose text is 'Nom VARCHAR(50) NOT NULL'.
            const std::string colonne = NomDe(sql, jetons[a]);
            const std::string declare = texte(a + 1, b);
            corps += NomSql(Minuscules(colonne)) + " " + TypePostgres(declare);
            resultat.suite.push_back("COMMENT ON COLUMN " + NomSql(table) + "." + NomSql(Minuscules(colonne)) +
                                     " IS " + Cite(colonne + " " + declare));
        }
    }
    resultat.texte = "CREATE TABLE " + NomSql(table) + " (" + corps + ")";
    // The table comment goes to the front of suite, before the column comments the loop added.
    resultat.suite.insert(resultat.suite.begin(), "COMMENT ON TABLE " + NomSql(table) + " IS " + Cite(nomEcrit));
    resultat.definition = true;
    return true;
}

// INSERT INTO t ( a, b ) SELECT [DISTINCT] :p AS a, b FROM ...: pairs each
// parameter selected alone with its column.
void ParametresSelectionnes(std::string_view sql, const std::vector<Jeton>& jetons, std::size_t table,
                            TInstructionPostgres& resultat) {
    std::size_t k = Suivant(jetons, table + 1);
    // table is the index of the table-name token; the column list must follow it directly.
    if (k >= jetons.size() || !EstSigne(sql, jetons[k], '(')) return;
    const std::size_t fermante = Fermante(sql, jetons, k);
    std::vector<std::string> colonnes;
    // Every word or quoted name inside the list is taken as a column, in order.
    for (std::size_t c = k + 1; c < fermante && c < jetons.size(); ++c)
        if (jetons[c].sorte == Sorte::Mot || jetons[c].sorte == Sorte::NomCite) colonnes.push_back(NomPlie(sql, jetons[c]));
    k = Suivant(jetons, fermante + 1);
    if (k >= jetons.size() || !EstMot(sql, jetons[k], "select")) return;
    k = Suivant(jetons, k + 1);
    if (k < jetons.size() && (EstMot(sql, jetons[k], "distinct") || EstMot(sql, jetons[k], "all")))
        k = Suivant(jetons, k + 1);
    std::size_t rang = 0;
    // rang pairs the nth select item with the nth column; extra items beyond the columns are
    // ignored.
    while (k < jetons.size() && rang < colonnes.size()) {
        // One item: up to a comma or FROM at this level.
        std::vector<std::size_t> item;
        int profondeur = 0;
        for (; k < jetons.size(); ++k) {
            if (!Significatif(jetons[k])) continue;
            if (EstSigne(sql, jetons[k], '(')) ++profondeur;
            if (EstSigne(sql, jetons[k], ')')) --profondeur;
            if (profondeur == 0 && (EstSigne(sql, jetons[k], ',') || EstMot(sql, jetons[k], "from"))) break;
            item.push_back(k);
        }
        // seul accepts ":p", ":p alias" and ":p AS alias", where ':' and the name are two tokens.
        // Example: INSERT INTO t (a, b) SELECT :x AS a, b + 1 FROM u records (x, a) only.
        const bool seul = (item.size() == 2 || (item.size() == 3 && jetons[item[2]].sorte == Sorte::Mot) ||
                           (item.size() == 4 && EstMot(sql, jetons[item[2]], "as"))) &&
                          EstSigne(sql, jetons[item[0]], ':') && jetons[item[1]].sorte == Sorte::Mot;
        if (seul)
            resultat.parametresColonnes.emplace_back(
                std::string(sql.substr(jetons[item[1]].debut, jetons[item[1]].fin - jetons[item[1]].debut)),
                colonnes[rang]);
        // FROM or the end of the text closes the list; otherwise k is on the comma and is stepped
        // past it.
        if (k >= jetons.size() || EstMot(sql, jetons[k], "from")) break;
        ++k;
        ++rang;
    }
}

}  // namespace

std::string TypePostgres(const std::string& declare) {
    const std::string majuscules = Majuscules(declare);
    // Any AUTOINCREMENT, or a declaration starting with INTEGER PRIMARY KEY, becomes an identity
    // key. BY DEFAULT still lets an INSERT give the key explicitly.
    if (majuscules.find("AUTOINCREMENT") != std::string::npos ||
        majuscules.rfind("INTEGER PRIMARY KEY", 0) == 0)
        return "INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
    // The type words, up to the first constraint word.
    const auto jetons = Decouper(declare);
    std::size_t finType = jetons.size();
    // The first constraint word ends the type. Everything from it on, such as NOT NULL DEFAULT 0,
    // is appended after the mapped type.
    for (std::size_t k = 0; k < jetons.size(); ++k) {
        if (jetons[k].sorte != Sorte::Mot) continue;
        const std::string mot = Majuscules(std::string(declare.substr(jetons[k].debut, jetons[k].fin - jetons[k].debut)));
        if (mot == "NOT" || mot == "NULL" || mot == "PRIMARY" || mot == "UNIQUE" || mot == "DEFAULT" ||
            mot == "CHECK" || mot == "REFERENCES" || mot == "COLLATE" || mot == "CONSTRAINT") {
            finType = k;
            break;
        }
    }
    const std::string type = Majuscules(declare.substr(0, finType < jetons.size() ? jetons[finType].debut : declare.size()));
    const std::string reste = finType < jetons.size() ? " " + declare.substr(jetons[finType].debut) : "";
    std::string pg;
    // The tests run in this order, so a type containing INT is INTEGER before the text test is
    // tried. An empty type also maps to text, and other types, such as NUMERIC, pass on
    // upper-cased.
    if (type.find("INT") != std::string::npos)
        pg = "INTEGER";
    else if (type.find("CHAR") != std::string::npos || type.find("TEXT") != std::string::npos ||
             type.find("CLOB") != std::string::npos || type.find_first_not_of(' ') == std::string::npos)
        pg = "TEXT COLLATE \"C\"";  // no length enforced, byte order, as on the file
    else if (type.find("REAL") != std::string::npos || type.find("FLOA") != std::string::npos ||
             type.find("DOUB") != std::string::npos)
        pg = "DOUBLE PRECISION";
    else
        pg = type;
    return pg + reste;
}

TInstructionPostgres TraduirePostgres(const std::string& sql) {
    TInstructionPostgres resultat;
    const auto jetons = Decouper(sql);
    // Only a CREATE TABLE that TraduireCreation accepts is rebuilt whole; every other text goes
    // through token substitution.
    if (TraduireCreation(sql, jetons, resultat)) return resultat;

    const std::size_t premier = Suivant(jetons, 0);
    if (premier < jetons.size()) {
        resultat.definition = EstMot(sql, jetons[premier], "create") || EstMot(sql, jetons[premier], "alter") ||
                              EstMot(sql, jetons[premier], "drop");
        if (EstMot(sql, jetons[premier], "insert")) {
            const std::size_t into = Suivant(jetons, premier + 1);
            // The token after INSERT is skipped as INTO without being checked, and the one after
            // it is the table.
            const std::size_t table = into < jetons.size() ? Suivant(jetons, into + 1) : jetons.size();
            if (table < jetons.size()) resultat.tableInseree = NomPlie(sql, jetons[table]);
            ParametresSelectionnes(sql, jetons, table, resultat);
        }
    }

    // Replacements are recorded per token and applied in one final pass. This lets the LIKE case
    // add text after an operand token the loop has not reached yet.
    std::vector<std::string> apres(jetons.size());  // text to add after a token
    std::vector<std::string> remplace(jetons.size());
    std::vector<bool> remplacer(jetons.size(), false);
    const Lettres& lettres = Accentuees();
    for (std::size_t k = 0; k < jetons.size(); ++k) {
        const Jeton& j = jetons[k];
        // Example: ":Code ... :code" both become $1, and parametres holds "Code". A ':' preceded
        // by ':' belongs to a "::" cast and is left alone.
        if (EstSigne(sql, j, ':') && k + 1 < jetons.size() && jetons[k + 1].sorte == Sorte::Mot &&
            !(k > 0 && EstSigne(sql, jetons[k - 1], ':')) && !(k + 1 < jetons.size() && EstSigne(sql, jetons[k + 1], ':'))) {
            const std::string nom(sql.substr(jetons[k + 1].debut, jetons[k + 1].fin - jetons[k + 1].debut));
            std::size_t numero = 0;
            while (numero < resultat.parametres.size() && !EgauxSansCasse(resultat.parametres[numero], nom)) ++numero;
            if (numero == resultat.parametres.size()) resultat.parametres.push_back(nom);
            remplacer[k] = true;
            // The ':' token becomes $n, and the name token is replaced by an empty string.
            remplace[k] = "$" + std::to_string(numero + 1);
            remplacer[k + 1] = true;
            ++k;
        } else if (EstMot(sql, j, "like")) {
            // SQLite's LIKE ignores the case of ASCII letters and has no
            // escape character; ILIKE under the "C" collation does the same.
            remplacer[k] = true;
            remplace[k] = "ILIKE";
            // Example: Nom LIKE :p || '%' becomes Nom ILIKE $1 || '%' ESCAPE ''.
            apres[FinOperande(sql, jetons, k + 1)] += " ESCAPE ''";
        } else if (EstMot(sql, j, "ifnull")) {
            remplacer[k] = true;
            remplace[k] = "COALESCE";
        } else if (EstMot(sql, j, "typeof")) {
            // The file's storage class of a value: null, integer, real, text.
            const std::size_t ouvrante = Suivant(jetons, k + 1);
            if (ouvrante >= jetons.size() || !EstSigne(sql, jetons[ouvrante], '(')) continue;
            const std::size_t fermante = Fermante(sql, jetons, ouvrante);
            if (fermante >= jetons.size()) continue;
            remplacer[k] = true;
            // The argument is evaluated once, as column v of a one-row subquery. The '(' is
            // replaced by nothing, so typeof(x) becomes (SELECT CASE ... FROM (SELECT x AS v) AS
            // valeur).
            remplace[k] =
                "(SELECT CASE WHEN v IS NULL THEN 'null' WHEN pg_typeof(v) IN ('integer'::regtype, "
                "'bigint'::regtype, 'smallint'::regtype, 'boolean'::regtype) THEN 'integer' WHEN pg_typeof(v) IN "
                "('double precision'::regtype, 'real'::regtype, 'numeric'::regtype) THEN 'real' ELSE 'text' END "
                "FROM (SELECT ";
            remplacer[ouvrante] = true;
            remplacer[fermante] = true;
            remplace[fermante] = " AS v) AS valeur)";
        } else if (EstMot(sql, j, "upper") || EstMot(sql, j, "lower")) {
            const std::size_t ouvrante = Suivant(jetons, k + 1);
            if (ouvrante >= jetons.size() || !EstSigne(sql, jetons[ouvrante], '(')) continue;
            const std::size_t fermante = Fermante(sql, jetons, ouvrante);
            if (fermante >= jetons.size()) continue;
            const bool haut = EstMot(sql, j, "upper");
            remplacer[k] = true;
            // Example: upper(nom) becomes translate(upper((nom)::text COLLATE "C"), 'àá…', 'ÀÁ…').
            // Under "C" the server's upper() changes only ASCII letters, and translate() changes
            // the accented ones.
            remplace[k] = std::string("translate(") + (haut ? "upper" : "lower");
            remplacer[ouvrante] = true;
            remplace[ouvrante] = "((";
            remplacer[fermante] = true;
            remplace[fermante] = ")::text COLLATE \"C\"), " + Cite(haut ? lettres.minuscules : lettres.majuscules) +
                                 ", " + Cite(haut ? lettres.majuscules : lettres.minuscules) + ")";
        }
    }
    // Tokens that are not replaced are copied as written, blanks and comments included, each
    // followed by any text queued after it.
    for (std::size_t k = 0; k < jetons.size(); ++k) {
        if (remplacer[k]) resultat.texte += remplace[k];
        else resultat.texte.append(sql, jetons[k].debut, jetons[k].fin - jetons[k].debut);
        resultat.texte += apres[k];
    }
    return resultat;
}

}  // namespace Moteur
