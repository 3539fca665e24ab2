/*
 * Checks how amounts add up from article to tariff, item and item list. It also covers a new
 * tariff's defaults, the hardware-inclusion flag, the delivery total, and the pushing of a VAT
 * rate or a pose down to every item. The sample tariff is 100 at 20 % with 27.5 of hardware, so
 * its full sums are 127.5 HT, 25.5 TVA and 153 TTC.
 */
#include "model/TMenuiseries.h"
#include "model/TPoseLivraison.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Sets only the sale price and quantity; every other article field keeps its default.
TQuincaillerie& AjouterArticle(TQuincailleries& liste, double tarifVente, double quantite) {
    TQuincaillerie& article = liste.Ajouter();
    article.TarifVente = tarifVente;
    article.Quantite = quantite;
    return article;
}

// Prix 100.0 at 20 %, with 10.0 x 2 and 5.0 x 1.5 of hardware.
TTarif& AjouterTarifExemple(TTarifs& tarifs) {
    // Hardware sums for this sample: 10 × 2 + 5 × 1.5 = 27.5 HT and 5.5 TVA at the list's 20 %.
    TTarif& tarif = tarifs.Ajouter();
    tarif.Prix = 100.0;
    tarif.Tva.Valeur = 20.0;
    AjouterArticle(tarif.Quincailleries, 10.0, 2.0);
    AjouterArticle(tarif.Quincailleries, 5.0, 1.5);
    return tarif;
}

// A new tariff includes its hardware, has no VAT chosen (type -1, rate 0) and has an empty
// hardware list. That list carries its own 20 % rate, whatever the tariff's rate is.
TEST(Totaux, NouveauTarif) {
    const TTarif tarif;
    EXPECT_TRUE(tarif.QuincaillerieIncluse);
    EXPECT_EQ(tarif.Tva.TypeTva, -1);
    EXPECT_EQ(tarif.Tva.Valeur, 0.0);
    EXPECT_TRUE(tarif.Tva.Libelle.empty());
    EXPECT_EQ(tarif.Quincailleries.Nombre(), 0);
    EXPECT_EQ(tarif.Quincailleries.TauxTva, 20.0);
    EXPECT_EQ(tarif.MontantTVA(), 0.0);
    EXPECT_EQ(TQuincailleries().TauxTva, 20.0);
}

// MontantTVA and PrixTTC cover the price alone, giving 20 and 120. The list's totals add the
// hardware: 127.5, 25.5 and 153. Clearing the flag drops the hardware from all three totals and
// from TotalQuincaillerieHT.
TEST(Totaux, TarifAvecEtSansQuincaillerieIncluse) {
    TTarifs tarifs;
    TTarif& tarif = AjouterTarifExemple(tarifs);
    EXPECT_DOUBLE_EQ(tarif.Quincailleries.TotalHT(), 27.5);
    EXPECT_DOUBLE_EQ(tarif.Quincailleries.TotalTVA(), 5.5);
    EXPECT_DOUBLE_EQ(tarif.MontantTVA(), 20.0);
    EXPECT_DOUBLE_EQ(tarif.PrixTTC(), 120.0);

    EXPECT_DOUBLE_EQ(tarifs.TotalHT(), 127.5);
    EXPECT_DOUBLE_EQ(tarifs.TotalTVA(), 25.5);
    EXPECT_DOUBLE_EQ(tarifs.TotalTTC(), 153.0);
    EXPECT_DOUBLE_EQ(tarifs.TotalQuincaillerieHT(), 27.5);

    tarif.QuincaillerieIncluse = false;
    EXPECT_DOUBLE_EQ(tarifs.TotalHT(), 100.0);
    EXPECT_DOUBLE_EQ(tarifs.TotalTVA(), 20.0);
    EXPECT_DOUBLE_EQ(tarifs.TotalTTC(), 120.0);
    EXPECT_EQ(tarifs.TotalQuincaillerieHT(), 0.0);
    EXPECT_EQ(tarif.Quincailleries.Nombre(), 2);  // kept, only not counted
}

TEST(Totaux, MenuiseriesSommentLesTarifs) {
    TMenuiseries menuiseries;
    EXPECT_EQ(menuiseries.TotalHT(), 0.0);
    EXPECT_EQ(menuiseries.NombreTarifs(), 0);

    TMenuiserie& premiere = menuiseries.Ajouter();
    premiere.Quantite = 7;  // does not multiply anything
    AjouterTarifExemple(premiere.Tarifs);
    TTarif& exclu = AjouterTarifExemple(premiere.Tarifs);
    exclu.QuincaillerieIncluse = false;
    menuiseries.Ajouter();  // an item without tariffs
    TMenuiserie& troisieme = menuiseries.Ajouter();
    AjouterTarifExemple(troisieme.Tarifs);

    EXPECT_DOUBLE_EQ(premiere.TotalHT(), 227.5);
    EXPECT_DOUBLE_EQ(premiere.TotalTVA(), 45.5);
    EXPECT_DOUBLE_EQ(premiere.TotalTTC(), 273.0);
    EXPECT_EQ(menuiseries.NombreTarifs(), 3);
    EXPECT_DOUBLE_EQ(menuiseries.TotalHT(), 355.0);
    EXPECT_DOUBLE_EQ(menuiseries.TotalTVA(), 71.0);
    EXPECT_DOUBLE_EQ(menuiseries.TotalTTC(), 426.0);
    EXPECT_DOUBLE_EQ(menuiseries.TotalQuincaillerieHT(), 55.0);
}

