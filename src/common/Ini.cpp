/*
 * Reads an INI file once into a list of lines, each parsed into its kind, section or key name and
 * value, while keeping the line's text for writing back. An index maps each folded section name to
 * its first header line. A look-up goes through TrouverSection, then TrouverCle, which scans
 * forward from that header. WriteString edits the line list, rebuilds the index and rewrites the
 * whole file atomically in the encoding it was read in. An 8-bit file becomes UTF-8 when a value
 * cannot be held in the code page.
 */
#include "common/Ini.h"

#include "common/Encodage.h"
#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "common/Regional.h"
#include "common/Windows1252.h"

#include <QString>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <sys/stat.h>

namespace {

// Trims spaces, tabs, CR and LF at both ends; a text made only of these gives "".
std::string Rogner(const std::string& texte) {
    const auto debut = texte.find_first_not_of(" \t\r\n");
    if (debut == std::string::npos) return {};
    const auto fin = texte.find_last_not_of(" \t\r\n");
    return texte.substr(debut, fin - debut + 1);
}

// Quotes go only when both ends hold the same quote character: `"x"` gives x, but `'x"` and a lone
// `"` stay as they are.
std::string SansGuillemets(const std::string& valeur) {
    if (valeur.size() >= 2 && (valeur.front() == '"' || valeur.front() == '\'') && valeur.back() == valeur.front())
        return valeur.substr(1, valeur.size() - 2);
    return valeur;
}

// A name folded to one case, as the look-ups compare names.
std::string NomPlie(const std::string& nom) {
    // Pure ASCII lowers A to Z itself; any byte of 0x80 or above sends the whole trimmed name
    // through Qt case folding instead.
    std::string plie = Rogner(nom);
    bool ascii = true;
    for (char& c : plie) {
        if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
        else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return ascii ? plie : QString::fromUtf8(plie.data(), static_cast<qsizetype>(plie.size())).toCaseFolded().toStdString();
}

}  // namespace

TFichierIni::TFichierIni(std::string chemin) : chemin_(std::move(chemin)) {
    struct stat infos {};
    // Only a missing file reads as empty; any other stat failure goes on to LireFichier, which
    // raises EFichier.
    if (::stat(chemin_.c_str(), &infos) != 0 && errno == ENOENT) return;
    const std::string octets = LireFichier(chemin_);
    std::size_t marque = 0;
    encodage_ = Encodage::Detecter(octets, marque);
    marque_ = marque > 0;
    const std::string texte = Encodage::VersUtf8(std::string_view(octets).substr(marque), encodage_);

    // A line ends at a line feed, a carriage return, or both.
    std::size_t debut = 0;
    while (debut < texte.size()) {
        auto fin = texte.find_first_of("\r\n", debut);
        if (fin == std::string::npos) fin = texte.size();
        lignes_.push_back(Analyser(texte.substr(debut, fin - debut)));
        debut = fin + 1;
        // For "a\r\nb\n", the lines are "a" and "b" and finLigne_ becomes CR LF. The final line
        // end adds no empty line, while "a\n\nb" keeps an empty middle line.
        const bool crlf = fin < texte.size() && texte[fin] == '\r' && debut < texte.size() && texte[debut] == '\n';
        // Writing back ends every line as the file's first line ends.
        if (lignes_.size() == 1 && fin < texte.size()) finLigne_ = crlf ? "\r\n" : std::string(1, texte[fin]);
        if (crlf) ++debut;
    }
    Indexer();
}

void TFichierIni::Indexer() {
    // emplace leaves an existing entry alone, so among headers whose names fold alike the first
    // one stays indexed.
    sections_.clear();
    for (std::size_t i = 0; i < lignes_.size(); ++i)
        if (lignes_[i].genre == Ligne::Section) sections_.emplace(NomPlie(lignes_[i].section), i);
}

TFichierIni::Ligne TFichierIni::Analyser(const std::string& texte) {
    Ligne ligne;
    ligne.texte = texte;
    const std::string rognee = Rogner(texte);
    // Blank lines and comments stay Autre but keep their text for writing back.
    if (rognee.empty() || rognee.front() == ';') return ligne;
    if (rognee.front() == '[') {
        // rfind takes the last bracket, so "[a]b]" names section "a]b".
        const auto fermeture = rognee.rfind(']');
        if (fermeture == std::string::npos) return ligne;
        ligne.genre = Ligne::Section;
        ligne.section = Rogner(rognee.substr(1, fermeture - 1));
        return ligne;
    }
    // The first '=' splits the line: "a=b=c" is key a with value "b=c".
    const auto egal = rognee.find('=');
    if (egal == std::string::npos) return ligne;
    ligne.genre = Ligne::Cle;
    ligne.cle = Rogner(rognee.substr(0, egal));
    // The value is trimmed before unquoting, so `k = " x "` keeps the spaces inside the quotes.
    ligne.valeur = SansGuillemets(Rogner(rognee.substr(egal + 1)));
    return ligne;
}

int TFichierIni::TrouverSection(const std::string& section) const {
    const auto trouvee = sections_.find(NomPlie(section));
    return trouvee == sections_.end() ? -1 : static_cast<int>(trouvee->second);
}

std::vector<std::string> TFichierIni::SectionsNumerotees(const std::string& prefixe, int nombre) const {
    const std::string debut = NomPlie(prefixe);
    std::vector<std::pair<long long, std::string>> trouvees;
    for (const auto& [nom, ligne] : sections_) {
        // A name must be longer than the prefix, so a section named just the prefix is skipped.
        if (nom.size() <= debut.size() || nom.compare(0, debut.size(), debut) != 0) continue;
        const char* chiffres = nom.data() + debut.size();
        const char* fin = nom.data() + nom.size();
        if (*chiffres < '0' || *chiffres > '9') continue;
        if (*chiffres == '0' && fin - chiffres > 1) continue;  // "Poseur01" is not section 1
        long long numero = -1;
        const auto lu = std::from_chars(chiffres, fin, numero);
        // For prefix "Poseur" with nombre 3, "poseur0" and "poseur2" pass. "poseur10" is too
        // large, "poseur2a" leaves digits unread, and a number that overflows fails from_chars.
        if (lu.ec != std::errc() || lu.ptr != fin || numero >= nombre) continue;
        // The name is rebuilt from `prefixe` as given, not from the file's spelling.
        trouvees.emplace_back(numero, prefixe + std::to_string(numero));
    }
    // The index has no order, so the numbers are sorted here.
    std::sort(trouvees.begin(), trouvees.end());
    std::vector<std::string> noms;
    noms.reserve(trouvees.size());
    for (auto& [numero, nom] : trouvees) noms.push_back(std::move(nom));
    return noms;
}

int TFichierIni::TrouverCle(int debut, const std::string& cle) const {
    const std::string nom = Rogner(cle);
    // The scan stops at the next header, so the first matching key within the section wins.
    for (std::size_t i = static_cast<std::size_t>(debut) + 1; i < lignes_.size(); ++i) {
        if (lignes_[i].genre == Ligne::Section) break;
        if (lignes_[i].genre == Ligne::Cle && Regional::EgalSansCasse(lignes_[i].cle, nom))
            return static_cast<int>(i);
    }
    return -1;
}

const std::string* TFichierIni::Valeur(const std::string& section, const std::string& cle) const {
    const int s = TrouverSection(section);
    if (s < 0) return nullptr;
    const int c = TrouverCle(s, cle);
    return c < 0 ? nullptr : &lignes_[static_cast<std::size_t>(c)].valeur;
}

bool TFichierIni::SectionExists(const std::string& section) const { return TrouverSection(section) >= 0; }

std::string TFichierIni::ReadString(const std::string& section, const std::string& cle,
                                    const std::string& defaut) const {
    const std::string* valeur = Valeur(section, cle);
    return valeur ? *valeur : defaut;
}

int TFichierIni::ReadInteger(const std::string& section, const std::string& cle, int defaut) const {
    const std::string* valeur = Valeur(section, cle);
    if (!valeur) return defaut;
    return Regional::LireEntier(*valeur).value_or(defaut);
}

double TFichierIni::ReadFloat(const std::string& section, const std::string& cle, double defaut) const {
    const std::string* valeur = Valeur(section, cle);
    if (!valeur) return defaut;
    return Regional::LireReel(*valeur).value_or(defaut);
}

void TFichierIni::WriteString(const std::string& section, const std::string& cle, const std::string& valeur) {
    const std::string texteCle = Rogner(cle) + "=" + valeur;
    int s = TrouverSection(section);
    if (s < 0) {
        // A missing section is appended after the last line, without any blank line before it.
        lignes_.push_back(Analyser("[" + Rogner(section) + "]"));
        lignes_.push_back(Analyser(texteCle));
    } else if (const int c = TrouverCle(s, cle); c >= 0) {
        // The whole line is replaced, so its former spacing and quotes are lost.
        lignes_[static_cast<std::size_t>(c)] = Analyser(texteCle);
    } else {
        // After the section's last key line, before the blank lines that part it
        // from the next section.
        std::size_t position = static_cast<std::size_t>(s) + 1;
        // Any non-blank line counts, comments included. With a header at 3, a key at 4, a blank at
        // 5 and a header at 6, the key goes in at 5.
        for (std::size_t i = position; i < lignes_.size() && lignes_[i].genre != Ligne::Section; ++i)
            if (!Rogner(lignes_[i].texte).empty()) position = i + 1;
        lignes_.insert(lignes_.begin() + static_cast<std::ptrdiff_t>(position), Analyser(texteCle));
    }
    // Inserting shifts the line indices stored in sections_, so the index must be rebuilt.
    Indexer();

    std::string texte;
    // Every line, the last one included, ends with the file's line end.
    for (const auto& ligne : lignes_) texte += ligne.texte + finLigne_;
    if (encodage_ == TEncodage::HuitBits) {
        // A value the code page cannot hold turns the file into UTF-8, which
        // is read back as such, rather than losing the character.
        bool representable = true;
        // The callback only records that a character cannot be held; this output is then
        // discarded.
        const std::string octets = Windows1252::DepuisUtf8(texte, [&](char32_t) {
            representable = false;
            return std::string();
        });
        if (representable) return EcrireFichierAtomique(chemin_, octets);
        encodage_ = TEncodage::Utf8;
    }
    // A mark is written only when the file had one, so a file turned into UTF-8 has none and is
    // recognised on reading by its bytes of 0x80 or above.
    std::string octets(marque_ ? Encodage::Marque(encodage_) : std::string_view());
    if (encodage_ == TEncodage::Utf8) octets += texte;
    else Encodage::EncoderUtf16(octets, texte, encodage_ == TEncodage::Utf16LE);
    EcrireFichierAtomique(chemin_, octets);
}
