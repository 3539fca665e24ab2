/*
 * Tests how installation tariffs are offered from the test database. ProposerTarifs fills items
 * that have no line with the general tariffs of the quote's pose whose categories fit the item's
 * properties. ListerTarifsChoix lists candidates for the choice dialog, filtered or not.
 * TPrixGeneral finds a line's general price and tells whether the line drifts from it. LirePose,
 * ListePoses, NomPoseur and ListePoseurs read poses and installers. Ids built into the tests from
 * quotes or "OR" text must match nothing.
 */
#include "pricing/Proposition.h"

#include "BaseDevis.h"
#include "model/TMenuiseries.h"
#include "model/TPoseLivraison.h"
#include "pricing/PrixPoseur.h"
#include "pricing/References.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

TMenuiserie& Ajouter(TMenuiseries& menuiseries, const std::string& proprietes) {
    return AjouterProprietes(menuiseries.Ajouter(), proprietes);
}

// "id libelle prix tva" of each line of an item.
std::vector<std::string> Lignes(const TMenuiserie& menuiserie) {
    std::vector<std::string> lignes;
    for (const TTarif& t : menuiserie.Tarifs.Elements()) {
        std::ostringstream ligne;
        // Fields in order: id, label, price, export code, VAT type, hardware flag. In "1 Fenêtre
        // petite 100 NEUF -1 1" the VAT type is -1 because the pose's VAT was not set.
        ligne << t.Id << " " << t.Libelle << " " << t.Prix << " " << t.CodeExport << " " << t.Tva.TypeTva << " "
              << t.QuincaillerieIncluse;
        lignes.push_back(ligne.str());
    }
    return lignes;
}

class Proposition : public ::testing::Test {
protected:
    Proposition() {
        // Pose 1 and its export code NEUF, which each proposed line receives.
        pose.Id = "1";
        pose.CodeExport = "NEUF";
    }
    BaseDevis base;
    TPoseLivraison pose;
    TMenuiseries menuiseries;
};

TEST_F(Proposition, ChaqueMenuiserieRecoitLesTarifsDeSesCategories) {
    // The model-code property matches in either case. Width picks the small or the large window
    // category. An item without a code, or whose code holds a quote, receives nothing.
    TMenuiserie& petite = Ajouter(menuiseries, "ZORVATEK_LIBELLE_CODE=10100;LARGEUR=800");
    TMenuiserie& grande = Ajouter(menuiseries, "zorvatek_libelle_code=10100;LARGEUR=1500");
    TMenuiserie& volet = Ajouter(menuiseries, "ZORVATEK_LIBELLE_CODE=10300;LARGEUR=800");
    TMenuiserie& sansCode = Ajouter(menuiseries, "LARGEUR=800");
    TMenuiserie& guillemet = Ajouter(menuiseries, "ZORVATEK_LIBELLE_CODE=10'100;LARGEUR=800");

    // Returns the number of lines added: one each for three items.
    EXPECT_EQ(ProposerTarifs(base.Base(), pose, menuiseries), 3);
    // The installer's row (tariff 5), the other pose's (4), the category that
    // never fits (6) and the one whose constraint fails (8) stay out.
    EXPECT_THAT(Lignes(petite), ElementsAre("1 Fenêtre petite 100 NEUF -1 1"));
    EXPECT_THAT(Lignes(grande), ElementsAre("2 Fenêtre grande 150 NEUF -1 1"));
    // A category without label: the type's label alone.
    EXPECT_THAT(Lignes(volet), ElementsAre("3 Volet roulant 80 NEUF -1 1"));
    EXPECT_THAT(Lignes(sansCode), IsEmpty());
    EXPECT_THAT(Lignes(guillemet), IsEmpty());
}

