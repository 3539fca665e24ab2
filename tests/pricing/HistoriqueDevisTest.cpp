// Undo and redo over the model: each kind of change, one action changing
// several items, nested brackets, typing merged into one step.
#include "pricing/HistoriqueDevis.h"

#include "model/TMenuiseries.h"
#include "model/TPoseLivraison.h"
#include "model/TQuincailleries.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Three items, each with one line priced 100 at 20 % VAT holding article Q1 × 2, plus one global
// article, give every case something to change.
class HistoriqueDevis : public ::testing::Test {
public:
    void SetUp() override {
        pose.Id = "1";
        pose.Libelle = "Pose en rénovation";
        pose.ChoixLivraison = true;
        pose.PrixLivraison = 50.0;
        for (const char* libelle : {"Fenêtre", "Volet", "Porte"}) {
            TMenuiserie& menuiserie = menuiseries.Ajouter();
            menuiserie.Libelle = libelle;
            menuiserie.Pose.Id = "1";
            TTarif& tarif = menuiserie.Tarifs.Ajouter();
            tarif.Id = "4";
            tarif.Libelle = "Pose";
            tarif.Prix = 100.0;
            tarif.Tva.TypeTva = 1;
            tarif.Tva.Valeur = 20.0;
            TQuincaillerie& article = tarif.Quincailleries.Ajouter();
            article.Id = "Q1";
            article.Quantite = 2.0;
        }
        globales.Ajouter().Id = "G";
    }

    // The whole quote as the recovery file holds it.
    std::string Texte() const { return pose.ToXml() + menuiseries.ToXml() + globales.ToXml(); }

    // One action of the window around `modifier`.
    bool Action(const std::function<void()>& modifier, TSelectionDevis apres = {0, 0}, std::string_view fusion = {}) {
        // Annuler returns the selection given to Debut and Retablir the one given to Fin, as the
        // checks with {0, 0} and {1, -1} show.
        historique.Debut({0, 0});
        modifier();
        // Fin reports whether a step was recorded; actions with the same non-empty fusion name are
        // merged into one step.
        return historique.Fin(apres, fusion);
    }

    TPoseLivraison pose;
    TMenuiseries menuiseries;
    TQuincailleries globales{20.0};
    // Built from the three members declared above it; members are initialized in declaration
    // order, so they exist first.
    THistoriqueDevis historique{pose, menuiseries, globales};
};

