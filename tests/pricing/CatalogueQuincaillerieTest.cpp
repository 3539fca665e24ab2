// The catalogue as normal mode reads it: the search of the choice dialog,
// its column texts, and one article by key.
#include "pricing/CatalogueQuincaillerie.h"

#include "BaseTarifs.h"

#include "common/Regional.h"

#include <QLocale>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

class Catalogue : public BaseTarifs {
protected:
    void SetUp() override {
        BaseTarifs::SetUp();
        Article(1, "Vis inox", "A2", 12.0, 6.0, 4.0, 2.0, 1);
        Article(2, "VIS tête fraisée", nullptr, 8.0, 4.0, 0.0, 1.0, 0);
        Article(3, "Joint", "noir", 4.0, 2.0, 1.0, 3.0, 0);
        Article(4, "Équerre", "acier", 9.0, 5.0, 2.0, 1.0, 0);
        Article(5, "Vis 50%", "lot", 3.0, 1.0, 1.0, 1.0, 1);
        Article(6, "Cheville", "vis", 2.0, 1.0, 1.0, 1.0, 0);
    }

    std::vector<std::string> Libelles(std::string_view libelle, std::string_view libelle2) {
        std::vector<std::string> libelles;
        for (const auto& r : CatalogueQuincaillerie::Rechercher(base, libelle, libelle2)) libelles.push_back(r.Libelle);
        return libelles;
    }

    Regional::LocaleTemporaire francais{QLocale(QLocale::French, QLocale::France)};
};

TEST_F(Catalogue, Motifs) {
    struct Cas {
        const char* libelle;
        const char* libelle2;
        std::vector<std::string> attendu;
    };
    const Cas cas[] = {
        // Every article, a missing second label included, by label.
        {"", "", {"Cheville", "Joint", "VIS tête fraisée", "Vis 50%", "Vis inox", "Équerre"}},
        {"vis", "", {"VIS tête fraisée", "Vis 50%", "Vis inox"}},
        {"VIS", "", {"VIS tête fraisée", "Vis 50%", "Vis inox"}},
        {"équerre", "", {"Équerre"}},    // accented letters through UPPER
        {"ÉQUERRE", "", {"Équerre"}},    // and LOWER
        {"V_s i", "", {"Vis inox"}},     // "_" typed is one character
        {"s%x", "", {"Vis inox"}},       // "%" typed is any text
        {"50%", "", {"Vis 50%"}},
        {"", "vis", {"Cheville"}},       // the second label alone
        {"vis", "a", {"Vis inox"}},      // both: a missing second label is empty
        {"", "zzz", {}},
        {"'", "", {}},                   // a quote is text like any other
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.libelle) + " / " + c.libelle2);
        EXPECT_THAT(Libelles(c.libelle, c.libelle2), ElementsAreArray(c.attendu));
    }
}

// The search filters the catalogue it read with the base's LIKE: each
// case is put to the base as well, which must agree.
TEST_F(Catalogue, RessembleCommeLeLikeDeLaBase) {
    struct Cas {
        const char* texte;
        const char* motif;
        bool attendu;
    };
    const Cas cas[] = {
        {"Vis inox", "%vis%", true},
        {"VIS tête", "%vis t%", true},        // ASCII letters without their case
        {"Équerre", "%équerre%", false},      // other letters exactly
        {"Équerre", "%Équerre%", true},
        {"Équerre", "_querre", true},         // "_" is one character, two bytes here
        {"Équerre", "__querre", false},
        {"aé", "a_", true},
        {"a", "a_", false},
        {"", "%", true},
        {"", "_", false},
        {"abc", "%%%", true},
        {"abc", "ab", false},                 // the whole text
        {"ab", "abc", false},
        {"mississippi", "%issip%", true},     // a first try that fails, a later one that holds
        {"mississippi", "%iss%pi", true},
        {"mississippi", "%iss%pix", false},
        {"aXbXc", "%a%b%c%", true},
        {"acb", "%a%b%c%", false},
        {"ababa", "%aba%aba%", false},        // the pieces do not overlap
        {"abaaba", "%aba%aba%", true},
        {"aba", "ab%ba", false},
        {"abba", "ab%ba", true},
        {"ABC", "a%C", true},
        {"Vis 50%", "%50%%", true},
        {"x\\y", "%\\%", true},              // no escape character
        {"l'étoile", "%'_t%", true},
        {"straße", "%STRASSE%", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.texte) + " like " + c.motif);
        TQuery requete(base);
        requete.Add("SELECT CASE WHEN :Texte like :Motif THEN 1 ELSE 0 END AS Resultat");
        requete.ParamByName("Texte").SetAsString(c.texte);
        requete.ParamByName("Motif").SetAsString(c.motif);
        requete.Open();
        EXPECT_EQ(requete.FieldByName("Resultat").AsInteger() == 1, c.attendu) << "la base";
        EXPECT_EQ(CatalogueQuincaillerie::Ressemble(c.texte, c.motif), c.attendu);
    }
}

