// The hardware detail without its window: sums of the items' dimensions,
// quantities, typed quantities, rows by position, totals and marking.
#include "pricing/DetailQuincailleries.h"

#include "BaseTarifs.h"

#include "common/Regional.h"
#include "model/TMenuiseries.h"

#include <QLocale>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::Pointwise;

namespace {

// Four articles, one list of articles at 20 % VAT, and items built per case; Ouvrir must be called
// again after the items or the list change.
class Detail : public BaseTarifs {
protected:
    void SetUp() override {
        BaseTarifs::SetUp();
        // 10,00 sale price with 3 m per unit: a 4,0 m perimeter gives 4 / 3 = 1,33.
        Article(1, "Joint", "noir", 10.0, 5.0, 1.0, 3.0, 1);    // 3 m per unit, divisible
        // Not divisible, so the same 4,0 m is rounded up to 2,00 whole units.
        Article(2, "Profil", "alu", 10.0, 5.0, 1.0, 3.0, 0);    // the same, whole units
        Article(3, "Baguette", "", 8.0, 4.0, 1.0, 2.0, 1);      // 2 m per unit
        // Its sale price is 0, and its quantity stays 0,00 whatever the dimensions.
        Article(4, "Sans prix", "", 0.0, 0.0, 1.0, 2.0, 1);     // no quantity computable
    }

    // Items of height x width; an empty text leaves the property out.
    void Menuiseries(std::vector<std::pair<std::string, std::string>> dimensions) {
        for (const auto& [hauteur, largeur] : dimensions) {
            TMenuiserie& m = menuiseries.Ajouter();
            // The names are stored in mixed case; the expected totals show that the detail still
            // counts them.
            if (!hauteur.empty()) Propriete(m, "Hauteur", hauteur);
            if (!largeur.empty()) Propriete(m, "largeur", largeur);
        }
    }
    static void Propriete(TMenuiserie& m, const char* nom, const std::string& valeur) {
        TPropriete& p = m.Proprietes.Ajouter();
        p.SetId(nom);
        p.Valeur = valeur;
    }

    // The detail is built over pointers to the current items, so it is rebuilt each time the items
    // are cleared and added again.
    TDetailQuincailleries& Ouvrir() {
        std::vector<const TMenuiserie*> items;
        for (const TMenuiserie& m : menuiseries.Elements()) items.push_back(&m);
        detail = std::make_unique<TDetailQuincailleries>(base, items, liste);
        // Every test reaches the detail through Ouvrir, so Activer always runs right after
        // construction.
        detail->Activer();
        return *detail;
    }

    std::vector<std::string> Grille() const {
        std::vector<std::string> lignes;
        for (int l = 0; l < detail->NombreLignes(); ++l) {
            std::string texte;
            // The cells are joined with "|" and no leading separator, so an empty row reads "|||".
            for (int c = 0; c < TDetailQuincailleries::NombreColonnes; ++c) texte += (c ? "|" : "") + detail->Texte(l, c);
            // Rows the detail reports as obsolete get the " (rouge)" suffix.
            lignes.push_back(texte + (detail->Obsolete(l) ? " (rouge)" : ""));
        }
        return lignes;
    }

    std::vector<double> Quantites() const {
        std::vector<double> q;
        for (const TQuincaillerie& a : liste.Elements()) q.push_back(a.Quantite);
        return q;
    }

