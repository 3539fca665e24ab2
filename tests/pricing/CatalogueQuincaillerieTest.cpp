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
