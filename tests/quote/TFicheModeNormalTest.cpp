/*
 * Exercises the TFicheModeNormal quote window from start to finish. Each test opens a quote's XML
 * through a FicheEssai, drives the window's widgets, and checks list rows, labels, button states,
 * the pilot's journal and the files written. Child dialogs (pose choice, tariff choice) are
 * handled by Conduite callbacks registered with pilote.Conduire before the action that opens them.
 * Answers to questions are queued with Repondre before the action that asks. Where lines are
 * added, modified or deleted, a QAbstractItemModelTester in Fatal mode watches the line model.
 */
#include "quote/TFicheModeNormal.h"

#include "FicheEssai.h"
#include "quote/Composants.h"
#include "quote/ModelesDevis.h"
#include "quote/TFichePoseChoix.h"
#include "quote/TFicheTarifChoix.h"
#include "pricing/SessionDevis.h"
#include "common/FichierAtomique.h"
#include "support/DossierOctets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace MessagesDevis;

namespace {

using Modele = QAbstractItemModelTester::FailureReportingMode;

// The pose dialog chooses the pose of that label.
PiloteDialogues::Conduite ChoisirPose(const std::string& libelle) {
    // The label is captured by value so the callback still holds it when the pilot runs it later.
    // The reference dynamic_cast throws std::bad_cast if the dialog handed over is of another
    // type.
    return [libelle](QDialog& fenetre) {
        auto& fiche = dynamic_cast<TFichePoseChoix&>(fenetre);
        const auto trouves = fiche.lvListe->findItems(QString::fromStdString(libelle), Qt::MatchExactly);
        // An unknown label leaves the current row as the dialog set it, so validating then
        // confirms that preselected pose.
        if (!trouves.isEmpty()) fiche.lvListe->setCurrentItem(trouves.front());
        fiche.btnValider->click();
        // The callback returns the dialog's own result after the button click.
        return fiche.result();
    };
}

// The tariff dialog is shown, then its row of that label is double-clicked.
PiloteDialogues::Conduite ChoisirTarif(const std::string& libelle, std::string* preselection = nullptr,
                                       bool sansFiltrage = false) {
    // The preselection pointer is captured raw, so the string it points to must outlive the dialog
    // being driven.
    return [libelle, preselection, sansFiltrage](QDialog& fenetre) {
        auto& fiche = dynamic_cast<TFicheTarifChoix&>(fenetre);
        // The dialog is shown before its list is read, as every tariff-dialog callback in these
        // tests does.
        fiche.show();
        if (preselection)
            *preselection = fiche.lvListe->currentItem() ? fiche.lvListe->currentItem()->text(0).toStdString() : "";
        // Ticking "Sans filtrage" before the search lets a tariff outside the filter be found,
        // such as "Fenêtre sans prix".
        if (sansFiltrage) fiche.cbSansFiltrage->setChecked(true);
        const auto trouves = fiche.lvListe->findItems(QString::fromStdString(libelle), Qt::MatchExactly);
        if (!trouves.isEmpty()) fiche.lvListe->setCurrentItem(trouves.front());
        // Calls the double-click handler directly instead of simulating a mouse double-click.
        fiche.lvListeDblClick();
        return fiche.result();
    };
}

// Each test gets a fresh FicheEssai. The pilote reference is bound to essai's member, so essai
// must stay declared first: members are initialised in declaration order.
class ModeNormal : public ::testing::Test {
protected:
    FicheEssai essai;
    PiloteEssai& pilote = essai.pilote;
};

// --- Activation -------------------------------------------------------------

TEST_F(ModeNormal, ActivationPoseDemandeePuisProposition) {
    // Registered before Ouvrir, because the pose question comes during activation.
    pilote.Conduire("TFichePoseChoix", [](QDialog& fenetre) {
        auto& fiche = dynamic_cast<TFichePoseChoix&>(fenetre);
        // No pose yet: the first one in label order is selected.
        EXPECT_EQ(fiche.lvListe->currentItem()->text().toStdString(), "Dépose totale");
        return ChoisirPose("Pose en neuf")(fenetre);
    });
    // Three items: A with quantity 2, height 1000 and width 800; B with width 1500 only; and C
    // with another code and no sizes.
    TFicheModeNormal& fiche = essai.Ouvrir(DevisXml(
        MenuiserieXml("A", "ZORVATEK_LIBELLE_CODE=10100;LARGEUR=800;Quantite=2;Hauteur=1000") +
        MenuiserieXml("B", "ZORVATEK_LIBELLE_CODE=10100;LARGEUR=1500") + MenuiserieXml("C", "ZORVATEK_LIBELLE_CODE=10300")));
    EXPECT_THAT(pilote.Journal(), ElementsAre("fenetre: TFichePoseChoix"));
    EXPECT_FALSE(fiche.premiereActivation());
    EXPECT_EQ(fiche.lvPose->item(0)->text().toStdString(), "Pose en neuf");
    EXPECT_EQ(fiche.edtLivraison->text().toStdString(), "50,00");
    EXPECT_EQ(Texte(fiche.lblTvaValeur), "20,00");
    // An item without "Vantail": an empty cell.
    EXPECT_THAT(Lignes(fiche.lvListe), ElementsAre("A|2|1000|800|", "B|||1500|", "C||||"));
    EXPECT_EQ(LigneCourante(fiche.lvListe), 0);
    // The proposed lines carry the chosen pose's VAT.
    EXPECT_THAT(Lignes(fiche.lvCategorie), ElementsAre("Fenêtre petite|100,00|20,00|120,00"));
    EXPECT_EQ(LigneCourante(fiche.lvCategorie), 0);
    EXPECT_EQ(fiche.lvPoseMenuiserie->item(0)->text().toStdString(), "Pose en neuf");
    EXPECT_EQ(fiche.cbTvaMenuiserie->currentText().toStdString(), "TVA 20 %");
    EXPECT_EQ(Texte(fiche.lblTvaMenuiserie), "20");
    EXPECT_EQ(fiche.cmbTVA->currentText().toStdString(), "TVA 20 %");
    EXPECT_EQ(Texte(fiche.lblTotalMenuiserieTtc), "120,00");
    // Total HT 380 = 330 for the items + 50 delivery. VAT 76 = 20 % of 380, and TTC 456 = 380 +
    // 76.
    EXPECT_EQ(Texte(fiche.lblTotalLivraisonHt), "50,00");  // "Livraison" ticked at activation
    EXPECT_EQ(Texte(fiche.lblTotalMenuiseriesHt), "330,00");
    EXPECT_EQ(Texte(fiche.lblTotalHt), "380,00");
    EXPECT_EQ(Texte(fiche.lblTotalTva), "76,00");
    EXPECT_EQ(Texte(fiche.lblTotalTtc), "456,00");
    // The first of three rows is selected, so only Suivant is enabled.
    EXPECT_FALSE(fiche.btnPrecedent->isEnabled());
    EXPECT_TRUE(fiche.btnSuivant->isEnabled());
    EXPECT_FALSE(fiche.btnFermer->isEnabled());
    // The archive copy of what was read.
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(fiche.prefixeArchive() + ".entree.xml")));
}

