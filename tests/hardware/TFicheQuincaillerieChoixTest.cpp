// "Choix de la Quincaillerie" through its components.
#include "hardware/TFicheQuincaillerieChoix.h"

#include "BaseQuincaillerie.h"
#include "support/PiloteEssai.h"

#include "hardware/TModeCalculQuantite.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class FicheChoix : public BaseQuincaillerie {
protected:
    // Records a test failure when no child of type W has that object name, and returns the pointer
    // as found.
    template <class W>
    W* Composant(const char* nom) {
        W* w = fiche->findChild<W*>(nom);
        EXPECT_NE(w, nullptr) << nom;
        return w;
    }

    std::vector<std::string> Lignes() {
        std::vector<std::string> lignes;
        const QAbstractItemModel* m = fiche->lvListe->model();
        for (int l = 0; l < m->rowCount(); ++l) {
            QStringList cellules;
            for (int c = 0; c < m->columnCount(); ++c) cellules << m->index(l, c).data().toString();
            lignes.push_back(cellules.join('|').toStdString());
        }
        return lignes;
    }

    // Makes the row current, then emits doubleClicked directly, so the dialog's double-click
    // handling runs without a mouse or a shown window.
    void Choisir(int ligne) {
        const QModelIndex index = fiche->lvListe->model()->index(ligne, 0);
        fiche->lvListe->setCurrentIndex(index);
        emit fiche->lvListe->doubleClicked(index);
    }

    void SetUp() override {
        BaseQuincaillerie::SetUp();
        fiche = std::make_unique<TFicheQuincaillerieChoix>();
    }

    // Collects the texts of the messages the dialog would show. Each test reads them with
    // Messages().
    PiloteEssai pilote;
    std::unique_ptr<TFicheQuincaillerieChoix> fiche;
};

TEST_F(FicheChoix, OuvreSurToutLeCatalogue) {
    EXPECT_EQ(fiche->windowTitle(), QString::fromUtf8("Choix de la Quincaillerie"));
    const QAbstractItemModel* m = fiche->lvListe->model();
    QStringList entetes;
    for (int c = 0; c < m->columnCount(); ++c) entetes << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(entetes.join('|').toStdString(), "Libellé|Libellé 2|P.V.|P.V. / ML|Sécable");
    EXPECT_EQ(fiche->lvListe->columnWidth(0), 380);
    // Prices have two decimals and a comma. Sécable shows OUI or nothing.
    EXPECT_THAT(Lignes(), ElementsAre("Joint|noir|10,00|30,00|OUI", "Profil|alu|10,00|30,00|",
                                      "VIS tête||8,00||", "Vis inox|A2|12,00|6,00|OUI"));
    // The first row is current as soon as the dialog opens.
    EXPECT_EQ(fiche->lvListe->currentIndex().row(), 0);
    EXPECT_TRUE(fiche->lblLimite->isHidden());
    EXPECT_EQ(fiche->edtLibelle->maxLength(), 100);
}

// Each setText refilters at once, with no search button. The match ignores case: "vis" and "VIS"
// both keep VIS tête and Vis inox.
TEST_F(FicheChoix, LaListeSuitChaqueFrappe) {
    fiche->edtLibelle->setText("vis");
    EXPECT_EQ(Lignes().size(), 2u);
    fiche->edtLibelle->setText("VIS");
    EXPECT_EQ(Lignes().size(), 2u);
    // The two filters combine. Only Vis inox has a second label containing "a" (A2), and "zz"
    // matches nothing.
    fiche->edtLibelle2->setText("a");
    EXPECT_THAT(Lignes(), ElementsAre("Vis inox|A2|12,00|6,00|OUI"));
    fiche->edtLibelle2->setText("zz");
    EXPECT_THAT(Lignes(), IsEmpty());
}

// The dialog opens in perimeter mode with the dimensions panel hidden. In that mode NbHauteurs is
// 2 whatever the boxes say.
TEST_F(FicheChoix, ModeEtCroquis) {
    TModeCalculQuantite& mode = *fiche->mode;
    EXPECT_TRUE(Composant<QRadioButton>("rbPerimetre")->isChecked());
    EXPECT_TRUE(Composant<QWidget>("pnlDimensions")->isHidden());
    EXPECT_FALSE(fiche->ModeDimensions());
    EXPECT_EQ(fiche->NbHauteurs(), 2);
    mode.rbDimensions->setChecked(true);
    EXPECT_FALSE(mode.pnlDimensions->isHidden());
    struct Cote {
        QCheckBox* caseACocher;
        QFrame* trait;
    };
    // Each side's check box shows or hides its own line in the sketch, one box at a time.
    for (const Cote& c : {Cote{mode.cbHauteur1, mode.bvlHauteur1}, Cote{mode.cbHauteur2, mode.bvlHauteur2},
                          Cote{mode.cbLargeur1, mode.bvlLargeur1}, Cote{mode.cbLargeur2, mode.bvlLargeur2}}) {
        SCOPED_TRACE(c.caseACocher->objectName().toStdString());
        EXPECT_FALSE(c.trait->isHidden());
        c.caseACocher->setChecked(false);
        EXPECT_TRUE(c.trait->isHidden());
    }
    EXPECT_EQ(Composant<QCheckBox>("cbHauteur2")->text(), QString::fromUtf8("2èrme Hauteur"));
    mode.rbPerimetre->setChecked(true);
    EXPECT_TRUE(mode.pnlDimensions->isHidden());
    EXPECT_EQ(fiche->NbLargeurs(), 2);  // the boxes count only in the dimensions mode
}

