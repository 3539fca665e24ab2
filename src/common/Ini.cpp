#include "common/Ini.h"

#include "common/FichierAtomique.h"
#include "common/Regional.h"
#include "common/Windows1252.h"

#include <fstream>
#include <iterator>

namespace {

std::string Rogner(const std::string& texte) {
    const auto debut = texte.find_first_not_of(" \t\r\n");
    if (debut == std::string::npos) return {};
    const auto fin = texte.find_last_not_of(" \t\r\n");
    return texte.substr(debut, fin - debut + 1);
}

std::string SansGuillemets(const std::string& valeur) {
    if (valeur.size() >= 2 && (valeur.front() == '"' || valeur.front() == '\'') && valeur.back() == valeur.front())
        return valeur.substr(1, valeur.size() - 2);
    return valeur;
}

}  // namespace

TFichierIni::TFichierIni(std::string chemin) : chemin_(std::move(chemin)) {
    std::ifstream fichier(chemin_, std::ios::binary);
    if (!fichier) return;
    std::string octets((std::istreambuf_iterator<char>(fichier)), std::istreambuf_iterator<char>());
    if (octets.rfind("\xEF\xBB\xBF", 0) == 0) {
        octets.erase(0, 3);
        marqueUtf8_ = true;
    }
    utf8_ = marqueUtf8_ || Utf8::EstValide(octets);
    const std::string texte = utf8_ ? octets : Windows1252::VersUtf8(octets);

    std::size_t debut = 0;
    while (debut < texte.size()) {
        auto fin = texte.find('\n', debut);
        if (fin == std::string::npos) fin = texte.size();
        std::string ligne = texte.substr(debut, fin - debut);
        if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
        lignes_.push_back(Analyser(ligne));
        debut = fin + 1;
    }
}

TFichierIni::Ligne TFichierIni::Analyser(const std::string& texte) {
    Ligne ligne;
    ligne.texte = texte;
    const std::string rognee = Rogner(texte);
    if (rognee.empty() || rognee.front() == ';') return ligne;
    if (rognee.front() == '[') {
        const auto fermeture = rognee.find(']');
        ligne.genre = Ligne::Section;
        ligne.section = Rogner(rognee.substr(1, fermeture == std::string::npos ? std::string::npos : fermeture - 1));
        return ligne;
    }
    const auto egal = rognee.find('=');
    if (egal == std::string::npos) return ligne;
    ligne.genre = Ligne::Cle;
    ligne.cle = Rogner(rognee.substr(0, egal));
    ligne.valeur = SansGuillemets(Rogner(rognee.substr(egal + 1)));
    return ligne;
}

int TFichierIni::TrouverSection(const std::string& section) const {
    const std::string nom = Rogner(section);
    for (std::size_t i = 0; i < lignes_.size(); ++i)
        if (lignes_[i].genre == Ligne::Section && Regional::EgalSansCasse(lignes_[i].section, nom))
            return static_cast<int>(i);
    return -1;
}

int TFichierIni::TrouverCle(int debut, const std::string& cle) const {
    const std::string nom = Rogner(cle);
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
        if (!lignes_.empty() && !Rogner(lignes_.back().texte).empty()) lignes_.push_back(Analyser(""));
        lignes_.push_back(Analyser("[" + Rogner(section) + "]"));
        lignes_.push_back(Analyser(texteCle));
    } else if (const int c = TrouverCle(s, cle); c >= 0) {
        lignes_[static_cast<std::size_t>(c)] = Analyser(texteCle);
    } else {
        // After the section's last key line, before the blank lines that part it
        // from the next section.
        std::size_t position = static_cast<std::size_t>(s) + 1;
        for (std::size_t i = position; i < lignes_.size() && lignes_[i].genre != Ligne::Section; ++i)
            if (!Rogner(lignes_[i].texte).empty()) position = i + 1;
        lignes_.insert(lignes_.begin() + static_cast<std::ptrdiff_t>(position), Analyser(texteCle));
    }

    std::string texte;
    for (const auto& ligne : lignes_) texte += ligne.texte + "\r\n";
    if (!utf8_) {
        // A value the code page cannot hold turns the file into UTF-8, which
        // is read back as such, rather than losing the character.
        bool representable = true;
        const std::string octets = Windows1252::DepuisUtf8(texte, [&](char32_t) {
            representable = false;
            return std::string();
        });
        if (representable) return EcrireFichierAtomique(chemin_, octets);
        utf8_ = true;
    }
    EcrireFichierAtomique(chemin_, marqueUtf8_ ? "\xEF\xBB\xBF" + texte : texte);
}
