// The catalogue windows through their components, with the dialogue pilot.
#include "hardware/TFicheQuincaillerieListe.h"

#include "BaseAdmin.h"
#include "hardware/CatalogueQuincaillerie.h"
#include "hardware/TFicheQuincaillerie.h"
#include "support/PiloteEssai.h"
#include "ui/AffichageProgression.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

using Textes = std::vector<std::string>;

// The windows are built without arguments. Each test checks their effect by reading the table of
// the fixture's BaseAdmin.
class FicheQuincaillerie : public ::testing::Test {
protected:
    // Articles are written through the catalogue's own EnregistrerArticle, in the same form the
    // command-line tests use.
    void Ajouter(const TArticle& a) { CatalogueQuincaillerie::EnregistrerArticle(base.Base(), a); }
    // Rows are ordered by id, which is insertion order. Each comes back as its four columns joined
    // by '|', with Secable as 1 or 0.
    Textes Articles() {
        return base.Lire("SELECT CodeExport, Libelle, TarifVente, Secable FROM Quincaillerie ORDER BY IdQuincaillerie");
    }
    static std::string Caption(TFicheQuincaillerieListe& liste) { return liste.windowTitle().toStdString(); }
    // Returns the display text of every column of one list row.
    static Textes Ligne(TFicheQuincaillerieListe& liste, int ligne) {
        Textes textes;
        auto* modele = liste.lvListe->model();
        for (int c = 0; c < modele->columnCount(); ++c)
            textes.push_back(modele->index(ligne, c).data().toString().toStdString());
        return textes;
    }
    // Returns the first selected row, or -1 when nothing is selected.
    static int Selection(TFicheQuincaillerieListe& liste) {
        const auto lignes = liste.lvListe->selectionModel()->selectedRows();
        return lignes.isEmpty() ? -1 : lignes.first().row();
    }
    // Fills the edit form's boxes in the pilot and presses Valider.
    static PiloteDialogues::Conduite Saisir(std::map<std::string, std::string> valeurs, bool secable = false) {
        // Captured by value because the pilot runs this later, when the form opens. The boxes are
        // looked up by object name. The secable box is set in every case, so leaving the argument
        // at its default unchecks it.
        return [valeurs, secable](QDialog& d) {
            auto& fiche = dynamic_cast<TFicheQuincaillerie&>(d);
            for (const auto& [nom, texte] : valeurs)
                fiche.findChild<QLineEdit*>(QString::fromStdString(nom))->setText(QString::fromStdString(texte));
            fiche.cbSecable->setChecked(secable);
            fiche.btnValider->click();
            return fiche.result();
        };
    }

    BaseAdmin base;
};