// A quote priced before keeps its lines: no question, no proposal.
TEST_F(ModeNormal, ActivationDevisDejaTarife) {
    // No Conduite is registered here, and the empty journal proves no dialog opened.
    TFicheModeNormal& fiche = essai.Ouvrir(DevisTarife(TarifXml("2", "Ma ligne", "150")));
    EXPECT_THAT(pilote.Journal(), IsEmpty());
    // 150 HT at 20 % gives 30,00 VAT and 180,00 TTC.
    EXPECT_THAT(Lignes(fiche.lvCategorie), ElementsAre("Ma ligne|150,00|30,00|180,00"));
    // Lines belong to their item. The second item has none, so its list empties and its HT falls
    // to 0.
    fiche.lvListe->setCurrentIndex(fiche.lvListe->model()->index(1, 0));
    EXPECT_THAT(Lignes(fiche.lvCategorie), IsEmpty());
    EXPECT_EQ(Texte(fiche.lblTotalMenuiserieHt), "0,00");
}

// Names one malformed input. nom labels the failure messages.
struct CasErreur {
    const char* nom;
    const char* contenu;
};

// An error during the activation is shown, the window closes, nothing is written.
TEST_F(ModeNormal, ErreurPendantLActivation) {
    // One input is not XML at all. The other is XML whose VAT type is not a number.
    const CasErreur cas[] = {
        {"pas du XML", "ceci n'est pas un devis"},
        {"type de TVA illisible",
         "<Kelvra><pose id=\"1\" libelle=\"P\"><tva type_tva=\"vingt\" libelle=\"x\" valeur=\"20\"/></pose></Kelvra>"},
    };
    for (const auto& c : cas) {
        // A fresh FicheEssai per case, so the errors and files of one case cannot leak into the
        // next. The fixture's essai is not used here.
        FicheEssai autre;
        TFicheModeNormal& fiche = autre.Ouvrir(c.contenu);
        EXPECT_EQ(autre.pilote.Erreurs().size(), 1u) << c.nom;
        EXPECT_EQ(fiche.result(), QDialog::Rejected) << c.nom;
        // The input file must still hold exactly the bytes it was given.
        EXPECT_EQ(autre.base.Lire("devis.xml"), c.contenu) << c.nom;
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(fiche.prefixeArchive() + ".sortie.xml"))) << c.nom;
        // Checked inside the loop, so each case's pilot is verified before it is destroyed at the
        // end of the iteration.
        EXPECT_TRUE(autre.pilote.Verifier().empty());
    }
}

// --- Navigation ---------------------------------------------------------------

