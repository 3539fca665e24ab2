// "Détail des quincailleries" through its components, with the choice
// dialog driven by the pilot.
#include "hardware/TFicheQuincaillerieDetail.h"

#include "BaseQuincaillerie.h"
#include "support/PiloteEssai.h"

#include "hardware/TFicheQuincaillerieChoix.h"
#include "hardware/TModeCalculQuantite.h"
#include "model/TMenuiseries.h"

#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTreeView>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

// The joinery gets Hauteur 1200 and Largeur 800. The hardware list starts empty with 20.0, which
// works as the VAT rate in the totals checked below.
class FicheDetail : public BaseQuincaillerie {
protected:
    void SetUp() override {
        BaseQuincaillerie::SetUp();
        TMenuiserie& m = menuiseries.Ajouter();
        // Each property is found by its id, and its value is stored as text.
        for (auto [nom, valeur] : {std::pair{"Hauteur", "1200"}, std::pair{"Largeur", "800"}}) {
            TPropriete& p = m.Proprietes.Ajouter();
            p.SetId(nom);
            p.Valeur = valeur;
        }
    }

    // The window as the quote window opens it, shown (its activation runs).
    TFicheQuincaillerieDetail& Ouvrir() {
        // The joineries and the hardware list are handed over before show(). Activation then runs
        // with both in place.
        fiche = std::make_unique<TFicheQuincaillerieDetail>();
        fiche->DefinirMenuiseries({&menuiseries.Element(0)});
        fiche->DefinirQuincailleries(liste);
        fiche->show();
        return *fiche;
    }

    // Appends " (rouge)" to a row whose first cell has a red foreground brush.
    std::vector<std::string> Grille() const {
        std::vector<std::string> lignes;
        const QAbstractItemModel* m = fiche->sgListe->model();
        for (int l = 0; l < m->rowCount(); ++l) {
            QStringList cellules;
            for (int c = 0; c < m->columnCount(); ++c) cellules << m->index(l, c).data().toString();
            const bool rouge = m->index(l, 0).data(Qt::ForegroundRole).value<QBrush>().color() == Qt::red;
            lignes.push_back(cellules.join('|').toStdString() + (rouge ? " (rouge)" : ""));
        }
        return lignes;
    }

    // The HT, VAT and TTC labels are joined with single spaces, in that order.
    std::string Totaux() const {
        return (fiche->lblTotalHt->text() + " " + fiche->lblTotalTva->text() + " " + fiche->lblTotalTtc->text())
            .toStdString();
    }

    void Saisir(int ligne, const char* texte) {
        ASSERT_TRUE(fiche->sgListe->model()->setData(fiche->sgListe->model()->index(ligne, 3), texte));
    }

    // The choice dialog: optionally the dimensions mode with only the
    // first height, then a double-click on the article of `libelle`.
    void ChoisirAuProchainAjout(const char* libelle, bool premiereHauteurSeule = false) {
        // The handler is captured by value because it runs later, when Ajouter opens the choice
        // dialog. The filter text leaves the wanted article on row 0.
        pilote.Conduire("TFicheQuincaillerieChoix", [=](QDialog& d) {
            auto& choix = static_cast<TFicheQuincaillerieChoix&>(d);
            if (premiereHauteurSeule) {
                choix.mode->rbDimensions->setChecked(true);
                for (QCheckBox* c : {choix.mode->cbHauteur2, choix.mode->cbLargeur1, choix.mode->cbLargeur2})
                    c->setChecked(false);
            }
            choix.edtLibelle->setText(libelle);
            const QModelIndex index = choix.lvListe->model()->index(0, 0);
            choix.lvListe->setCurrentIndex(index);
            emit choix.lvListe->doubleClicked(index);
            // The dialog's result is returned to the pilot as the outcome of opening it.
            return choix.result();
        });
    }

    PiloteEssai pilote;
    TMenuiseries menuiseries;
    TQuincailleries liste{20.0};
    std::unique_ptr<TFicheQuincaillerieDetail> fiche;
};

// An empty list still shows one blank row of four cells. Supprimer on it leaves that row as it is.
TEST_F(FicheDetail, OuvertureSurUneListeVide) {
    TFicheQuincaillerieDetail& f = Ouvrir();
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Détail des quincailleries"));
    EXPECT_EQ(f.lblHauteur->text(), "1200");
    EXPECT_EQ(f.lblLargeur->text(), "800");
    EXPECT_THAT(Grille(), ElementsAre("|||"));
    EXPECT_EQ(Totaux(), "0,00 0,00 0,00");
    EXPECT_EQ(f.sgListe->model()->headerData(3, Qt::Horizontal).toString(), QString::fromUtf8("Quantité"));
    EXPECT_EQ(f.sgListe->columnWidth(0), 479);
    EXPECT_TRUE(f.mode->rbPerimetre->isChecked());
    f.btnSupprimer->click();  // nothing to delete
    EXPECT_THAT(Grille(), ElementsAre("|||"));
}