TEST_F(Proposition, LaTvaDeLaPoseDuDevisEstCopiee) {
    pose.Tva.TypeTva = 2;
    pose.Tva.Libelle = "TVA 10 %";
    pose.Tva.Valeur = 10;
    TMenuiserie& menuiserie = Ajouter(menuiseries, "ZORVATEK_LIBELLE_CODE=10100;LARGEUR=800;VANTAIL=9");
    // One item gets two lines here, so the count is 2; the count is of lines, not items.
    EXPECT_EQ(ProposerTarifs(base.Base(), pose, menuiseries), 2);
    // Several categories: all, in category order; a null price gives 0.
    EXPECT_THAT(Lignes(menuiserie), ElementsAre("1 Fenêtre petite 100 NEUF 2 1", "8 Fenêtre sans prix 0 NEUF 2 1"));
    // The whole VAT is copied, label and value as well as type.
    EXPECT_EQ(menuiserie.Tarifs.Element(0).Tva.Libelle, "TVA 10 %");
    EXPECT_DOUBLE_EQ(menuiserie.Tarifs.Element(0).Tva.Valeur, 10.0);
}

TEST_F(Proposition, RienQuandUneLigneExisteOuSansPose) {
    TMenuiserie& avecLigne = Ajouter(menuiseries, "ZORVATEK_LIBELLE_CODE=10300");
    TMenuiserie& autre = Ajouter(menuiseries, "ZORVATEK_LIBELLE_CODE=10100;LARGEUR=800");
    avecLigne.Tarifs.Ajouter().Id = "3";
    // While any item already has a line, nothing is proposed, even for items that have none.
    EXPECT_EQ(ProposerTarifs(base.Base(), pose, menuiseries), 0);
    EXPECT_THAT(Lignes(autre), IsEmpty());

    avecLigne.Tarifs.Vider();
    pose.Id.clear();
    // With no pose id, nothing is proposed.
    EXPECT_EQ(ProposerTarifs(base.Base(), pose, menuiseries), 0);
}

// A failed reading adds nothing at all.
TEST_F(Proposition, UneErreurDeLaBaseNeChangeRien) {
    Ajouter(menuiseries, "ZORVATEK_LIBELLE_CODE=10100;LARGEUR=800");
    // Dropping a table makes the reading throw; the test expects no line added anywhere, not even
    // partly.
    base.Sql("DROP TABLE CategorieContrainte");
    EXPECT_ANY_THROW(ProposerTarifs(base.Base(), pose, menuiseries));
    EXPECT_EQ(menuiseries.NombreTarifs(), 0);
}

// --- Tariff list of the choice dialog ---------------------------------------

std::vector<std::string> Choix(TDatabase& base, const TMenuiserie& menuiserie, const std::string& pose, bool tous) {
    std::vector<std::string> lignes;
    for (const auto& l : ListerTarifsChoix(base, menuiserie, pose, tous))
        lignes.push_back(l.IdTarif + " " + l.Libelle + " " + (l.Prix ? std::to_string(int(*l.Prix)) : "-"));
    return lignes;
}

TEST_F(Proposition, ListeDuChoixDuTarif) {
    const TMenuiserie& fenetre = Ajouter(menuiseries, "ZORVATEK_LIBELLE_CODE=10100;LARGEUR=800");
    const TMenuiserie& sansCode = Ajouter(menuiseries, "LARGEUR=1300;VANTAIL=9");
    EXPECT_THAT(Choix(base.Base(), fenetre, "1", false), ElementsAre("1 Fenêtre petite 100"));
    // Sans filtrage: every general tariff of the pose whose category exists
    // (not the installer's 5, not 7 of an unknown category).
    EXPECT_THAT(Choix(base.Base(), fenetre, "1", true),
                ElementsAre("1 Fenêtre petite 100", "2 Fenêtre grande 150", "3 Volet roulant 80",
                            "6 Fenêtre minuscule 55", "8 Fenêtre sans prix -"));
    // Without a model code: the fitting categories of every type.
    EXPECT_THAT(Choix(base.Base(), sansCode, "1", false),
                ElementsAre("2 Fenêtre grande 150", "3 Volet roulant 80", "8 Fenêtre sans prix -"));
    // Pose 2 gives its own row for the same category.
    EXPECT_THAT(Choix(base.Base(), fenetre, "2", false), ElementsAre("4 Fenêtre petite 120"));
    // An empty pose id, or one with injected SQL, lists nothing, even unfiltered.
    EXPECT_THAT(Choix(base.Base(), fenetre, "", true), IsEmpty());
    EXPECT_THAT(Choix(base.Base(), fenetre, "1' OR '1'='1", true), IsEmpty());
}