TEST_F(ModeNormal, NavigationEtVue) {
    // A priced quote with two items, A and B.
    TFicheModeNormal& fiche = essai.Ouvrir(DevisTarife(TarifXml("1", "L", "100")));
    EXPECT_EQ(fiche.memoDescription->toPlainText().toStdString(), "Description de A");
    // Moving to the last of two rows enables Précédent and disables Suivant.
    fiche.btnSuivant->click();
    EXPECT_EQ(LigneCourante(fiche.lvListe), 1);
    EXPECT_EQ(fiche.memoDescription->toPlainText().toStdString(), "Description de B");
    EXPECT_TRUE(fiche.btnPrecedent->isEnabled());
    EXPECT_FALSE(fiche.btnSuivant->isEnabled());
    fiche.btnPrecedent->click();
    EXPECT_EQ(LigneCourante(fiche.lvListe), 0);
    // Back on A, A's line is listed again: the line list follows the current item.
    EXPECT_THAT(Lignes(fiche.lvCategorie), ElementsAre("L|100,00|20,00|120,00"));

    // btnMode switches between the item list and the description, and its text names the view it
    // would switch to.
    EXPECT_EQ(fiche.btnMode->text().toStdString(), "Voir la description de la menuiserie");
    fiche.btnMode->click();
    EXPECT_TRUE(fiche.lvListe->isHidden());
    EXPECT_FALSE(fiche.memoDescription->isHidden());
    EXPECT_EQ(fiche.btnMode->text().toStdString(), "Voir la liste des menuiseries");
    fiche.btnMode->click();
    EXPECT_FALSE(fiche.lvListe->isHidden());
}

TEST_F(ModeNormal, UneSeuleOuAucuneMenuiserie) {
    {
        FicheEssai une;
        TFicheModeNormal& fiche = une.Ouvrir(DevisXml(MenuiserieXml("A", ""), "<pose id=\"1\" libelle=\"P\"/>"));
        EXPECT_FALSE(fiche.btnPrecedent->isEnabled());
        EXPECT_FALSE(fiche.btnSuivant->isEnabled());
    }
    // {} builds a quote with no item, so the list has no current row (-1).
    TFicheModeNormal& fiche = essai.Ouvrir(DevisXml({}, "<pose id=\"1\" libelle=\"P\"/>"));
    EXPECT_EQ(LigneCourante(fiche.lvListe), -1);
    EXPECT_FALSE(fiche.btnPrecedent->isEnabled());
    EXPECT_FALSE(fiche.btnSuivant->isEnabled());
    // Five buttons plus the click on lvPoseMenuiserie make six actions, and each one posts
    // kPasDeMenuiserie once.
    for (QToolButton* bouton : {fiche.btnAjouter, fiche.btnDupliquer, fiche.btnModifier, fiche.btnSupprimer,
                                fiche.btnSupprimerTout})
        bouton->click();
    fiche.lvPoseMenuiserieClick();
    EXPECT_EQ(pilote.Messages(), std::vector<std::string>(6, kPasDeMenuiserie));
}

// --- Tariff lines ---------------------------------------------------------------

TEST_F(ModeNormal, AjouterDemandeLaPoseDeLaMenuiserieSansPose) {
    // The quote names pose 1 and has an empty tariff list, so activation opens no dialog. The item
    // carries no pose of its own, so Ajouter asks for one first.
    TFicheModeNormal& fiche = essai.Ouvrir(DevisXml(MenuiserieXml("A", "LARGEUR=1300"),
                                                    "<pose id=\"1\" libelle=\"Pose en neuf\"/><tarifs/>"));
    // The tester checks the model's consistency at each change and aborts the test on the first
    // violation.
    QAbstractItemModelTester testeur(fiche.ModeleLignes(), Modele::Fatal);
    // Both callbacks are queued before the click, then consumed in the order the dialogs open:
    // pose first, tariff second.
    pilote.Conduire("TFichePoseChoix", ChoisirPose("Dépose totale"));
    pilote.Conduire("TFicheTarifChoix", [](QDialog& fenetre) {
        auto& choix = dynamic_cast<TFicheTarifChoix&>(fenetre);
        choix.show();
        // The tariff dialog receives the pose just chosen, not the quote's pose 1.
        EXPECT_EQ(choix.idPose, "2");
        // Width 1300 fits no category of this pose: "Sans filtrage" shows them.
        EXPECT_EQ(choix.lvListe->topLevelItemCount(), 0);
        choix.cbSansFiltrage->setChecked(true);
        return ChoisirTarif("Fenêtre petite")(fenetre);
    });
    fiche.btnAjouter->click();
    EXPECT_THAT(pilote.Journal(), ElementsAre("fenetre: TFichePoseChoix", "fenetre: TFicheTarifChoix"));
    // 120 HT at 10 % gives 12,00 VAT and 132,00 TTC.
    EXPECT_THAT(Lignes(fiche.lvCategorie), ElementsAre("Fenêtre petite|120,00|12,00|132,00"));
    EXPECT_EQ(LigneCourante(fiche.lvCategorie), 0);
    EXPECT_EQ(fiche.lvPoseMenuiserie->item(0)->text().toStdString(), "Dépose totale");
    EXPECT_EQ(Texte(fiche.lblTotalMenuiserieTtc), "132,00");
    // The line VAT combo follows the VAT of the newly chosen pose.
    EXPECT_EQ(fiche.cmbTVA->currentText().toStdString(), "TVA 10 %");

    // "Fermer" on the dialog adds nothing.
    pilote.Conduire("TFicheTarifChoix", [](QDialog& fenetre) {
        // Fermer rejects the dialog. The line count afterwards shows that Ajouter then adds
        // nothing.
        dynamic_cast<TFicheTarifChoix&>(fenetre).btnFermer->click();
        return fenetre.result();
    });
    fiche.btnAjouter->click();
    EXPECT_EQ(Lignes(fiche.lvCategorie).size(), 1u);
}

