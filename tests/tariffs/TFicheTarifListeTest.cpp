// The tariff grid and the copy dialog through their components, with the
// dialogue pilot.
#include "tariffs/TFicheTarifListe.h"

#include "DonneesTarifs.h"
#include "support/PiloteEssai.h"
#include "tariffs/TFicheCopieTarifs.h"
#include "tariffs/Tarifs.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

using Textes = std::vector<std::string>;

// Four prices, all for pose 1: the general price of category 7 (45.5), two general prices of
// category 9 (10 under key 2, then 12 under key 3), and Dupont's price of category 7 (30). The
// grid shows only key 3 for category 9, so key 2 lets tests see that rows not shown are left
// alone.
class FicheTarif : public ::testing::Test {
protected:
    void SetUp() override {
        RemplirTarifs(base);
        base.Executer("INSERT INTO Tarif (IdTarif, IdPose, IdCategorie, IdPoseur, Prix) VALUES "
                      "(1, 1, 7, 0, 45.5), (2, 1, 9, 0, 10), (3, 1, 9, 0, 12), (4, 1, 7, 1, 30)");
    }
    // Each row as "label|price|IdTarif".
    static Textes Grille(const TFicheTarifListe& fiche) {
        // The IdTarif is read from the UserRole data of the price cell and is empty for a category
        // that has no row.
        Textes lignes;
        for (int r = 0; r < fiche.sgListe->rowCount(); ++r)
            lignes.push_back(fiche.sgListe->item(r, 0)->text().toStdString() + "|" +
                             fiche.sgListe->item(r, 1)->text().toStdString() + "|" +
                             fiche.sgListe->item(r, 1)->data(Qt::UserRole).toString().toStdString());
        return lignes;
    }
    // Only changes the cell's text; nothing reaches the database until a save is triggered.
    static void Saisir(TFicheTarifListe& fiche, int rang, const char* prix) { fiche.sgListe->item(rang, 1)->setText(prix); }
    // Chooses an entry as the user does (the change handler runs).
    static void Choisir(QComboBox* combo, const char* texte) {
        const int index = combo->findText(QString::fromUtf8(texte));
        ASSERT_GE(index, 0) << texte;
        // setCurrentIndex alone does not emit activated, which Qt sends only on user interaction,
        // so the signal is emitted by hand to run the window's change handler. The ASSERT_GE
        // failure returns from this helper only, not from the test.
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    BaseAdmin base;
};

TEST_F(FicheTarif, OuvertureSurLaPremierePoseEtLeTarifGeneral) {
    PiloteEssai pilote;
    TFicheTarifListe fiche;
    EXPECT_EQ(fiche.windowTitle(), "Liste des tarifs");
    EXPECT_EQ(fiche.cmbPose->currentText(), "Pose fenêtre");
    EXPECT_EQ(fiche.cmbPoseur->count(), 3);
    EXPECT_EQ(fiche.cmbPoseur->itemText(0), "<Tarif général de vente>");
    EXPECT_EQ(fiche.cmbPoseur->currentIndex(), 0);
    EXPECT_EQ(fiche.IdPoseCourant, "1");
    EXPECT_EQ(fiche.IdPoseurCourant, "0");
    EXPECT_EQ(fiche.sgListe->horizontalHeaderItem(0)->text(), "Catégorie");
    EXPECT_EQ(fiche.sgListe->horizontalHeaderItem(1)->text(), "Prix");
    // Rows are sorted by label. "Fenêtre" is category 8, whose own label is empty, so only its
    // type's label shows. Category 9 shows 12 from key 3, not 10 from key 2. Category 10, whose
    // type 99 does not exist, has no row.
    EXPECT_EQ(Grille(fiche), (Textes{"Fenêtre||", "Fenêtre Coulissant|45,5|1", "Volet Battant|12|3"}));
    // Labels cannot be selected; prices can be edited in place.
    EXPECT_FALSE(fiche.sgListe->item(0, 0)->flags() & Qt::ItemIsSelectable);
    EXPECT_TRUE(fiche.sgListe->item(0, 1)->flags() & Qt::ItemIsEditable);
    fiche.btnFermer->click();  // saves: every row rewritten as it was
    // Key 2 (10) is still there because the save touches only the rows the grid showed.
    EXPECT_EQ(LignesTarif(base), (Textes{"1|7|0|45,5", "1|9|0|10", "1|9|0|12", "1|7|1|30"}));
}

TEST_F(FicheTarif, ValiderInsereModifieSupprime) {
    PiloteEssai pilote;
    TFicheTarifListe fiche;
    Saisir(fiche, 0, "12,5");
    Saisir(fiche, 1, "");
    Saisir(fiche, 2, "15");
    fiche.btnValider->click();
    // The inserted row takes the highest key, which the grid then shows for "Fenêtre".
    const std::string nouveau = base.Lire("SELECT max(IdTarif) FROM Tarif")[0];
    EXPECT_EQ(Grille(fiche), (Textes{"Fenêtre|12,5|" + nouveau, "Fenêtre Coulissant||", "Volet Battant|15|3"}));
    // Emptying Coulissant's price deleted key 1, 15 updated key 3, and 12,5 was inserted for
    // category 8. Key 2 and Dupont's key 4 were left as they were.
    EXPECT_EQ(LignesTarif(base), (Textes{"1|9|0|10", "1|9|0|15", "1|7|1|30", "1|8|0|12,5"}));
    // An empty journal means no message or question was shown.
    EXPECT_TRUE(pilote.Journal().empty());
}

TEST_F(FicheTarif, ChangerDeSelectionEnregistreCeQueLaGrilleMontrait) {
    PiloteEssai pilote;
    TFicheTarifListe fiche;
    Saisir(fiche, 1, "15");
    // The change first saves what the grid showed, so key 1 becomes 15. Pose 2 has no prices, so
    // the reloaded grid is empty.
    Choisir(fiche.cmbPose, "Pose neuve");
    EXPECT_EQ(base.Lire("SELECT Prix FROM Tarif WHERE IdTarif = 1"), Textes{"15"});
    EXPECT_EQ(fiche.IdPoseCourant, "2");
    EXPECT_EQ(fiche.LibellePoseCourant, "Pose neuve");
    EXPECT_EQ(Grille(fiche), (Textes{"Fenêtre||", "Fenêtre Coulissant||", "Volet Battant||"}));

    // A price typed, then another installer: stored for the one shown.
    Saisir(fiche, 2, "7");
    Choisir(fiche.cmbPoseur, "Dupont");
    // The 7 typed while pose 2 / general was shown is stored for that selection, not for Dupont.
    EXPECT_EQ(LignesTarif(base).back(), "2|9|0|7");
    EXPECT_EQ(fiche.IdPoseurCourant, "1");
    EXPECT_EQ(fiche.NomPoseurCourant, "Dupont");
    Choisir(fiche.cmbPose, "Pose fenêtre");
    // Back on pose 1 with Dupont, only his category 7 price (key 4) shows.
    EXPECT_EQ(Grille(fiche), (Textes{"Fenêtre||", "Fenêtre Coulissant|30|4", "Volet Battant||"}));
}

TEST_F(FicheTarif, PrixIllisibleRienNEstEcritEtLaSelectionReste) {
    PiloteEssai pilote;
    TFicheTarifListe fiche;
    Saisir(fiche, 0, "3");
    // "12.5" is not a number under French settings, so every save attempt fails.
    Saisir(fiche, 2, "12.5");
    Choisir(fiche.cmbPose, "Pose neuve");
    Choisir(fiche.cmbPoseur, "Martin");
    fiche.btnValider->click();
    fiche.btnFermer->click();
    const std::string message = "Le prix saisi pour la catégorie « Volet Battant » n'est pas un nombre : « 12.5 ».\n"
                                "Aucun prix n'a été enregistré.";
    // One message for each of the four attempts: choosing the pose, choosing the installer,
    // Valider and Fermer.
    EXPECT_EQ(pilote.Messages(), (Textes{message, message, message, message}));
    // List and grid agree on the selection; the entries stay; nothing written.
    EXPECT_EQ(fiche.cmbPose->currentText(), "Pose fenêtre");
    EXPECT_EQ(fiche.cmbPoseur->currentText(), "<Tarif général de vente>");
    EXPECT_EQ(fiche.IdPoseCourant, "1");
    // The typed 3 stays in the grid with no key, because nothing was written.
    EXPECT_EQ(Grille(fiche)[0], "Fenêtre|3|");
    EXPECT_EQ(LignesTarif(base), (Textes{"1|7|0|45,5", "1|9|0|10", "1|9|0|12", "1|7|1|30"}));
    // Fermer could not save, so the dialog was never accepted.
    EXPECT_EQ(fiche.result(), QDialog::Rejected);
}

TEST_F(FicheTarif, SansCategorieLaGrilleNAQueSonEntete) {
    base.Executer("DELETE FROM Categorie");
    PiloteEssai pilote;
    TFicheTarifListe fiche;
    EXPECT_EQ(fiche.sgListe->rowCount(), 0);
    EXPECT_EQ(fiche.sgListe->columnCount(), 2);
    // The header stays visible with its two columns even when there are no rows.
    EXPECT_FALSE(fiche.sgListe->horizontalHeader()->isHidden());
}

TEST_F(FicheTarif, ExportDeLaSelectionDepuisLaBase) {
    PiloteEssai pilote;
    TFicheTarifListe fiche;
    Saisir(fiche, 1, "99");  // typed, not saved: not exported
    // The export is made in the fixture's folder as export_tarifs.csv. It reads from the database,
    // so the 99 typed above is absent and Coulissant keeps 45,50.
    pilote.PreparerDossier(base.Repertoire() + "/");
    fiche.btnExporter->click();
    EXPECT_FALSE(fiche.findChild<QLabel*>("imgYes")->isHidden());
    const std::string fichier = base.Contenu(base.Chemin("export_tarifs.csv"));
    EXPECT_NE(fichier.find("\"Fen\xEAtre Coulissant\";\"45,50\";\r\n"), std::string::npos) << fichier;
    EXPECT_TRUE(pilote.Messages().empty());
}

class CopieTarif : public FicheTarif {};

// Conduire answers the dialog of that class when it opens. The check runs inside it, and returning
// Rejected closes the dialog as if cancelled.
TEST_F(CopieTarif, DialogueOuvertDepuisLaGrille) {
    PiloteEssai pilote;
    TFicheTarifListe fiche;
    pilote.Conduire("TFicheCopieTarifs", [](QDialog& d) {
        auto& copie = dynamic_cast<TFicheCopieTarifs&>(d);
        EXPECT_EQ(copie.windowTitle(), "Copie des tarifs");
        EXPECT_EQ(copie.lblPose->text(), "Pose fenêtre");
        // The labels show the source, which is the grid's current selection. The destination lists
        // start on the first pose and the first installer, and the installer list has no general
        // tariff.
        EXPECT_EQ(copie.lblPoseur->text(), "<Tarif général de vente>");
        EXPECT_EQ(copie.cmbPose->currentText(), "Pose fenêtre");
        EXPECT_EQ(copie.cmbPoseur->currentText(), "Dupont");
        EXPECT_EQ(copie.cmbPoseur->count(), 2);  // installers only
        EXPECT_TRUE(copie.lblSuccess->text().isEmpty());
        return int(QDialog::Rejected);
    });
    fiche.btnCopieTarif->click();
    EXPECT_EQ(pilote.Journal(), Textes{"fenetre: TFicheCopieTarifs"});
}

TEST_F(CopieTarif, RefusNonPuisOui) {
    PiloteEssai pilote;
    // Built directly on pose 1 / Dupont, without the grid.
    TFicheCopieTarifs copie(nullptr, "1", "1");
    EXPECT_EQ(copie.lblPoseur->text(), "Dupont");
    // Source and destination are equal here, so a message is shown and no question is asked.
    copie.btnValider->click();  // Pose fenêtre / Dupont onto itself
    copie.cmbPoseur->setCurrentIndex(1);  // Martin
    // The queued "no" answer to the confirmation question leaves the table untouched.
    pilote.Repondre(false);
    copie.btnValider->click();
    EXPECT_TRUE(copie.lblSuccess->text().isEmpty());
    EXPECT_EQ(LignesTarif(base), (Textes{"1|7|0|45,5", "1|9|0|10", "1|9|0|12", "1|7|1|30"}));
    pilote.Repondre(true);
    copie.btnValider->click();
    EXPECT_EQ(copie.lblSuccess->text(), "Vos tarifs ont été correctement copiés.");
    // Martin receives Dupont's only price, category 7 at 30.
    EXPECT_EQ(base.Lire("SELECT IdCategorie, Prix FROM Tarif WHERE IdPoseur = 2"), Textes{"7|30"});
    const std::string question =
        "question: Voulez-vous vraiment copier les données du tarif ?\n\tPose : Pose fenêtre\n\tPoseur : Dupont\n"
        "vers \n\tPose : Pose fenêtre\n\tPoseur : Martin\n";
    EXPECT_EQ(pilote.Journal(),
              (Textes{"message: Vous ne pouvez pas copier sur la même sélection!", question, question}));
}

TEST_F(CopieTarif, SansPoseurDeDestination) {
    base.Executer("DELETE FROM Poseur");
    PiloteEssai pilote;
    TFicheCopieTarifs copie(nullptr, "1", "0");
    // With no installer, the destination list is empty, so the copy is refused and all four rows
    // stay.
    copie.btnValider->click();
    EXPECT_EQ(pilote.Messages(), Textes{"Veuillez choisir la pose et le poseur de destination."});
    EXPECT_EQ(LignesTarif(base).size(), 4u);
}

}  // namespace
