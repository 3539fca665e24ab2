/*
 * Drives the three choice dialogs with mouse clicks and button presses, using the test data set up
 * by FicheEssai, whose pilote collects the messages shown to the user. The tariff dialog is
 * checked for the dimensions it shows, its filtering by item and pose, preselection, choice by
 * double-click and its refusals. The pose and installer dialogs are checked for preselection,
 * validation, closing and their messages when nothing is selected.
 */
#include "FicheEssai.h"
#include "common/Erreur.h"
#include "model/TMenuiserie.h"
#include "quote/TFichePoseChoix.h"
#include "quote/TFichePoseurChoix.h"
#include "quote/TFicheTarifChoix.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>


using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Each top-level row as "first column|second column"; a line with no price gives nothing after the
// bar.
std::vector<std::string> Elements(const QTreeWidget* liste) {
    std::vector<std::string> lignes;
    for (int i = 0; i < liste->topLevelItemCount(); ++i)
        lignes.push_back(liste->topLevelItem(i)->text(0).toStdString() + "|" + liste->topLevelItem(i)->text(1).toStdString());
    return lignes;
}

class Dialogues : public ::testing::Test {
protected:
    // Each call replaces the item held, so a pointer handed to a dialog stays valid until the next
    // call or the end of the fixture.
    TMenuiserie& Menuiserie(const std::string& proprietes) {
        menuiserie_ = std::make_unique<TMenuiserie>();
        return AjouterProprietes(*menuiserie_, proprietes);
    }
    FicheEssai essai;
    std::unique_ptr<TMenuiserie> menuiserie_;
};

TEST_F(Dialogues, ChoixDuTarif) {
    TFicheTarifChoix fiche;
    EXPECT_EQ(fiche.windowTitle().toStdString(), "Choix du tarif");
    EXPECT_FALSE(fiche.cbSansFiltrage->isChecked());
    fiche.menuiserie = &Menuiserie("ZORVATEK_LIBELLE_CODE=10100;LARGEUR=800;HAUTEUR=1000;VANTAIL=9");
    fiche.idPose = "1";
    // Id 8 preselects its row once the dialog is shown.
    fiche.idTarif = "8";
    fiche.show();
    // 2 × (800 + 1000) gives the 3600 shown.
    EXPECT_EQ(fiche.lblPerimetre->text().toStdString(), "3600");
    EXPECT_EQ(fiche.lblHauteur->text().toStdString(), "1000");
    EXPECT_EQ(fiche.lblLargeur->text().toStdString(), "800");
    EXPECT_EQ(fiche.lblVantail->text().toStdString(), "9");
    // Filtering keeps two of the five tariffs, and the one without a price shows a blank amount.
    EXPECT_THAT(Elements(fiche.lvListe), ElementsAre("Fenêtre petite|100,00", "Fenêtre sans prix|"));
    EXPECT_EQ(fiche.lvListe->currentItem()->text(0).toStdString(), "Fenêtre sans prix");  // preselected
    fiche.cbSansFiltrage->click();
    EXPECT_EQ(Elements(fiche.lvListe).size(), 5u);
    fiche.cbSansFiltrage->click();
    EXPECT_EQ(Elements(fiche.lvListe).size(), 2u);

    // A double-click chooses the row: its label and its price as shown.
    const QRect ligne = fiche.lvListe->visualItemRect(fiche.lvListe->topLevelItem(0));
    // The single click makes the row current before the double-click chooses it.
    QTest::mouseClick(fiche.lvListe->viewport(), Qt::LeftButton, {}, ligne.center());
    QTest::mouseDClick(fiche.lvListe->viewport(), Qt::LeftButton, {}, ligne.center());
    EXPECT_EQ(fiche.result(), QDialog::Accepted);
    EXPECT_EQ(fiche.idTarif, "1");
    EXPECT_EQ(fiche.libelleTarif, "Fenêtre petite");
    EXPECT_DOUBLE_EQ(fiche.prixTarif, 100.0);
}

// Dimensions at the ends of 32 bits: the perimeter shown is the true one.
TEST_F(Dialogues, ChoixDuTarifPerimetreDeGrandesDimensions) {
    const struct {
        const char* proprietes;
        const char* perimetre;
    } cas[] = {
        {"LARGEUR=2000000000;HAUTEUR=2000000000", "8000000000"},
        {"LARGEUR=-2147483648;HAUTEUR=-2147483648", "-8589934592"},
        {"LARGEUR=2147483647", "4294967294"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.proprietes);
        TFicheTarifChoix fiche;
        fiche.menuiserie = &Menuiserie(c.proprietes);
        fiche.idPose = "1";
        fiche.show();
        EXPECT_EQ(fiche.lblPerimetre->text().toStdString(), c.perimetre);
    }
}

