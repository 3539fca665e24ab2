/*
 * Tests the category form TFicheCategorie, its constraint list and the TFicheContrainte dialog
 * against a BaseAdmin database under French settings. Each test opens the form as the list does
 * (key, duplication flag, then shown), works it through its widgets, and checks widget text and
 * rows read back by SQL, whose columns come joined by "|". Dialogs the form opens are answered by
 * a PiloteEssai: Remplir builds the handler that fills and validates the constraint dialog, and
 * the pilot's journal and messages record each window, question and message shown.
 */
#include "admin/TFicheCategorie.h"

#include "BaseAdmin.h"
#include "Fiches.h"
#include "common/Regional.h"
#include "support/PiloteEssai.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace {

// Keeps every item in combo order, placeholder entries included, so a test sees both the sort and
// what comes first.
std::vector<std::string> Elements(const QComboBox* combo) {
    std::vector<std::string> textes;
    for (int i = 0; i < combo->count(); ++i) textes.push_back(combo->itemText(i).toStdString());
    return textes;
}

// Fills the constraint dialog as a user would and validates it.
struct Saisie {
    const char* operande;  // label; nullptr: leave as shown
    const char* operateur;
    const char* valeur;
};

// The handler copies saisie and the vu pointer; vu receives the operand, operator and value as the
// dialog loaded them, before any change, and the handler returns whatever result the dialog holds
// after Valider.
PiloteDialogues::Conduite Remplir(Saisie saisie, std::vector<std::string>* vu = nullptr) {
    return [=](QDialog& fenetre) {
        auto& dialogue = dynamic_cast<TFicheContrainte&>(fenetre);
        Afficher(dialogue);
        if (vu)
            *vu = {dialogue.cmbOperande->currentText().toStdString(), dialogue.cmbOperateur->currentText().toStdString(),
                   dialogue.edtValeur->text().toStdString()};
        if (saisie.operande) dialogue.cmbOperande->setCurrentText(QString::fromUtf8(saisie.operande));
        if (saisie.operateur) dialogue.cmbOperateur->setCurrentText(saisie.operateur);
        if (saisie.valeur) dialogue.edtValeur->setText(QString::fromUtf8(saisie.valeur));
        dialogue.btnValider->click();
        return dialogue.result();
    };
}

class FicheCategorie : public ::testing::Test {
protected:
    // The form as the list opens it.
    std::unique_ptr<TFicheCategorie> Ouvrir(const std::string& cle, bool duplication = false) {
        auto fiche = std::make_unique<TFicheCategorie>();
        fiche->DefinirCle(cle);
        fiche->DefinirDuplication(duplication);
        Afficher(*fiche);
        return fiche;
    }
    // Rows come back as IdOperande|Operateur|Valeur in key order, so a copy or a rewrite shows the
    // order it was written in.
    std::vector<std::string> Contraintes(const std::string& categorie) {
        return base.Lire("SELECT IdOperande, Operateur, Valeur FROM CategorieContrainte WHERE IdCategorie = " +
                         categorie + " ORDER BY IdCategorieContrainte");
    }

    // Members are built in declaration order: the French locale is in place before the database,
    // and ref is built from base, which must be declared before it.
    Regional::LocaleTemporaire francais{QLocale(QLocale::French, QLocale::France)};
    BaseAdmin base;
    Reference ref{base};
};

TEST_F(FicheCategorie, UneCategorieEtSesContraintes) {
    auto fiche = Ouvrir(ref.battant);
    EXPECT_EQ(fiche->windowTitle(), "Gestion des catégories");
    EXPECT_EQ(Elements(fiche->cmbCategorieType),
              (std::vector<std::string>{"<Aucun type de catégorie>", "Autres", "Divers", "Fenêtres", "Volets"}));
    EXPECT_EQ(fiche->cmbCategorieType->currentText(), "Volets");
    EXPECT_EQ(fiche->edtCategorieLibelle->text(), "Battant");
    EXPECT_EQ(fiche->lblCategorieAffichee->text(), "Volets Battant");
    EXPECT_EQ(Titres(fiche->lvContraintes), "Operande|IdOperande|Opérateur|Valeur");
    EXPECT_EQ(Lignes(fiche->lvContraintes), (std::vector<std::string>{"Hauteur (mm)|<=|1200", "Nombre de vantaux|=|2"}));

    // The preview follows the type and the label.
    fiche->cmbCategorieType->setCurrentIndex(0);
    // With the placeholder at index 0 the preview drops the type and shows "Battant" alone;
    // choosing "Fenêtres" and typing "Oscillo" gives "Fenêtres Oscillo", type and label joined by
    // a space.
    EXPECT_EQ(fiche->lblCategorieAffichee->text(), "Battant");
    fiche->cmbCategorieType->setCurrentText("Fenêtres");
    fiche->edtCategorieLibelle->setText("Oscillo");
    EXPECT_EQ(fiche->lblCategorieAffichee->text(), "Fenêtres Oscillo");
}