TEST_F(ModeNormal, ModifierGardeLePoseurEtLaTva) {
    // The first line has VAT type 2 and a poseur stored as "Ancien nom". The second line is a
    // plain one at 150.
    TFicheModeNormal& fiche = essai.Ouvrir(DevisTarife(
        TarifXml("1", "Fenêtre petite", "100", 2, "<poseur id=\"1\" nom=\"Ancien nom\" prix=\"90\"/>") +
        TarifXml("2", "Autre", "150")));
    QAbstractItemModelTester testeur(fiche.ModeleLignes(), Modele::Fatal);
    // The poseur's name comes from the base, not from the name stored in the quote.
    EXPECT_EQ(fiche.edtPoseur->text().toStdString(), "Dupré");  // the name in the base
    std::string preselection;
    pilote.Conduire("TFicheTarifChoix", ChoisirTarif("Fenêtre sans prix", &preselection, true));
    fiche.btnModifier->click();
    // The dialog opens with the line being modified already selected.
    EXPECT_EQ(preselection, "Fenêtre petite");
    // A tariff without price: an empty cell in the dialog, 0 on the line.
    EXPECT_THAT(Lignes(fiche.lvCategorie), ElementsAre("Fenêtre sans prix|0,00|0,00|0,00", "Autre|150,00|30,00|180,00"));
    EXPECT_EQ(LigneCourante(fiche.lvCategorie), 0);
    const TTarif& ligne = *fiche.Session().TarifCourant();
    // The tariff id changes to the chosen one, while the poseur id and VAT type 2 stay from the
    // old line.
    EXPECT_EQ(ligne.Id, "8");
    EXPECT_EQ(ligne.PoseurId, "1");
    EXPECT_EQ(ligne.Tva.TypeTva, 2);
    EXPECT_EQ(fiche.edtPoseur->text().toStdString(), "Dupré");
    // 0 for the priceless tariff + 150 for "Autre" = 150.
    EXPECT_EQ(Texte(fiche.lblTotalMenuiserieHt), "150,00");
}

TEST_F(ModeNormal, SupprimerSelectionneLaBonneLigne) {
    std::string lignes;
    // Five lines, L1 to L5, priced 10, 20, 30, 40 and 50.
    for (int i = 1; i <= 5; ++i) lignes += TarifXml("1", "L" + std::to_string(i), std::to_string(i * 10));
    TFicheModeNormal& fiche = essai.Ouvrir(DevisTarife(lignes));
    QAbstractItemModelTester testeur(fiche.ModeleLignes(), Modele::Fatal);
    // Keeps only each row's label, the text before its first '|'.
    auto libelles = [&] {
        std::vector<std::string> l;
        for (const auto& ligne : Lignes(fiche.lvCategorie)) l.push_back(ligne.substr(0, ligne.find('|')));
        return l;
    };
    fiche.lvCategorie->setCurrentIndex(fiche.lvCategorie->model()->index(2, 0));
    // Deleting row 2 (L3) selects the row before it, index 1 (L2). HT becomes 10+20+40+50 = 120.
    fiche.btnSupprimer->click();
    EXPECT_THAT(libelles(), ElementsAre("L1", "L2", "L4", "L5"));
    EXPECT_EQ(LigneCourante(fiche.lvCategorie), 1);
    EXPECT_EQ(fiche.Session().TarifCourant()->Libelle, "L2");
    EXPECT_EQ(Texte(fiche.lblTotalMenuiserieHt), "120,00");

    fiche.lvCategorie->setCurrentIndex(fiche.lvCategorie->model()->index(0, 0));
    // Deleting row 0 leaves no row before it, so the selection stays at index 0, which now holds
    // L2.
    fiche.btnSupprimer->click();
    EXPECT_THAT(libelles(), ElementsAre("L2", "L4", "L5"));
    EXPECT_EQ(LigneCourante(fiche.lvCategorie), 0);
    EXPECT_EQ(fiche.Session().TarifCourant()->Libelle, "L2");

    // Emptying the list leaves no current tariff (null) and zero totals.
    fiche.btnSupprimerTout->click();
    EXPECT_THAT(Lignes(fiche.lvCategorie), IsEmpty());
    EXPECT_EQ(fiche.Session().TarifCourant(), nullptr);
    EXPECT_EQ(Texte(fiche.lblTotalMenuiserieTtc), "0,00");
    EXPECT_EQ(Texte(fiche.lblTotalMenuiseriesHt), "0,00");
    // On the empty list, each of the three actions posts its own message, in the order the buttons
    // were clicked.
    fiche.btnSupprimer->click();
    fiche.btnDupliquer->click();
    fiche.btnModifier->click();
    EXPECT_EQ(pilote.Messages(), (std::vector<std::string>{kSupprimerIndexNegatif, kDupliquerSansLigne, kModifierSansLigne}));
}

