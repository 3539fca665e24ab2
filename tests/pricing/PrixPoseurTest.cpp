// Installer prices and the assignment of an installer to the quote's lines.
#include "pricing/PrixPoseur.h"

#include "BaseTarifs.h"

#include "model/TMenuiseries.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class PrixPoseur_ : public BaseTarifs {
protected:
    void SetUp() override {
        BaseTarifs::SetUp();
        Poseur(7, "Dupont");
        Poseur(8, "Martin");
        Tarif(1, 1, 10, 0, 100.0);  // general, pose 1, category 10
        Tarif(2, 1, 10, 7, 80.0);   // Dupont, older row
        Tarif(5, 1, 10, 7, 85.0);   // Dupont, newer row: wins
        Tarif(3, 1, 11, 0, 200.0);  // general, category 11: Dupont has none
        Tarif(4, 2, 10, 8, 70.0);   // Martin, another pose
        Tarif(6, 1, 10, 8, 60.0);   // Martin, pose 1 category 10
    }
};

TEST_F(PrixPoseur_, LigneDuPoseurPourLaPoseEtLaCategorie) {
    struct Cas {
        const char* idTarif;
        const char* idPoseur;
        double prix;
    };
    const Cas cas[] = {
        {"1", "7", 85.0},         // highest IdTarif of the two rows
        {"2", "7", 85.0},         // the line's row may be any row of the pose and category
        {"1", "8", 60.0},         //
        {"3", "7", 0.0},          // no row for that category
        {"4", "7", 0.0},          // nor for that pose
        {"99", "7", 0.0},         // the line's row was deleted
        {"1", "9", 0.0},          // unknown installer
        {"1 OR 1=1", "7", 0.0},   // keys from the file are never pasted into SQL
        {"1", "7 OR 1=1", 0.0},   //
        {"1", "7'", 0.0},         //
        {"", "7", 0.0},           //
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.idTarif) + " / " + c.idPoseur);
        EXPECT_DOUBLE_EQ(PrixPoseur(base, c.idTarif, c.idPoseur), c.prix);
    }
    EXPECT_FALSE(ChercherPrixPoseur(base, "3", "7").has_value());
    EXPECT_EQ(ChercherPrixPoseur(base, "1", "0"), 100.0);
}

TEST_F(PrixPoseur_, NomQuandUneSeuleLigne) {
    EXPECT_EQ(NomPoseur(base, "7"), "Dupont");
    EXPECT_EQ(NomPoseur(base, "9"), "");
    EXPECT_EQ(NomPoseur(base, "7' OR '1'='1"), "");
}

struct Ligne {
    const char* libelle;
    const char* id;
    const char* poseurId;
    const char* poseurNom;
    double poseurPrix;
};

// Item A: the selected line, a line of category 11, a line without label;
// item B: a line that has its installer, a line without one.
void Remplir(TMenuiseries& menuiseries) {
    const std::vector<std::vector<Ligne>> items = {
        {{"Pose", "1", "", "", 0.0}, {"Pose cat. 11", "3", "", "", 0.0}, {"", "1", "", "", 0.0}},
        {{"Pose", "1", "8", "Martin", 60.0}, {"Dépose", "1", "", "", 0.0}},
    };
    for (const auto& lignes : items) {
        TMenuiserie& menuiserie = menuiseries.Ajouter();
        for (const Ligne& l : lignes) {
            TTarif& tarif = menuiserie.Tarifs.Ajouter();
            tarif.Libelle = l.libelle;
            tarif.Id = l.id;
            tarif.PoseurId = l.poseurId;
            tarif.PoseurNom = l.poseurNom;
            tarif.PoseurPrix = l.poseurPrix;
        }
    }
}

std::vector<std::string> Poseurs(const TMenuiseries& menuiseries) {
    std::vector<std::string> lignes;
    for (const TMenuiserie& m : menuiseries.Elements())
        for (const TTarif& t : m.Tarifs.Elements())
            lignes.push_back(t.PoseurId + "|" + t.PoseurNom + "|" + std::to_string(int(t.PoseurPrix)));
    return lignes;
}

TEST_F(PrixPoseur_, AffectationAvecLaQuestion) {
    struct Cas {
        const char* nom;
        bool reponse;
        std::vector<std::string> attendu;
    };
    const Cas cas[] = {
        {"Oui: chaque ligne sans poseur, avec son propre prix",
         true,
         {"7|Dupont|85", "7|Dupont|0", "||0", "8|Martin|60", "7|Dupont|85"}},
        {"Non: la ligne choisie seule", false, {"7|Dupont|85", "||0", "||0", "8|Martin|60", "||0"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TMenuiseries menuiseries;
        Remplir(menuiseries);
        std::vector<std::string> questions;
        const std::string nom = AffecterPoseur(base, menuiseries, menuiseries.Element(0).Tarifs.Element(0), "7",
                                               [&](const std::string& question) {
                                                   questions.push_back(question);
                                                   // Asked once the line has its installer:
                                                   // two lines are left, the empty label is not counted.
                                                   return c.reponse;
                                               });
        EXPECT_EQ(nom, "Dupont");
        EXPECT_THAT(questions, ElementsAre("Voulez-vous affecter le poseur à tous les tarifs de pose ?"));
        EXPECT_EQ(Poseurs(menuiseries), c.attendu);
    }
}

TEST_F(PrixPoseur_, LignesComptees) {
    TMenuiseries menuiseries;
    Remplir(menuiseries);
    EXPECT_EQ(CompterTarifsSansPoseur(menuiseries), 3);  // not the empty label, not Martin's
}

TEST_F(PrixPoseur_, PasDeQuestionQuandToutesLesAutresLignesOntUnPoseur) {
    TMenuiseries menuiseries;
    Remplir(menuiseries);
    for (TMenuiserie& m : menuiseries.Elements())
        for (TTarif& t : m.Tarifs.Elements())
            if (!t.Libelle.empty() && t.PoseurId.empty() && &t != &menuiseries.Element(0).Tarifs.Element(0))
                t.PoseurNom = "Autre";
    std::vector<std::string> questions;
    AffecterPoseur(base, menuiseries, menuiseries.Element(0).Tarifs.Element(0), "8", [&](const std::string& q) {
        questions.push_back(q);
        return true;
    });
    EXPECT_THAT(questions, IsEmpty());
    EXPECT_EQ(Poseurs(menuiseries).front(), "8|Martin|60");
}

TEST_F(PrixPoseur_, PoseurInconnuDeLaBase) {
    // The line takes the key and price (0) with an empty name; with no name
    // the line itself still counts as without installer, as do the others.
    TMenuiseries menuiseries;
    TTarif& tarif = menuiseries.Ajouter().Tarifs.Ajouter();
    tarif.Libelle = "Pose";
    tarif.Id = "1";
    int questions = 0;
    EXPECT_EQ(AffecterPoseur(base, menuiseries, tarif, "42", [&](const std::string&) { return ++questions, false; }),
              "");
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(Poseurs(menuiseries), std::vector<std::string>{"42||0"});
}

TEST_F(PrixPoseur_, UneRequeteEnEchecNeChangeRien) {
    TMenuiseries menuiseries;
    Remplir(menuiseries);
    Executer("DROP TABLE Tarif");
    EXPECT_ANY_THROW(AffecterPoseur(base, menuiseries, menuiseries.Element(0).Tarifs.Element(0), "7",
                                    [](const std::string&) { return true; }));
    EXPECT_EQ(Poseurs(menuiseries), (std::vector<std::string>{"||0", "||0", "||0", "8|Martin|60", "||0"}));
}

}  // namespace
