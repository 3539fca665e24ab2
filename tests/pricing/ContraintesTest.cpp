#include "pricing/Contraintes.h"

#include "BaseDevis.h"
#include "model/TMenuiserie.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// An item with the given properties ("NOM=valeur;NOM=valeur").
std::unique_ptr<TMenuiserie> Menuiserie(const std::string& proprietes) {
    auto menuiserie = std::make_unique<TMenuiserie>();
    AjouterProprietes(*menuiserie, proprietes);
    return menuiserie;
}

struct CasContrainte {
    const char* proprietes;
    const char* code;
    const char* operateur;
    const char* valeur;
    bool attendu;
};

TEST(EvaluerContrainte, OperandesEtOperateurs) {
    const CasContrainte cas[] = {
        // The five operators, item value on the left.
        {"LARGEUR=1000", "LARGEUR", "=", "1000", true},
        {"LARGEUR=1000", "LARGEUR", "=", "999", false},
        {"LARGEUR=1000", "LARGEUR", ">", "999", true},
        {"LARGEUR=1000", "LARGEUR", ">", "1000", false},
        {"LARGEUR=1000", "LARGEUR", ">=", "1000", true},
        {"LARGEUR=999", "LARGEUR", ">=", "1000", false},
        {"LARGEUR=1000", "LARGEUR", "<", "1001", true},
        {"LARGEUR=1000", "LARGEUR", "<", "1000", false},
        {"LARGEUR=1000", "LARGEUR", "<=", "1000", true},
        {"LARGEUR=1001", "LARGEUR", "<=", "1000", false},
        {"LARGEUR=1000", "LARGEUR", "<>", "5", false},
        {"LARGEUR=1000", "LARGEUR", "=>", "5", false},
        // The stored names are found without regard to case.
        {"hauteur=2000", "HAUTEUR", "=", "2000", true},
        {"Vantail=2", "VANTAIL", ">=", "2", true},
        // An absent property, or a text that is not an integer, counts as 0.
        {"LARGEUR=1000", "HAUTEUR", "=", "0", true},
        {"LARGEUR=1000,5", "LARGEUR", "=", "0", true},
        {"LARGEUR=1000", "LARGEUR", "<", "mille", false},
        {"LARGEUR=-5", "LARGEUR", "<", "abc", true},
        // PERIMETRE: stored, else computed from the stored dimensions.
        {"LARGEUR=1000;HAUTEUR=2000", "PERIMETRE", "=", "6000", true},
        {"LARGEUR=1000;HAUTEUR=2000;PERIMETRE=100", "PERIMETRE", "=", "100", true},
        {"LARGEUR=1000", "PERIMETRE", "=", "0", true},
        {"LARGEUR=1000,5;HAUTEUR=2000", "PERIMETRE", "=", "4000", true},
        // LARGEUR_VANTAIL: whole-number division; no leaf never holds.
        {"LARGEUR=1250;VANTAIL=3", "LARGEUR_VANTAIL", "=", "416", true},
        {"LARGEUR=1250;VANTAIL=3", "LARGEUR_VANTAIL", "<=", "500", true},
        {"LARGEUR=1250;VANTAIL=0", "LARGEUR_VANTAIL", "<=", "500", false},
        {"LARGEUR=1250", "LARGEUR_VANTAIL", ">=", "0", false},
        {"LARGEUR=1250;VANTAIL=deux", "LARGEUR_VANTAIL", ">=", "0", false},
        {"VANTAIL=2", "LARGEUR_VANTAIL", "=", "0", true},
        // Codes compare exactly.
        {"LARGEUR=1000", "largeur", "=", "1000", false},
        {"LARGEUR=1000", "PROFONDEUR", "=", "0", false},
        {"LARGEUR=1000", "", "=", "0", false},
    };
    for (const auto& c : cas) {
        const auto menuiserie = Menuiserie(c.proprietes);
        EXPECT_EQ(EvaluerContrainte(c.code, c.operateur, c.valeur, *menuiserie), c.attendu)
            << c.proprietes << " : " << c.code << " " << c.operateur << " " << c.valeur;
    }
}

// Both forms of the category test give the same answers: the one that reads
// a category's constraints, and the one that reads them all at once.
TEST(ContraintesRespectees, CategoriesDeLaBase) {
    BaseDevis base;
    struct Cas {
        const char* categorie;
        const char* proprietes;
        bool attendu;
    };
    const Cas cas[] = {
        {"1", "LARGEUR=600", true},
        {"1", "LARGEUR=1199", true},
        {"1", "LARGEUR=1200", false},
        {"1", "LARGEUR=599", false},
        {"2", "LARGEUR=1200", true},
        {"3", "", true},                     // no constraint: every item fits
        {"4", "LARGEUR=1000", false},        // lower-case operand code
        {"42", "LARGEUR=1", true},           // unknown category: no constraint
        {"1' OR '1'='1", "LARGEUR=1", true}, // a text key that spells no number: no constraint
    };
    const TContraintesCategories toutes(base.Base());
    for (const auto& c : cas) {
        const auto menuiserie = Menuiserie(c.proprietes);
        EXPECT_EQ(ContraintesRespectees(base.Base(), c.categorie, *menuiserie), c.attendu) << c.categorie << " " << c.proprietes;
        EXPECT_EQ(toutes.Respectees(c.categorie, *menuiserie), c.attendu) << c.categorie << " " << c.proprietes;
    }
}

}  // namespace
