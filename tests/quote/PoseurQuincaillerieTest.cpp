// The installer, the price refresh and the hardware of the normal-mode
// window, through its components and the dialogue pilot.
#include "quote/TFicheModeNormal.h"

#include "FicheEssai.h"
#include "hardware/TFicheQuincaillerieChoix.h"
#include "hardware/TFicheQuincaillerieDetail.h"
#include "quote/EditionQuotidienne.h"
#include "quote/TFichePoseurChoix.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Each test gets a fresh base holding one joint, sold at 12 and bought at 6. The fixture's lines
// give item A three tariffs, and the third of them has an empty label.
class PoseurQuincaillerie : public ::testing::Test {
protected:
    void SetUp() override {
        // 3 m per sale unit, divisible.
        essai.base.Sql("INSERT INTO Quincaillerie (IdQuincaillerie, CodeExport, Libelle, Libelle2, TarifVente, "
                       "TarifAchat, NbPieces, NbPiecesML, Secable) VALUES (1, 'J', 'Joint', 'noir', 12, 6, 1, 3, 1)");
    }

    // Installer, name and price of each line of item A.
    std::vector<std::string> Poseurs() {
        std::vector<std::string> lignes;
        // Reads the session rather than the view, and cuts the installer price to a whole number.
        for (const TTarif& t : essai.Fiche().Session().menuiseries.Element(0).Tarifs.Elements())
            lignes.push_back(t.PoseurId + "|" + t.PoseurNom + "|" + std::to_string(int(t.PoseurPrix)));
        return lignes;
    }

    // The installer dialog chooses its first row (Dupré, key 1).
    void ChoisirDupre(PiloteDialogues* vers = nullptr) {
        (vers ? *vers : pilote).Conduire("TFichePoseurChoix", [](QDialog& d) {
            // Picking the first row and running the list's click handler gives the result the
            // dialog returns.
            auto& fiche = dynamic_cast<TFichePoseurChoix&>(d);
            fiche.lvListe->setCurrentItem(fiche.lvListe->topLevelItem(0));
            fiche.lvListeClick();
            return fiche.result();
        });
    }

    // The detail shown (its opening runs), the sums it found, the joint added
    // through the search dialog, then "Fermer".
    void AjouterJoint(std::string* sommes) {
        // Drives the search dialog: it types "joint" and double-clicks the first result.
        pilote.Conduire("TFicheQuincaillerieChoix", [](QDialog& d) {
            auto& choix = dynamic_cast<TFicheQuincaillerieChoix&>(d);
            choix.edtLibelle->setText("joint");
            const QModelIndex index = choix.lvListe->model()->index(0, 0);
            choix.lvListe->setCurrentIndex(index);
            emit choix.lvListe->doubleClicked(index);
            return choix.result();
        });
        pilote.Conduire("TFicheQuincaillerieDetail", [sommes](QDialog& d) {
            auto& detail = dynamic_cast<TFicheQuincaillerieDetail&>(d);
            detail.show();
            *sommes = (detail.lblHauteur->text() + " x " + detail.lblLargeur->text()).toStdString();
            detail.btnAjouter->click();
            detail.btnFermer->click();
            return detail.result();
        });
    }

    FicheEssai essai;
    PiloteEssai& pilote = essai.pilote;
    const std::string lignes = TarifXml("1", "Petite", "100") + TarifXml("2", "Grande", "150") + TarifXml("3", "", "80");
};