TEST_F(Dialogues, ChoixDuTarifSansSelection) {
    TFicheTarifChoix fiche;
    fiche.menuiserie = &Menuiserie("LARGEUR=800");
    fiche.idPose = "1";
    fiche.show();
    ASSERT_EQ(fiche.lvListe->currentItem(), nullptr);
    // A point near the bottom of the viewport, below the two rows, so the double-click hits no
    // item.
    const QPoint vide(5, fiche.lvListe->viewport()->height() - 5);
    QTest::mouseDClick(fiche.lvListe->viewport(), Qt::LeftButton, {}, vide);
    EXPECT_THAT(essai.pilote.Messages(), ElementsAre("Veuillez sélectionner un tarif"));
    EXPECT_TRUE(fiche.isVisible());
    EXPECT_NE(fiche.result(), QDialog::Accepted);

    // An empty pose lists nothing.
    fiche.idPose.clear();
    fiche.RemplirListe();
    EXPECT_THAT(Elements(fiche.lvListe), IsEmpty());
}

// A stored dimension that is not an integer stops the activation.
TEST_F(Dialogues, ChoixDuTarifDimensionIllisible) {
    TFicheTarifChoix fiche;
    // "800,5" is not an integer, so FormActivate throws EConversion and leaves the list empty.
    fiche.menuiserie = &Menuiserie("LARGEUR=800,5");
    fiche.idPose = "1";
    EXPECT_THROW(fiche.FormActivate(), EConversion);
    EXPECT_THAT(Elements(fiche.lvListe), IsEmpty());
    fiche.cbSansFiltrage->click();  // still refills
    EXPECT_EQ(Elements(fiche.lvListe).size(), 5u);
}

TEST_F(Dialogues, ChoixDeLaPose) {
    struct Cas {
        const char* idPose;
        const char* selection;  // "" : none
    };
    // An empty id preselects "Dépose totale" and id 1 preselects "Pose en neuf"; the unknown id 42
    // selects nothing, and validating then shows a message instead of accepting.
    for (const Cas& c : {Cas{"", "Dépose totale"}, Cas{"1", "Pose en neuf"}, Cas{"42", ""}}) {
        TFichePoseChoix fiche;
        fiche.idPose = c.idPose;
        fiche.RemplirListe();
        ASSERT_EQ(fiche.lvListe->count(), 3);
        // The first row carries an icon.
        EXPECT_FALSE(fiche.lvListe->item(0)->icon().isNull());
        const auto selection = fiche.lvListe->selectedItems();
        EXPECT_EQ(selection.isEmpty() ? "" : selection.front()->text().toStdString(), c.selection) << c.idPose;
        fiche.btnValider->click();
        if (*c.selection) {
            EXPECT_EQ(fiche.result(), QDialog::Accepted);
        } else {
            EXPECT_THAT(essai.pilote.Messages(), ElementsAre("Veuillez sélectionner une pose."));
            EXPECT_NE(fiche.result(), QDialog::Accepted);
        }
    }
    TFichePoseChoix fiche;
    fiche.RemplirListe();
    // Validating row 2 reports id "3"; Fermer then rejects the dialog.
    fiche.lvListe->setCurrentRow(2);
    fiche.btnValider->click();
    EXPECT_EQ(fiche.idPose, "3");
    fiche.btnFermer->click();
    EXPECT_EQ(fiche.result(), QDialog::Rejected);
}

TEST_F(Dialogues, ChoixDuPoseur) {
    TFichePoseurChoix fiche;
    EXPECT_EQ(fiche.windowTitle().toStdString(), "Choix du poseur");
    // The installer list is filled when the dialog is built; its fourth column holds row 1's
    // value.
    ASSERT_EQ(fiche.lvListe->topLevelItemCount(), 2);
    EXPECT_EQ(fiche.lvListe->topLevelItem(1)->text(3).toStdString(), "Bât. C");
    fiche.show();
    // A click on the empty part while nothing is selected: the message.
    QTest::mouseClick(fiche.lvListe->viewport(), Qt::LeftButton, {}, QPoint(5, fiche.lvListe->viewport()->height() - 5));
    EXPECT_THAT(essai.pilote.Messages(), ElementsAre("Veuillez sélectionner un poseur"));
    EXPECT_TRUE(fiche.isVisible());
    // The first click on a row chooses it.
    const QRect ligne = fiche.lvListe->visualItemRect(fiche.lvListe->topLevelItem(1));
    // A single click on a row accepts, unlike the tariff dialog, which needs a double-click.
    QTest::mouseClick(fiche.lvListe->viewport(), Qt::LeftButton, {}, ligne.center());
    EXPECT_EQ(fiche.result(), QDialog::Accepted);
    EXPECT_EQ(fiche.idPoseur, "2");
}

}  // namespace