TEST_F(FicheDetail, AjoutsAvecLeModeDuChoix_TotauxEtColonneQuantiteSeuleEditable) {
    TFicheQuincaillerieDetail& f = Ouvrir();
    ChoisirAuProchainAjout("Joint");  // perimeter 4,0 m of 3 m units
    f.btnAjouter->click();
    ChoisirAuProchainAjout("Profil", true);  // 1,2 m, whole units
    f.btnAjouter->click();
    // The comma operator rejects the dialog and then returns Rejected, so Ajouter adds nothing.
    pilote.Conduire("TFicheQuincaillerieChoix", [](QDialog& d) { return d.reject(), d.result(); });
    f.btnAjouter->click();  // closed without choosing: nothing added
    EXPECT_THAT(Grille(), ElementsAre("Joint|noir|10,00|1,33", "Profil|alu|10,00|1,00"));
    // HT is 10,00 × 1,33… + 10,00 × 1 = 23,33. VAT at 20 is 4,67, and the TTC is 28,00.
    EXPECT_EQ(Totaux(), "23,33 4,67 28,00");
    const QAbstractItemModel* m = f.sgListe->model();
    // Only the Quantité cells can be edited, and the cells cannot be selected.
    EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsSelectable);
    EXPECT_TRUE(m->flags(m->index(0, 3)) & Qt::ItemIsEditable);
    // The journal has one entry per opening of the choice dialog, including the rejected one.
    EXPECT_THAT(pilote.Journal(), ElementsAre("fenetre: TFicheQuincaillerieChoix", "fenetre: TFicheQuincaillerieChoix",
                                              "fenetre: TFicheQuincaillerieChoix"));
}

TEST_F(FicheDetail, RecalculerSansCote_Message) {
    TFicheQuincaillerieDetail& f = Ouvrir();
    ChoisirAuProchainAjout("Joint");
    f.btnAjouter->click();
    f.mode->rbDimensions->setChecked(true);
    for (QCheckBox* c : {f.mode->cbHauteur1, f.mode->cbHauteur2, f.mode->cbLargeur1, f.mode->cbLargeur2})
        c->setChecked(false);
    // With no side checked, Recalculer shows its message and leaves the quantity as it was.
    f.btnRecalculer->click();
    EXPECT_THAT(pilote.Messages(), ElementsAre("Vous devez sélectionner au moins une hauteur ou une largeur avant de "
                                               "recalculer les quantités."));
    EXPECT_THAT(Grille(), ElementsAre("Joint|noir|10,00|1,33"));
    f.mode->cbLargeur1->setChecked(true);  // 0,8 m
    f.btnRecalculer->click();
    // With only the 0,8 m width, 0,8 / 3 = 0,266… is shown as 0,27.
    EXPECT_THAT(Grille(), ElementsAre("Joint|noir|10,00|0,27"));
}

TEST_F(FicheDetail, QuantitesSaisiesALaFermeture_MemeArticleDeuxFois) {
    TFicheQuincaillerieDetail& f = Ouvrir();
    for (int i = 0; i < 3; ++i) {
        ChoisirAuProchainAjout("Profil");
        f.btnAjouter->click();
    }
    Saisir(1, "abc");
    Saisir(2, "2,5");
    EXPECT_EQ(Totaux(), "60,00 12,00 72,00");  // nothing stored yet
    // The first of the three identical lines goes; the typed texts stay
    // with their own lines.
    f.sgListe->selectionModel()->select(f.sgListe->model()->index(0, 3), QItemSelectionModel::ClearAndSelect);
    f.btnSupprimer->click();
    EXPECT_THAT(Grille(), ElementsAre("Profil|alu|10,00|1,00", "Profil|alu|10,00|2,50"));
    // After the deletion the totals are 10,00 × 1 + 10,00 × 2,5 = 35,00 HT, 7,00 VAT at 20, and
    // 42,00.
    EXPECT_EQ(Totaux(), "35,00 7,00 42,00");
    Saisir(0, "4");
    f.btnFermer->click();
    ASSERT_EQ(liste.Nombre(), 2);
    EXPECT_DOUBLE_EQ(liste.Element(0).Quantite, 4.0);
    EXPECT_DOUBLE_EQ(liste.Element(1).Quantite, 2.5);
}

TEST_F(FicheDetail, EchapFermeCommeFermer_QuantitesSaisiesGardees) {
    TFicheQuincaillerieDetail& f = Ouvrir();
    ChoisirAuProchainAjout("Profil");
    f.btnAjouter->click();
    Saisir(0, "3");
    QApplication::setActiveWindow(&f);
    f.sgListe->setFocus();
    // Escape closes the window as Fermer does. It is rejected, but the typed 3 is still stored.
    QTest::keyClick(f.sgListe, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    ASSERT_EQ(liste.Nombre(), 1);
    EXPECT_DOUBLE_EQ(liste.Element(0).Quantite, 3.0);
}

TEST_F(FicheDetail, ArticlePerimeEnRouge) {
    // Both articles are already in the list before the window opens. They differ only in id and in
    // NbPiecesMl.
    for (const char* id : {"2", "3"}) {
        TQuincaillerie& a = liste.Ajouter();
        a.Id = id;
        a.Libelle = "Ancien";
        a.TarifVente = 10.0;
        a.TarifAchat = 5.0;
        a.NbPieces = 1.0;
        a.NbPiecesMl = std::string(id) == "2" ? 3.0 : 2.0;  // 3 m per unit in the catalogue
        a.Quantite = 2.0;
    }
    Ouvrir();
    // The stored quantities of 2,00 are shown as they are, without recalculation. Only the line
    // with id "3" is drawn red.
    EXPECT_THAT(Grille(), ElementsAre("Ancien||10,00|2,00", "Ancien||10,00|2,00 (rouge)"));
    // The totals are 2 lines × 10,00 × 2 = 40,00 HT, 8,00 VAT at 20, and 48,00.
    EXPECT_EQ(Totaux(), "40,00 8,00 48,00");
}

}  // namespace
