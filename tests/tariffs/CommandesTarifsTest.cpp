// kelvra-outil exporter-tarifs and copier-tarifs as built programs.
#include "DonneesTarifs.h"
#include "support/OutilEssai.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;
using Textes = std::vector<std::string>;

// SetUp fills the shared tariff fixture, then adds two prices for pose 1 and category 7
// (Coulissant): the general one (IdPoseur 0) at 45.5 and Dupont's (IdPoseur 1) at 30. Both tests
// below rely on exactly these two rows.
class CommandesTarifs : public ::testing::Test {
protected:
    void SetUp() override {
        RemplirTarifs(base);
        base.Executer("INSERT INTO Tarif (IdTarif, IdPose, IdCategorie, IdPoseur, Prix) VALUES "
                      "(1, 1, 7, 0, 45.5), (2, 1, 7, 1, 30)");
    }
    // The database file handed to the tool with --base; Chemin gives other files in the same
    // folder, where the tool writes its CSV.
    QString Base() const { return QString::fromStdString(base.Chemin("Kelvra.abs")); }
    QString Chemin(const char* nom) const { return QString::fromStdString(base.Chemin(nom)); }
    BaseAdmin base;
};

// Under French settings the price 45.5 is written "45,50", with a decimal comma and two decimals.
// Under English settings Dupont's 30 is written "30.00". The file is checked byte for byte:
// accented letters are single bytes, not the UTF-8 the source uses, and each line ends with CRLF.
TEST_F(CommandesTarifs, ExporterCommeLaFenetre) {
    const auto r = Outil("fr_FR.UTF-8", {"exporter-tarifs", "--base", Base(), "--pose", "1", "--poseur", "0",
                                         Chemin("t.csv")});
    ASSERT_EQ(r.code, 0) << r.erreurs;
    EXPECT_THAT(base.Contenu(base.Chemin("t.csv")),
                HasSubstr("\"1\";\"Pose fen\xEAtre\";\"0\";\"<Tarif g\xE9n\xE9ral de vente>\";\"2\";\"Fen\xEAtre\";"
                          "\"7\";\"Coulissant\";\"Fen\xEAtre Coulissant\";\"45,50\";\r\n"));
    // Ids are written as the window shows them, whatever their spelling.
    const auto dupont = Outil("en_US.UTF-8", {"exporter-tarifs", "--base", Base(), "--pose", "01", "--poseur", "+1",
                                              Chemin("d.csv")});
    ASSERT_EQ(dupont.code, 0) << dupont.erreurs;
    EXPECT_THAT(base.Contenu(base.Chemin("d.csv")), HasSubstr("\"1\";\"Pose fen\xEAtre\";\"1\";\"Dupont\";\"2\";\"Fen\xEAtre\";\"7\";"
                                                              "\"Coulissant\";\"Fen\xEAtre Coulissant\";\"30.00\";"));
}

// Copying pose 1 / general onto pose 2 / Martin (2) copies its one row, category 7 at 45.5, which
// is read back as "45,5".
TEST_F(CommandesTarifs, CopierEtRefus) {
    const auto copie = Outil("fr_FR.UTF-8", {"copier-tarifs", "--base", Base(), "--pose", "1", "--poseur", "0",
                                             "--vers-pose", "2", "--vers-poseur", "2"});
    ASSERT_EQ(copie.code, 0) << copie.erreurs;
    EXPECT_EQ(copie.sortie, "Vos tarifs ont été correctement copiés.\n");
    EXPECT_EQ(base.Lire("SELECT IdPose, IdCategorie, IdPoseur, Prix FROM Tarif WHERE IdPose = 2"),
              Textes{"2|7|2|45,5"});

    // Each refusal must end the tool with code 1 and its reason on standard error. Only a
    // substring is checked, so the shorter messages match with or without the "kelvra-outil
    // copier-tarifs : " prefix.
    const struct {
        const char* nom;
        QStringList arguments;
        const char* erreur;
    } cas[] = {
        {"même sélection", {"--pose", "1", "--poseur", "1", "--vers-pose", "1", "--vers-poseur", "1"},
         "kelvra-outil copier-tarifs : Vous ne pouvez pas copier sur la même sélection!\n"},
        {"même sélection écrite autrement",
         {"--pose", "01", "--poseur", "+1", "--vers-pose", "1", "--vers-poseur", "001"},
         "kelvra-outil copier-tarifs : Vous ne pouvez pas copier sur la même sélection!\n"},
        // Texts the engine would read as the source's own keys: the source
        // must not be emptied.
        {"destination écrite avec un blanc", {"--pose", "1", "--poseur", "1", "--vers-pose", "1", "--vers-poseur", " 1"},
         "Veuillez choisir la pose et le poseur de destination."},
        {"source écrite en réel", {"--pose", "1.0", "--poseur", "1", "--vers-pose", "1", "--vers-poseur", "1"},
         "la pose « 1.0 » n'existe pas."},
        {"tarif général en destination", {"--pose", "1", "--poseur", "1", "--vers-pose", "1", "--vers-poseur", "0"},
         "Veuillez choisir la pose et le poseur de destination."},
        {"pose de destination absente", {"--pose", "1", "--poseur", "1", "--vers-pose", "9", "--vers-poseur", "2"},
         "Veuillez choisir la pose et le poseur de destination."},
        {"pose source absente", {"--pose", "9", "--poseur", "0", "--vers-pose", "1", "--vers-poseur", "2"},
         "la pose « 9 » n'existe pas."},
        {"poseur source absent", {"--pose", "1", "--poseur", "5", "--vers-pose", "1", "--vers-poseur", "2"},
         "le poseur « 5 » n'existe pas."},
        {"option manquante", {"--pose", "1", "--poseur", "0", "--vers-pose", "2"}, "« --vers-poseur » manque"},
    };
    for (const auto& c : cas) {
        const auto r = Outil("fr_FR.UTF-8", QStringList{"copier-tarifs", "--base", Base()} + c.arguments);
        EXPECT_EQ(r.code, 1) << c.nom;
        EXPECT_THAT(r.erreurs, HasSubstr(c.erreur)) << c.nom;
    }
    // Three rows: the fixture's two plus the one copied above. So no refused case wrote or deleted
    // a row, including those whose destination text names the source selection itself.
    EXPECT_EQ(LignesTarif(base).size(), 3u);
}

}  // namespace