// --- General price and drift ------------------------------------------------

TEST_F(Proposition, PrixGeneralEtDerive) {
    TPrixGeneral prix(base.Base());
    TTarif tarif;
    tarif.Id = "1";
    tarif.Prix = 100;
    EXPECT_EQ(prix.Prix(tarif), 100.0);
    EXPECT_FALSE(prix.EnDerive(tarif));
    // The installer's row leads to the general row of its pose and category.
    tarif.Id = "5";
    // Looking up the installer's row 5 gives 100, the price of general row 1.
    EXPECT_EQ(prix.Prix(tarif), 100.0);

    base.Sql("UPDATE Tarif SET Prix = 105 WHERE IdTarif = 1");
    tarif.Id = "1";
    // The general price is read again at each look-up, so the database change shows at once: 100
    // against 105.
    EXPECT_TRUE(prix.EnDerive(tarif));  // read again at each look-up

    // An unknown, empty or malformed id gives no price and never counts as drift.
    for (const char* id : {"42", "", "1 OR 1=1", "1'"}) {
        tarif.Id = id;
        EXPECT_EQ(prix.Prix(tarif), std::nullopt) << id;
        EXPECT_FALSE(prix.EnDerive(tarif)) << id;
    }
    TMenuiserie& menuiserie = Ajouter(menuiseries, "");
    menuiserie.Tarifs.Ajouter().Id = "2";
    menuiserie.Tarifs.Element(0).Prix = 150;
    EXPECT_FALSE(prix.EnDerive(menuiserie));
    menuiserie.Tarifs.Ajouter().Id = "1";
    menuiserie.Tarifs.Element(1).Prix = 100;
    EXPECT_TRUE(prix.EnDerive(menuiserie));
}

TEST_F(Proposition, PosesEtPoseurs) {
    // Pose 2 is read with its VAT type, its complicated-delivery amount and its handling export
    // code.
    const auto pose = LirePose(base.Base(), "2");
    ASSERT_TRUE(pose);
    EXPECT_EQ(pose->Libelle, "Dépose totale");
    EXPECT_EQ(pose->TypeTva, 2);
    EXPECT_DOUBLE_EQ(pose->LivraisonCompliquee, 120.0);
    EXPECT_EQ(pose->CodeExportManutention, "MAN-D");
    EXPECT_FALSE(LirePose(base.Base(), "42"));
    EXPECT_FALSE(LirePose(base.Base(), "2' OR '1'='1"));

    std::vector<std::string> poses;
    for (const auto& p : ListePoses(base.Base())) poses.push_back(p.IdPose + " " + p.Libelle);
    // Expected in label order, not id order.
    EXPECT_THAT(poses, ElementsAre("2 Dépose totale", "1 Pose en neuf", "3 Pose hors TVA"));

    EXPECT_EQ(NomPoseur(base.Base(), "2"), "Martin");
    EXPECT_EQ(NomPoseur(base.Base(), "9"), "");
    EXPECT_EQ(NomPoseur(base.Base(), "1 OR 1=1"), "");
    std::vector<std::string> poseurs;
    for (const auto& p : ListePoseurs(base.Base())) poseurs.push_back(p.Code + " " + p.Nom + " " + p.Rue2 + " " + p.Ville);
    // Each entry is code, name, second street line and city. Dupré's second street line is empty,
    // hence the double space.
    EXPECT_THAT(poseurs, ElementsAre("P001 Dupré  Lyon", "P002 Martin Bât. C Vienne"));
}

}  // namespace
