#pragma once
// The one way code below the windows shows a message to the user (a plain
// message box with OK). The window layer installs the message box; tests
// install a recorder; without either the text goes to standard error.
#include <functional>
#include <string>

namespace MessageUtilisateur {

using Afficheur = std::function<void(const std::string& texte)>;

void Afficher(const std::string& texte);

// Installs `afficheur` and returns the previous one.
Afficheur Definir(Afficheur afficheur);

}  // namespace MessageUtilisateur