TEST_F(FicheQuincaillerie, ChargementCaptionOrdreEtSelection) {
    PiloteEssai pilote;
    {
        // An empty catalogue gives a title with no count and no selection.
        TFicheQuincaillerieListe liste;
        EXPECT_EQ(Caption(liste), "Liste de la quincaillerie");
        EXPECT_EQ(Selection(liste), -1);
    }
    Ajouter({"", "Q12", "Vis inox", "", 12.5, 8, 100, 4, true});
    {
        TFicheQuincaillerieListe liste;
        EXPECT_EQ(Caption(liste), "Liste de la quincaillerie : 1 enregistrement");
    }
    Ajouter({"", "A1", "Zinc", "Rouleau", 0, 1.255, 2, 0, false});
    TFicheQuincaillerieListe liste;
    // Checks the list model's consistency for the rest of the test, reporting problems as
    // warnings.
    QAbstractItemModelTester testeur(liste.lvListe->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(Caption(liste), "Liste de la quincaillerie : 2 enregistrements");
    // Once rows exist, the first one is selected on opening.
    EXPECT_EQ(Selection(liste), 0);
    EXPECT_EQ(Ligne(liste, 0), (Textes{"A1", "Zinc", "Rouleau", "0,00", "1,25", "2,00", "0,00", ""}));
    EXPECT_EQ(Ligne(liste, 1), (Textes{"Q12", "Vis inox", "", "12,50", "8,00", "100,00", "4,00", "O"}));
    auto* modele = liste.lvListe->model();
    const Textes titres = {"Code Export", "Libellé", "Libellé 2", "P.V.", "P.A.", "NbPieces", "NbPiecesML", "S."};
    for (int c = 0; c < 8; ++c) EXPECT_EQ(modele->headerData(c, Qt::Horizontal).toString().toStdString(), titres[c]);
    EXPECT_EQ(liste.lvListe->columnWidth(1), 380);
    EXPECT_TRUE(modele->index(0, 3).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    // Loading the list opens no dialog and shows no message.
    EXPECT_TRUE(pilote.Journal().empty());
}

// With nothing selected, each of the three buttons shows its own message and opens no form.
TEST_F(FicheQuincaillerie, SansSelectionChaqueBoutonLeDit) {
    PiloteEssai pilote;
    TFicheQuincaillerieListe liste;
    liste.btnDupliquer->click();
    liste.btnModifier->click();
    liste.btnSupprimer->click();
    EXPECT_EQ(pilote.Journal(),
              (Textes{"message: Vous devez sélectionner une quincaillerie pour effectuer une duplication.",
                      "message: Vous devez sélectionner une quincaillerie pour effectuer une modification.",
                      "message: Vous devez sélectionner une quincaillerie pour effectuer une suppression."}));
}

TEST_F(FicheQuincaillerie, AjouterModifierDupliquer) {
    PiloteEssai pilote;
    TFicheQuincaillerieListe liste;
    pilote.Conduire("TFicheQuincaillerie",
                    Saisir({{"edtLibelle", "Vis l'inox"}, {"edtCodeExport", "Q12"}, {"edtTarifVente", "12,5"}}, true));
    liste.btnAjouter->click();
    // The apostrophe is stored as typed, and "12,5" is read with the French comma.
    EXPECT_EQ(Articles(), Textes{"Q12|Vis l'inox|12,5|1"});
    EXPECT_EQ(Caption(liste), "Liste de la quincaillerie : 1 enregistrement");

    // The form opens on the article, numbers in their general form.
    pilote.Conduire("TFicheQuincaillerie", [](QDialog& d) {
        auto& fiche = dynamic_cast<TFicheQuincaillerie&>(d);
        EXPECT_EQ(fiche.edtLibelle->text(), "Vis l'inox");
        EXPECT_EQ(fiche.edtTarifVente->text(), "12,5");
        // The empty purchase price is shown as "0".
        EXPECT_EQ(fiche.edtTarifAchat->text(), "0");
        EXPECT_TRUE(fiche.cbSecable->isChecked());
        fiche.edtTarifVente->setText("15");
        fiche.btnValider->click();
        return fiche.result();
    });
    liste.btnModifier->click();
    EXPECT_EQ(Articles(), Textes{"Q12|Vis l'inox|15|1"});

    // Dupliquer opens the form with " - copie" after the label and no edited id. Validating
    // therefore inserts a second row instead of updating the first.
    pilote.Conduire("TFicheQuincaillerie", [](QDialog& d) {
        auto& fiche = dynamic_cast<TFicheQuincaillerie&>(d);
        EXPECT_EQ(fiche.edtLibelle->text(), "Vis l'inox - copie");
        EXPECT_EQ(fiche.IdQuincaillerieEdite, "");
        fiche.btnValider->click();
        return fiche.result();
    });
    liste.btnDupliquer->click();
    EXPECT_EQ(Articles(), (Textes{"Q12|Vis l'inox|15|1", "Q12|Vis l'inox - copie|15|1"}));

    // Fermer writes nothing; the list is reloaded all the same.
    pilote.Conduire("TFicheQuincaillerie", [](QDialog& d) {
        auto& fiche = dynamic_cast<TFicheQuincaillerie&>(d);
        fiche.edtLibelle->setText("Autre");
        fiche.btnFermer->click();
        return fiche.result();
    });
    // This row is written directly to the base before Modifier is pressed. The count of 3 shows
    // the list reloaded after the form was closed with Fermer.
    Ajouter({"", "A0", "Nouveau", "", 0, 0, 0, 0, false});
    liste.btnModifier->click();
    EXPECT_EQ(Caption(liste), "Liste de la quincaillerie : 3 enregistrements");
    EXPECT_EQ(Articles().size(), 3u);
    // After the reload the selection is back on the first row.
    EXPECT_EQ(Selection(liste), 0);
    EXPECT_TRUE(pilote.Messages().empty());
}

TEST_F(FicheQuincaillerie, ArticleSupprimeDepuisUnAutrePoste) {
    Ajouter({"", "Q12", "Vis", "", 1, 1, 1, 1, false});
    PiloteEssai pilote;
    TFicheQuincaillerie fiche;
    fiche.SetIdQuincaillerieEdite(base.Lire("SELECT IdQuincaillerie FROM Quincaillerie")[0]);
    fiche.FormActivate();
    base.Executer("DELETE FROM Quincaillerie");
    // A real click: the error reaches the standard error display.
    fiche.show();
    QTest::mouseClick(fiche.btnValider, Qt::LeftButton);
    // The failed update is reported through the error display, not as a message.
    EXPECT_EQ(pilote.Erreurs(), Textes{"Rien n'a été enregistré : la ligne modifiée n'existe plus dans la base "
                                       "(supprimée depuis un autre poste ?)."});
    EXPECT_EQ(fiche.result(), QDialog::Rejected);  // the form stays open with the entries
    // The table stays empty: nothing was written back.
    EXPECT_TRUE(Articles().empty());
}

// Every case starts from the label "Vis". Only the message of the first field that fails is shown,
// even when a later field is wrong too, as in the second case.
TEST_F(FicheQuincaillerie, ValidationDansLOrdre) {
    const struct {
        const char* nom;
        std::map<std::string, std::string> saisie;
        const char* message;
    } cas[] = {
        {"libellé vide", {{"edtLibelle", ""}, {"edtTarifAchat", "abc"}}, "Veuillez renseinger le libellé."},
        {"achat et vente faux : l'achat seul", {{"edtTarifAchat", "-1"}, {"edtTarifVente", "abc"}},
         "Veuillez renseigner/corriger le tarif d'achat."},
        {"vente en lettres", {{"edtTarifVente", "abc"}}, "Veuillez renseigner/corriger le tarif de vente."},
        {"vente à -1", {{"edtTarifVente", "-1"}}, "Veuillez renseigner/corriger le tarif de vente."},
        {"vente 12.5 sous réglages français", {{"edtTarifVente", "12.5"}},
         "Veuillez renseigner/corriger le tarif de vente."},
        {"pièces vides", {{"edtNbPieces", ""}}, "Veuillez renseigner/corriger le nombre de pièces."},
        {"pièces ML", {{"edtNbPiecesML", "x"}}, "Veuillez renseigner/corriger le nombre de pièces ML."},
    };
    // A fresh pilot and form per case keep each case's message list to the one expected.
    for (const auto& c : cas) {
        PiloteEssai pilote;
        TFicheQuincaillerie fiche;
        fiche.FormActivate();
        fiche.edtLibelle->setText("Vis");
        for (const auto& [nom, texte] : c.saisie)
            fiche.findChild<QLineEdit*>(QString::fromStdString(nom))->setText(QString::fromStdString(texte));
        // Called directly rather than through a click, so the validation messages are read from
        // Messages().
        fiche.btnValiderClick();
        EXPECT_EQ(pilote.Messages(), Textes{c.message}) << c.nom;
        EXPECT_EQ(fiche.result(), QDialog::Rejected) << c.nom;
    }
    EXPECT_TRUE(Articles().empty());
}

TEST_F(FicheQuincaillerie, Suppression) {
    Ajouter({"", "Q12", "Vis", "", 1, 1, 1, 1, false});
    Ajouter({"", "Q13", "Clou", "", 1, 1, 1, 1, false});
    PiloteEssai pilote;
    TFicheQuincaillerieListe liste;
    // Answering no to the question leaves both articles in place.
    pilote.Repondre(false);
    liste.btnSupprimer->click();
    EXPECT_EQ(Articles().size(), 2u);
    pilote.Repondre(true);
    // The question names the selected first row, Q12, and yes deletes it.
    liste.btnSupprimer->click();
    EXPECT_EQ(Articles(), Textes{"Q13|Clou|1|0"});
    EXPECT_EQ(Caption(liste), "Liste de la quincaillerie : 1 enregistrement");
    // Deleted meanwhile by another workstation.
    const std::string id = base.Lire("SELECT IdQuincaillerie FROM Quincaillerie")[0];
    base.Executer("DELETE FROM Quincaillerie");
    pilote.Repondre(true);
    liste.btnSupprimer->click();
    EXPECT_EQ(pilote.Journal(),
              (Textes{"question: Etes-vous sûr de vouloir supprimer cette quincaillerie : Q12 ?",
                      "question: Etes-vous sûr de vouloir supprimer cette quincaillerie : Q12 ?",
                      "question: Etes-vous sûr de vouloir supprimer cette quincaillerie : Q13 ?",
                      "message: La suppression de la quincaillerie (" + id + ") n'a pas réussi."}));
    EXPECT_EQ(Caption(liste), "Liste de la quincaillerie");
}

TEST_F(FicheQuincaillerie, ExporterEtImporterDansLeRepertoireChoisi) {
    Ajouter({"", "Q12", "Vis", "", 12.5, 1, 1, 1, true});
    PiloteEssai pilote;
    TFicheQuincaillerieListe liste;
    auto* imgYes = liste.findChild<QLabel*>("imgYes");
    auto* barre = liste.findChild<QProgressBar*>("pbExportation");
    ASSERT_TRUE(imgYes && barre);

    // An empty folder stands for a cancelled picker. Export then shows the message and the success
    // image stays hidden.
    pilote.PreparerDossier("");  // picker cancelled
    liste.btnExporter->click();
    EXPECT_EQ(pilote.Messages(), Textes{"Veuillez sélectionner un répertoire avant d'exporter."});
    EXPECT_TRUE(imgYes->isHidden());

    pilote.PreparerDossier(base.Repertoire());
    liste.btnExporter->click();
    EXPECT_FALSE(imgYes->isHidden());
    // With one article the progress bar ends at 1 out of 1.
    EXPECT_EQ(barre->value(), 1);
    EXPECT_EQ(barre->maximum(), 1);
    // The export writes export_quincaillerie.csv inside the chosen folder.
    const std::string exporte = base.Contenu(base.Chemin("export_quincaillerie.csv"));
    EXPECT_NE(exporte.find("\"Q12\";\"Vis\";\"\";\"12,50\";"), std::string::npos);

    // The folder stays chosen: the import asks no more.
    base.Ecrire("import_quincaillerie.csv", exporte + "\"Z1\";\"Zinc\";\r\n");
    // The import reads import_quincaillerie.csv from the same folder without opening the picker.
    liste.btnImporter->click();
    EXPECT_EQ(Caption(liste), "Liste de la quincaillerie : 2 enregistrements");
    EXPECT_FALSE(imgYes->isHidden());

    // This trigger refuses every insert, so the next import fails.
    base.Executer("CREATE TRIGGER refus BEFORE INSERT ON Quincaillerie BEGIN SELECT RAISE(ABORT, 'refus'); END");
    liste.btnImporter->click();
    // The failed import hides the success image.
    EXPECT_TRUE(imgYes->isHidden());
    EXPECT_EQ(pilote.Messages().back(),
              "Importation - Une erreur est survenue pendant l'insertion de la ligne 2 : refus\n"
              "Aucune ligne n'a été importée : la quincaillerie est restée telle qu'elle était.");
    // The count is still 2 because the failed import left the catalogue unchanged.
    EXPECT_EQ(Caption(liste), "Liste de la quincaillerie : 2 enregistrements");
}

}  // namespace