TEST_F(ModeNormal, SupprimerLaSeuleLigne) {
    TFicheModeNormal& fiche = essai.Ouvrir(DevisTarife(TarifXml("1", "L", "100")));
    // Deleting the only line leaves no current row (-1), and all three per-item totals fall to
    // zero.
    fiche.btnSupprimer->click();
    EXPECT_THAT(Lignes(fiche.lvCategorie), IsEmpty());
    EXPECT_EQ(LigneCourante(fiche.lvCategorie), -1);
    for (QLabel* l : {fiche.lblTotalMenuiserieHt, fiche.lblTotalMenuiserieTva, fiche.lblTotalMenuiserieTtc})
        EXPECT_EQ(Texte(l), "0,00");
}

// One line of 100 at 10 % with one article at 5,00 x 6: the spec's example.
TEST_F(ModeNormal, DupliquerEtQuincaillerie) {
    // One hardware article, "Joint", at 5 × 6 = 30 HT.
    const std::string article =
        "<quincailleries><quincaillerie id=\"7\" libelle=\"Joint\" tarif_vente=\"5\" quantite=\"6\"/></quincailleries>";
    TFicheModeNormal& fiche = essai.Ouvrir(DevisTarife(TarifXml("1", "L", "100", 2, article, true)));
    QAbstractItemModelTester testeur(fiche.ModeleLignes(), Modele::Fatal);
    EXPECT_THAT(Lignes(fiche.lvCategorie), ElementsAre("L|100,00|10,00|110,00"));
    EXPECT_TRUE(fiche.cbQuincaillerie->isChecked());
    // Hardware VAT 6 is 20 % of 30, not the line's 10 %. Item totals: HT 100+30 = 130, VAT 10+6 =
    // 16, TTC 146.
    EXPECT_EQ(Texte(fiche.lblQuincaillerieHt), "30,00");
    EXPECT_EQ(Texte(fiche.lblQuincaillerieTva), "6,00");
    EXPECT_EQ(Texte(fiche.lblTotalMenuiserieHt), "130,00");
    EXPECT_EQ(Texte(fiche.lblTotalMenuiserieTva), "16,00");
    EXPECT_EQ(Texte(fiche.lblTotalMenuiserieTtc), "146,00");
    EXPECT_EQ(Texte(fiche.lblTotalQuincailleriesHt), "30,00");

    // Unticking removes the hardware from the item's totals, back to the bare line's 100 / 10 /
    // 110.
    fiche.cbQuincaillerie->click();
    EXPECT_EQ(Texte(fiche.lblTotalMenuiserieHt), "100,00");
    EXPECT_EQ(Texte(fiche.lblTotalMenuiserieTva), "10,00");
    EXPECT_EQ(Texte(fiche.lblTotalMenuiserieTtc), "110,00");
    EXPECT_EQ(Texte(fiche.lblQuincaillerieHt), "30,00");  // shown, included or not

    // The copy starts with its hardware included.
    fiche.btnDupliquer->click();
    EXPECT_EQ(LigneCourante(fiche.lvCategorie), 1);
    EXPECT_TRUE(fiche.cbQuincaillerie->isChecked());
    EXPECT_EQ(fiche.Session().TarifCourant()->Quincailleries.Nombre(), 1);
    // The unticked original (100) + the copy with hardware (130) = 230. Total HT 280 = 230 + 50
    // delivery.
    EXPECT_EQ(Texte(fiche.lblTotalMenuiserieHt), "230,00");
    EXPECT_EQ(Texte(fiche.lblTotalHt), "280,00");
}

// --- VAT ----------------------------------------------------------------------------

void ChoisirTva(QComboBox* combo, const char* libelle) {
    // findText returns -1 for an unknown label, and setCurrentIndex(-1) clears the combo.
    const int index = combo->findText(QString::fromUtf8(libelle));
    combo->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, which is Qt's signal for a user's choice. It
    // is emitted by hand here, and choices made in code ask no question.
    emit combo->activated(index);
}

