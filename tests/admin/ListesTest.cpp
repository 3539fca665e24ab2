/*
 * Table-driven tests of the list windows for categories, poses, category types, operands and
 * poseurs, run against the Reference rows. They cover loading, the message when nothing is
 * selected, edit forms that receive the key and duplicate flag, reloads, confirmed deletion and
 * its all-or-nothing behaviour. Each test gets a fresh Listes fixture under a French locale, which
 * is why rates print as "20,00". A PiloteEssai records the messages, questions and windows each
 * action produces, and tests compare that journal.
 */
#include "admin/TFicheListe.h"

#include "BaseAdmin.h"
#include "Fiches.h"
#include "common/Regional.h"
#include "support/PiloteEssai.h"
#include "ui/ObjectCode.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QPushButton>

#include <functional>
#include <memory>

namespace {

using Fabrique = std::function<std::unique_ptr<TFicheListe>()>;

// A factory, so each case builds its own window from the current data.
template <class F>
Fabrique De() {
    return [] { return std::make_unique<F>(); };
}

// Every push button as "objectName=text", in the order findChildren returns them.
std::vector<std::string> Boutons(const QDialog& fiche) {
    std::vector<std::string> noms;
    for (const QPushButton* bouton : fiche.findChildren<QPushButton*>())
        noms.push_back(bouton->objectName().toStdString() + "=" + bouton->text().toStdString());
    return noms;
}

class Listes : public ::testing::Test {
protected:
    // Declared before base, so the French locale is in force while the database and reference rows
    // are set up.
    Regional::LocaleTemporaire francais{QLocale(QLocale::French, QLocale::France)};
    BaseAdmin base;
    Reference ref{base};
};

struct CasChargement {
    const char* nom;
    Fabrique fabrique;
    const char* titre;
    const char* colonnes;
    std::vector<std::string> lignes;
    const char* selection;
    std::vector<std::string> boutons;
};

TEST_F(Listes, Chargement) {
    const std::vector<std::string> cinq = {"btnAjouter=Ajouter", "btnDupliquer=Dupliquer", "btnModifier=Modifier",
                                           "btnSupprimer=Supprimer", "btnFermer=Fermer"};
    // The expected rows follow from Reference. "Zinc" (type 999) and "Abri" (-1) show their label
    // alone. "Pose étrangère" has VAT type 9, unknown to the configuration, so its rate is blank.
    // Category types show the model name for their code, or nothing. The operands come from the
    // schema, and poseurs sort by name.
    const CasChargement cas[] = {
        {"catégories: légende type + libellé, triées, type disparu ou -1 : libellé seul",
         De<TFicheCategorieListe>(), "Liste des catégories", "Libellé",
         {"Abri", "Fenêtres Coulissant", "Volets Battant", "Zinc"}, "Abri", cinq},
        {"poses: taux de la TVA, vide pour un type inconnu de la configuration", De<TFichePoseListe>(),
         "Liste des poses", "Libelle|Tva|CodeExport", {"Pose en neuf|20,00|NEUF", "Pose étrangère||ETR"},
         "Pose en neuf",
         {"btnAjouter=Ajouter", "btnModifier=Modifier", "btnSupprimer=Supprimer", "btnFermer=Fermer"}},
        {"types: nom du modèle, vide quand il n'existe pas", De<TFicheCategorieTypeListe>(),
         "Liste des types de catégorie", "Libelle|Zorvatek Libellé",
         {"Autres|", "Divers|", "Fenêtres|Menuiseries", "Volets|Volet Battant"}, "", cinq},
        {"opérandes: lecture seule", De<TFicheOperandeListe>(), "Liste des opérandes", "Libelle|Code",
         {"Hauteur (mm)|HAUTEUR", "Largeur (mm)|LARGEUR", "Largeur de vantail (mm)|LARGEUR_VANTAIL",
          "Nombre de vantaux|VANTAIL", "Périmètre (mm)|PERIMETRE"},
         "", {"btnFermer=Fermer"}},
        {"poseurs: par nom", De<TFichePoseurListe>(), "Liste des poseurs", "Code|Nom|Rue1|Rue2|Cp|Ville",
         {"P002|Atelier Morel|ZA des Combes|5 allée des Érables|38200|Vienne",
          "P001|Lambert|12 rue des Artisans||69003|Lyon"},
         "", {"btnSupprimer=Supprimer", "btnFermer=Fermer"}},
    };
    // << c.nom tags any failure with its case, so one broken list is easy to spot.
    for (const auto& c : cas) {
        auto fiche = c.fabrique();
        EXPECT_EQ(fiche->windowTitle().toStdString(), c.titre) << c.nom;
        EXPECT_EQ(Titres(fiche->lvListe), c.colonnes) << c.nom;
        EXPECT_EQ(Lignes(fiche->lvListe), c.lignes) << c.nom;
        EXPECT_EQ(Selection(fiche->lvListe), c.selection) << c.nom;
        EXPECT_EQ(Boutons(*fiche), c.boutons) << c.nom;
    }
}

struct CasSansSelection {
    Fabrique fabrique;
    QPushButton* TFicheListe::*bouton;
    const char* message;
};

TEST_F(Listes, SansSelectionLeMessageEtRienDAutre) {
    const CasSansSelection cas[] = {
        {De<TFicheCategorieListe>(), &TFicheListe::btnDupliquer,
         "Vous devez sélectionner une catégorie pour effectuer une duplication."},
        {De<TFicheCategorieListe>(), &TFicheListe::btnModifier,
         "Vous devez sélectionner une catégorie pour effectuer une modification."},
        {De<TFicheCategorieListe>(), &TFicheListe::btnSupprimer,
         "Vous devez sélectionner une catégorie pour effectuer une suppression."},
        {De<TFichePoseListe>(), &TFicheListe::btnModifier,
         "Vous devez sélectionner une pose pour effectuer une modification."},
        {De<TFichePoseListe>(), &TFicheListe::btnSupprimer,
         "Vous devez sélectionner une pose pour effectuer une suppression."},
        {De<TFicheCategorieTypeListe>(), &TFicheListe::btnDupliquer,
         "Vous devez sélectionner un type de catégorie pour effectuer une duplication."},
        {De<TFicheCategorieTypeListe>(), &TFicheListe::btnModifier,
         "Vous devez sélectionner un type de catégorie pour effectuer une modification."},
        {De<TFicheCategorieTypeListe>(), &TFicheListe::btnSupprimer,
         "Vous devez sélectionner un type de catégorie pour effectuer une suppression."},
        {De<TFichePoseurListe>(), &TFicheListe::btnSupprimer,
         "Vous devez sélectionner un poseur pour effectuer une suppression."},
    };
    for (const auto& c : cas) {
        auto fiche = c.fabrique();
        // Clearing the selection can leave a current item behind, but Selection then reports "",
        // as the windows should.
        fiche->lvListe->clearSelection();
        PiloteEssai pilote;  // no window, no question: only the message
        ((*fiche).*c.bouton)->click();
        // Exactly one entry: the message, with no window opened and no question asked.
        EXPECT_EQ(pilote.Journal(), std::vector<std::string>{std::string("message: ") + c.message});
    }
}

struct CasEdition {
    const char* nom;
    Fabrique fabrique;
    QPushButton* TFicheListe::*bouton;
    const char* selection;  // "" : none
    const char* classe;
    bool duplication;
};

// Each edit form receives the selected row's key (none for Ajouter) and the
// duplicate flag; whatever it did, the list reloads and its selection resets.
TEST_F(Listes, AjouterDupliquerModifierOuvrentLaFicheEtRechargent) {
    const CasEdition cas[] = {
        {"catégorie ajoutée", De<TFicheCategorieListe>(), &TFicheListe::btnAjouter, "", "TFicheCategorie", false},
        {"catégorie dupliquée", De<TFicheCategorieListe>(), &TFicheListe::btnDupliquer, "Volets Battant",
         "TFicheCategorie", true},
        {"catégorie modifiée", De<TFicheCategorieListe>(), &TFicheListe::btnModifier, "Volets Battant",
         "TFicheCategorie", false},
        {"pose ajoutée", De<TFichePoseListe>(), &TFicheListe::btnAjouter, "", "TFichePose", false},
        {"pose modifiée", De<TFichePoseListe>(), &TFicheListe::btnModifier, "Pose étrangère", "TFichePose", false},
        {"type ajouté", De<TFicheCategorieTypeListe>(), &TFicheListe::btnAjouter, "", "TFicheCategorieType", false},
        {"type dupliqué", De<TFicheCategorieTypeListe>(), &TFicheListe::btnDupliquer, "Volets", "TFicheCategorieType",
         true},
        {"type modifié", De<TFicheCategorieTypeListe>(), &TFicheListe::btnModifier, "Volets", "TFicheCategorieType",
         false},
    };
    for (const auto& c : cas) {
        auto fiche = c.fabrique();
        // The selection shown before anything is chosen is what the reload must restore
        // afterwards.
        const std::string premiere = Selection(fiche->lvListe);
        std::string cleAttendue;
        if (*c.selection) {
            Selectionner(fiche->lvListe, c.selection);
            // The key the edit form must receive is the one carried by the chosen row.
            cleAttendue = CodeElement(fiche->lvListe->currentItem());
        }
        const std::size_t avant = Lignes(fiche->lvListe).size();
        PiloteEssai pilote;
        pilote.Conduire(c.classe, [&](QDialog& fenetre) {
            auto& edition = dynamic_cast<TFicheEdition&>(fenetre);
            EXPECT_EQ(edition.Cle(), cleAttendue) << c.nom;
            EXPECT_EQ(edition.Duplication(), c.duplication) << c.nom;
            // Another workstation adds a row meanwhile (last in every list); Fermer.
            base.Executer("INSERT INTO CategorieType (Libelle) VALUES ('Zone ajoutée')");
            base.Executer("INSERT INTO Categorie (Libelle, IdCategorieType) VALUES ('Zone ajoutée', -1)");
            base.Executer("INSERT INTO Pose (Libelle, TypeTva) VALUES ('Zone ajoutée', 1)");
            return QDialog::Rejected;
        });
        ((*fiche).*c.bouton)->click();
        EXPECT_EQ(pilote.Journal(), std::vector<std::string>{std::string("fenetre: ") + c.classe}) << c.nom;
        // One more row than before shows the list was reloaded after the form closed.
        EXPECT_EQ(Lignes(fiche->lvListe).size(), avant + 1) << c.nom;
        EXPECT_EQ(Selection(fiche->lvListe), premiere) << c.nom;
        // The extra rows are removed so the next case starts from the Reference data alone.
        base.Executer("DELETE FROM CategorieType WHERE Libelle = 'Zone ajoutée'");
        base.Executer("DELETE FROM Categorie WHERE Libelle = 'Zone ajoutée'");
        base.Executer("DELETE FROM Pose WHERE Libelle = 'Zone ajoutée'");
    }
}

struct CasSuppression {
    Fabrique fabrique;
    const char* legende;
    const char* question;
    const char* reste;  // a count that the deletion lowers by one
};

TEST_F(Listes, SupprimerApresConfirmation) {
    const CasSuppression cas[] = {
        {De<TFicheCategorieListe>(), "Volets Battant",
         "Etes-vous sûr de vouloir supprimer cette catégorie : Volets Battant ?", "SELECT COUNT(*) FROM Categorie"},
        {De<TFichePoseListe>(), "Pose étrangère", "Etes-vous sûr de vouloir supprimer cette pose : Pose étrangère ?",
         "SELECT COUNT(*) FROM Pose"},
        {De<TFicheCategorieTypeListe>(), "Divers",
         "Etes-vous sûr de vouloir supprimer ce type de catégorie : Divers ?", "SELECT COUNT(*) FROM CategorieType"},
        {De<TFichePoseurListe>(), "P001", "Etes-vous sûr de vouloir supprimer ce poseur : P001 ?",
         "SELECT COUNT(*) FROM Poseur"},
    };
    for (const auto& c : cas) {
        auto fiche = c.fabrique();
        // Each list shows every row of its table, so the table count also gives the expected row
        // count after deletion.
        const int avant = std::stoi(base.Lire(c.reste).at(0));
        Selectionner(fiche->lvListe, c.legende);
        {
            // No: nothing deleted, the list not even reloaded (the selection stays).
            PiloteEssai pilote;
            // Answering no must leave both the table and the list as they were.
            pilote.Repondre(false);
            fiche->btnSupprimer->click();
            EXPECT_EQ(pilote.Journal(), std::vector<std::string>{std::string("question: ") + c.question});
            EXPECT_EQ(std::stoi(base.Lire(c.reste).at(0)), avant) << c.legende;
            EXPECT_EQ(Selection(fiche->lvListe), c.legende);
        }
        PiloteEssai pilote;
        pilote.Repondre(true);
        fiche->btnSupprimer->click();
        EXPECT_EQ(pilote.Journal(), std::vector<std::string>{std::string("question: ") + c.question});
        EXPECT_EQ(std::stoi(base.Lire(c.reste).at(0)), avant - 1) << c.legende;
        // For poseurs, 2 rows become 1.
        EXPECT_EQ(static_cast<int>(Lignes(fiche->lvListe).size()), avant - 1) << c.legende;
    }
}

TEST_F(Listes, UneCategorieSupprimeeEmporteSesContraintesEtSesTarifs) {
    TFicheCategorieListe fiche;
    Selectionner(fiche.lvListe, "Volets Battant");
    PiloteEssai pilote;
    pilote.Repondre(true);
    fiche.btnSupprimer->click();
    EXPECT_EQ(pilote.Journal().size(), 1u);
    // Both constraints and both tariffs of "Battant" are gone, leaving only those of "Abri"; the
    // reload then selects "Abri", the first row.
    EXPECT_EQ(base.Lire("SELECT IdCategorie FROM CategorieContrainte"), std::vector<std::string>{ref.abri});
    EXPECT_EQ(base.Lire("SELECT IdCategorie FROM Tarif"), std::vector<std::string>{ref.abri});
    EXPECT_EQ(Selection(fiche.lvListe), "Abri");
}

// A deletion that fails midway leaves the category, its constraints and its
// tariffs in place; the engine's error reaches the error display.
TEST_F(Listes, SuppressionToutOuRien) {
    // The trigger aborts every deletion on Tarif, so removing the category fails partway through.
    base.Executer("CREATE TRIGGER panne BEFORE DELETE ON Tarif BEGIN SELECT RAISE(ABORT, 'panne'); END");
    TFicheCategorieListe fiche;
    Selectionner(fiche.lvListe, "Volets Battant");
    PiloteEssai pilote;
    pilote.Repondre(true);
    // Calling the handler directly lets EXPECT_ANY_THROW see the exception itself.
    EXPECT_ANY_THROW(fiche.btnSupprimerClick());
    EXPECT_EQ(pilote.Journal().size(), 1u);
    // The category and both of its constraints are still present after the failure.
    EXPECT_EQ(base.Lire("SELECT COUNT(*) FROM Categorie WHERE IdCategorie = " + ref.battant),
              std::vector<std::string>{"1"});
    EXPECT_EQ(base.Lire("SELECT COUNT(*) FROM CategorieContrainte WHERE IdCategorie = " + ref.battant),
              std::vector<std::string>{"2"});
}

// Another workstation deleted the row first: the failure is said, the
// category's constraints and tariffs go all the same, the list reloads.
TEST_F(Listes, SuppressionDUneLigneDejaPartie) {
    TFicheCategorieListe fiche;
    Selectionner(fiche.lvListe, "Volets Battant");
    // The row leaves the table while the window still lists it.
    base.Executer("DELETE FROM Categorie WHERE IdCategorie = " + ref.battant);
    PiloteEssai pilote;
    pilote.Repondre(true);
    fiche.btnSupprimer->click();
    // The failure message carries the category's key.
    EXPECT_EQ(pilote.Messages(),
              std::vector<std::string>{"La suppression de la catégorie (" + ref.battant + ") n'a pas réussi."});
    EXPECT_EQ(base.Lire("SELECT COUNT(*) FROM CategorieContrainte WHERE IdCategorie = " + ref.battant),
              std::vector<std::string>{"0"});
    EXPECT_EQ(base.Lire("SELECT COUNT(*) FROM Tarif WHERE IdCategorie = " + ref.battant),
              std::vector<std::string>{"0"});
    // After the reload, "Volets Battant" no longer appears.
    EXPECT_EQ(Lignes(fiche.lvListe), (std::vector<std::string>{"Abri", "Fenêtres Coulissant", "Zinc"}));
}

}  // namespace
