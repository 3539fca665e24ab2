#pragma once
// Escaping of the five XML special characters in attribute texts, in this
// order over the whole text: & first (so nothing is escaped twice), then the
// double quote, the apostrophe, < and >.
#include <string>
#include <string_view>

std::string EchapperXml(std::string_view texte);

// Appends the escaped text to `sortie` (the writers build large texts).
void AjouterEchappe(std::string& sortie, std::string_view texte);