TEST_F(ModeNormal, TvaDeLaLigneEtDeLaMenuiserie) {
    // Two lines, both with VAT type 1.
    TFicheModeNormal& fiche =
        essai.Ouvrir(DevisTarife(TarifXml("1", "L1", "100", 1) + TarifXml("2", "L2", "200", 1)));
    // The item's own VAT: no question.
    ChoisirTva(fiche.cmbTVA, "TVA 20 %");
    EXPECT_THAT(pilote.Journal(), IsEmpty());

    // Two Yes answers are queued, one for each question the 5,5 % choice asks.
    pilote.Repondre(true);
    pilote.Repondre(true);
    ChoisirTva(fiche.cmbTVA, "TVA 5,5 %");
    EXPECT_THAT(pilote.Journal(), ElementsAre("question: " + kTvaLigneVersMenuiserie, "question: " + kTvaMenuiserieVersLignes));
    // 100 × 5,5 % = 5,50 and 200 × 5,5 % = 11,00, giving an item VAT of 16,50.
    EXPECT_THAT(Lignes(fiche.lvCategorie), ElementsAre("L1|100,00|5,50|105,50", "L2|200,00|11,00|211,00"));
    EXPECT_EQ(fiche.cbTvaMenuiserie->currentText().toStdString(), "TVA 5,5 %");
    EXPECT_EQ(Texte(fiche.lblTvaMenuiserie), "5,5");
    EXPECT_EQ(Texte(fiche.lblTarifTvaValeur), "5,50");
    EXPECT_EQ(Texte(fiche.lblTotalMenuiserieTva), "16,50");

    // The item's VAT alone, answered No: the lines keep theirs.
    pilote.Repondre(false);
    ChoisirTva(fiche.cbTvaMenuiserie, "TVA 10 %");
    EXPECT_EQ(pilote.Journal().back(), "question: " + kTvaMenuiserieVersLignes);
    EXPECT_EQ(Texte(fiche.lblTvaMenuiserie), "10");
    EXPECT_EQ(fiche.cmbTVA->currentText().toStdString(), "TVA 5,5 %");
    EXPECT_EQ(Texte(fiche.lblTotalMenuiserieTva), "16,50");

    // Setting the lists by code (a change of line) asks nothing.
    const auto questions = pilote.Journal().size();
    // Changing the current line and then the current item refills the combos in code, which must
    // add nothing to the journal.
    fiche.lvCategorie->setCurrentIndex(fiche.lvCategorie->model()->index(1, 0));
    fiche.btnSuivant->click();
    EXPECT_EQ(pilote.Journal().size(), questions);
}

TEST_F(ModeNormal, LesQuestionsDeTvaSeLisentAvecLaTvaChoisie) {
    TFicheModeNormal& fiche =
        essai.Ouvrir(DevisTarife(TarifXml("1", "L1", "100", 1) + TarifXml("2", "L2", "200", 1)));
    // The regard callback runs at each question and records the widget state the user would see at
    // that moment.
    PiloteRegard regard;
    std::vector<std::string> vus;
    regard.regard = [&] {
        vus.push_back(fiche.cmbTVA->currentText().toStdString() + "|" + Texte(fiche.lblTarifTvaValeur) + "|" +
                      fiche.cbTvaMenuiserie->currentText().toStdString() + "|" + Texte(fiche.lblTvaMenuiserie));
    };
    regard.Repondre(true);
    regard.Repondre(true);
    ChoisirTva(fiche.cmbTVA, "TVA 5,5 %");
    // First the line's new VAT beside the item's; then the item's new VAT.
    EXPECT_THAT(vus, ElementsAre("TVA 5,5 %|5,50|TVA 20 %|20", "TVA 5,5 %|5,50|TVA 5,5 %|5,5"));
    EXPECT_EQ(regard.Journal().size(), 2u);
}

// --- Delivery -------------------------------------------------------------------------

TEST_F(ModeNormal, LivraisonCasesEtMontants) {
    // A line priced 0, so the totals come from delivery alone.
    TFicheModeNormal& fiche = essai.Ouvrir(DevisTarife(TarifXml("1", "L", "0")));
    ASSERT_TRUE(fiche.cbLivraison->isChecked());
    // Delivery 50 + 30 handling = 80 HT. VAT 16 is 20 % of 80, and TTC 96.
    fiche.cbLivraisonManutention->click();
    EXPECT_EQ(Texte(fiche.lblTotalLivraisonHt), "80,00");
    EXPECT_EQ(Texte(fiche.lblTotalTva), "16,00");
    EXPECT_EQ(Texte(fiche.lblTotalTtc), "96,00");

    fiche.cbLivraison->click();  // cleared: the surcharges follow
    EXPECT_FALSE(fiche.cbLivraisonManutention->isChecked());
    EXPECT_EQ(Texte(fiche.lblTotalLivraisonHt), "0,00");
    // Ticking a surcharge ticks Livraison back on.
    fiche.cbLivraisonManutention->click();
    EXPECT_TRUE(fiche.cbLivraison->isChecked());
    EXPECT_EQ(Texte(fiche.lblTotalLivraisonHt), "80,00");

    struct Cas {
        const char* texte;
        bool refuse;
        const char* total;
    };
    // "12.5" with a dot is refused and the total stays 80. "12,5" gives 12,5 + 30 = 42,50. "-1" is
    // refused and leaves 42,50. "-2" gives -2 + 30 = 28,00.
    const Cas cas[] = {{"12.5", true, "80,00"}, {"12,5", false, "42,50"}, {"-1", true, "42,50"}, {"-2", false, "28,00"}};
    for (const auto& c : cas) {
        // Counting messages before each entry checks that exactly one or zero new messages appear.
        const auto avant = pilote.Messages().size();
        fiche.edtLivraison->setText(c.texte);
        EXPECT_EQ(pilote.Messages().size(), avant + (c.refuse ? 1 : 0)) << c.texte;
        if (c.refuse) {
            EXPECT_EQ(pilote.Messages().back(), "Veuillez saisir un chiffre correct pour la livraison");
        }
        EXPECT_EQ(Texte(fiche.lblTotalLivraisonHt), c.total) << c.texte;
    }
    // An empty authorisation amount is refused with its own message.
    fiche.edtLivraisonAutorisation->setText("");
    EXPECT_EQ(pilote.Messages().back(), "Veuillez saisir un chiffre correct pour l'autorisation");
}

