// Reading SQL texts without SQLite: parameter names, the CREATE TABLE forms
// SQLite does not take as the module writes them, and what may follow a
// statement.
#include "engine/Sql.h"

#include <cctype>

namespace Moteur {
namespace {

// Bytes 0x80 and above count as word letters, so a UTF-8 name with accented letters stays one Mot
// token instead of breaking into Signe tokens.
bool EstLettreDeMot(unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80;
}

}  // namespace

std::vector<Jeton> Decouper(std::string_view sql) {
    std::vector<Jeton> jetons;
    const std::size_t n = sql.size();
    std::size_t i = 0;
    // jusquA returns the index just past the closing character, or n when the text ends first, so
    // an unterminated literal or quoted name runs to the end. For ']' a doubled closer is no
    // escape: in "[a]]" the name ends at the first ']'. Example: for 'it''s' the pair '' is
    // stepped over and the scan stops past the last quote.
    auto jusquA = [&](char fermeture, std::size_t depuis) {
        // A closing quote written twice stands for itself.
        std::size_t j = depuis;
        while (j < n) {
            if (sql[j] == fermeture) {
                if (j + 1 < n && sql[j + 1] == fermeture && fermeture != ']') {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    };
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(sql[i]);
        const std::size_t debut = i;
        Sorte sorte;
        // Each branch moves i forward by at least one byte, so the loop ends and the tokens cover
        // the whole text, with no gap and no overlap.
        if (std::isspace(c)) {
            while (i < n && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
            sorte = Sorte::Blanc;
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            while (i < n && sql[i] != '\n') ++i;
            sorte = Sorte::Commentaire;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const std::size_t fin = sql.find("*/", i + 2);
            i = fin == std::string_view::npos ? n : fin + 2;
            sorte = Sorte::Commentaire;
        } else if (c == '\'') {
            i = jusquA('\'', i + 1);
            sorte = Sorte::Texte;
        } else if (c == '"' || c == '`') {
            i = jusquA(static_cast<char>(c), i + 1);
            sorte = Sorte::NomCite;
        } else if (c == '[') {
            i = jusquA(']', i + 1);
            sorte = Sorte::NomCite;
        } else if (EstLettreDeMot(c)) {
            while (i < n && EstLettreDeMot(static_cast<unsigned char>(sql[i]))) ++i;
            sorte = Sorte::Mot;
        } else {
            ++i;
            sorte = Sorte::Signe;
        }
        jetons.push_back({sorte, debut, i});
    }
    return jetons;
}

bool Significatif(const Jeton& j) { return j.sorte != Sorte::Blanc && j.sorte != Sorte::Commentaire; }

std::string NomDe(std::string_view sql, const Jeton& j) {
    const std::string_view t = sql.substr(j.debut, j.fin - j.debut);
    // A bare word is returned as written, and so is a token too short to hold two quotes.
    if (j.sorte == Sorte::Mot || t.size() < 2) return std::string(t);
    const char fermeture = t.front() == '[' ? ']' : t.front();
    std::string nom;
    // The first and last bytes are dropped and each doubled closer inside becomes one: the quoted
    // token "a""b" gives a"b.
    for (std::size_t i = 1; i + 1 < t.size(); ++i) {
        nom += t[i];
        if (t[i] == fermeture && fermeture != ']' && i + 2 < t.size() && t[i + 1] == fermeture) ++i;
    }
    return nom;
}

// Only A to Z change, so the bytes of É and é stay different.
std::string Minuscules(std::string_view texte) {
    std::string r(texte);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

bool EgauxSansCasse(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::vector<std::string> NomsParametres(std::string_view sql) {
    const auto jetons = Decouper(sql);
    std::vector<std::string> noms;
    for (std::size_t k = 0; k + 1 < jetons.size(); ++k) {
        const Jeton& j = jetons[k];
        if (j.sorte != Sorte::Signe || sql[j.debut] != ':') continue;
        // A ':' right after another ':' is the second half of a "::" cast, not a parameter, so
        // x::text yields no name.
        if (k > 0 && jetons[k - 1].sorte == Sorte::Signe && sql[jetons[k - 1].debut] == ':') continue;
        const Jeton& suivant = jetons[k + 1];
        if (suivant.sorte != Sorte::Mot) continue;
        std::string nom(sql.substr(suivant.debut, suivant.fin - suivant.debut));
        bool connu = false;
        // Because the comparison ignores case, only the first spelling is kept: ":Nom ... :NOM"
        // gives the single name "Nom".
        for (const auto& deja : noms) connu = connu || EgauxSansCasse(deja, nom);
        if (!connu) noms.push_back(std::move(nom));
        ++k;
    }
    return noms;
}

std::string TraduireSql(const std::string& sql) {
    const auto jetons = Decouper(sql);
    std::vector<std::size_t> sens;  // indexes of the significant tokens
    for (std::size_t k = 0; k < jetons.size(); ++k)
        if (Significatif(jetons[k])) sens.push_back(k);
    // mot, signe and nom take an index into sens, not into jetons. Blanks and comments between
    // keywords are therefore skipped, and an index past the end simply gives false.
    auto mot = [&](std::size_t s, std::string_view attendu) {
        if (s >= sens.size()) return false;
        const Jeton& j = jetons[sens[s]];
        return j.sorte == Sorte::Mot && EgauxSansCasse(std::string_view(sql).substr(j.debut, j.fin - j.debut), attendu);
    };
    auto signe = [&](std::size_t s, char attendu) {
        if (s >= sens.size()) return false;
        const Jeton& j = jetons[sens[s]];
        return j.sorte == Sorte::Signe && sql[j.debut] == attendu;
    };
    auto nom = [&](std::size_t s) {
        if (s >= sens.size()) return false;
        const Sorte sorte = jetons[sens[s]].sorte;
        return sorte == Sorte::Texte || sorte == Sorte::NomCite || sorte == Sorte::Mot;
    };

    std::size_t s = 0;
    // Anything other than CREATE [TEMP|TEMPORARY] TABLE is returned as it is.
    if (!mot(s++, "create")) return sql;
    if (mot(s, "temp") || mot(s, "temporary")) ++s;
    if (!mot(s, "table")) return sql;

    std::string resultat;
    std::size_t copie = 0;  // bytes of `sql` already taken over
    // remplacer copies the original bytes from copie up to the first replaced token, appends the
    // new text, and moves copie past the last replaced token. Calls must therefore come in
    // increasing token order, which the forward loop gives.
    auto remplacer = [&](std::size_t premier, std::size_t dernier, const std::string& texte) {
        resultat.append(sql, copie, jetons[sens[premier]].debut - copie);
        resultat += texte;
        copie = jetons[sens[dernier]].fin;
    };
    for (; s < sens.size(); ++s) {
        // Only a named key followed by its column list matches: PRIMARY KEY 'Primary' (Code)
        // becomes CONSTRAINT "Primary" PRIMARY KEY (Code). A column's PRIMARY KEY AUTOINCREMENT,
        // or a bare PRIMARY KEY (Code), does not match and stays as written.
        if (mot(s, "primary") && mot(s + 1, "key") && nom(s + 2) && signe(s + 3, '(')) {
            remplacer(s, s + 2, "CONSTRAINT " + NomSql(NomDe(sql, jetons[sens[s + 2]])) + " PRIMARY KEY");
            s += 2;
        } else if (mot(s, "unique") && (mot(s + 1, "index") || mot(s + 1, "key"))) {
            if (nom(s + 2) && signe(s + 3, '(')) {
                remplacer(s, s + 2, "CONSTRAINT " + NomSql(NomDe(sql, jetons[sens[s + 2]])) + " UNIQUE");
                s += 2;
            } else if (signe(s + 2, '(')) {
                remplacer(s, s + 1, "UNIQUE");
                s += 1;
            }
        }
    }
    // copie is still 0 when nothing matched, because every replacement starts after CREATE; the
    // text is then returned unchanged.
    if (copie == 0) return sql;
    resultat.append(sql, copie, std::string::npos);
    return resultat;
}

bool RienQueDesBlancs(std::string_view reste) {
    for (const Jeton& j : Decouper(reste)) {
        if (!Significatif(j)) continue;
        // A ';' token is accepted, so "; -- end" after a statement counts as nothing.
        if (j.sorte == Sorte::Signe && reste[j.debut] == ';') continue;
        return false;
    }
    return true;
}

// Each '"' in the name is doubled, so a"b becomes "a""b", which NomDe reads back as a"b.
std::string NomSql(std::string_view nom) {
    std::string r = "\"";
    for (char c : nom) {
        r += c;
        if (c == '"') r += '"';
    }
    r += '"';
    return r;
}

}  // namespace Moteur
