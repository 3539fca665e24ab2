// The demonstration data hold together: every key they use exists, and each
// window has something real to show.
#include "data/DonneesDemo.h"
#include "data/Schema.h"

#include "BaseEssai.h"

#include "engine/TDatabase.h"
#include "engine/TQuery.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Ge;
using ::testing::IsEmpty;

namespace {

// Builds a base for each test, then creates every table and then adds the demonstration rows. The
// steps run in that order because the data need the tables. The skip macro may end the test before
// anything is created.
class DonneesDemo_ : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dossier.isValid());
        KELVRA_SAUTER_SANS_SERVEUR();
        emplacement = std::make_unique<Essai::EmplacementEssai>(dossier);
        emplacement->Attacher(base);
        base.CreateDatabase();
        Schema::CreerTables(base);
        DonneesDemo::Ajouter(base);
    }

    // Rows come back as column values joined by "|", without the header.
    std::vector<std::string> Lire(const std::string& sql) { return Essai::LireLignes(base, sql); }

    // Reads the first row of a count query as an integer. `at(0)` throws if the query returns no
    // row.
    int Compter(const std::string& sql) { return std::stoi(Lire(sql).at(0)); }

    QTemporaryDir dossier;
    std::unique_ptr<Essai::EmplacementEssai> emplacement;
    TDatabase base{"Kelvra"};
};

// The three poses carry VAT types 1, 2, and 3 in insertion order. None may have a non-positive
// cost or an empty export code.
TEST_F(DonneesDemo_, PosesAvecLesTypesDeTvaDeLaConfigurationDemo) {
    EXPECT_THAT(Lire("SELECT Libelle, TypeTva FROM Pose ORDER BY IdPose"),
                ElementsAre("Pose en neuf|1", "Pose en rénovation|2", "Dépose et repose|3"));
    EXPECT_EQ(Compter("SELECT count(*) FROM Pose WHERE Livraison <= 0 OR LivraisonCompliquee <= 0 OR "
                      "Autorisation <= 0 OR Manutention <= 0 OR CodeExport = '' OR CodeExportLivraison = ''"),
              0);
}

TEST_F(DonneesDemo_, ClesEtCodesSeRetrouvent) {
    // Category types name model codes of the host.
    EXPECT_THAT(Lire("SELECT ct.Libelle FROM CategorieType ct WHERE ct.ZorvatekLibelle NOT IN "
                     "(SELECT Code FROM ZorvatekLibelle)"),
                IsEmpty());
    // The demonstration data hold exactly nine category types.
    EXPECT_EQ(Compter("SELECT count(*) FROM CategorieType"), 9);
    EXPECT_THAT(Lire("SELECT Libelle FROM Categorie WHERE IdCategorieType NOT IN "
                     "(SELECT IdCategorieType FROM CategorieType)"),
                IsEmpty());
    // Constraints use operands of the file and operators the test understands.
    EXPECT_THAT(Lire("SELECT IdCategorieContrainte FROM CategorieContrainte WHERE IdOperande NOT IN "
                     "(SELECT IdOperande FROM Operande) OR Operateur NOT IN ('=', '<', '>', '<=', '>=') OR "
                     "IdCategorie NOT IN (SELECT IdCategorie FROM Categorie)"),
                IsEmpty());
    // The doubled quote in the SQL literal stands for the apostrophe in "jusqu'à". The constraints
    // come out in insertion order.
    EXPECT_THAT(Lire("SELECT o.Code, c.Operateur, c.Valeur FROM CategorieContrainte c, Operande o, Categorie k "
                     "WHERE c.IdOperande = o.IdOperande AND c.IdCategorie = k.IdCategorie AND k.Libelle = "
                     "'Fenêtre 1 vantail jusqu''à 1,20 m de haut' ORDER BY c.IdCategorieContrainte"),
                ElementsAre("VANTAIL|=|1", "HAUTEUR|<=|1200"));
    // Tariffs point at existing poses, categories and installers.
    EXPECT_THAT(Lire("SELECT IdTarif FROM Tarif WHERE IdPose NOT IN (SELECT IdPose FROM Pose) OR IdCategorie NOT IN "
                     "(SELECT IdCategorie FROM Categorie) OR (IdPoseur <> 0 AND IdPoseur NOT IN "
                     "(SELECT IdPoseur FROM Poseur)) OR Prix IS NULL OR Prix <= 0"),
                IsEmpty());
}

// Installer 0 marks general tariffs. Their count must equal the number of poses times the number
// of categories.
TEST_F(DonneesDemo_, TarifsGenerauxEtTarifsDePoseurs) {
    // Every pose prices every category in the general tariff.
    EXPECT_EQ(Compter("SELECT count(*) FROM Tarif WHERE IdPoseur = 0"),
              Compter("SELECT count(*) FROM Pose") * Compter("SELECT count(*) FROM Categorie"));
    EXPECT_THAT(Lire("SELECT Code FROM Poseur ORDER BY Code"), ElementsAre("P001", "P002", "P003"));
    // `count(t.IdTarif) > 0` prints 1 or 0. P003 has no tariffs of its own, and the LEFT JOIN
    // still lists it.
    EXPECT_THAT(Lire("SELECT p.Code, count(t.IdTarif) > 0 FROM Poseur p LEFT JOIN Tarif t ON t.IdPoseur = "
                     "p.IdPoseur GROUP BY p.Code ORDER BY p.Code"),
                ElementsAre("P001|1", "P002|1", "P003|0"));
    // An installer's own price is below the general one of the same pose and category.
    EXPECT_THAT(Lire("SELECT t1.IdTarif FROM Tarif t1, Tarif t2 WHERE t1.IdPoseur <> 0 AND t2.IdPoseur = 0 AND "
                     "t1.IdPose = t2.IdPose AND t1.IdCategorie = t2.IdCategorie AND t1.Prix >= t2.Prix"),
                IsEmpty());
}

// At least 24 items are required, each with an export code that appears only once. Both divisible
// and non-divisible items must be present.
TEST_F(DonneesDemo_, CatalogueDeQuincaillerie) {
    EXPECT_THAT(Compter("SELECT count(*) FROM Quincaillerie"), Ge(24));
    // Quantities are computed from these: none may be zero.
    EXPECT_THAT(Lire("SELECT CodeExport FROM Quincaillerie WHERE NOT (TarifVente > 0 AND TarifAchat > 0 AND "
                     "TarifAchat < TarifVente AND NbPieces > 0 AND NbPiecesML > 0 AND Secable IN (0, 1) AND "
                     "CodeExport <> '' AND Libelle <> '')"),
                IsEmpty());
    EXPECT_EQ(Compter("SELECT count(DISTINCT CodeExport) FROM Quincaillerie"),
              Compter("SELECT count(*) FROM Quincaillerie"));
    EXPECT_THAT(Lire("SELECT DISTINCT Secable FROM Quincaillerie ORDER BY Secable"), ElementsAre("0", "1"));
}

}  // namespace
