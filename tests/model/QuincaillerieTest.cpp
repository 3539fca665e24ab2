/*
 * Tests the hardware article and its list. One table-driven test runs CalculerQuantite on a fresh
 * article per row, and the others check Assign, lookup by Id and the list's sale totals. Every
 * article is filled field by field, so each test depends only on the method it calls.
 */
#include "model/TQuincailleries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// One row of the quantity table. It holds the article fields that CalculerQuantite reads, the four
// dimension arguments, and the Quantite expected after the call.
struct CasQuantite {
    const char* nom;
    double tarifVente, nbPieces, nbPiecesMl;
    int secable;
    int nbHauteurs, hauteur, nbLargeurs, largeur;
    double attendue;  // the previous quantity is 9.0
};

TEST(Quincaillerie, CalculerQuantite) {
    // Both first rows run two heights of 1000 and two widths of 500, 3000 in all. The divisible
    // article expects 1.5 and the non-divisible one expects 2.0, rounded up. A Secable of 2
    // behaves like 1. A zero price, zero pieces, zero metres or an overflowing result leaves the
    // preset 9.0, while zero lengths give 0.0. The rounding row expects 2.0, so a result a hair
    // above a whole number is not pushed up to 3.
    const CasQuantite cas[] = {
        {"sécable", 8.0, 1.0, 2.0, 1, 2, 1000, 2, 500, 1.5},
        {"non sécable arrondi au-dessus", 8.0, 1.0, 2.0, 0, 2, 1000, 2, 500, 2.0},
        {"entier inchangé", 8.0, 1.0, 1.5, 0, 2, 1000, 2, 500, 2.0},
        {"erreur d'arrondi sans unité de plus", 7.0, 1.0, 0.3, 0, 0, 0, 1, 600, 2.0},
        {"secable autre que 1", 8.0, 1.0, 2.0, 2, 2, 1000, 2, 500, 1.5},
        {"hauteurs seules", 3.0, 2.0, 0.5, 1, 1, 2150, 0, 900, 2.15},
        {"aucune longueur", 8.0, 1.0, 2.0, 0, 0, 1000, 0, 500, 0.0},
        {"sans prix de vente", 0.0, 1.0, 2.0, 1, 2, 1000, 2, 500, 9.0},
        {"sans pièces", 8.0, 0.0, 2.0, 1, 2, 1000, 2, 500, 9.0},
        {"sans longueur de pièce", 8.0, 1.0, 0.0, 0, 2, 1000, 2, 500, 9.0},
        {"dépassement", 1e300, 1e-300, 1e-10, 1, 2, 1000, 2, 500, 9.0},
    };
    for (const auto& c : cas) {
        TQuincaillerie article;
        article.TarifVente = c.tarifVente;
        article.NbPieces = c.nbPieces;
        article.NbPiecesMl = c.nbPiecesMl;
        article.Secable = c.secable;
        // The preset shows which rows make CalculerQuantite leave Quantite untouched rather than
        // write a value.
        article.Quantite = 9.0;
        article.CalculerQuantite(c.nbHauteurs, c.hauteur, c.nbLargeurs, c.largeur);
        EXPECT_DOUBLE_EQ(article.Quantite, c.attendue) << c.nom;
    }
}

// Every source field gets a distinct non-default value, so a field that Assign skips fails its own
// check.
TEST(Quincaillerie, AssignCopieLesDixChamps) {
    TQuincaillerie source;
    source.Id = "Q12";
    source.Libelle = "Joint";
    source.Libelle2 = "Mousse";
    source.TarifAchat = 1.25;
    source.TarifVente = 2.5;
    source.NbPieces = 3.0;
    source.NbPiecesMl = 4.5;
    source.Quantite = 6.0;
    source.Secable = 1;
    source.CodeExport = "JNT";

    TQuincaillerie copie;
    copie.Assign(source);
    EXPECT_EQ(copie.Id, "Q12");
    EXPECT_EQ(copie.Libelle, "Joint");
    EXPECT_EQ(copie.Libelle2, "Mousse");
    EXPECT_EQ(copie.TarifAchat, 1.25);
    EXPECT_EQ(copie.TarifVente, 2.5);
    EXPECT_EQ(copie.NbPieces, 3.0);
    EXPECT_EQ(copie.NbPiecesMl, 4.5);
    EXPECT_EQ(copie.Quantite, 6.0);
    EXPECT_EQ(copie.Secable, 1);
    EXPECT_EQ(copie.CodeExport, "JNT");
}

// With "abc" stored twice, the first match (index 0) is returned. Matching is exact, so a
// different case and the empty id find nothing.
TEST(Quincaillerie, ChercherDistingueLaCasse) {
    TQuincailleries liste;
    liste.Ajouter().Id = "abc";
    liste.Ajouter().Id = "ABC";
    liste.Ajouter().Id = "abc";
    EXPECT_EQ(liste.Chercher("ABC"), &liste.Element(1));
    EXPECT_EQ(liste.Chercher("abc"), &liste.Element(0));
    EXPECT_EQ(liste.Chercher("Abc"), nullptr);
    EXPECT_EQ(liste.Chercher(""), nullptr);
}

// HT is 10 × 2 + 5 × 1.5 = 27.5. TVA is 20 % of that, 5.5, and TTC is 27.5 + 5.5 = 33. An empty
// list sums to 0.
TEST(Quincaillerie, TotauxDeLaListe) {
    TQuincailleries liste;
    EXPECT_EQ(liste.TotalTTC(), 0.0);
    TQuincaillerie& a = liste.Ajouter();
    a.TarifVente = 10.0;
    a.Quantite = 2.0;
    TQuincaillerie& b = liste.Ajouter();
    b.TarifVente = 5.0;
    b.Quantite = 1.5;
    b.TarifAchat = 1000.0;  // the purchase price never enters the sums
    EXPECT_DOUBLE_EQ(liste.TotalHT(), 27.5);
    EXPECT_DOUBLE_EQ(liste.TotalTVA(), 5.5);
    EXPECT_DOUBLE_EQ(liste.TotalTTC(), 33.0);
}

}  // namespace