TEST_F(HistoriqueDevis, ChaqueGenreDeModificationSAnnuleEtSeRetablit) {
    struct Cas {
        const char* nom;
        std::function<void(HistoriqueDevis&)> modifier;
    };
    const Cas cas[] = {
        {"ligne ajoutée", [](HistoriqueDevis& t) { t.menuiseries.Element(1).Tarifs.Ajouter().Libelle = "Dépose"; }},
        {"ligne supprimée", [](HistoriqueDevis& t) { t.menuiseries.Element(1).Tarifs.Supprimer(0); }},
        {"toutes les lignes", [](HistoriqueDevis& t) { t.menuiseries.Element(0).Tarifs.Vider(); }},
        {"tarif changé", [](HistoriqueDevis& t) {
             TTarif& tarif = t.menuiseries.Element(0).Tarifs.Element(0);
             tarif.Id = "9";
             tarif.Libelle = "Pose en applique";
             tarif.Prix = 120.0;
         }},
        {"prix au centime près", [](HistoriqueDevis& t) { t.menuiseries.Element(2).Tarifs.Element(0).Prix += 0.001; }},
        {"quincaillerie décochée", [](HistoriqueDevis& t) {
             t.menuiseries.Element(0).Tarifs.Element(0).QuincaillerieIncluse = false;
         }},
        {"poseur", [](HistoriqueDevis& t) {
             TTarif& tarif = t.menuiseries.Element(0).Tarifs.Element(0);
             tarif.PoseurId = "2";
             tarif.PoseurNom = "Martin";
             tarif.PoseurPrix = 70.0;
         }},
        {"TVA de la ligne", [](HistoriqueDevis& t) { t.menuiseries.Element(0).Tarifs.Element(0).Tva.Valeur = 10.0; }},
        {"pose de la menuiserie", [](HistoriqueDevis& t) {
             t.menuiseries.Element(2).Pose.Id = "2";
             t.menuiseries.Element(2).Pose.Tva.TypeTva = 3;
         }},
        {"quantité d'un article", [](HistoriqueDevis& t) {
             t.menuiseries.Element(0).Tarifs.Element(0).Quincailleries.Element(0).Quantite = 5.0;
         }},
        {"article ajouté", [](HistoriqueDevis& t) { t.menuiseries.Element(0).Tarifs.Element(0).Quincailleries.Ajouter(); }},
        {"case de livraison", [](HistoriqueDevis& t) { t.pose.ChoixLivraisonCompliquee = true; }},
        {"montant de livraison", [](HistoriqueDevis& t) { t.pose.PrixLivraisonManutention = 30.0; }},
        {"pose du devis", [](HistoriqueDevis& t) {
             t.pose.Id = "2";
             t.pose.Libelle = "Pose en neuf";
             t.pose.Tva.Valeur = 5.5;
         }},
        {"quincaillerie globale", [](HistoriqueDevis& t) { t.globales.Element(0).Quantite = 3.0; }},
        {"globale supprimée", [](HistoriqueDevis& t) { t.globales.Supprimer(0); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The history is cleared for each case, so a single undo empties it.
        historique.Oublier();
        const std::string avant = Texte();
        std::string apres;
        ASSERT_TRUE(Action([&] { c.modifier(*this); }, {1, -1}));
        apres = Texte();
        // The text comparison is skipped for a 0.001 price change; a step is still expected, and
        // undo must give back the text from before.
        if (std::string(c.nom) != "prix au centime près") {
            ASSERT_NE(apres, avant);
        }
        EXPECT_TRUE(historique.Modifie());

        EXPECT_EQ(historique.Annuler(), (TSelectionDevis{0, 0}));
        EXPECT_EQ(Texte(), avant);
        // Undoing back to the starting state leaves the model unmodified.
        EXPECT_FALSE(historique.Modifie());
        EXPECT_FALSE(historique.PeutAnnuler());
        EXPECT_EQ(historique.Retablir(), (TSelectionDevis{1, -1}));
        EXPECT_EQ(Texte(), apres);
        EXPECT_FALSE(historique.PeutRetablir());
        // The final undo brings back the starting model for the next case.
        historique.Annuler();
    }
}

TEST_F(HistoriqueDevis, UneActionUneEtapeAvecSesCascades) {
    const std::string debut = Texte();
    // A VAT question answered Yes: the item's pose, then each of its lines,
    // and the quote's pose with every item.
    ASSERT_TRUE(Action([&] {
        pose.Id = "2";
        for (TMenuiserie& menuiserie : menuiseries.Elements()) {
            menuiserie.Pose.Id = "2";
            for (TTarif& tarif : menuiserie.Tarifs.Elements()) tarif.Tva.Valeur = 5.5;
        }
    }));
    const std::string cascade = Texte();
    ASSERT_TRUE(Action([&] { menuiseries.Element(1).Tarifs.Ajouter(); }));
    const std::string ajout = Texte();

    historique.Annuler();
    EXPECT_EQ(Texte(), cascade);
    historique.Annuler();
    EXPECT_EQ(Texte(), debut);
    // With nothing left to undo, Annuler returns an empty result.
    EXPECT_FALSE(historique.Annuler());
    historique.Retablir();
    historique.Retablir();
    EXPECT_EQ(Texte(), ajout);
    EXPECT_FALSE(historique.Retablir());
}

TEST_F(HistoriqueDevis, ActionSansEffetImbriqueeEtNouvelleActionApresAnnulation) {
    // Nothing changed (a dialog closed with "Fermer"): no step.
    EXPECT_FALSE(Action([] {}));
    EXPECT_FALSE(historique.PeutAnnuler());

    // A handler running another one (the item's pose chosen before a line
    // is added): one step.
    historique.Debut({0, 0});
    // The nested Debut makes the inner Fin record nothing; the outer Fin records both changes as
    // one step.
    historique.Debut({0, 0});
    menuiseries.Element(0).Pose.Id = "3";
    EXPECT_FALSE(historique.Fin({0, 0}));
    menuiseries.Element(0).Tarifs.Ajouter();
    EXPECT_TRUE(historique.Fin({0, 1}));
    historique.Annuler();
    EXPECT_EQ(menuiseries.Element(0).Pose.Id, "1");
    EXPECT_EQ(menuiseries.Element(0).Tarifs.Nombre(), 1);

    // A new action after an undo drops the step undone.
    ASSERT_TRUE(Action([&] { menuiseries.Element(2).Tarifs.Vider(); }));
    EXPECT_FALSE(historique.PeutRetablir());
    historique.Annuler();
    EXPECT_FALSE(historique.PeutAnnuler());
    EXPECT_EQ(menuiseries.Element(0).Tarifs.Nombre(), 1);
    EXPECT_EQ(menuiseries.Element(2).Tarifs.Nombre(), 1);
}

TEST_F(HistoriqueDevis, FrappesDansUnMemeMontantFusionnees) {
    const std::string debut = Texte();
    // Three keystrokes in "edtLivraison" merge into one step, and the other field starts a step of
    // its own.
    for (double prix : {1.0, 12.0, 125.0}) Action([&] { pose.PrixLivraison = prix; }, {0, 0}, "edtLivraison");
    Action([&] { pose.PrixLivraisonManutention = 7.0; }, {0, 0}, "edtLivraisonManutention");
    const std::string fin = Texte();
    // The first undo only reverts the handling amount and leaves 125.
    historique.Annuler();
    EXPECT_EQ(pose.PrixLivraisonManutention, 0.0);
    EXPECT_EQ(pose.PrixLivraison, 125.0);
    historique.Annuler();
    EXPECT_EQ(Texte(), debut);
    EXPECT_FALSE(historique.PeutAnnuler());

    // After an undo, typing again in the same field makes a new step.
    historique.Retablir();
    // Typing in the same field after a redo opens a new step, so undo returns to 125 and not to
    // the starting value.
    Action([&] { pose.PrixLivraison = 9.0; }, {0, 0}, "edtLivraison");
    historique.Annuler();
    EXPECT_EQ(pose.PrixLivraison, 125.0);

    // Typed, then typed back: no change left, no step.
    historique.Oublier();
    Action([&] { pose.PrixLivraison = 1250.0; }, {0, 0}, "edtLivraison");
    Action([&] { pose.PrixLivraison = 125.0; }, {0, 0}, "edtLivraison");
    EXPECT_FALSE(historique.Modifie());
    EXPECT_NE(Texte(), fin);
}

}  // namespace