// The constraints follow their operands' labels as a reader sorts them, an
// accented or lower-case first letter included.
TEST_F(FicheCategorie, ContraintesDansLOrdreDuLecteur) {
    // Two lower-case labels, one starting with an accent, are inserted zone first, so neither
    // insertion order nor byte order matches: by bytes "Largeur (mm)" would lead and "écartement"
    // would follow "zone", whereas the reader's order expected below is écartement, Largeur, zone.
    const std::string ecart = base.Inserer("INSERT INTO Operande (Libelle, Code) VALUES ('écartement', 'ECART')");
    const std::string zone = base.Inserer("INSERT INTO Operande (Libelle, Code) VALUES ('zone', 'ZONE')");
    for (const std::string& operande : {zone, ecart})
        base.Executer("INSERT INTO CategorieContrainte (IdCategorie, IdOperande, Operateur, Valeur) VALUES (" +
                      ref.abri + ", " + operande + ", '=', '1')");
    auto fiche = Ouvrir(ref.abri);
    EXPECT_EQ(Lignes(fiche->lvContraintes),
              (std::vector<std::string>{"écartement|=|1", "Largeur (mm)|>|900", "zone|=|1"}));
}

// A new category without a type is stored with -1; quotes are stored as typed.
TEST_F(FicheCategorie, NouvelleSansTypeAvecDesApostrophes) {
    auto fiche = Ouvrir("");
    EXPECT_EQ(fiche->cmbCategorieType->currentText(), "<Aucun type de catégorie>");
    // Every quote, the doubled one included, must be stored as typed.
    fiche->edtCategorieLibelle->setText("L'abri d''été '");
    PiloteEssai pilote;
    // Only the value is given, so operand and operator stay on the dialog's defaults, which the
    // stored row shows as operand 1 and "<".
    pilote.Conduire("TFicheContrainte", Remplir({nullptr, nullptr, "l'été"}));
    fiche->btnContraintesAjouter->click();
    fiche->btnValiderClick();
    EXPECT_EQ(fiche->result(), QDialog::Accepted);
    EXPECT_EQ(pilote.Journal(), std::vector<std::string>{"fenetre: TFicheContrainte"});
    // The lookup doubles every typed quote inside the SQL literal: L'abri becomes L''abri, d''été
    // becomes d''''été, and the trailing quote becomes '' before the closing one.
    const std::string cle = base.Lire("SELECT IdCategorie FROM Categorie WHERE Libelle = 'L''abri d''''été '''").at(0);
    EXPECT_EQ(fiche->Cle(), cle);
    EXPECT_EQ(base.Lire("SELECT IdCategorieType FROM Categorie WHERE IdCategorie = " + cle),
              std::vector<std::string>{"-1"});
    // A new constraint starts on the first operand in alphabetical order and on "<".
    EXPECT_EQ(Contraintes(cle), std::vector<std::string>{"1|<|l'été"});
}

TEST_F(FicheCategorie, DuplicationCopieLesContraintesEtLaisseLOriginal) {
    auto fiche = Ouvrir(ref.battant, true);
    // Duplication suffixes the label with " - copie" and keeps the type and both constraints in
    // the form.
    EXPECT_EQ(fiche->edtCategorieLibelle->text(), "Battant - copie");
    EXPECT_EQ(fiche->cmbCategorieType->currentText(), "Volets");
    EXPECT_EQ(Lignes(fiche->lvContraintes).size(), 2u);
    fiche->btnValiderClick();
    const std::string copie = fiche->Cle();
    EXPECT_NE(copie, ref.battant);
    EXPECT_EQ(base.Lire("SELECT Libelle, IdCategorieType FROM Categorie WHERE IdCategorie = " + copie),
              std::vector<std::string>{"Battant - copie|" + ref.typeVolets});
    EXPECT_EQ(Contraintes(copie), (std::vector<std::string>{"1|<=|1200", "3|=|2"}));
    EXPECT_EQ(Contraintes(ref.battant), (std::vector<std::string>{"1|<=|1200", "3|=|2"}));
    // Four categories is what the failure test below also expects after its rollback, so five
    // means the copy added one row and replaced none.
    EXPECT_EQ(base.Lire("SELECT COUNT(*) FROM Categorie"), std::vector<std::string>{"5"});
}

