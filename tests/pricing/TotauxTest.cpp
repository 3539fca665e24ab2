/*
 * Checks the amount calculations. Delivery is taxed at 20% whatever the pose's VAT, and only
 * chosen delivery options count. A line's hardware adds to its item only while it is included, and
 * global hardware is taxed at the rate given to TQuincailleries.
 */
#include "pricing/Totaux.h"

#include "model/TMenuiseries.h"
#include "model/TPoseLivraison.h"
#include "model/TQuincailleries.h"

#include <gtest/gtest.h>

namespace {

TEST(Totaux, LivraisonToujoursA20PourCent) {
    TPoseLivraison pose;
    pose.Tva.Valeur = 5.5;
    pose.ChoixLivraison = true;
    pose.PrixLivraison = 50.0;
    pose.ChoixLivraisonManutention = true;
    pose.PrixLivraisonManutention = 30.0;
    pose.PrixLivraisonCompliquee = 100.0;  // priced, not chosen
    // Chosen delivery 50 plus handling 30 gives 80 HT and 16 VAT at 20%, although the pose's VAT
    // is 5.5, for 96 TTC; the unchosen 100 is left out, so the total equals the delivery.
    const TTotauxDevis totaux = CalculerTotauxDevis(pose, TMenuiseries(), TQuincailleries(20.0));
    EXPECT_DOUBLE_EQ(totaux.Livraison.HT, 80.0);
    EXPECT_DOUBLE_EQ(totaux.Livraison.TVA, 16.0);
    EXPECT_DOUBLE_EQ(totaux.Livraison.TTC, 96.0);
    EXPECT_DOUBLE_EQ(totaux.Total.TTC, 96.0);
}

TEST(Totaux, MenuiserieAvecQuincaillerieIncluseOuNon) {
    TMenuiseries menuiseries;
    TMenuiserie& menuiserie = menuiseries.Ajouter();
    TTarif& tarif = menuiserie.Tarifs.Ajouter();
    tarif.Prix = 100.0;
    tarif.Tva.Valeur = 10.0;
    // 5 × 6 gives 30 HT of hardware and 36 TTC; the item's 130 HT and 16 VAT show that the
    // hardware is counted by default and taxed at 20%, not at the line's 10%.
    TQuincaillerie& article = tarif.Quincailleries.Ajouter();
    article.TarifVente = 5.0;
    article.Quantite = 6.0;

    const TMontants ligne = CalculerMontantsTarif(tarif);
    EXPECT_DOUBLE_EQ(ligne.HT, 100.0);
    EXPECT_DOUBLE_EQ(ligne.TVA, 10.0);
    EXPECT_DOUBLE_EQ(ligne.TTC, 110.0);
    const TMontants quincaillerie = CalculerMontantsQuincailleries(tarif.Quincailleries);
    EXPECT_DOUBLE_EQ(quincaillerie.TTC, 36.0);

    TMontants item = CalculerTotauxMenuiserie(menuiserie);
    EXPECT_DOUBLE_EQ(item.HT, 130.0);
    EXPECT_DOUBLE_EQ(item.TVA, 16.0);
    EXPECT_DOUBLE_EQ(item.TTC, 146.0);

    TQuincailleries globales(20.0);
    TQuincaillerie& global = globales.Ajouter();
    global.TarifVente = 10.0;
    global.Quantite = 2.0;
    // Global hardware 10 × 2 gives 20 HT and 4 VAT, so the total is 130 + 20 = 150 HT and 16 + 4 =
    // 20 VAT.
    TTotauxDevis devis = CalculerTotauxDevis(TPoseLivraison(), menuiseries, globales);
    EXPECT_DOUBLE_EQ(devis.QuincailleriesInclusesHT, 30.0);
    EXPECT_DOUBLE_EQ(devis.QuincailleriesGlobales.TVA, 4.0);
    EXPECT_DOUBLE_EQ(devis.Total.HT, 150.0);
    EXPECT_DOUBLE_EQ(devis.Total.TVA, 20.0);
    EXPECT_DOUBLE_EQ(devis.Total.TTC, 170.0);

    // Once the hardware is excluded, the item is the line alone and QuincailleriesInclusesHT drops
    // to 0, giving a total of 100 + 20 = 120 HT.
    tarif.QuincaillerieIncluse = false;
    item = CalculerTotauxMenuiserie(menuiserie);
    EXPECT_DOUBLE_EQ(item.HT, 100.0);
    EXPECT_DOUBLE_EQ(item.TVA, 10.0);
    EXPECT_DOUBLE_EQ(item.TTC, 110.0);
    devis = CalculerTotauxDevis(TPoseLivraison(), menuiseries, globales);
    EXPECT_DOUBLE_EQ(devis.QuincailleriesInclusesHT, 0.0);
    EXPECT_DOUBLE_EQ(devis.Total.HT, 120.0);
}

}  // namespace