TEST_F(ModeNormal, ChangerLaPoseDuDevis) {
    TFicheModeNormal& fiche = essai.Ouvrir(DevisTarife(TarifXml("1", "L", "100")));
    // The "compliquée" surcharge is ticked first, to show that the pose change resets it.
    fiche.cbLivraisonCompliquee->click();
    pilote.Conduire("TFichePoseChoix", ChoisirPose("Dépose totale"));
    // itemClicked is emitted directly because the window is not shown, so there is nothing to
    // click.
    emit fiche.lvPose->itemClicked(fiche.lvPose->item(0));
    EXPECT_EQ(fiche.lvPose->item(0)->text().toStdString(), "Dépose totale");
    // The new pose brings its own delivery amounts (70 and 120) and its 10 % VAT. Livraison stays
    // ticked and the surcharge is cleared.
    EXPECT_EQ(fiche.edtLivraison->text().toStdString(), "70,00");
    EXPECT_EQ(fiche.edtLivraisonCompliquee->text().toStdString(), "120,00");
    EXPECT_FALSE(fiche.cbLivraisonCompliquee->isChecked());
    EXPECT_TRUE(fiche.cbLivraison->isChecked());
    EXPECT_EQ(Texte(fiche.lblTvaValeur), "10,00");
    EXPECT_EQ(Texte(fiche.lblTotalLivraisonHt), "70,00");
    EXPECT_EQ(fiche.lvPoseMenuiserie->item(0)->text().toStdString(), "Dépose totale");
    // The existing line takes the new pose's VAT: 100 at 10 % = 10,00, giving 110,00.
    EXPECT_THAT(Lignes(fiche.lvCategorie), ElementsAre("L|100,00|10,00|110,00"));
    EXPECT_EQ(fiche.cbTvaMenuiserie->currentText().toStdString(), "TVA 10 %");
}

// --- Red rows ----------------------------------------------------------------------------

TEST_F(ModeNormal, LignesRougesQuandLePrixDeReferenceAChange) {
    TFicheModeNormal& fiche = essai.Ouvrir(DevisTarife(TarifXml("1", "L1", "100") + TarifXml("2", "L2", "150")));
    // Reads the text colour of column 1 in the given row.
    auto couleur = [](QTreeView* liste, int ligne) {
        return liste->model()->index(ligne, 1).data(Qt::ForegroundRole).value<QColor>();
    };
    EXPECT_EQ(couleur(fiche.lvCategorie, 1), QColor(Qt::black));
    EXPECT_EQ(couleur(fiche.lvListe, 0), QColor(Qt::black));
    // The base price changes after opening. The quote's line for tariff 2 now differs from it, so
    // that line turns red, and so does the item row holding it.
    essai.base.Sql("UPDATE Tarif SET Prix = 155 WHERE IdTarif = 2");
    EXPECT_EQ(couleur(fiche.lvCategorie, 0), QColor(Qt::black));
    EXPECT_EQ(couleur(fiche.lvCategorie, 1), QColor(Qt::red));
    EXPECT_EQ(couleur(fiche.lvListe, 0), QColor(Qt::red));
    EXPECT_EQ(couleur(fiche.lvListe, 1), QColor(Qt::black));

    // Drawn: the selected row white on blue, the other in red.
    fiche.show();
    fiche.lvListe->setCurrentIndex(fiche.lvListe->model()->index(1, 0));
    const QImage image = fiche.lvListe->viewport()->grab().toImage();
    const QRect selectionnee = fiche.lvListe->visualRect(fiche.lvListe->model()->index(1, 0));
    const QRect rouge = fiche.lvListe->visualRect(fiche.lvListe->model()->index(0, 0));
    // Samples a pixel near the row's right edge at mid-height, away from the text, to read the
    // selection background.
    EXPECT_EQ(image.pixelColor(selectionnee.right() - 1, selectionnee.center().y()), TDelegueDerive::CouleurFondSelection());
    bool texteRouge = false;
    // Scans the whole unselected row for any red pixel, which only its text can produce.
    for (int x = rouge.left(); x < rouge.right(); ++x)
        for (int y = rouge.top(); y < rouge.bottom(); ++y)
            if (image.pixelColor(x, y) == QColor(Qt::red)) texteRouge = true;
    EXPECT_TRUE(texteRouge);
    fiche.hide();
}