// Modifier keeps the stored key (an update), Supprimer removes it from the
// list and Valider deletes it; Fermer would have kept both as they were.
TEST_F(FicheCategorie, ModifierSupprimerPuisValiderOuFermer) {
    // The first pass closes with Fermer and writes nothing, so the second pass opens a fresh form
    // on the same two constraints and this time validates.
    for (const bool valider : {false, true}) {
        auto fiche = Ouvrir(ref.battant);
        PiloteEssai pilote;
        std::vector<std::string> vu;
        // The value is free text: "1 300,5 mm" reaches the list and the database exactly as typed.
        pilote.Conduire("TFicheContrainte", Remplir({"Largeur (mm)", ">", "1 300,5 mm"}, &vu));
        Selectionner(fiche->lvContraintes, "Hauteur (mm)");
        fiche->btnModifier->click();
        EXPECT_EQ(vu, (std::vector<std::string>{"Hauteur (mm)", "<=", "1200"}));
        Selectionner(fiche->lvContraintes, "Nombre de vantaux");
        // Repondre(true) answers yes to the confirmation, which the journal records as a
        // "question:" entry after the dialog's.
        pilote.Repondre(true);
        fiche->btnContraintesSupprimer->click();
        EXPECT_EQ(pilote.Journal(),
                  (std::vector<std::string>{"fenetre: TFicheContrainte",
                                            "question: Etes-vous sûr de vouloir supprimer cette contrainte : "
                                            "Nombre de vantaux ?"}));
        EXPECT_EQ(Lignes(fiche->lvContraintes), std::vector<std::string>{"Largeur (mm)|>|1 300,5 mm"});
        if (!valider) {
            fiche->btnFermer->click();
            EXPECT_EQ(Contraintes(ref.battant), (std::vector<std::string>{"1|<=|1200", "3|=|2"}));
            continue;
        }
        fiche->btnValiderClick();
        // The row keeps its key ref.hauteur while its operand turns to 2 and its operator and
        // value change, which only an update in place gives; the deleted constraint is gone.
        EXPECT_EQ(base.Lire("SELECT IdCategorieContrainte, IdOperande, Operateur, Valeur FROM CategorieContrainte "
                            "WHERE IdCategorie = " + ref.battant),
                  std::vector<std::string>{ref.hauteur + "|2|>|1 300,5 mm"});
    }
}

TEST_F(FicheCategorie, MessagesDeLaFicheEtDuDialogue) {
    auto fiche = Ouvrir(ref.battant);
    fiche->lvContraintes->clearSelection();
    {
        PiloteEssai pilote;
        fiche->btnModifier->click();
        fiche->btnContraintesSupprimer->click();
        EXPECT_EQ(pilote.Messages(),
                  (std::vector<std::string>{"Vous devez sélectionner une contrainte pour effectuer une modification.",
                                            "Vous devez sélectionner une contrainte pour effectuer une suppression."}));
    }
    // The dialog: operators in their sorted order, then each check in turn.
    PiloteEssai pilote;
    pilote.Conduire("TFicheContrainte", [](QDialog& fenetre) {
        auto& dialogue = dynamic_cast<TFicheContrainte&>(fenetre);
        Afficher(dialogue);
        EXPECT_EQ(dialogue.windowTitle(), "Création/modification d'une contrainte");
        EXPECT_EQ(Elements(dialogue.cmbOperateur), (std::vector<std::string>{"<", "<=", "=", ">", ">="}));
        // Each click fails one check and the next step clears an earlier field: value empty gives
        // the value message, operator cleared with the value still empty gives the operator
        // message, then operand cleared gives the operand message, so the checks run operand,
        // operator, value.
        dialogue.btnValider->click();
        dialogue.cmbOperateur->setCurrentIndex(-1);
        dialogue.btnValider->click();
        dialogue.cmbOperande->setCurrentIndex(-1);
        dialogue.btnValider->click();
        EXPECT_FALSE(dialogue.isHidden());
        return dialogue.result();
    });
    fiche->btnContraintesAjouter->click();
    EXPECT_EQ(pilote.Messages(),
              (std::vector<std::string>{"Veuillez renseigner une valeur", "Veuillez sélectionner un opérateur",
                                        "Veuillez sélectionner une opérande"}));
    EXPECT_EQ(Lignes(fiche->lvContraintes).size(), 2u);
}

