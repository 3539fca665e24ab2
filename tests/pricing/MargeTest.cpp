/*
 * Tests margin computation on installation lines. MargeTarif computes the margin of one line and
 * TarifSousMinimum compares its rate with an optional minimum. CalculerMargeDevis sums the lines
 * that have an installer and lists those under the minimum, and MenuiserieSousMinimum checks one
 * item. LireMargeMini reads the minimum from the module's parameter file with the current locale's
 * decimal separator. The texts shown for rates and minimums are checked last. Every test line is
 * built by Remplir with the same hardware, so the figures in the cases can be traced by hand.
 */
#include "pricing/Marge.h"

#include "common/FichierAtomique.h"
#include "common/Regional.h"
#include "model/TMenuiseries.h"

#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

const QLocale kFrancais(QLocale::French, QLocale::France);
const QLocale kAnglais(QLocale::English, QLocale::UnitedStates);

struct Ligne {
    double prix;
    const char* poseur;  // PoseurId
    double poseurPrix;
    // Always holds one hardware article: 6 at sale price 5 and purchase price 3. When hardware is
    // ticked, sales rise by 30 and cost by 18.
    bool quincaillerie;  // "Quincaillerie" ticked; the line holds 6 x (sale 5, purchase 3)
};

void Remplir(TTarif& tarif, const Ligne& ligne) {
    tarif.Libelle = "Pose";
    tarif.Prix = ligne.prix;
    tarif.PoseurId = ligne.poseur;
    tarif.PoseurPrix = ligne.poseurPrix;
    tarif.QuincaillerieIncluse = ligne.quincaillerie;
    TQuincaillerie& article = tarif.Quincailleries.Ajouter();
    article.TarifVente = 5.0;
    article.TarifAchat = 3.0;
    article.Quantite = 6.0;
}

