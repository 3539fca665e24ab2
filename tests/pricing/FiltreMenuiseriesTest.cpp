/*
 * Checks the item filter and the moves between the items it leaves visible. A text matches an
 * item's code or label with case and accents ignored, so "oeil" finds "Œil-de-bœuf", and a text of
 * several words must appear as a whole. Visibles returns the matching indices in order. Precedente
 * and Suivante step through that list from any current index, including one that the filter hides.
 */
#include "pricing/FiltreMenuiseries.h"

#include "model/TMenuiseries.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(FiltreMenuiseries, LibelleOuCodeSansCasseNiAccents) {
    TMenuiseries menuiseries;
    const std::pair<const char*, const char*> items[] = {
        {"FEN-01", "Fenêtre 2 vantaux"}, {"VR-02", "Volet roulant"},       {"PE-03", "Porte d'entrée"},
        {"OEB-4", "Œil-de-bœuf"},       {"Baie-É", "Baie coulissante"}, {"GR-05", "GRILLE DÉFENSE"},
    };
    for (const auto& [code, libelle] : items) {
        TMenuiserie& menuiserie = menuiseries.Ajouter();
        menuiserie.Code = code;
        menuiserie.Libelle = libelle;
    }
    struct Cas {
        const char* texte;
        std::vector<int> visibles;
    };
    // "0" matches FEN-01, VR-02, PE-03 and GR-05 but not OEB-4 or Baie-É.
    const Cas cas[] = {
        {"", {0, 1, 2, 3, 4, 5}},
        {"fenetre", {0}},
        {"FENÊTRE", {0}},
        {"entree", {2}},
        {"ENTRÉE", {2}},
        {"defense", {5}},
        {"oeil", {3}},
        {"bœuf", {3}},
        {"vr-", {1}},    // code
        {"baie-e", {4}},  // accented code
        {"0", {0, 1, 2, 5}},
        {"e", {0, 1, 2, 3, 4, 5}},
        {"porte fenêtre", {}},
    };
    TFiltreMenuiseries filtre;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        filtre.DefinirTexte(c.texte);
        // The filter is active exactly when the text is not empty.
        EXPECT_EQ(filtre.EstActif(), *c.texte != '\0');
        EXPECT_EQ(filtre.Visibles(menuiseries), c.visibles);
    }
}

TEST(FiltreMenuiseries, NavigationSurLesVisibles) {
    const std::vector<int> visibles = {1, 4, 7};
    struct Cas {
        int courante;
        std::optional<int> precedente, suivante;
    };
    const Cas cas[] = {
        {1, std::nullopt, 4}, {4, 1, 7}, {7, 4, std::nullopt},
        // The current item hidden by the filter: its shown neighbours.
        {0, std::nullopt, 1}, {5, 4, 7}, {9, 7, std::nullopt}, {-1, std::nullopt, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.courante);
        EXPECT_EQ(TFiltreMenuiseries::Precedente(visibles, c.courante), c.precedente);
        EXPECT_EQ(TFiltreMenuiseries::Suivante(visibles, c.courante), c.suivante);
    }
    // With nothing visible, there is no next item.
    EXPECT_EQ(TFiltreMenuiseries::Suivante({}, 0), std::nullopt);
}

}  // namespace
