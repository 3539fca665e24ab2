// What daily use adds to the normal-mode window: the margin column and the
// marking under the minimum margin, the totals' margin, the item filter with
// "<" and ">", the keyboard, undo and redo, the close question.
#include "FicheEssai.h"

#include "quote/EditionQuotidienne.h"
#include "quote/MarqueMarge.h"
#include "hardware/TFicheQuincaillerieDetail.h"
#include "quote/TFichePoseurChoix.h"
#include "quote/TFicheTarifChoix.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTableView>
#include <QTreeWidget>
#include <QTest>
#include <QToolButton>
#include <QPushButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Builds an installer element with the given key and cost; the name is fixed.
std::string Poseur(const std::string& id, const std::string& prix) {
    return "<poseur id=\"" + id + "\" nom=\"P\" prix=\"" + prix + "\"/>";
}

// Item A: 5 % (under 12,5), 33,33 %, no installer, and a line whose price
// drifted from the reference (140 for 150) at 0,71 %. Item B: no line.
std::string DevisMarges() {
    // The cost on each line gives its rate: (100 − 95) / 100 = 5 %, (150 − 100) / 150 = 33,33 %,
    // and (140 − 139) / 140 ≈ 0,71 %. The line with no installer has no cost and so no rate.
    return DevisTarife(TarifXml("1", "Marge faible", "100", 1, Poseur("1", "95")) +
                       TarifXml("2", "Marge bonne", "150", 1, Poseur("2", "100")) +
                       TarifXml("1", "Sans poseur", "100") + TarifXml("2", "Dérive", "140", 1, Poseur("1", "139")));
}

// Reads one model cell under the given role, so the tests check what the model serves rather than
// what is painted.
QVariant Donnee(const QTreeView* liste, int ligne, int colonne, int role) {
    return liste->model()->index(ligne, colonne).data(role);
}

// Each test gets its own FicheEssai, so the base, the pilot's queue and journal, and the window
// all start afresh; Edition() needs Ouvrir to have run first.
class EditionQuotidienne : public ::testing::Test {
protected:
    TEditionQuotidienne& Edition() { return essai.Fiche().Edition(); }

    FicheEssai essai;
    PiloteEssai& pilote = essai.pilote;
};

// --- Margin -----------------------------------------------------------------------