// In dimensions mode with every side unchecked, a double-click only shows the message. The dialog
// stays unanswered and nothing is chosen.
TEST_F(FicheChoix, DoubleClicSansCote_MessageEtResteOuverte_PuisChoix) {
    TModeCalculQuantite& mode = *fiche->mode;
    mode.rbDimensions->setChecked(true);
    for (QCheckBox* c : {mode.cbHauteur1, mode.cbHauteur2, mode.cbLargeur1, mode.cbLargeur2}) c->setChecked(false);
    Choisir(3);
    EXPECT_THAT(pilote.Messages(), ElementsAre("Vous devez sélectionner au moins une hauteur ou une largeur avant de "
                                               "sélectionner une quincaillerie."));
    EXPECT_EQ(fiche->IdChoisi(), "");
    EXPECT_EQ(fiche->result(), QDialog::Rejected);

    // One width is enough. Row 3 (Vis inox) is then chosen with id "1", and the counts report 0
    // heights and 1 width.
    mode.cbLargeur2->setChecked(true);
    Choisir(3);
    EXPECT_EQ(fiche->IdChoisi(), "1");
    EXPECT_EQ(fiche->result(), QDialog::Accepted);
    EXPECT_EQ(fiche->NbHauteurs(), 0);
    EXPECT_EQ(fiche->NbLargeurs(), 1);
    EXPECT_EQ(fiche->lvListe->model()->rowCount(), 0);  // the list is emptied at closing
}

// Fermer ignores the current row: nothing is chosen and the dialog is rejected.
TEST_F(FicheChoix, FermerApresSelectionNeChoisitRien) {
    fiche->lvListe->setCurrentIndex(fiche->lvListe->model()->index(2, 0));
    fiche->btnFermer->click();
    EXPECT_EQ(fiche->IdChoisi(), "");
    EXPECT_EQ(fiche->result(), QDialog::Rejected);
}

// Return on the list chooses as a double-click does (the same check of the
// sides first); Escape closes as "Fermer" does, choosing nothing.
TEST_F(FicheChoix, EntreeChoisitEchapFerme) {
    // Each case gives the key, whether all sides are unchecked first, the expected result and id,
    // and whether a message appears.
    struct Cas {
        const char* nom;
        Qt::Key touche;
        bool sansCote;
        int resultat;
        std::string idChoisi;
        bool message;
    };
    const Cas cas[] = {
        {"Entrée", Qt::Key_Return, false, QDialog::Accepted, "1", false},
        {"Entrée du pavé", Qt::Key_Enter, false, QDialog::Accepted, "1", false},
        {"Entrée sans côté", Qt::Key_Return, true, QDialog::Rejected, "", true},
        {"Échap", Qt::Key_Escape, false, QDialog::Rejected, "", false},
    };
    // A fresh dialog is made for each case because a dialog that has been accepted or rejected
    // cannot be reused.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::size_t messages = pilote.Messages().size();
        auto f = std::make_unique<TFicheQuincaillerieChoix>();
        if (c.sansCote) {
            f->mode->rbDimensions->setChecked(true);
            for (QCheckBox* b : {f->mode->cbHauteur1, f->mode->cbHauteur2, f->mode->cbLargeur1, f->mode->cbLargeur2})
                b->setChecked(false);
        }
        // Showing and activating the window and focusing the list lets QTest's key event reach the
        // list's key handling.
        f->show();
        QApplication::setActiveWindow(f.get());
        f->lvListe->setFocus();
        f->lvListe->setCurrentIndex(f->lvListe->model()->index(3, 0));  // Vis inox
        QTest::keyClick(f->lvListe, c.touche);
        EXPECT_EQ(f->result(), c.resultat);
        EXPECT_EQ(f->isVisible(), c.message);  // the message keeps it open
        EXPECT_EQ(f->IdChoisi(), c.idChoisi);
        EXPECT_EQ(pilote.Messages().size() - messages, c.message ? 1u : 0u);
    }
}

// Exactly kMaximumLignes articles are added on top of the fixture's rows, so the catalogue exceeds
// the cap.
TEST_F(FicheChoix, NombreDeLignesBorneEtSignale) {
    TTransaction transaction(donnees.Kelvra);
    for (int i = 0; i < TFicheQuincaillerieChoix::kMaximumLignes; ++i)
        Article(100 + i, "Clou " + std::to_string(100000 + i), "", 1.0, 1.0, 1.0, 1.0, 0);
    // The rows are committed before the search so the dialog's query sees them.
    transaction.Commit();
    fiche->btnRechercher->click();
    EXPECT_EQ(fiche->lvListe->model()->rowCount(), TFicheQuincaillerieChoix::kMaximumLignes);
    // Once the list is full at the cap, the notice appears and says how many articles are shown.
    EXPECT_FALSE(fiche->lblLimite->isHidden());
    EXPECT_THAT(fiche->lblLimite->text().toStdString(), ::testing::HasSubstr("1000 premiers articles"));
    // "vis" matches none of the "Clou" rows, so the result falls back under the cap and the notice
    // hides again.
    fiche->edtLibelle->setText("vis");
    EXPECT_TRUE(fiche->lblLimite->isHidden());
}

}  // namespace