// Window at its smallest: a large amount keeps all its digits (clipped on the
// left, 1 234 617,89 read as 234 617,89); an absurd one does not widen the
// window past a screen, it is shortened visibly and stays whole in the label.
TEST_F(ModeNormal, MontantsJamaisRognes) {
    // One amount that fits at the minimum width, and one so large that its label must shorten it.
    struct Cas {
        const char* nom;
        const char* prix;
        bool raccourci;
    } cas[] = {
        {"un million", "1234567,89", false},
        {"montant absurde", "99999999999999999999", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        FicheEssai ouverture;
        // A fresh FicheEssai per case, so the second window does not reuse the first.
        TFicheModeNormal& fiche = ouverture.Ouvrir(DevisTarife(TarifXml("2", "L", c.prix)));
        fiche.show();
        // Resized to the minimum size hint, then events are processed so the layouts apply before
        // sizes are read.
        fiche.resize(fiche.minimumSizeHint());
        QApplication::processEvents();
        EXPECT_LT(fiche.width(), 1400);
        const auto montants = fiche.findChildren<TLabelMontant*>();
        EXPECT_GE(montants.size(), 16);
        for (const TLabelMontant* montant : montants) {
            SCOPED_TRACE(montant->objectName().toStdString());
            // aucun is true when the text fits the label. Raccourci must be exactly its negation
            // for every amount label.
            const bool aucun = montant->contentsRect().width() >= montant->fontMetrics().horizontalAdvance(montant->text());
            EXPECT_EQ(montant->Raccourci(), !aucun);
            // Only lblTotalHt is checked against the case. In the million case every other label
            // must fit as well.
            if (montant->objectName() == "lblTotalHt") {
                EXPECT_EQ(montant->Raccourci(), c.raccourci);
            } else if (!c.raccourci) {
                EXPECT_TRUE(aucun);
            }
        }
        // The label's text keeps the full amount even when drawn shortened. 1 234 567,89 + 50
        // delivery = 1 234 617,89, which starts with "1234".
        EXPECT_EQ(Texte(fiche.lblTotalHt).substr(0, 4), c.raccourci ? "1000" : "1234");
        fiche.hide();
    }
}

// --- Valider and the close box --------------------------------------------------------------

TEST_F(ModeNormal, ValiderEcritLeFichierEtSaCopie) {
    TFicheModeNormal& fiche = essai.Ouvrir(DevisTarife(TarifXml("1", "L", "100")));
    // Unticking the dimensions choice is expected to appear as cotes choix="0" in the written
    // file.
    fiche.cbPriseDeCote->setChecked(false);
    fiche.btnDupliquer->click();
    fiche.btnValider->click();
    EXPECT_EQ(fiche.result(), QDialog::Accepted);
    const std::string ecrit = essai.base.Lire("devis.xml");
    // Different first and last positions of the label prove it was written at least twice: the
    // line and its duplicate.
    EXPECT_NE(ecrit.find("libelle=\"L\""), ecrit.rfind("libelle=\"L\""));  // both lines
    EXPECT_NE(ecrit.find("<cotes choix=\"0\""), std::string::npos);
    QFile copie(QString::fromStdString(fiche.prefixeArchive() + ".sortie.xml"));
    ASSERT_TRUE(copie.open(QIODevice::ReadOnly));
    // The archive copy must match the written quote byte for byte.
    EXPECT_EQ(copie.readAll().toStdString(), ecrit);
    EXPECT_EQ(fiche.repertoireXml(), essai.base.Repertoire() + "Xml/");
}

// A run folder and a quote named in Latin-1 (an old share): the archive
// folder is made in that folder under its own name, and the copies go there.
TEST_F(ModeNormal, DossierEtDevisNommesEnLatin1) {
    // The folder is created from its name's bytes, so a name that is not UTF-8 can be used.
    const DossierOctets poste(essai.base.Repertoire() + "poste-\xe9t\xe9");
    ASSERT_TRUE(poste.Cree());
    // "" gives the folder's path with its trailing separator.
    const std::string dossier = poste / "";
    const std::string devis = dossier + "devis-\xe9t\xe9.xml";
    EcrireFichierAtomique(devis, DevisTarife(TarifXml("1", "L", "100")));
    // Built directly rather than through Ouvrir. The configuration and recovery files must be set
    // before FormActivate reads them.
    TFicheModeNormal fiche(nullptr, dossier);
    fiche.DefinirFichierConfiguration(essai.base.Chemin("config.ini"));
    fiche.DefinirFichierRecuperation(devis);
    fiche.FormActivate();
    fiche.btnValider->click();
    EXPECT_EQ(fiche.result(), QDialog::Accepted);
    // rfind with position 0 tests a prefix: the archive lies in the run folder's "Xml/".
    EXPECT_EQ(fiche.prefixeArchive().rfind(dossier + "Xml/", 0), 0u) << fiche.prefixeArchive();
    EXPECT_EQ(LireFichier(fiche.prefixeArchive() + ".sortie.xml"), LireFichier(devis));
}

TEST_F(ModeNormal, LaCaseDeFermetureNEcritRien) {
    TFicheModeNormal& fiche = essai.Ouvrir(DevisTarife(TarifXml("1", "L", "100")));
    const std::string avant = essai.base.Lire("devis.xml");
    // The duplicate makes an unsaved change, so closing asks for confirmation.
    fiche.btnDupliquer->click();
    fiche.show();
    // Yes is queued before close() asks its question.
    essai.pilote.Repondre(true);  // "Fermer sans enregistrer les modifications du devis ?"
    fiche.close();
    EXPECT_EQ(fiche.result(), QDialog::Rejected);
    EXPECT_EQ(essai.base.Lire("devis.xml"), avant);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(fiche.prefixeArchive() + ".sortie.xml")));
    // After the close the session holds no items.
    EXPECT_EQ(fiche.Session().menuiseries.Nombre(), 0);  // the model is gone
}

}  // namespace