TEST_F(PoseurQuincaillerie, PoseurAffecteAvecLaQuestion) {
    struct Cas {
        const char* nom;
        bool parLeChamp;
        bool reponse;
        std::vector<std::string> attendu;
    };
    const Cas cas[] = {
        // Dupré has no row for category 2: price 0; the line without label
        // is left out.
        {"bouton, Oui", false, true, {"1|Dupré|90", "1|Dupré|0", "||0"}},
        {"champ, Non", true, false, {"1|Dupré|90", "||0", "||0"}},
    };
    // Both cases share the fixture's pilot, whose journal grows across them, so only the entries
    // after debut are checked.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TFicheModeNormal& fiche = essai.Ouvrir(DevisTarife(lignes));
        const auto debut = static_cast<std::ptrdiff_t>(pilote.Journal().size());
        ChoisirDupre();
        pilote.Repondre(c.reponse);
        // The field's click handler and the button lead to the same dialog and question.
        if (c.parLeChamp)
            fiche.edtPoseurClick();
        else
            fiche.btnPoseur->click();
        EXPECT_EQ(Poseurs(), c.attendu);
        EXPECT_EQ(fiche.edtPoseur->text().toStdString(), "Dupré");
        EXPECT_THAT(std::vector<std::string>(pilote.Journal().begin() + debut, pilote.Journal().end()),
                    ElementsAre("fenetre: TFichePoseurChoix",
                                "question: Voulez-vous affecter le poseur à tous les tarifs de pose ?"));
    }
}

// The pilot reads the installer field at the moment the question is asked, so the field must
// already show the chosen installer.
TEST_F(PoseurQuincaillerie, LaQuestionSeLitAvecLePoseurChoisi) {
    TFicheModeNormal& fiche = essai.Ouvrir(DevisTarife(lignes));
    PiloteRegard regard;
    std::string vu;
    regard.regard = [&] { vu = fiche.edtPoseur->text().toStdString(); };
    // The dialog driver is queued on regard, the pilot in charge while it lives.
    ChoisirDupre(&regard);
    regard.Repondre(false);
    fiche.btnPoseur->click();
    EXPECT_EQ(vu, "Dupré");
    EXPECT_EQ(regard.Journal().size(), 2u);  // the installer dialog, the question
}

// Item B has no line, so neither the installer dialog nor the hardware detail opens.
TEST_F(PoseurQuincaillerie, SansLigneRienNeSOuvre) {
    TFicheModeNormal& fiche = essai.Ouvrir(DevisTarife(lignes));
    fiche.SelectionnerMenuiserie(1);  // item B has no line
    fiche.btnPoseur->click();
    fiche.btnQuincaillerie->click();
    EXPECT_THAT(pilote.Journal(), IsEmpty());
}

TEST_F(PoseurQuincaillerie, ActualiserLesTarifs) {
    const std::string joint = "<quincailleries><quincaillerie id=\"1\" tarif_vente=\"10\" tarif_achat=\"6\" "
                              "nb_pieces=\"1\" nb_pieces_ml=\"3\" quantite=\"2\" secable=\"1\"/></quincailleries>";
    TFicheModeNormal& fiche = essai.Ouvrir(DevisTarife(TarifXml("1", "Petite", "100", 1, joint)));
    // The base price now differs from the line's 100, which shows the line in red.
    essai.base.Sql("UPDATE Tarif SET Prix = 130 WHERE IdTarif = 1");
    auto rouge = [&] {
        return fiche.lvCategorie->model()->index(0, 0).data(Qt::ForegroundRole).value<QColor>() == QColor(Qt::red);
    };
    ASSERT_TRUE(rouge());

    // No keeps the line at 100,00 (VAT 20,00, TTC 120,00) and keeps it red.
    pilote.Repondre(false);
    fiche.btnActualiser->click();
    EXPECT_THAT(Lignes(fiche.lvCategorie), ElementsAre("Petite|100,00|20,00|120,00"));
    EXPECT_TRUE(rouge());

    // Yes takes 130 from the base, giving VAT 26 and TTC 156 with no red. The joint moves from 10
    // to the base's 12, so 2 × 12 = 24, and the item total is 130 + 24 = 154.
    pilote.Repondre(true);
    fiche.btnActualiser->click();
    EXPECT_THAT(pilote.Journal(), ElementsAre("question: Voulez-vous actualiser tous les prix des tarifs ?",
                                              "question: Voulez-vous actualiser tous les prix des tarifs ?"));
    EXPECT_THAT(Lignes(fiche.lvCategorie), ElementsAre("Petite|130,00|26,00|156,00"));
    EXPECT_FALSE(rouge());
    EXPECT_EQ(Texte(fiche.lblQuincaillerieHt), "24,00");  // new price, same quantity
    EXPECT_EQ(Texte(fiche.lblTotalMenuiserieHt), "154,00");
}