TEST(Marge, DUneLigne) {
    struct Cas {
        const char* nom;
        Ligne ligne;
        bool aUneMarge;
        double vente, cout;
        std::optional<double> taux;
        double minimum;
        bool sousMinimum;
    };
    // Traces: with hardware ticked, sales are 100+30=130 and cost 80+18=98, so the rate is
    // 32/130×100, about 24.62. For "vente nulle", sales are -30+30=0, so no rate is given. 80
    // against 70 gives exactly 12.5, which is not under. 87.6 gives 12.4, which is under 12.5. A
    // line without installer has no margin and is never under the minimum.
    const Cas cas[] = {
        {"sans poseur", {100, "", 80, true}, false, 0, 0, std::nullopt, 50, false},
        {"poseur, quincaillerie cochée", {100, "3", 80, true}, true, 130, 98, 32.0 / 130 * 100, 12.5, false},
        {"poseur, quincaillerie décochée", {100, "3", 80, false}, true, 100, 80, 20.0, 12.5, false},
        {"vente nulle", {-30, "3", 10, true}, true, 0, 28, std::nullopt, 12.5, false},
        {"exactement au minimum", {80, "3", 70, false}, true, 80, 70, 12.5, 12.5, false},
        {"juste sous le minimum", {100, "3", 87.6, false}, true, 100, 87.6, 12.4, 12.5, true},
        // 100 - 87.7 gives 12.29999...: the rate reads 12,30, the minimum 12,3.
        {"au minimum après arrondi", {100, "3", 87.7, false}, true, 100, 87.7, 12.3, 12.3, false},
        {"marge négative", {50, "3", 60, false}, true, 50, 60, -20.0, 0, true},
        {"poseur sans prix", {100, "3", 0, false}, true, 100, 0, 100.0, 12.5, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TTarif tarif;
        Remplir(tarif, c.ligne);
        const std::optional<TMarge> marge = MargeTarif(tarif);
        ASSERT_EQ(marge.has_value(), c.aUneMarge);
        EXPECT_EQ(TarifSousMinimum(tarif, c.minimum), c.sousMinimum);
        // With no minimum, no line is ever under it.
        EXPECT_FALSE(TarifSousMinimum(tarif, std::nullopt));
        if (!marge) continue;
        EXPECT_NEAR(marge->Vente, c.vente, 1e-9);
        EXPECT_NEAR(marge->Cout, c.cout, 1e-9);
        // The amount is always sales minus cost.
        EXPECT_NEAR(marge->Montant, c.vente - c.cout, 1e-9);
        ASSERT_EQ(marge->Taux.has_value(), c.taux.has_value());
        if (c.taux) {
            EXPECT_NEAR(*marge->Taux, *c.taux, 1e-9);
        }
    }
}

TEST(Marge, DuDevisSurLesLignesAvecPoseur) {
    TMenuiseries menuiseries;
    TMenuiserie& fenetre = menuiseries.Ajouter();
    Remplir(fenetre.Tarifs.Ajouter(), {100, "3", 80, true});   // 130 / 98
    Remplir(fenetre.Tarifs.Ajouter(), {500, "", 0, true});     // no installer: left out
    Remplir(fenetre.Tarifs.Ajouter(), {100, "4", 95, false});  // 100 / 95: 5 %
    menuiseries.Ajouter();                                     // no line
    TMenuiserie& volet = menuiseries.Ajouter();
    Remplir(volet.Tarifs.Ajouter(), {80, "3", 70, false});  // 80 / 70: 12,5 %

    const TMargeDevis devis = CalculerMargeDevis(menuiseries, 12.5);
    EXPECT_EQ(devis.LignesAvecPoseur, 3);
    EXPECT_DOUBLE_EQ(devis.Marge.Vente, 310.0);
    EXPECT_DOUBLE_EQ(devis.Marge.Cout, 263.0);
    EXPECT_DOUBLE_EQ(devis.Marge.Montant, 47.0);
    EXPECT_NEAR(*devis.Marge.Taux, 47.0 / 310 * 100, 1e-9);
    ASSERT_EQ(devis.SousMinimum.size(), 1u);
    EXPECT_EQ(devis.SousMinimum[0].Menuiserie, 0);
    EXPECT_EQ(devis.SousMinimum[0].Ligne, 2);
    EXPECT_NEAR(devis.SousMinimum[0].Taux, 5.0, 1e-9);
    EXPECT_TRUE(MenuiserieSousMinimum(fenetre, 12.5));
    EXPECT_FALSE(MenuiserieSousMinimum(volet, 12.5));
    EXPECT_FALSE(MenuiserieSousMinimum(fenetre, std::nullopt));

    // Without a minimum nothing is under it; without installers, no rate.
    EXPECT_TRUE(CalculerMargeDevis(menuiseries, std::nullopt).SousMinimum.empty());
    TMenuiseries sansPoseur;
    // The only line has no installer, so the quote has no rate and a zero amount.
    Remplir(sansPoseur.Ajouter().Tarifs.Ajouter(), {100, "", 0, true});
    const TMargeDevis vide = CalculerMargeDevis(sansPoseur, 12.5);
    EXPECT_EQ(vide.LignesAvecPoseur, 0);
    EXPECT_EQ(vide.Marge.Montant, 0.0);
    EXPECT_FALSE(vide.Marge.Taux);
}

TEST(Marge, MinimumLuDansLesParametresDuModule) {
    struct Cas {
        const char* nom;
        const char* contenu;  // nullptr: no file
        const QLocale& locale;
        std::optional<double> minimum;
    };
    // The section is [Marge] and the key is Mini; both are matched regardless of case, and spaces
    // are trimmed, so " mini = 05 " gives 5. The number follows the locale: "12.5" is refused in
    // French and accepted in English. Empty text, words, a missing key and another section give no
    // minimum. Negative values and zero are kept.
    const Cas cas[] = {
        {"pas de fichier", nullptr, kFrancais, std::nullopt},
        {"virgule en français", "[Marge]\r\nMini=12,5\r\n", kFrancais, 12.5},
        {"point en français", "[Marge]\r\nMini=12.5\r\n", kFrancais, std::nullopt},
        {"point en anglais", "[Marge]\r\nMini=12.5\r\n", kAnglais, 12.5},
        {"texte", "[Marge]\r\nMini=douze\r\n", kFrancais, std::nullopt},
        {"vide", "[Marge]\r\nMini=\r\n", kFrancais, std::nullopt},
        {"pas de clé", "[Marge]\r\nMaxi=40\r\n", kFrancais, std::nullopt},
        {"autre section", "[Autre]\r\nMini=15\r\n", kFrancais, std::nullopt},
        {"casse et blancs", "[marge]\r\n mini = 05 \r\n", kFrancais, 5.0},
        {"négatif", "[Marge]\r\nMini=-2\r\n", kFrancais, -2.0},
        {"zéro", "[Marge]\r\nMini=0\r\n", kFrancais, 0.0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir dossier;
        ASSERT_TRUE(dossier.isValid());
        const std::string repertoire = dossier.path().toStdString();
        // The file is written only when the case has content; CheminParametresModule places it in
        // the temporary directory.
        if (c.contenu) EcrireFichierAtomique(CheminParametresModule(repertoire), c.contenu);
        Regional::LocaleTemporaire locale(c.locale);
        EXPECT_EQ(LireMargeMini(repertoire), c.minimum);
    }
}

TEST(Marge, Textes) {
    Regional::LocaleTemporaire locale(kFrancais);
    // The minimum is shown without trailing zeros ("12,5", "15"). A rate is rounded to two
    // decimals, and a missing rate gives empty text.
    EXPECT_EQ(TexteMargeSousMinimum(12.5), "Marge inférieure au minimum de 12,5 %");
    EXPECT_EQ(TexteMargeSousMinimum(15), "Marge inférieure au minimum de 15 %");
    EXPECT_EQ(TexteTaux(24.615384), "24,62");
    EXPECT_EQ(TexteTaux(std::nullopt), "");
}

}  // namespace
