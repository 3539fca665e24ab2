// "Actualiser les tarifs": sale, installer and hardware prices brought up to
// date from the reference data.
#include "pricing/ActualisationPrix.h"

#include "BaseTarifs.h"

#include "model/TMenuiseries.h"
#include "pricing/PrixPoseur.h"
#include "pricing/References.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Actualisation : public BaseTarifs {
protected:
    void SetUp() override {
        BaseTarifs::SetUp();
        Tarif(1, 1, 10, 0, 110.0);  // general price raised from 100
        Tarif(5, 1, 10, 7, 90.0);   // Dupont raised from 85
        Article(1, "Vis", "inox", 12.0, 6.0, 2.0, 1.5, 1);
        Article(2, "Joint", "noir", 4.0, 2.0, 1.0, 3.0, 0);

        TMenuiserie& menuiserie = menuiseries.Ajouter();
        Ligne(menuiserie, "1", 100.0, "7", 85.0);
        Quincaillerie(ligne().Quincailleries, "1", 10.0, 3.0);
        Quincaillerie(ligne().Quincailleries, "999", 5.0, 2.0);  // no longer in the catalogue
        Ligne(menuiserie, "77", 50.0, "7", 40.0);                // reference row deleted
        Ligne(menuiserie, "1 OR 1=1", 30.0, "7", 20.0);          // not a key
        Quincaillerie(globales, "2", 3.0, 4.0);
    }

    void Ligne(TMenuiserie& menuiserie, const char* id, double prix, const char* poseur, double prixPoseur) {
        TTarif& tarif = menuiserie.Tarifs.Ajouter();
        tarif.Id = id;
        tarif.Libelle = "Pose";
        tarif.Prix = prix;
        tarif.PoseurId = poseur;
        tarif.PoseurPrix = prixPoseur;
    }
    TTarif& ligne(int index = 0) { return menuiseries.Element(0).Tarifs.Element(index); }

    static void Quincaillerie(TQuincailleries& liste, const char* id, double vente, double quantite) {
        TQuincaillerie& article = liste.Ajouter();
        article.Id = id;
        article.TarifVente = vente;
        article.TarifAchat = 1.0;
        article.NbPieces = 1.0;
        article.NbPiecesMl = 1.0;
        article.Quantite = quantite;
    }

    // Sale, purchase, pieces, metres, quantity.
    static std::vector<double> Valeurs(const TQuincaillerie& a) {
        return {a.TarifVente, a.TarifAchat, a.NbPieces, a.NbPiecesMl, a.Quantite};
    }

    TMenuiseries menuiseries;
    TQuincailleries globales{20.0};
};

TEST_F(Actualisation, PrixRepris_QuantitesGardees_LignesSansReferenceInchangees) {
    const TBilanActualisation bilan = ActualiserTarifs(base, menuiseries, globales);
    EXPECT_EQ(bilan.PrixVente, 1);
    EXPECT_EQ(bilan.PrixPoseur, 1);
    EXPECT_EQ(bilan.Articles, 2);  // the line's article and the quote's own

    EXPECT_DOUBLE_EQ(ligne(0).Prix, 110.0);
    EXPECT_DOUBLE_EQ(ligne(0).PoseurPrix, 90.0);
    EXPECT_EQ(Valeurs(ligne(0).Quincailleries.Element(0)), (std::vector<double>{12.0, 6.0, 2.0, 1.5, 3.0}));
    EXPECT_DOUBLE_EQ(ligne(0).Quincailleries.Element(1).TarifVente, 5.0);
    EXPECT_DOUBLE_EQ(ligne(0).Quincailleries.Element(1).Quantite, 2.0);
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(ligne(i).Prix, i == 1 ? 50.0 : 30.0);
        EXPECT_DOUBLE_EQ(ligne(i).PoseurPrix, i == 1 ? 40.0 : 20.0);
    }
    EXPECT_EQ(Valeurs(globales.Element(0)), (std::vector<double>{4.0, 2.0, 1.0, 3.0, 4.0}));
}

TEST_F(Actualisation, PoseurSansLigneGardeSonPrix) {
    ligne(0).PoseurId = "8";  // Martin has no row: the price stays
    ActualiserTarifs(base, menuiseries, globales);
    EXPECT_DOUBLE_EQ(ligne(0).PoseurPrix, 85.0);
    EXPECT_DOUBLE_EQ(ligne(0).Prix, 110.0);
}

// A price cleared in the base is no price: the line keeps its own, as when
// the row is deleted, and is not drawn in red (read as 0, the refresh wiped
// the line's amounts).
TEST_F(Actualisation, PrixEffacesDansLaBaseGardesSurLaLigne) {
    Executer("UPDATE Tarif SET Prix = NULL");
    EXPECT_FALSE(TPrixGeneral(base).EnDerive(ligne(0)));
    const TBilanActualisation bilan = ActualiserTarifs(base, menuiseries, globales);
    EXPECT_EQ(bilan.PrixVente, 0);
    EXPECT_EQ(bilan.PrixPoseur, 0);
    EXPECT_DOUBLE_EQ(ligne(0).Prix, 100.0);
    EXPECT_DOUBLE_EQ(ligne(0).PoseurPrix, 85.0);
    EXPECT_DOUBLE_EQ(PrixPoseur(base, "1", "7"), 0.0);  // a new installer on the line: no price yet
}

TEST_F(Actualisation, DevisSansMenuiserieLaisseLaQuincaillerieGlobale) {
    TMenuiseries vide;
    ActualiserTarifs(base, vide, globales);
    EXPECT_DOUBLE_EQ(globales.Element(0).TarifVente, 3.0);
    ActualiserQuincailleries(base, globales);  // on its own, it does
    EXPECT_DOUBLE_EQ(globales.Element(0).TarifVente, 4.0);
}

TEST_F(Actualisation, UneRequeteEnEchecNeChangeRien) {
    Executer("DROP TABLE Quincaillerie");  // prices are read, then the hardware fails
    EXPECT_ANY_THROW(ActualiserTarifs(base, menuiseries, globales));
    EXPECT_DOUBLE_EQ(ligne(0).Prix, 100.0);
    EXPECT_DOUBLE_EQ(ligne(0).PoseurPrix, 85.0);
}

}  // namespace