TEST_F(PoseurQuincaillerie, QuincaillerieDeLaLigneEtDuDevis) {
    TFicheModeNormal& fiche = essai.Ouvrir(DevisTarife(lignes));
    std::string sommes;
    AjouterJoint(&sommes);
    fiche.btnQuincaillerie->click();
    EXPECT_EQ(sommes, "1000 x 800");  // item A: 3,6 m, 1,2 units
    EXPECT_EQ(Texte(fiche.lblQuincaillerieHt), "14,40");
    EXPECT_EQ(Texte(fiche.lblTotalMenuiserieHt), "344,40");

    AjouterJoint(&sommes);
    fiche.btnQuincailleriesGlobales->click();
    // 6,6 m at 3 m per unit is 2,2 units, which at 12 costs 26,40.
    EXPECT_EQ(sommes, "1000 x 2300");  // every item; B has no height: 6,6 m
    EXPECT_EQ(Texte(fiche.lblQuincailleriesGlobalesHt), "26,40");
    EXPECT_EQ(fiche.Session().quincailleriesGlobales.Nombre(), 1);
}

// Whether a change signalled by the model covers that cell.
bool Signale(const QSignalSpy& changements, int ligne, int colonne) {
    // Each dataChanged emission carries its top-left and bottom-right indexes as the first two
    // arguments; the cell counts when it lies inside that rectangle.
    for (const QList<QVariant>& changement : changements) {
        const auto debut = changement.at(0).value<QModelIndex>();
        const auto fin = changement.at(1).value<QModelIndex>();
        if (debut.row() <= ligne && ligne <= fin.row() && debut.column() <= colonne && colonne <= fin.column())
            return true;
    }
    return false;
}

// The margin column, the item's mark and the totals' margin follow the
// installer, the hardware and its box at once.
TEST_F(PoseurQuincaillerie, LaMargeSuitLePoseurEtLaQuincaillerie) {
    TFicheModeNormal& fiche = essai.Ouvrir(DevisTarife(lignes));
    QSignalSpy lignesChangees(fiche.lvCategorie->model(), &QAbstractItemModel::dataChanged);
    QSignalSpy menuiseriesChangees(fiche.lvListe->model(), &QAbstractItemModel::dataChanged);
    const int marge = 4;

    ChoisirDupre();
    pilote.Repondre(true);
    fiche.btnPoseur->click();
    EXPECT_EQ(Texte(fiche.Edition().lblMargeHt), "160,00");  // sale 100 + 150, cost 90 + 0
    EXPECT_TRUE(Signale(lignesChangees, 0, marge));
    EXPECT_TRUE(Signale(lignesChangees, 1, marge));
    EXPECT_TRUE(Signale(menuiseriesChangees, 0, 0));

    lignesChangees.clear();
    menuiseriesChangees.clear();
    std::string sommes;
    AjouterJoint(&sommes);
    fiche.btnQuincaillerie->click();
    // The joint's 1,2 units sell at 12 and cost 6 each, so 14,40 − 7,20 adds 7,20 to the margin.
    EXPECT_EQ(Texte(fiche.Edition().lblMargeHt), "167,20");  // + 14,40 sale, 7,20 purchase
    EXPECT_TRUE(Signale(lignesChangees, 0, marge));
    EXPECT_TRUE(Signale(menuiseriesChangees, 0, 0));

    lignesChangees.clear();
    menuiseriesChangees.clear();
    // Unticking the hardware box takes its sale and cost back out, returning the margin to 160,00.
    fiche.cbQuincaillerie->click();
    EXPECT_EQ(Texte(fiche.Edition().lblMargeHt), "160,00");
    EXPECT_TRUE(Signale(lignesChangees, 0, marge));
    EXPECT_TRUE(Signale(menuiseriesChangees, 0, 0));
    EXPECT_EQ(pilote.Journal().size(), 4u);  // installer, question, two windows of the hardware
}

}  // namespace