    Regional::LocaleTemporaire francais{QLocale(QLocale::French, QLocale::France)};
    TMenuiseries menuiseries;
    // 20.0 gives the 20 % VAT the totals expect: 50 before tax gives 10 of VAT.
    TQuincailleries liste{20.0};
    std::unique_ptr<TDetailQuincailleries> detail;
};

// Only the four dimension flags vary; the leading field stays false in every mode built here.
TModeCalcul Dimensions(bool h1, bool h2, bool l1, bool l2) { return {false, h1, h2, l1, l2}; }

TEST_F(Detail, QuantitesDesDimensions) {
    struct Cas {
        const char* nom;
        std::vector<std::pair<std::string, std::string>> items;
        TModeCalcul mode;
        const char* article;
        int hauteurs, largeurs;
        const char* quantite;
    };
    // The dimensions are summed in millimetres: two items 1000×1000 and 2000×500 give 3000 and
    // 1500, a perimeter of 9,0 m, and 9,0 / 2 = 4,50.
    const Cas cas[] = {
        {"périmètre 4,0 m, sécable", {{"1200", "800"}}, {}, "1", 1200, 800, "1,33"},
        {"périmètre 4,0 m, non sécable", {{"1200", "800"}}, {}, "2", 1200, 800, "2,00"},
        {"1ère hauteur seule: 1,2 m", {{"1200", "800"}}, Dimensions(true, false, false, false), "1", 1200, 800, "0,40"},
        {"1ère hauteur seule, non sécable", {{"1200", "800"}}, Dimensions(true, false, false, false), "2", 1200, 800,
         "1,00"},
        {"deux largeurs: 1,6 m", {{"1200", "800"}}, Dimensions(false, false, true, true), "3", 1200, 800, "0,80"},
        {"deux menuiseries, périmètre 9,0 m", {{"1000", "1000"}, {"2000", "500"}}, {}, "3", 3000, 1500, "4,50"},
        {"sans largeur: sa hauteur seule", {{"1000", "1000"}, {"2000", ""}}, {}, "3", 3000, 1000, "4,00"},
        {"valeurs non entières: rien", {{"1000", "1000"}, {"12,5", "abc"}, {"900.0", "1e3"}}, {}, "3", 1000, 1000,
         "2,00"},
        {"sans prix: la quantité reste 0", {{"1200", "800"}}, {}, "4", 1200, 800, "0,00"},
        {"aucune menuiserie", {}, {}, "3", 0, 0, "0,00"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        menuiseries.Vider();
        liste.Vider();
        Menuiseries(c.items);
        TDetailQuincailleries& d = Ouvrir();
        EXPECT_EQ(d.TotalHauteurs(), c.hauteurs);
        EXPECT_EQ(d.TotalLargeurs(), c.largeurs);
        // Added with the counts of the search dialog...
        d.Ajouter(c.article, c.mode.NbHauteurs(), c.mode.NbLargeurs());
        EXPECT_EQ(d.Texte(0, TDetailQuincailleries::Quantite), c.quantite);
        // ...and recomputed with the detail's own mode, from another quantity.
        liste.Element(0).Quantite = 0.0;
        // Recalculer returns no value on success and a message on refusal.
        EXPECT_EQ(d.Recalculer(c.mode), std::nullopt);
        EXPECT_EQ(d.Texte(0, TDetailQuincailleries::Quantite), c.quantite);
    }
}

TEST_F(Detail, AucunCoteCompte_MessageEtRienNeChange) {
    Menuiseries({{"1200", "800"}});
    TDetailQuincailleries& d = Ouvrir();
    d.Ajouter("1", 2, 2);
    liste.Element(0).Quantite = 7.0;
    // With no side counted, it refuses and the typed 7 stays as it is.
    EXPECT_EQ(d.Recalculer(Dimensions(false, false, false, false)),
              "Vous devez sélectionner au moins une hauteur ou une largeur avant de recalculer les quantités.");
    EXPECT_THAT(Quantites(), ElementsAre(7.0));
    EXPECT_EQ(Dimensions(false, true, false, false).NbHauteurs(), 1);
    EXPECT_EQ(Dimensions(false, true, false, false).NbLargeurs(), 0);
    EXPECT_EQ(TModeCalcul{}.NbLargeurs(), 2);
}

TEST_F(Detail, QuantitesSaisiesEnregistreesALaProchaineAction) {
    struct Cas {
        const char* action;
        std::function<void(TDetailQuincailleries&)> faire;
    };
    const Cas cas[] = {
        {"ajout (choix abandonné)", [](TDetailQuincailleries& d) { d.Ajouter("", 2, 2); }},
        {"ajout", [](TDetailQuincailleries& d) { d.Ajouter("3", 2, 2); }},
        {"suppression d'une autre ligne", [](TDetailQuincailleries& d) { d.Supprimer(3, 3); }},
        {"fermeture", [](TDetailQuincailleries& d) { d.Fermer(); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.action);
        menuiseries.Vider();
        liste.Vider();
        Menuiseries({{"1200", "800"}});
        TDetailQuincailleries& d = Ouvrir();
        // HT before any typing is 10 × (4/3 + 4/3) + 10 × 2 + 8 × 2 = 10 × 8/3 + 20 + 16.
        for (const char* id : {"1", "2", "1", "3"}) d.Ajouter(id, 2, 2);  // 1.333.., 2, 1.333.., 2
        ASSERT_TRUE(d.SaisirQuantite(0, "abc"));
        ASSERT_TRUE(d.SaisirQuantite(1, "2,5"));  // kept as typed, though not divisible
        ASSERT_TRUE(d.SaisirQuantite(2, "12.5"));  // not a number under French settings
        // Nothing reaches the article or the totals before the next action.
        EXPECT_THAT(Quantites(), Pointwise(DoubleNear(1e-12), {4.0 / 3.0, 2.0, 4.0 / 3.0, 2.0}));
        EXPECT_EQ(d.Texte(1, TDetailQuincailleries::Quantite), "2,5");
        EXPECT_NEAR(d.Totaux().HT, 10.0 * 8.0 / 3.0 + 20.0 + 16.0, 1e-9);
        c.faire(d);
        // "abc" and "12.5" are not French numbers, and both are stored as 1.
        EXPECT_DOUBLE_EQ(liste.Element(0).Quantite, 1.0);
        EXPECT_DOUBLE_EQ(liste.Element(1).Quantite, 2.5);
        EXPECT_DOUBLE_EQ(liste.Element(2).Quantite, 1.0);
        if (liste.Nombre() > 3) {
            EXPECT_DOUBLE_EQ(liste.Element(3).Quantite, 2.0);
        }
    }
}

TEST_F(Detail, LigneNonSaisieGardeSaQuantiteExacte) {
    Menuiseries({{"1200", "800"}});
    TDetailQuincailleries& d = Ouvrir();
    d.Ajouter("1", 2, 2);
    // The row that was never typed keeps 4/3 exactly, not the rounded 1,33.
    d.SaisirQuantite(0, "");  // a cell emptied stores nothing either
    d.Ajouter("2", 2, 2);
    d.Fermer();
    EXPECT_THAT(Quantites(), Pointwise(DoubleNear(1e-12), {4.0 / 3.0, 2.0}));  // not the 1,33 shown
}

TEST_F(Detail, RecalculerRemplaceLesQuantitesSaisies) {
    Menuiseries({{"1200", "800"}});
    TDetailQuincailleries& d = Ouvrir();
    d.Ajouter("2", 2, 2);
    d.SaisirQuantite(0, "9");
    // The default mode uses the perimeter: 4,0 m at 3 m per whole unit gives 2, which replaces the
    // typed 9.
    EXPECT_EQ(d.Recalculer({}), std::nullopt);
    EXPECT_THAT(Quantites(), ElementsAre(2.0));
}

TEST_F(Detail, MemeArticleDeuxFois_LignesParPosition) {
    Menuiseries({{"1200", "800"}});
    TDetailQuincailleries& d = Ouvrir();
    d.Ajouter("2", 2, 2);
    d.Ajouter("2", 2, 2);
    EXPECT_THAT(Grille(), ElementsAre("Profil|alu|10,00|2,00", "Profil|alu|10,00|2,00"));
    d.SaisirQuantite(1, "5");
    // Rows are matched by position, so the typed 5 follows the second row even though both rows
    // hold the same article.
    d.Supprimer(0, 0);  // the first line goes, the second keeps what was typed
    ASSERT_EQ(liste.Nombre(), 1);
    EXPECT_DOUBLE_EQ(liste.Element(0).Quantite, 5.0);
    EXPECT_THAT(Grille(), ElementsAre("Profil|alu|10,00|5,00"));
    // 5 × 10,00 = 50 HT, 20 % VAT = 10, TTC = 60.
    EXPECT_DOUBLE_EQ(d.Totaux().HT, 50.0);
    EXPECT_DOUBLE_EQ(d.Totaux().TVA, 10.0);
    EXPECT_DOUBLE_EQ(d.Totaux().TTC, 60.0);
}

TEST_F(Detail, ListeVide_UneLigneVide) {
    Menuiseries({{"1200", "800"}});
    TDetailQuincailleries& d = Ouvrir();
    // An empty list still shows one blank row, and typing into that row is refused.
    EXPECT_THAT(Grille(), ElementsAre("|||"));
    EXPECT_FALSE(d.SaisirQuantite(0, "3"));
    d.Supprimer(0, 0);
    // An unknown key and a key that is not a number both add nothing.
    d.Ajouter("99", 2, 2);  // gone from the catalogue: nothing added
    d.Ajouter("1 OR 1=1", 2, 2);
    EXPECT_THAT(Grille(), ElementsAre("|||"));
    EXPECT_DOUBLE_EQ(d.Totaux().TTC, 0.0);
}

TEST_F(Detail, ArticlesPerimesEnRouge) {
    // A quote without items still shows the list it was given.
    for (const char* id : {"1", "3", "50"}) {
        TQuincaillerie& a = liste.Ajouter();
        a.Id = id;
        a.Libelle = "L" + std::string(id);
        a.TarifVente = 10.0;
        a.TarifAchat = 5.0;
        a.NbPieces = 1.0;
        a.NbPiecesMl = 3.0;
        a.Quantite = 1.0;
    }
    TDetailQuincailleries& d = Ouvrir();
    // 1 matches the catalogue, 3 does not, 50 is no longer in it.
    EXPECT_THAT(Grille(), ElementsAre("L1||10,00|1,00", "L3||10,00|1,00 (rouge)", "L50||10,00|1,00"));
    // Obsolete follows the purchase price too: once RemplirGrille reads the catalogue again, row 0
    // no longer matches.
    Executer("UPDATE Quincaillerie SET TarifAchat = 5.5 WHERE IdQuincaillerie = 1");
    d.RemplirGrille();
    EXPECT_TRUE(d.Obsolete(0));
}

}  // namespace
