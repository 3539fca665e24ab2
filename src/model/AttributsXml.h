#pragma once
// Pieces of the compact element text the model classes write: one space,
// name="value", with the value in one of the exchange-file formats.
#include <string>
#include <string_view>

namespace AttributsXml {

// The element text of `objet` on its own, from its appending form.
template <class T>
std::string ElementSeul(const T& objet) {
    std::string sortie;
    objet.AjouterXml(sortie);
    return sortie;
}

// Text, with the five special characters escaped.
void Texte(std::string& sortie, std::string_view nom, std::string_view valeur);
// Two decimals with the user's decimal separator ("12,50").
void DeuxDecimales(std::string& sortie, std::string_view nom, double valeur);
// Decimal integer ("-1").
void Entier(std::string& sortie, std::string_view nom, long long valeur);
// "1" or "0".
void Booleen(std::string& sortie, std::string_view nom, bool valeur);

}  // namespace AttributsXml
