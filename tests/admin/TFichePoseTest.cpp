/*
 * Tests the pose form, the category type form and the category form through one fixture whose
 * Ouvrir template opens any of them as the list does: key, duplication flag, then shown. It covers
 * a pose's defaults and VAT rate, the order in which amounts are checked, how a category type is
 * stored when new, duplicated or modified, and what each form does when its row was deleted
 * elsewhere while it was open.
 */
#include "admin/TFicheCategorie.h"
#include "admin/TFicheCategorieType.h"
#include "admin/TFichePose.h"

#include "BaseAdmin.h"
#include "common/Erreur.h"
#include "common/Regional.h"
#include "support/PiloteEssai.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <functional>

namespace {

class FichesPoseEtType : public ::testing::Test {
protected:
    template <class F>
    std::unique_ptr<F> Ouvrir(const std::string& cle, bool duplication = false) {
        auto fiche = std::make_unique<F>();
        fiche->DefinirCle(cle);
        fiche->DefinirDuplication(duplication);
        Afficher(*fiche);
        return fiche;
    }

    // Declaration order builds the French locale first, then base, then ref, which is built from
    // base.
    Regional::LocaleTemporaire francais{QLocale(QLocale::French, QLocale::France)};
    BaseAdmin base;
    Reference ref{base};
};

// Reads the eight fields by object name in row order, each amount followed by its export code, so
// one vector compares a whole form.
std::vector<std::string> Textes(const TFichePose& fiche) {
    std::vector<std::string> textes;
    for (const char* nom : {"edtLivraison", "edtLivraisonCodeExport", "edtLivraisonCompliquee",
                            "edtLivraisonCompliqueeCodeExport", "edtAutorisation", "edtAutorisationCodeExport",
                            "edtManutention", "edtManutentionCodeExport"})
        textes.push_back(fiche.findChild<QLineEdit*>(nom)->text().toStdString());
    return textes;
}

TEST_F(FichesPoseEtType, PoseNouvelleEtPoseExistante) {
    auto nouvelle = Ouvrir<TFichePose>("");
    EXPECT_EQ(nouvelle->windowTitle(), "Gestion des poses");
    EXPECT_EQ(nouvelle->cmbTVA->itemText(0), "TVA intermédiaire");  // sorted
    EXPECT_EQ(nouvelle->cmbTVA->currentText(), "TVA normale");     // type 1
    // The rate shows two decimals with the French comma: type 1 gives "20,00 %", "TVA réduite"
    // gives "5,50 %".
    EXPECT_EQ(nouvelle->lblTvaTaux->text(), "20,00 %");
    // A new pose starts every amount at "0" and every export code empty.
    EXPECT_EQ(Textes(*nouvelle), (std::vector<std::string>{"0", "", "0", "", "0", "", "0", ""}));
    nouvelle->cmbTVA->setCurrentText("TVA réduite");
    EXPECT_EQ(nouvelle->lblTvaTaux->text(), "5,50 %");

    auto existante = Ouvrir<TFichePose>(ref.neuf);
    EXPECT_EQ(existante->edtLibelle->text(), "Pose en neuf");
    EXPECT_EQ(existante->edtCodeExport->text(), "NEUF");
    EXPECT_EQ(Textes(*existante), (std::vector<std::string>{"45", "LIV", "12,5", "LIVC", "0", "AUT", "35", "MAN"}));
    EXPECT_EQ(existante->cmbTVA->currentText(), "TVA normale");
}

struct CasMontants {
    std::vector<const char*> montants;
    const char* message;  // nullptr: stored
    const char* focus;
};

// The label first, then the amounts in row order: the first wrong one is
// named and gets the focus. Under French settings 12.5 is not a number.
TEST_F(FichesPoseEtType, ControleDesMontantsDansLOrdreDesLignes) {
    const char* champs[] = {"edtLivraison", "edtLivraisonCompliquee", "edtAutorisation", "edtManutention"};
    // Traced: in the first case "-0,5" already fails, so "x" is never reached; in the second
    // "12.5" fails under French settings before "-1"; an empty amount and "-0,01" fail too; "1e2"
    // passes and reads back as 100.
    const CasMontants cas[] = {
        {{"-0,5", "x", "-1", ""}, "Veuillez renseigner/corriger la livraison.", "edtLivraison"},
        {{"0", "12.5", "-1", "x"}, "Veuillez renseigner/corriger la livraison compliquée.", "edtLivraisonCompliquee"},
        {{"0", "12,5", "a", "-3"}, "Veuillez renseigner/corriger l'autorisation.", "edtAutorisation"},
        {{"1", "2", "3", ""}, "Veuillez renseigner/corriger la manutention.", "edtManutention"},
        {{"1", "2", "3", "-0,01"}, "Veuillez renseigner/corriger la manutention.", "edtManutention"},
        {{"0", "12,5", "1e2", "7"}, nullptr, nullptr},
    };
    for (const auto& c : cas) {
        auto fiche = Ouvrir<TFichePose>("");
        for (std::size_t i = 0; i < 4; ++i) fiche->findChild<QLineEdit*>(champs[i])->setText(c.montants[i]);
        {
            PiloteEssai pilote;
            // An empty label is refused first, whatever the amounts hold.
            fiche->btnValiderClick();
            EXPECT_EQ(pilote.Messages(), std::vector<std::string>{"Veuillez renseigner le libellé."});
        }
        fiche->edtLibelle->setText("Pose d'été");
        PiloteEssai pilote;
        fiche->btnValiderClick();
        if (!c.message) {
            EXPECT_TRUE(pilote.Journal().empty());
            EXPECT_EQ(fiche->result(), QDialog::Accepted);
            EXPECT_EQ(base.Lire("SELECT Livraison, LivraisonCompliquee, Autorisation, Manutention, TypeTva FROM Pose "
                                "WHERE Libelle = 'Pose d''été'"),
                      std::vector<std::string>{"0|12,5|100|7|1"});
            continue;
        }
        EXPECT_EQ(pilote.Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(fiche->focusWidget(), fiche->findChild<QLineEdit*>(c.focus)) << c.message;
        EXPECT_NE(fiche->result(), QDialog::Accepted);
    }
    // Only the last case stores a row, so the table ends one above the fixture's count.
    EXPECT_EQ(base.Lire("SELECT COUNT(*) FROM Pose"), std::vector<std::string>{"3"});
}

TEST_F(FichesPoseEtType, PoseModifieeEtTvaAbsente) {
    auto fiche = Ouvrir<TFichePose>(ref.neuf);
    const QString cinquante(50, QChar(0xE9));  // "é" x 50: characters, not bytes
    // Fifty-one characters are typed and fifty stored: the trailing "x" is dropped.
    fiche->edtLibelle->setText(cinquante + "x");
    // The quote in an export code must be stored as typed.
    fiche->findChild<QLineEdit*>("edtManutentionCodeExport")->setText("MAN'2");
    fiche->cmbTVA->setCurrentText("TVA intermédiaire");
    fiche->btnValiderClick();
    EXPECT_EQ(base.Lire("SELECT Libelle, CodeExportManutention, TypeTva FROM Pose WHERE IdPose = " + ref.neuf),
              std::vector<std::string>{cinquante.toStdString() + "|MAN'2|2"});

    // A pose whose VAT type the configuration does not list, and no type 1 either.
    DMPose->rxTva = TTableTva();
    DMPose->rxTva.Ajouter(2, "TVA intermédiaire", 10.0);
    const std::string etrangere = base.Lire("SELECT IdPose FROM Pose WHERE TypeTva = 9").at(0);
    auto sansTva = Ouvrir<TFichePose>(etrangere);
    // No VAT is selected, the rate label keeps only "%", and Valider refuses.
    EXPECT_EQ(sansTva->cmbTVA->currentIndex(), -1);
    EXPECT_EQ(sansTva->lblTvaTaux->text(), "%");
    PiloteEssai pilote;
    sansTva->btnValiderClick();
    EXPECT_EQ(pilote.Messages(), std::vector<std::string>{"Veuillez choisir une TVA."});
    EXPECT_NE(sansTva->result(), QDialog::Accepted);
}

struct CasType {
    const char* nom;
    bool existant, duplication;
    int modele;  // index in the combo; -1: none chosen; -2: left as loaded
    const char* stocke;  // Libelle|ZorvatekLibelle|MotsClefs of the row written
};

TEST_F(FichesPoseEtType, TypeDeCategorie) {
    // Traced: no model leaves the code empty, "<Aucun>" stores "00000", the duplicate keeps its
    // model "Volet Battant" as "10200" and its keywords, and index 1 picks "Bloc Porte" as
    // "10400".
    const CasType cas[] = {
        {"nouveau sans modèle : code vide", false, false, -1, "Nouveau||"},
        {"nouveau avec <Aucun> : 00000", false, false, 0, "Nouveau|00000|"},
        {"dupliqué : copie du modèle et des mots clefs", true, true, -2, "Volets - copie|10200|volet"},
        {"modifié : Bloc Porte, premier modèle par ordre de nom", true, false, 1, "Volets|10400|volet"},
    };
    for (const auto& c : cas) {
        auto fiche = Ouvrir<TFicheCategorieType>(c.existant ? ref.typeVolets : "", c.duplication);
        EXPECT_EQ(fiche->cmbCategorieType->itemText(0), "<Aucun>");
        EXPECT_EQ(fiche->cmbCategorieType->itemText(1), "Bloc Porte");  // by name
        if (!c.existant) {
            EXPECT_EQ(fiche->cmbCategorieType->currentIndex(), -1) << c.nom;
            fiche->edtLibelle->setText("Nouveau");
        } else {
            EXPECT_EQ(fiche->cmbCategorieType->currentText(), "Volet Battant") << c.nom;
            EXPECT_EQ(fiche->edtMotsClefs->text(), "volet") << c.nom;
        }
        if (c.modele != -2) fiche->cmbCategorieType->setCurrentIndex(c.modele);
        const int avant = std::stoi(base.Lire("SELECT COUNT(*) FROM CategorieType").at(0));
        fiche->btnValiderClick();
        EXPECT_EQ(fiche->result(), QDialog::Accepted) << c.nom;
        // An edited row is found by its key; a new or duplicated one is the highest key.
        const std::string ligne = c.existant && !c.duplication ? "IdCategorieType = " + ref.typeVolets
                                                               : "IdCategorieType = (SELECT MAX(IdCategorieType) "
                                                                 "FROM CategorieType)";
        EXPECT_EQ(base.Lire("SELECT Libelle, ZorvatekLibelle, MotsClefs FROM CategorieType WHERE " + ligne),
                  std::vector<std::string>{c.stocke})
            << c.nom;
        // Only a new or duplicated type adds a row; an edit adds none.
        EXPECT_EQ(std::stoi(base.Lire("SELECT COUNT(*) FROM CategorieType").at(0)),
                  avant + (c.existant && !c.duplication ? 0 : 1))
            << c.nom;
    }
    auto vide = Ouvrir<TFicheCategorieType>("");
    PiloteEssai pilote;
    vide->btnValiderClick();
    // A new type with no label is refused.
    EXPECT_EQ(pilote.Messages(), std::vector<std::string>{"Veuillez renseigner le libellé."});
}

// Another workstation deleted the row while the form was open: Valider says
// that nothing was saved instead of passing for a success, and writes nothing.
TEST_F(FichesPoseEtType, LigneSupprimeeDepuisUnAutrePoste) {
    // All three forms load their rows before the deletes below.
    auto categorie = Ouvrir<TFicheCategorie>(ref.battant);
    auto pose = Ouvrir<TFichePose>(ref.neuf);
    auto type = Ouvrir<TFicheCategorieType>(ref.typeVolets);
    // Each entry pairs a form, seen through TFicheEdition, with its own Valider call.
    const std::pair<TFicheEdition*, std::function<void()>> cas[] = {
        {categorie.get(), [&] { categorie->btnValiderClick(); }},
        {pose.get(), [&] { pose->btnValiderClick(); }},
        {type.get(), [&] { type->btnValiderClick(); }},
    };
    base.Executer("DELETE FROM Categorie");
    base.Executer("DELETE FROM Pose");
    base.Executer("DELETE FROM CategorieType");
    const auto contraintes = base.Lire("SELECT COUNT(*) FROM CategorieContrainte");
    for (const auto& [fiche, valider] : cas) {
        EXPECT_THROW(valider(), EKelvra) << fiche->metaObject()->className();
        EXPECT_NE(fiche->result(), QDialog::Accepted);
    }
    // The constraint count is unchanged, so the category form wrote none of its constraints back.
    EXPECT_EQ(base.Lire("SELECT COUNT(*) FROM CategorieContrainte"), contraintes);
    // No table gets a row back.
    EXPECT_EQ(base.Lire("SELECT (SELECT COUNT(*) FROM Categorie) + (SELECT COUNT(*) FROM Pose) + "
                        "(SELECT COUNT(*) FROM CategorieType)"),
              std::vector<std::string>{"0"});
}

}  // namespace