// A constraint whose operand was deleted opens with no operand chosen: Valider
// asks for one instead of putting the first operand in its place.
TEST_F(FicheCategorie, OperandeDisparue) {
    // Operand 999 has no label in the list: the row shows an empty first field and sorts before
    // "Largeur (mm)", and the empty label is what Selectionner uses below.
    base.Executer("INSERT INTO CategorieContrainte (IdCategorie, IdOperande, Operateur, Valeur) VALUES (" + ref.abri +
                  ", 999, '>=', '5')");
    auto fiche = Ouvrir(ref.abri);
    PiloteEssai pilote;
    std::vector<std::string> vu;
    pilote.Conduire("TFicheContrainte", Remplir({nullptr, nullptr, nullptr}, &vu));
    Selectionner(fiche->lvContraintes, "");
    fiche->btnModifier->click();
    EXPECT_EQ(vu, (std::vector<std::string>{"", ">=", "5"}));
    EXPECT_EQ(pilote.Messages(), std::vector<std::string>{"Veuillez sélectionner une opérande"});
    // The refused dialog leaves the row as it was, still first by its empty label.
    EXPECT_EQ(Lignes(fiche->lvContraintes), (std::vector<std::string>{"|>=|5", "Largeur (mm)|>|900"}));
}

// "Zinc" refers to a type that no longer exists: no type is selected; with no
// label either the form says so, with a label it is stored without a type.
TEST_F(FicheCategorie, TypeDisparu) {
    const std::string zinc = base.Lire("SELECT IdCategorie FROM Categorie WHERE Libelle = 'Zinc'").at(0);
    auto fiche = Ouvrir(zinc);
    // The type combo shows no selection at all, not the placeholder, and the preview falls back to
    // the label alone.
    EXPECT_EQ(fiche->cmbCategorieType->currentIndex(), -1);
    EXPECT_EQ(fiche->lblCategorieAffichee->text(), "Zinc");
    fiche->edtCategorieLibelle->clear();
    PiloteEssai pilote;
    // With no type and no label the form stays open with a message; once a label is given, the
    // same Valider stores -1 as the type.
    fiche->btnValiderClick();
    EXPECT_EQ(pilote.Messages(),
              std::vector<std::string>{"Veuillez choisir un type de catégorie ou renseigner le libellé."});
    EXPECT_FALSE(fiche->isHidden());
    fiche->edtCategorieLibelle->setText("Zinc");
    fiche->btnValiderClick();
    EXPECT_EQ(base.Lire("SELECT IdCategorieType FROM Categorie WHERE IdCategorie = " + zinc),
              std::vector<std::string>{"-1"});
}

// Another workstation deleted the category's constraints while the form
// was open: Valider stores what the form shows, the changed one included.
TEST_F(FicheCategorie, ContraintesSupprimeesAilleursEnregistreesQuandMeme) {
    auto fiche = Ouvrir(ref.battant);
    base.Executer("DELETE FROM CategorieContrainte WHERE IdCategorie = " + ref.battant);
    PiloteEssai pilote;
    pilote.Conduire("TFicheContrainte", Remplir({nullptr, nullptr, "1500"}));
    Selectionner(fiche->lvContraintes, "Hauteur (mm)");
    fiche->btnModifier->click();
    fiche->btnValiderClick();
    EXPECT_EQ(fiche->result(), QDialog::Accepted);
    // Both constraints are written back from the form, the edited one with 1500, even though the
    // database held none of them any more.
    EXPECT_EQ(Contraintes(ref.battant), (std::vector<std::string>{"1|<=|1500", "3|=|2"}));
}

// A write that fails midway leaves the database as it was before Valider.
TEST_F(FicheCategorie, UnEchecNeLaisseRienAMoitie) {
    // The trigger aborts any constraint insert whose value is 'panne', so this duplicate's save
    // fails on its added constraint within the same Valider that writes the category and the
    // copied rows.
    base.Executer("CREATE TRIGGER panne BEFORE INSERT ON CategorieContrainte WHEN NEW.Valeur = 'panne' "
                  "BEGIN SELECT RAISE(ABORT, 'panne'); END");
    auto fiche = Ouvrir(ref.battant, true);
    PiloteEssai pilote;
    pilote.Conduire("TFicheContrainte", Remplir({nullptr, nullptr, "panne"}));
    fiche->btnContraintesAjouter->click();
    EXPECT_EQ(pilote.Journal().size(), 1u);
    EXPECT_ANY_THROW(fiche->btnValiderClick());
    // Four categories and three constraints are the fixture's counts, so neither the duplicate
    // category nor any of its constraints stayed.
    EXPECT_EQ(base.Lire("SELECT COUNT(*) FROM Categorie"), std::vector<std::string>{"4"});
    EXPECT_EQ(base.Lire("SELECT COUNT(*) FROM CategorieContrainte"), std::vector<std::string>{"3"});
    EXPECT_NE(fiche->result(), QDialog::Accepted);
}

}  // namespace