// The catalogue is read once and sorted as the file's ORDER BY sorts it:
// bytes, a missing label first.
TEST_F(Catalogue, OrdreDuFichier) {
    Article(7, "Vis inox", nullptr, 1.0, 1.0, 1.0, 1.0, 0);
    Article(8, "Vis inox", "", 1.0, 1.0, 1.0, 1.0, 0);
    Article(9, "vis", "b", 1.0, 1.0, 1.0, 1.0, 0);
    Article(10, "", "a", 1.0, 1.0, 1.0, 1.0, 0);
    Article(11, "sans", "x", 1.0, 1.0, 1.0, 1.0, 0);
    Article(12, "sans", "y", 1.0, 1.0, 1.0, 1.0, 0);
    TQuery vider(base);
    vider.Add("UPDATE Quincaillerie SET Libelle = NULL WHERE IdQuincaillerie IN (11, 12)");
    vider.ExecSQL();
    std::vector<std::string> attendu;
    TQuery requete(base);
    requete.Add("SELECT IdQuincaillerie FROM Quincaillerie ORDER BY Libelle, Libelle2");
    for (requete.Open(); !requete.Eof(); requete.Next()) attendu.push_back(requete.FieldByName("IdQuincaillerie").AsString());
    std::vector<std::string> ids;
    for (const auto& r : CatalogueQuincaillerie::Rechercher(base, "", "")) ids.push_back(r.Id);
    EXPECT_THAT(ids, ElementsAreArray(attendu));
    EXPECT_THAT(ids, ElementsAre("11", "12", "10", "6", "3", "2", "5", "7", "8", "1", "9", "4"));
}

TEST_F(Catalogue, NombreDeLignesBorne) {
    bool tronque = false;
    const auto resultats = CatalogueQuincaillerie::Rechercher(base, "", "", 4, &tronque);
    ASSERT_EQ(resultats.size(), 4u);
    EXPECT_EQ(resultats.back().Libelle, "Vis 50%");
    EXPECT_TRUE(tronque);
    CatalogueQuincaillerie::Rechercher(base, "", "", 6, &tronque);
    EXPECT_FALSE(tronque);
}

TEST_F(Catalogue, TextesDesColonnes) {
    std::vector<std::string> lignes;
    for (const auto& r : CatalogueQuincaillerie::Rechercher(base, "", ""))
        lignes.push_back(r.Id + "|" + r.Libelle2 + "|" + CatalogueQuincaillerie::TextePrixVente(r) + "|" +
                         CatalogueQuincaillerie::TextePrixMetre(r) + "|" + CatalogueQuincaillerie::TexteSecable(r));
    EXPECT_THAT(lignes, ElementsAre("6|vis|2,00|2,00|", "3|noir|4,00|12,00|",
                                    "2||8,00||",  // no piece count: no price per metre
                                    "5|lot|3,00|3,00|OUI",
                                    "1|A2|12,00|6,00|OUI",  // 12 / 4 x 2
                                    "4|acier|9,00|4,50|"));
}

TEST_F(Catalogue, ArticleParSaCle) {
    const auto article = CatalogueQuincaillerie::Lire(base, "1");
    ASSERT_TRUE(article);
    EXPECT_EQ(article->Libelle, "Vis inox");
    EXPECT_EQ(article->CodeExport, "C1");
    EXPECT_EQ(article->Secable, 1);
    EXPECT_DOUBLE_EQ(article->NbPiecesMl, 2.0);
    for (const char* cle : {"99", "", "1 OR 1=1", "1'", "abc"}) {
        SCOPED_TRACE(cle);
        EXPECT_FALSE(CatalogueQuincaillerie::Lire(base, cle));
    }
}

}  // namespace
