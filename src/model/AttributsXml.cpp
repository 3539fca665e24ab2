/*
 * Appends single XML attributes to a string that keeps growing. Each writer calls Ouvrir to add
 * the leading space, the name and the opening quote, then appends the formatted value and the
 * closing quote, so calls can follow an element's name one after another. The name is written as
 * given, without escaping.
 */
#include "model/AttributsXml.h"

#include "common/Regional.h"
#include "xml/EchapperXml.h"

#include <charconv>

namespace AttributsXml {
namespace {

void Ouvrir(std::string& sortie, std::string_view nom) {
    sortie += ' ';
    sortie += nom;
    sortie += "=\"";
}

}  // namespace

void Texte(std::string& sortie, std::string_view nom, std::string_view valeur) {
    Ouvrir(sortie, nom);
    AjouterEchappe(sortie, valeur);
    sortie += '"';
}

void DeuxDecimales(std::string& sortie, std::string_view nom, double valeur) {
    Ouvrir(sortie, nom);
    sortie += Regional::DeuxDecimales(valeur);
    sortie += '"';
}

void Entier(std::string& sortie, std::string_view nom, long long valeur) {
    Ouvrir(sortie, nom);
    // 24 bytes hold any long long in decimal, which needs at most 19 digits plus a sign, so
    // resultat.ptr always marks the end of the digits; for example, -1 writes two characters.
    char tampon[24];
    const auto resultat = std::to_chars(tampon, tampon + sizeof tampon, valeur);
    sortie.append(tampon, resultat.ptr);
    sortie += '"';
}

void Booleen(std::string& sortie, std::string_view nom, bool valeur) {
    Ouvrir(sortie, nom);
    sortie += valeur ? '1' : '0';
    sortie += '"';
}

}  // namespace AttributsXml
