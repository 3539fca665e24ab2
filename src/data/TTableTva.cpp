/*
 * Appends VAT rows with their labels cut by character count, and finds the latest row of a type by
 * a backward scan.
 */
#include "data/TTableTva.h"

#include "common/Windows1252.h"

void TTableTva::Ajouter(int typeTva, const std::string& libelle, double valeur) {
    std::size_t fin = 0;
    // Utf8::Lire is called once per character and moves fin past it, so a label of 40 characters
    // keeps its first 30 without splitting a multi-byte one.
    for (int n = 0; n < kLongueurLibelle && fin < libelle.size(); ++n) Utf8::Lire(libelle, fin);
    lignes_.push_back({typeTva, libelle.substr(0, fin), valeur});
}

const TLigneTva* TTableTva::Derniere(int typeTva) const {
    for (auto ligne = lignes_.rbegin(); ligne != lignes_.rend(); ++ligne)
        if (ligne->TypeTva == typeTva) return &*ligne;
    return nullptr;
}