TEST_F(EditionQuotidienne, ColonneMargeEtMarquesSousLeMinimum) {
    // The minimum is read from this file in the test base, with a comma as the decimal sign to
    // match the French locale that FicheEssai sets.
    essai.base.Ecrire("Module_Kelvra.ini", "[Marge]\r\nMini=12,5\r\n");
    TFicheModeNormal& fiche = essai.Ouvrir(DevisMarges());
    ASSERT_EQ(Edition().MargeMini(), 12.5);
    const QTreeView* lignes = fiche.lvCategorie;
    EXPECT_EQ(lignes->model()->headerData(4, Qt::Horizontal).toString(), "Marge %");
    // For each line, these arrays give the expected rate text and whether that rate falls under
    // 12,5; the line with no installer has an empty rate and no mark.
    const char* taux[] = {"5,00", "33,33", "", "0,71"};
    const bool sous[] = {true, false, false, true};
    for (int l = 0; l < 4; ++l) {
        SCOPED_TRACE(l);
        EXPECT_EQ(Donnee(lignes, l, 4, Qt::DisplayRole).toString().toStdString(), taux[l]);
        EXPECT_EQ(Donnee(lignes, l, 4, Qt::DecorationRole).isValid(), sous[l]);
        // The warning tooltip is expected on both the label column and the margin column, and must
        // be empty on lines at or above the minimum.
        for (int c : {0, 4})
            EXPECT_EQ(Donnee(lignes, l, c, Qt::ToolTipRole).toString().toStdString(),
                      sous[l] ? "Marge inférieure au minimum de 12,5 %" : "");
    }
    // The drifted price keeps its red beside the mark.
    EXPECT_EQ(Donnee(lignes, 3, 0, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(Donnee(lignes, 0, 0, Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    // The item holding such lines is marked; B is not.
    EXPECT_TRUE(Donnee(fiche.lvListe, 0, 0, Qt::DecorationRole).isValid());
    // On the item list the tooltip sits on column 1, while the icon sits on column 0.
    EXPECT_EQ(Donnee(fiche.lvListe, 0, 1, Qt::ToolTipRole).toString(), "Marge inférieure au minimum de 12,5 %");
    EXPECT_FALSE(Donnee(fiche.lvListe, 1, 0, Qt::DecorationRole).isValid());

    // Sale 100 + 150 + 140, cost 95 + 100 + 139.
    EXPECT_EQ(Texte(Edition().lblMargeHt), "56,00");
    EXPECT_EQ(Texte(Edition().lblMargeTaux), "14,36 %");
    EXPECT_EQ(Texte(Edition().lblLignesSousMinimum), "2");

    // Unticking nothing, deleting the weak line: the totals follow.
    fiche.SelectionnerLigne(0);
    fiche.btnSupprimer->click();
    EXPECT_EQ(Texte(Edition().lblLignesSousMinimum), "1");
    EXPECT_EQ(Texte(Edition().lblMargeHt), "51,00");
    // Rendering the whole window runs the painting of the icons, which the model checks above do
    // not reach.
    EXPECT_FALSE(fiche.grab().isNull());  // the icons drawn with the rows
}

// When the minimum is absent or unreadable, the marking turns off, while the rates and the totals'
// margin stay as they were.
TEST_F(EditionQuotidienne, SansMinimumLisibleAucuneMarque) {
    struct Cas {
        const char* nom;
        const char* ini;  // nullptr: no file
    };
    // "12.5" uses a dot, which does not parse under the French locale, so it counts as unreadable.
    const Cas cas[] = {{"pas de fichier", nullptr}, {"pas un nombre", "[Marge]\r\nMini=12.5\r\n"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case needs a fresh fixture, since the minimum is read when the window opens.
        FicheEssai autre;
        if (c.ini) autre.base.Ecrire("Module_Kelvra.ini", c.ini);
        TFicheModeNormal& fiche = autre.Ouvrir(DevisMarges());
        // MargeMini() tests false here, so no minimum is held.
        EXPECT_FALSE(fiche.Edition().MargeMini());
        EXPECT_EQ(Donnee(fiche.lvCategorie, 0, 4, Qt::DisplayRole).toString(), "5,00");  // the rate stays
        EXPECT_FALSE(Donnee(fiche.lvCategorie, 0, 4, Qt::DecorationRole).isValid());
        EXPECT_FALSE(Donnee(fiche.lvListe, 0, 0, Qt::DecorationRole).isValid());
        // With no minimum, no line counts as under it, yet the totals' rate still comes out at
        // 14,36 %.
        EXPECT_EQ(Texte(fiche.Edition().lblLignesSousMinimum), "0");
        EXPECT_EQ(Texte(fiche.Edition().lblMargeTaux), "14,36 %");
    }
}

// --- Filter -------------------------------------------------------------------------

TEST_F(EditionQuotidienne, FiltreEtNavigationSurLesMenuiseriesMontrees) {
    const std::string pose = "<pose id=\"1\" libelle=\"Pose en neuf\"/>";
    // Only items 0 and 2 hold a line (100 and 40), so the shown item total tells which item is
    // current.
    TFicheModeNormal& fiche = essai.Ouvrir(DevisXml(
        MenuiserieXml("Fenêtre séjour", "LARGEUR=800", pose + "<tarifs>" + TarifXml("1", "L", "100") + "</tarifs>") +
            MenuiserieXml("Porte d'entrée", "LARGEUR=900", pose) +
            MenuiserieXml("FENETRE cuisine", "LARGEUR=700", pose + "<tarifs>" + TarifXml("1", "L", "40") + "</tarifs>") +
            MenuiserieXml("Volet", "LARGEUR=700", pose),
        pose));
    const std::string totalHt = Texte(fiche.lblTotalHt);
    // Collects the rows of the item list that the filter has not hidden.
    auto montrees = [&] {
        std::vector<int> lignes;
        for (int r = 0; r < fiche.lvListe->model()->rowCount(); ++r)
            if (!fiche.lvListe->isRowHidden(r, {})) lignes.push_back(r);
        return lignes;
    };

    // Item 1 is current before filtering, so the filter must move the selection off it.
    fiche.SelectionnerMenuiserie(1);
    // The match ignores case and accents: "fenetre" finds both "Fenêtre séjour" and "FENETRE
    // cuisine".
    Edition().edtFiltre->setText("fenetre");
    EXPECT_THAT(montrees(), ElementsAre(0, 2));
    EXPECT_EQ(Texte(Edition().lblFiltre), "2 sur 4");
    // The current item was hidden: the first one shown takes its place.
    EXPECT_EQ(LigneCourante(fiche.lvListe), 0);
    // Previous and next move only among the shown items: item 0 is the first shown and item 2 the
    // last.
    EXPECT_FALSE(fiche.btnPrecedent->isEnabled());
    EXPECT_TRUE(fiche.btnSuivant->isEnabled());
    fiche.btnSuivant->click();
    EXPECT_EQ(LigneCourante(fiche.lvListe), 2);
    EXPECT_EQ(Texte(fiche.lblTotalMenuiserieHt), "40,00");
    EXPECT_FALSE(fiche.btnSuivant->isEnabled());
    fiche.btnPrecedent->click();
    EXPECT_EQ(LigneCourante(fiche.lvListe), 0);
    // The filter hides items from the list, but the quote totals still take all four.
    EXPECT_EQ(Texte(fiche.lblTotalHt), totalHt);  // the whole quote's totals

    // The accented capitals match "Porte d'entrée"; that single shown item becomes current, and
    // both moves turn off.
    Edition().edtFiltre->setText("ENTRÉE");
    EXPECT_THAT(montrees(), ElementsAre(1));
    EXPECT_EQ(LigneCourante(fiche.lvListe), 1);
    EXPECT_FALSE(fiche.btnPrecedent->isEnabled());
    EXPECT_FALSE(fiche.btnSuivant->isEnabled());

    // With nothing shown, there is nowhere to move.
    Edition().edtFiltre->setText("aucune");
    EXPECT_THAT(montrees(), IsEmpty());
    EXPECT_FALSE(fiche.btnSuivant->isEnabled());

    // Clearing the filter shows all four items again and empties the count label.
    Edition().edtFiltre->clear();
    EXPECT_THAT(montrees(), ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(Texte(Edition().lblFiltre), "");
    EXPECT_TRUE(fiche.btnPrecedent->isEnabled());
    EXPECT_TRUE(fiche.btnSuivant->isEnabled());
    EXPECT_EQ(Texte(fiche.lblTotalHt), totalHt);
}

// --- Keyboard -------------------------------------------------------------------------

class Clavier : public EditionQuotidienne {
protected:
    // The window is shown, made active and given focus on the line list, so its window-level
    // shortcuts receive the keys that QTest sends.
    TFicheModeNormal& Ouvrir() {
        TFicheModeNormal& fiche = essai.Ouvrir(DevisTarife(TarifXml("1", "L1", "100") + TarifXml("2", "L2", "150")));
        fiche.show();
        QApplication::setActiveWindow(&fiche);
        fiche.lvCategorie->setFocus();
        return fiche;
    }
};

// There is one case per shortcut: the tooltip must name the key, and one keystroke must click the
// button exactly once.
TEST_F(Clavier, ChaqueRaccourciCliqueSonBoutonQuiLeMontre) {
    struct Cas {
        const char* nom;
        QKeyCombination touches;
        std::function<QAbstractButton*(TFicheModeNormal&)> bouton;
        const char* conseil;
    };
    // Ctrl+Entrée comes last because Valider closes the window.
    const Cas cas[] = {
        {"Inser", Qt::Key_Insert, [](TFicheModeNormal& f) { return f.btnAjouter; }, "Ajouter (Inser)"},
        {"Suppr", Qt::Key_Delete, [](TFicheModeNormal& f) { return f.btnSupprimer; }, "Supprimer (Suppr)"},
        {"Ctrl+D", Qt::CTRL | Qt::Key_D, [](TFicheModeNormal& f) { return f.btnDupliquer; }, "Dupliquer (Ctrl+D)"},
        {"F2", Qt::Key_F2, [](TFicheModeNormal& f) { return f.btnModifier; }, "Modifier (F2 ou Entrée)"},
        {"Entrée sur une ligne", Qt::Key_Return, [](TFicheModeNormal& f) { return f.btnModifier; },
         "Modifier (F2 ou Entrée)"},
        {"F5", Qt::Key_F5, [](TFicheModeNormal& f) { return f.btnActualiser; }, "Actualiser les tarifs (F5)"},
        {"Page suiv.", Qt::Key_PageDown, [](TFicheModeNormal& f) { return f.btnSuivant; },
         "Menuiserie suivante (Page suiv.)"},
        {"Page préc.", Qt::Key_PageUp, [](TFicheModeNormal& f) { return f.btnPrecedent; },
         "Menuiserie précédente (Page préc.)"},
        {"Ctrl+Z", Qt::CTRL | Qt::Key_Z, [](TFicheModeNormal& f) { return f.Edition().btnAnnuler; },
         "Annuler la dernière modification (Ctrl+Z)"},
        {"Ctrl+Y", Qt::CTRL | Qt::Key_Y, [](TFicheModeNormal& f) { return f.Edition().btnRetablir; },
         "Rétablir la modification annulée (Ctrl+Y)"},
        {"Ctrl+Entrée", Qt::CTRL | Qt::Key_Return, [](TFicheModeNormal& f) { return f.btnValider; },
         "Valider (Ctrl+Entrée)"},
    };
    // The tariff choice dialog is closed with Rejected, so opening it changes nothing; it accounts
    // for the journal's three window entries.
    pilote.Conduire("TFicheTarifChoix", [](QDialog&) { return int(QDialog::Rejected); });
    // This answer is queued before the loop: F5 asks whether to refresh, and No keeps the prices.
    pilote.Repondre(false);  // F5: the refresh asks first
    TFicheModeNormal& fiche = Ouvrir();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QAbstractButton* bouton = c.bouton(fiche);
        EXPECT_EQ(bouton->toolTip().toStdString(), c.conseil);
        // A button that is disabled here (undo, redo) first needs a step, which a duplicate
        // provides.
        if (!bouton->isEnabled()) fiche.btnDupliquer->click();  // something to undo, to redo, to go back to
        // Redo needs an undone step, so the duplicate is undone first.
        if (bouton == fiche.Edition().btnRetablir) fiche.Edition().btnAnnuler->click();
        // Previous is disabled on the first item, so item 1 is selected.
        if (bouton == fiche.btnPrecedent) fiche.SelectionnerMenuiserie(1);
        ASSERT_TRUE(bouton->isEnabled());
        // The clicks above can move focus, so focus goes back to the line list before each key.
        fiche.lvCategorie->setFocus();
        QSignalSpy clics(bouton, &QAbstractButton::clicked);
        // The QKeyCombination is split into the key and the modifiers, as QTest::keyClick takes
        // them.
        QTest::keyClick(fiche.lvCategorie, c.touches.key(), c.touches.keyboardModifiers());
        EXPECT_EQ(clics.count(), 1);
    }
    EXPECT_FALSE(fiche.isVisible());  // "Valider" closed it
    EXPECT_EQ(pilote.Journal(), (std::vector<std::string>{"fenetre: TFicheTarifChoix", "fenetre: TFicheTarifChoix",
                                                           "fenetre: TFicheTarifChoix",
                                                           "question: Voulez-vous actualiser tous les prix des tarifs ?"}));
}

TEST_F(Clavier, LesTouchesRestentAuxChampsDeSaisie) {
    TFicheModeNormal& fiche = Ouvrir();
    // Delete in the filter removes a letter, not a line; Return on the item
    // list modifies nothing.
    Edition().edtFiltre->setText("ab");
    Edition().edtFiltre->setFocus();
    Edition().edtFiltre->setCursorPosition(0);
    // With the cursor at the start, Delete removes "a". Item A keeping its 2 lines shows that the
    // delete shortcut did not fire.
    QTest::keyClick(Edition().edtFiltre, Qt::Key_Delete);
    EXPECT_EQ(Edition().edtFiltre->text(), "b");
    EXPECT_EQ(fiche.Session().menuiseries.Element(0).Tarifs.Nombre(), 2);
    fiche.lvListe->setFocus();
    QSignalSpy modifier(fiche.btnModifier, &QAbstractButton::clicked);
    // Return on the item list does not reach Modifier, and the empty journal shows that no dialog
    // opened.
    QTest::keyClick(fiche.lvListe, Qt::Key_Return);
    EXPECT_EQ(modifier.count(), 0);
    EXPECT_THAT(pilote.Journal(), IsEmpty());
}

TEST_F(Clavier, EntreeSurLesPosesOuvreLeurChoix) {
    TFicheModeNormal& fiche = Ouvrir();
    // Return on each of the two installation lists opens the choice dialog, which is rejected so
    // nothing changes.
    pilote.Conduire("TFichePoseChoix", [](QDialog&) { return int(QDialog::Rejected); });
    for (QListWidget* pose : {fiche.lvPose, fiche.lvPoseMenuiserie}) {
        pose->setFocus();
        QTest::keyClick(pose, Qt::Key_Return);
    }
    EXPECT_EQ(pilote.Journal(), std::vector<std::string>(2, "fenetre: TFichePoseChoix"));
}

// The expected widgets must appear in this order in the Tab chain; any other focusable widgets
// between them are ignored.
TEST_F(Clavier, TabulationDeHautEnBas) {
    TFicheModeNormal& fiche = Ouvrir();
    const std::vector<QWidget*> attendu = {
        fiche.lvPose,       fiche.cbLivraison,      fiche.edtLivraison,      fiche.cbPriseDeCote,
        fiche.btnSuivant,   fiche.btnMode,          Edition().edtFiltre,     fiche.lvListe,
        fiche.cbTvaMenuiserie, fiche.btnAjouter,    fiche.btnSupprimerTout,  fiche.btnActualiser,
        fiche.lvCategorie,  fiche.cmbTVA,           fiche.cbQuincaillerie,   fiche.btnQuincailleriesGlobales,
        fiche.btnValider,
    };
    fiche.lvPose->setFocus();
    std::vector<QWidget*> parcours = {QApplication::focusWidget()};
    // Tab is pressed until focus returns to the starting widget, and the cap of 60 ends the loop
    // if the chain never comes back.
    for (int i = 0; i < 60 && parcours.size() < 100; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == parcours.front()) break;
        parcours.push_back(QApplication::focusWidget());
    }
    std::vector<QWidget*> vus;
    // Keeps only the expected widgets, in the order they were visited.
    for (QWidget* w : parcours)
        if (std::find(attendu.begin(), attendu.end(), w) != attendu.end()) vus.push_back(w);
    EXPECT_EQ(vus, attendu);
}

// --- Undo and redo, the file written, the close question --------------------------------

// The same edits, through the window: a duplicate, a VAT change answered
// Yes, a delivery amount typed.
void Modifier(TFicheModeNormal& fiche, PiloteEssai& pilote) {
    // Item A goes from 4 lines to 5.
    fiche.btnDupliquer->click();
    pilote.Repondre(true);  // the item takes it,
    pilote.Repondre(true);  // and so do its lines
    // setCurrentIndex does not emit activated, since Qt sends that signal only on a user's choice,
    // so it is emitted here to run the window's VAT handler.
    fiche.cmbTVA->setCurrentIndex(fiche.cmbTVA->findText("TVA 10 %"));
    emit fiche.cmbTVA->activated(fiche.cmbTVA->currentIndex());
    // The delivery amount is edited twice; the undo test expects both edits to come back as one
    // step.
    fiche.edtLivraison->setText("7");
    fiche.edtLivraison->setText("75");
}

TEST_F(EditionQuotidienne, AnnulerRetablirMontreLeDevisCommeAvant) {
    // A minimum of 50 puts lines under it, which makes the margin count part of what undo must
    // restore.
    essai.base.Ecrire("Module_Kelvra.ini", "[Marge]\r\nMini=50\r\n");
    TFicheModeNormal& fiche = essai.Ouvrir(DevisMarges());
    TEditionQuotidienne& e = Edition();
    EXPECT_FALSE(e.btnAnnuler->isEnabled());
    // Lignes leaves out the margin column, so these snapshots compare only the other cells.
    const auto lignesDebut = Lignes(fiche.lvCategorie);
    const std::string ttcDebut = Texte(fiche.lblTotalTtc), margeDebut = Texte(e.lblLignesSousMinimum);
    Modifier(fiche, pilote);
    EXPECT_THAT(pilote.Journal(), ElementsAre("question: Voulez-vous affecter la nouvelle TVA de ce tarif de pose à la menuiserie ?",
                                              "question: Voulez-vous affecter la nouvelle TVA aux tarifs de pose de cette menuiserie ?"));
    EXPECT_EQ(fiche.Session().menuiseries.Element(0).Tarifs.Nombre(), 5);
    const auto lignesFin = Lignes(fiche.lvCategorie);
    const std::string ttcFin = Texte(fiche.lblTotalTtc);
    // This guards the later checks: if the TTC total had not changed, matching it after undo would
    // prove nothing.
    ASSERT_NE(ttcFin, ttcDebut);

    e.btnAnnuler->click();  // the amount typed: one step for both keystrokes
    // The displayed delivery goes back to the quote's 50.
    EXPECT_EQ(fiche.edtLivraison->text(), "50,00");
    // The delivery step touches no line, so the rows are still the edited ones.
    EXPECT_EQ(Lignes(fiche.lvCategorie), lignesFin);
    e.btnAnnuler->click();  // the VAT with its cascade
    e.btnAnnuler->click();  // the duplicate
    // Three steps were recorded, so three undos empty the history.
    EXPECT_FALSE(e.btnAnnuler->isEnabled());
    EXPECT_EQ(Lignes(fiche.lvCategorie), lignesDebut);
    // Undoing the duplicate brings the current line back to 0.
    EXPECT_EQ(LigneCourante(fiche.lvCategorie), 0);
    EXPECT_EQ(fiche.cmbTVA->currentText(), "TVA 20 %");
    EXPECT_EQ(Texte(fiche.lblTotalTtc), ttcDebut);
    EXPECT_EQ(Texte(e.lblLignesSousMinimum), margeDebut);

    // Three redos replay the three steps, after which redo turns off.
    for (int i = 0; i < 3; ++i) e.btnRetablir->click();
    EXPECT_FALSE(e.btnRetablir->isEnabled());
    EXPECT_EQ(Lignes(fiche.lvCategorie), lignesFin);
    EXPECT_EQ(fiche.edtLivraison->text(), "75,00");
    EXPECT_EQ(Texte(fiche.lblTotalTtc), ttcFin);
    EXPECT_EQ(fiche.cmbTVA->currentText(), "TVA 10 %");
}

// What "Valider" writes after undo, redo, filter and margin is what the same
// edits alone write.
TEST_F(EditionQuotidienne, FichierEcritIdentiqueAuxMemesModificationsSeules) {
    // The reference run makes the same edits in a separate fixture, with no minimum, no filter and
    // no undo, and keeps the quote it writes.
    std::string seules;
    {
        FicheEssai autre;
        TFicheModeNormal& fiche = autre.Ouvrir(DevisMarges());
        Modifier(fiche, autre.pilote);
        // The reference run raises only the two VAT questions.
        EXPECT_EQ(autre.pilote.Journal().size(), 2u);
        fiche.btnValider->click();
        seules = autre.base.Lire("devis.xml");
    }
    // This minimum differs from the reference run, so the written file must not depend on it.
    essai.base.Ecrire("Module_Kelvra.ini", "[Marge]\r\nMini=50\r\n");
    TFicheModeNormal& fiche = essai.Ouvrir(DevisMarges());
    // A filter is set and a delete-all is undone; the filter is then cleared and item 0 reselected
    // before the edits.
    Edition().edtFiltre->setText("a");
    fiche.btnSupprimerTout->click();
    ASSERT_TRUE(Edition().btnAnnuler->isEnabled());
    Edition().btnAnnuler->click();
    Edition().edtFiltre->clear();
    fiche.SelectionnerMenuiserie(0);
    Modifier(fiche, pilote);
    pilote.Conduire("TFicheTarifChoix", [](QDialog&) { return int(QDialog::Rejected); });
    // The rejected tariff dialog adds nothing to the history, so the two undos below cover the
    // delivery and VAT steps.
    fiche.btnAjouter->click();  // a dialog closed: no step
    Edition().btnAnnuler->click();
    Edition().btnAnnuler->click();
    Edition().btnRetablir->click();
    Edition().btnRetablir->click();
    // The journal holds the two VAT questions and the rejected dialog.
    EXPECT_EQ(pilote.Journal().size(), 3u);
    EXPECT_EQ(Edition().Historique().Modifie(), true);
    fiche.btnValider->click();
    EXPECT_EQ(essai.base.Lire("devis.xml"), seules);
}

// Closing asks before discarding only when an unsaved change is held. Navigation and filtering are
// not changes, and a change that was undone counts as none.
TEST_F(EditionQuotidienne, FermetureApresModificationsDemande) {
    struct Cas {
        const char* nom;
        std::function<void(TFicheModeNormal&)> faire;
        bool question;
    };
    const Cas cas[] = {
        {"rien changé", [](TFicheModeNormal&) {}, false},
        {"une ligne dupliquée", [](TFicheModeNormal& f) { f.btnDupliquer->click(); }, true},
        {"dupliquée puis annulée", [](TFicheModeNormal& f) {
             f.btnDupliquer->click();
             f.Edition().btnAnnuler->click();
         }, false},
        {"prise de côte", [](TFicheModeNormal& f) { f.cbPriseDeCote->click(); }, true},
        {"navigation et filtre seulement", [](TFicheModeNormal& f) {
             f.btnSuivant->click();
             f.Edition().edtFiltre->setText("A");
         }, false},
    };
    for (const Cas& c : cas) {
        for (bool oui : {false, true}) {
            // A case with no question has nothing to answer, so it runs only once.
            if (!c.question && !oui) continue;
            SCOPED_TRACE(std::string(c.nom) + (oui ? " : Oui" : " : Non"));
            FicheEssai autre;
            TFicheModeNormal& fiche = autre.Ouvrir(DevisTarife(TarifXml("1", "L", "100")));
            const std::string avant = autre.base.Lire("devis.xml");
            c.faire(fiche);
            fiche.show();
            // The answer is queued before close, because the question is asked during close
            // through the pilot.
            if (c.question) autre.pilote.Repondre(oui);
            fiche.close();
            if (c.question)
                EXPECT_THAT(autre.pilote.Journal(), ElementsAre("question: Fermer sans enregistrer les modifications du devis ?"));
            else
                EXPECT_THAT(autre.pilote.Journal(), IsEmpty());
            // Only the No answer keeps the window open.
            EXPECT_EQ(fiche.isVisible(), c.question && !oui);
            // Whatever the answer, closing writes nothing to the quote file.
            EXPECT_EQ(autre.base.Lire("devis.xml"), avant);
            if (fiche.isVisible()) {  // still open, still changed: Yes this time
                autre.pilote.Repondre(true);
                fiche.close();
                EXPECT_FALSE(fiche.isVisible());
                autre.pilote.Journal();
            }
        }
    }
}

}  // namespace

namespace {

// The installer, the price refresh and the hardware detail, each undone and
// redone as one step, the recovery file checked at each stage.
TEST_F(EditionQuotidienne, PoseurActualisationQuincaillerieEnUneEtape) {
    // Each case makes one change through a dialog or a question. The recovery file, written
    // before, after, after undo and after redo, must show that change as a single step.
    struct Cas {
        const char* nom;
        std::function<void(FicheEssai&, TFicheModeNormal&)> faire;
        std::vector<std::string> journal;
    };
    const Cas cas[] = {
        {"poseur, Oui pour les autres lignes",
         [](FicheEssai& e, TFicheModeNormal& f) {
             // Clicks the second row of the installer list with the mouse, so the dialog's own
             // click handling makes the choice.
             e.pilote.Conduire("TFichePoseurChoix", [](QDialog& fenetre) {
                 auto& choix = dynamic_cast<TFichePoseurChoix&>(fenetre);
                 choix.show();
                 const QRect ligne = choix.lvListe->visualItemRect(choix.lvListe->topLevelItem(1));
                 QTest::mouseClick(choix.lvListe->viewport(), Qt::LeftButton, {}, ligne.center());
                 return choix.result();
             });
             e.pilote.Repondre(true);
             f.btnPoseur->click();
         },
         {"fenetre: TFichePoseurChoix", "question: Voulez-vous affecter le poseur à tous les tarifs de pose ?"}},
        {"actualiser (F5)",
         [](FicheEssai& e, TFicheModeNormal& f) {
             // The reference price changes in the base, giving F5 something to refresh.
             e.base.Sql("UPDATE Tarif SET Prix = 111 WHERE IdTarif = 1");
             e.pilote.Repondre(true);
             f.btnActualiser->click();
         },
         {"question: Voulez-vous actualiser tous les prix des tarifs ?"}},
        {"quincaillerie de la ligne",
         [](FicheEssai& e, TFicheModeNormal& f) {
             // Selects and deletes the first hardware row of line L1, then closes the detail.
             e.pilote.Conduire("TFicheQuincaillerieDetail", [](QDialog& fenetre) {
                 auto& detail = dynamic_cast<TFicheQuincaillerieDetail&>(fenetre);
                 detail.show();
                 detail.sgListe->selectRow(0);
                 detail.btnSupprimerClick();
                 detail.btnFermerClick();
                 return detail.result();
             });
             f.btnQuincaillerie->click();
         },
         {"fenetre: TFicheQuincaillerieDetail"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        FicheEssai autre;
        TFicheModeNormal& fiche = autre.Ouvrir(DevisTarife(
            TarifXml("1", "L1", "100", 1,
                     "<quincailleries><quincaillerie id=\"1\" libelle=\"Joint\" tarif_vente=\"5\" quantite=\"6\"/>"
                     "</quincailleries>") +
            TarifXml("2", "L2", "150")));
        // Writes the session to etat.xml and reads it back, so each stage compares the whole
        // written state.
        auto fichier = [&] {
            fiche.Session().Ecrire(autre.base.Chemin("etat.xml"), {}, true);
            return autre.base.Lire("etat.xml");
        };
        const std::string avant = fichier();
        c.faire(autre, fiche);
        EXPECT_EQ(autre.pilote.Journal(), c.journal);
        const std::string apres = fichier();
        // The change must show in the file; otherwise the undo and redo checks would prove
        // nothing.
        ASSERT_NE(apres, avant);
        fiche.Edition().btnAnnuler->click();
        EXPECT_EQ(fichier(), avant);
        // A single undo empties the history, so the dialog and its question made one step.
        EXPECT_FALSE(fiche.Edition().btnAnnuler->isEnabled());
        fiche.Edition().btnRetablir->click();
        EXPECT_EQ(fichier(), apres);
    }
}

}  // namespace