TEST(Totaux, TotalTtcDuneMenuiserieVientDuHtEtDeLaTva) {
    // The item adds its two sums instead of taking the tariffs' own TTC sum;
    // the two differ in the last bit for these amounts.
    TMenuiserie menuiserie;
    const double prix[] = {13.44, 84.74, 76.38};
    for (double p : prix) {
        TTarif& tarif = menuiserie.Tarifs.Ajouter();
        tarif.Prix = p;
        tarif.Tva.Valeur = 20.0;
    }
    // Stops the test if the two ways of summing ever agree, since the check below would then prove
    // nothing.
    ASSERT_NE(menuiserie.Tarifs.TotalTTC(), menuiserie.Tarifs.TotalHT() + menuiserie.Tarifs.TotalTVA());
    EXPECT_EQ(menuiserie.TotalTTC(), menuiserie.Tarifs.TotalHT() + menuiserie.Tarifs.TotalTVA());
}

// Only chosen options are summed. Manutention alone gives 35, and all four give 10 + 20 + 25 + 35
// = 90.
TEST(Totaux, TotalLivraisonNeCompteQueLesOptionsChoisies) {
    TPoseLivraison pose;
    EXPECT_EQ(pose.TotalLivraison(), 0.0);
    pose.PrixLivraison = 10.0;
    pose.PrixLivraisonCompliquee = 20.0;
    pose.PrixLivraisonAutorisation = 25.0;
    pose.PrixLivraisonManutention = 35.0;
    pose.ChoixLivraisonManutention = true;
    EXPECT_EQ(pose.TotalLivraison(), 35.0);
    pose.ChoixLivraison = pose.ChoixLivraisonCompliquee = pose.ChoixLivraisonAutorisation = true;
    EXPECT_EQ(pose.TotalLivraison(), 90.0);
}

// The whole VAT record lands on every tariff of every item, while each hardware list keeps its 20
// %. Afterwards each tariff's TVA is 10 % of 100 plus 5.5 of hardware, 15.5, and three tariffs
// give 46.5.
TEST(Totaux, AffecterTvaDescendJusquAuxTarifs) {
    TTva tva;
    tva.TypeTva = 3;
    tva.Libelle = "Réduite";
    tva.Valeur = 10.0;

    TMenuiseries menuiseries;
    AjouterTarifExemple(menuiseries.Ajouter().Tarifs);
    TMenuiserie& seconde = menuiseries.Ajouter();
    AjouterTarifExemple(seconde.Tarifs);
    AjouterTarifExemple(seconde.Tarifs);

    menuiseries.AffecterTva(tva);
    for (const TMenuiserie& menuiserie : menuiseries.Elements()) {
        EXPECT_EQ(menuiserie.Pose.Tva.TypeTva, -1);  // the pose's rate is not a tariff's
        for (const TTarif& tarif : menuiserie.Tarifs.Elements()) {
            EXPECT_EQ(tarif.Tva.TypeTva, 3);
            EXPECT_EQ(tarif.Tva.Libelle, "Réduite");
            EXPECT_EQ(tarif.Tva.Valeur, 10.0);
            EXPECT_EQ(tarif.Quincailleries.TauxTva, 20.0);
        }
    }
    EXPECT_DOUBLE_EQ(menuiseries.TotalTVA(), 3 * (10.0 + 5.5));
}

// Only the pose's identity, label, export code and VAT reach each item, as a separate copy.
// Delivery prices, choices and codes stay on the global pose.
TEST(Totaux, AffecterPoseNeCopiePasLesOptionsDeLivraison) {
    TPoseLivraison globale;
    globale.Id = "4";
    globale.Libelle = "Rénovation";
    globale.CodeExport = "REN";
    globale.Tva.TypeTva = 2;
    globale.Tva.Libelle = "Normale";
    globale.Tva.Valeur = 20.0;
    globale.ChoixLivraison = true;
    globale.PrixLivraison = 50.0;
    globale.CodeExportLivraison = "LIV";

    TMenuiseries menuiseries;
    menuiseries.Ajouter();
    menuiseries.Ajouter();
    menuiseries.AffecterPose(globale);

    for (const TMenuiserie& menuiserie : menuiseries.Elements()) {
        const TPose& pose = menuiserie.Pose;
        EXPECT_EQ(pose.Id, "4");
        EXPECT_EQ(pose.Libelle, "Rénovation");
        EXPECT_EQ(pose.CodeExport, "REN");
        EXPECT_EQ(pose.Tva.TypeTva, 2);
        EXPECT_EQ(pose.Tva.Libelle, "Normale");
        EXPECT_EQ(pose.Tva.Valeur, 20.0);
        // An item's pose is a plain TPose: nothing of the delivery can ride along.
        EXPECT_EQ(dynamic_cast<const TPoseLivraison*>(&pose), nullptr);
        // Each item holds its own VAT record, not a link to the global one.
        EXPECT_NE(&pose.Tva, &globale.Tva);
    }
    globale.Tva.Valeur = 5.5;  // later changes of the global pose stay there
    EXPECT_EQ(menuiseries.Element(0).Pose.Tva.Valeur, 20.0);
}

}  // namespace
