/*
 * Builds quoted CSV fields and lines, decodes CSV bytes to UTF-8, and writes export files.
 * TFichierCsv writes through TFichierAtomique. In Windows-1252 mode it converts each line; in
 * UTF-8 mode it writes lines as they are after a byte-order mark. Any EFichier is replaced by the
 * export's messages. The calls go in this order: construction, then EcrireEntete and EcrireLigne,
 * then Terminer, which puts the file in place.
 */
#include "common/ChampCsv.h"

#include "common/Encodage.h"
#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "common/Windows1252.h"

namespace {

constexpr const char* kCreation = "Exportation - Une erreur est survenue pendant la création du fichier.";
constexpr const char* kEcriture = "Exportation - Une erreur est survenue pendant l'écriture du fichier : ";

}  // namespace

namespace {

// For the text a"b, the first quote is found at 1, so `a"` is appended, then a second quote, and
// debut moves to 2. After the remaining `b` the field reads "a""b";. An empty text gives "";.
void AjouterChamp(std::string& ligne, std::string_view texte) {
    ligne += '"';
    std::size_t debut = 0;
    for (std::size_t guillemet; (guillemet = texte.find('"', debut)) != std::string_view::npos; debut = guillemet + 1) {
        ligne.append(texte, debut, guillemet + 1 - debut);
        ligne += '"';
    }
    ligne.append(texte, debut);
    ligne += "\";";
}

}  // namespace

std::string ChampCsv(std::string_view texte) {
    std::string champ;
    AjouterChamp(champ, texte);
    return champ;
}

std::string LigneCsv(const std::vector<std::string>& champs) {
    std::string ligne;
    for (const auto& champ : champs) AjouterChamp(ligne, champ);
    return ligne;
}

std::string DecoderCsv(std::string_view octets) {
    std::size_t marque = 0;
    // Detecter sets marque to the length of any byte-order mark, and substr drops the mark before
    // conversion.
    const TEncodage encodage = Encodage::Detecter(octets, marque);
    return Encodage::VersUtf8(octets.substr(marque), encodage);
}

bool TientEnWindows1252(std::string_view utf8) {
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80) {
            bool tient = true;
            // The callback runs for each character that has no Windows-1252 byte; one such
            // character is enough to make the result false.
            Windows1252::DepuisUtf8(utf8, [&tient](char32_t) {
                tient = false;
                return std::string();
            });
            return tient;
        }
    return true;
}

TFichierCsv::TFichierCsv(const std::string& chemin, Encodage encodage) : encodage_(encodage) {
    try {
        fichier_ = std::make_unique<TFichierAtomique>(chemin);
        // Only a UTF-8 file gets the mark, written first.
        if (encodage_ == Encodage::Utf8) fichier_->Ecrire(::Encodage::kMarqueUtf8);
    } catch (const EFichier&) {
        throw EFichier(kCreation);
    }
}

TFichierCsv::~TFichierCsv() = default;

void TFichierCsv::Ecrire(const std::string& ligne, const std::string& nomDansMessage) {
    try {
        std::string octets;
        if (encodage_ == Encodage::Utf8) {
            octets = ligne;
        } else {
            // Runs of ASCII go as they are; only the rest is converted.
            octets.reserve(ligne.size() + 2);
            const std::string_view texte(ligne);
            std::size_t i = 0;
            while (i < texte.size()) {
                std::size_t j = i;
                while (j < texte.size() && static_cast<unsigned char>(texte[j]) < 0x80) ++j;
                octets.append(texte, i, j - i);
                std::size_t k = j;
                while (k < texte.size() && static_cast<unsigned char>(texte[k]) >= 0x80) ++k;
                // A non-ASCII run such as the é of "café" is converted. A character with no
                // Windows-1252 byte becomes "?".
                if (k > j) octets += Windows1252::DepuisUtf8(texte.substr(j, k - j), [](char32_t) { return "?"; });
                i = k;
            }
        }
        octets += "\r\n";
        fichier_->Ecrire(octets);
    } catch (const EFichier&) {
        throw EFichier(kEcriture + nomDansMessage);
    }
    // derniere_ changes only after a successful write, so Terminer's message names the last line
    // that went through.
    derniere_ = nomDansMessage;
}

void TFichierCsv::EcrireEntete(const std::vector<std::string>& noms) { Ecrire(LigneCsv(noms), "EN-TETE"); }

void TFichierCsv::EcrireLigne(const std::vector<std::string>& champs) {
    const std::string ligne = LigneCsv(champs);
    // A data line's failure message quotes the line itself.
    Ecrire(ligne, ligne);
}

void TFichierCsv::Terminer() {
    try {
        fichier_->Valider();
    } catch (const EFichier&) {
        throw EFichier(kEcriture + derniere_);
    }
}
