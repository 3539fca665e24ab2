/*
 * Sends user messages through one function-local static handler that Definir swaps, returning the
 * old one; with no handler installed, Afficher writes to standard error.
 */
#include "common/MessageUtilisateur.h"

#include <iostream>

namespace MessageUtilisateur {
namespace {
Afficheur& Courant() {
    static Afficheur afficheur;
    return afficheur;
}
}  // namespace

void Afficher(const std::string& texte) {
    if (Courant()) Courant()(texte);
    else std::cerr << texte << '\n';
}

Afficheur Definir(Afficheur afficheur) {
    Afficheur precedent = std::move(Courant());
    Courant() = std::move(afficheur);
    return precedent;
}

}  // namespace MessageUtilisateur
