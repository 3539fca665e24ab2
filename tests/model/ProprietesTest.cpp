/*
 * Tests the property list. Names are stored in upper case under the current locale, and lookup
 * ignores case and returns the first match. PERIMETRE and LARGEUR_VANTAIL are computed when no
 * property of that name exists. Each test sets regional settings for its own scope, since case
 * folding and decimal parsing follow them.
 */
#include "common/Erreur.h"
#include "common/Regional.h"
#include "model/TProprietes.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

const QLocale kFrancais(QLocale::French, QLocale::France);
const QLocale kAnglais(QLocale::English, QLocale::UnitedStates);

using Paires = std::vector<std::pair<std::string, std::string>>;

void Remplir(TProprietes& proprietes, const Paires& paires) {
    for (const auto& [id, valeur] : paires) proprietes.Ajouter(std::make_unique<TPropriete>(id, valeur));
}

TEST(Proprietes, LeNomEstRangeEnMajuscules) {
    Regional::LocaleTemporaire locale(kFrancais);
    TPropriete propriete;
    propriete.SetId("Hauteur");
    EXPECT_EQ(propriete.Id(), "HAUTEUR");
    propriete.SetId("côté_évasé");
    EXPECT_EQ(propriete.Id(), "CÔTÉ_ÉVASÉ");
    EXPECT_EQ(TPropriete("largeur", "Valeur Intacte").Valeur, "Valeur Intacte");
}

TEST(Proprietes, ChercherIgnoreLaCasseEtPrendLaPremiere) {
    Regional::LocaleTemporaire locale(kFrancais);
    TProprietes proprietes;
    Remplir(proprietes, {{"Hauteur", "800"}, {"hauteur", "900"}, {"Côte", "1"}});
    ASSERT_NE(proprietes.Chercher("hauteur"), nullptr);
    EXPECT_EQ(proprietes.Chercher("hauteur"), &proprietes.Element(0));
    EXPECT_EQ(proprietes.Chercher("CÔTE"), &proprietes.Element(2));
    EXPECT_EQ(proprietes.Chercher("cote"), nullptr);  // accents count
    EXPECT_EQ(proprietes.Chercher("largeur"), nullptr);
}

struct CasValeur {
    const char* nom;
    Paires proprietes;
    const char* attendu;
};

TEST(Proprietes, ValeurPropriete) {
    Regional::LocaleTemporaire locale(kFrancais);
    // Traced perimeters: 2 × (1200 + 800) = 4000. A non-integer width counts as 0, giving 2 × 800
    // = 1600, and -100 gives 2 × 700 = 1400. A missing side gives 0, and the largest case computes
    // 2 × (2147483647 + 2147483647) = 8589934588. Width per leaf is printed with the locale's
    // comma, for example 1300 / 3 = 433,333333333333. A stored property of the requested name is
    // returned as is.
    const CasValeur cas[] = {
        {"hauteur", {{"HAUTEUR", "800"}}, "800"},
        {"Quantite", {{"quantite", " 2 "}}, " 2 "},  // unchanged
        {"inconnue", {{"HAUTEUR", "800"}}, ""},
        {"perimetre", {{"LARGEUR", "1200"}, {"HAUTEUR", "800"}}, "4000"},
        {"PERIMETRE", {{"LARGEUR", "1200"}}, "0"},
        {"PERIMETRE", {{"HAUTEUR", "800"}}, "0"},
        {"perimetre", {{"LARGEUR", "abc"}, {"HAUTEUR", "800"}}, "1600"},
        {"perimetre", {{"LARGEUR", "1200,5"}, {"HAUTEUR", "800"}}, "1600"},
        {"perimetre", {{"LARGEUR", "-100"}, {"HAUTEUR", "800"}}, "1400"},
        // No wrap-around of 32-bit integers.
        {"perimetre", {{"LARGEUR", "2147483647"}, {"HAUTEUR", "2147483647"}}, "8589934588"},
        {"perimetre", {{"LARGEUR", "1200"}, {"HAUTEUR", "800"}, {"Perimetre", "42"}}, "42"},
        {"LARGEUR_VANTAIL", {{"LARGEUR", "1300"}, {"VANTAIL", "2"}}, "650"},
        {"largeur_vantail", {{"LARGEUR", "1300"}, {"VANTAIL", "3"}}, "433,333333333333"},
        {"largeur_vantail", {{"LARGEUR", "12,5"}, {"VANTAIL", "2"}}, "6,25"},
        {"LARGEUR_VANTAIL", {{"LARGEUR", "1300"}}, "0"},
        {"LARGEUR_VANTAIL", {{"VANTAIL", "abc"}}, "0"},  // missing wins over invalid
        {"LARGEUR_VANTAIL", {{"LARGEUR", "1300"}, {"VANTAIL", "2"}, {"largeur_vantail", "x"}}, "x"},
    };
    for (const auto& c : cas) {
        TProprietes proprietes;
        Remplir(proprietes, c.proprietes);
        EXPECT_EQ(proprietes.ValeurPropriete(c.nom), c.attendu) << c.nom;
    }
}

TEST(Proprietes, LargeurVantailSuitLesReglagesRegionaux) {
    TProprietes proprietes;
    Remplir(proprietes, {{"LARGEUR", "12.5"}, {"VANTAIL", "2"}});
    {
        Regional::LocaleTemporaire locale(kAnglais);
        // Under US settings 12.5 parses and 6.25 prints with a point. Under French settings the
        // same text is not a number, and LARGEUR_VANTAIL throws rather than falling back to 0 as
        // PERIMETRE does.
        EXPECT_EQ(proprietes.ValeurPropriete("LARGEUR_VANTAIL"), "6.25");
    }
    Regional::LocaleTemporaire locale(kFrancais);
    EXPECT_THROW(proprietes.ValeurPropriete("LARGEUR_VANTAIL"), EConversion);
}

struct CasErreur {
    const char* largeur;
    const char* vantail;
    const char* message;
};

TEST(Proprietes, LargeurVantailImpossible) {
    Regional::LocaleTemporaire locale(kFrancais);
    // An invalid operand is quoted in the message, the width checked first even when the leaf
    // count is zero. A zero divisor, written 0 or 0,0, gives division by zero, and 1e308 / 1e-308
    // overflows.
    const CasErreur cas[] = {
        {"abc", "2", "'abc' n'est pas une valeur numérique correcte"},
        {"1300", "deux", "'deux' n'est pas une valeur numérique correcte"},
        {"", "2", "'' n'est pas une valeur numérique correcte"},
        {"abc", "0", "'abc' n'est pas une valeur numérique correcte"},
        {"1300", "0", "Division par zéro"},
        {"0", "0,0", "Division par zéro"},
        {"1e308", "1e-308", "Dépassement de capacité"},
    };
    for (const auto& c : cas) {
        TProprietes proprietes;
        Remplir(proprietes, {{"LARGEUR", c.largeur}, {"VANTAIL", c.vantail}});
        try {
            proprietes.ValeurPropriete("LARGEUR_VANTAIL");
            ADD_FAILURE() << "pas d'erreur pour " << c.largeur << " / " << c.vantail;
        } catch (const EConversion& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // The failed computation leaves the list unchanged: no property is added, and the width
        // keeps its text.
        EXPECT_EQ(proprietes.Nombre(), 2);
        EXPECT_EQ(proprietes.Element(0).Valeur, c.largeur);
    }
}

}  // namespace
