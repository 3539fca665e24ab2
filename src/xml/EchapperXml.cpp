#include "xml/EchapperXml.h"

void AjouterEchappe(std::string& sortie, std::string_view texte) {
    // One pass gives the same result as the five replacements in order,
    // since no replacement text contains a character replaced after it.
    for (char c : texte) {
        switch (c) {
            case '&': sortie += "&amp;"; break;
            case '"': sortie += "&quot;"; break;
            case '\'': sortie += "&apos;"; break;
            case '<': sortie += "&lt;"; break;
            case '>': sortie += "&gt;"; break;
            default: sortie.push_back(c);
        }
    }
}

std::string EchapperXml(std::string_view texte) {
    std::string sortie;
    sortie.reserve(texte.size() + 8);
    AjouterEchappe(sortie, texte);
    return sortie;
}
