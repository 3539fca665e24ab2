// kelvra-outil importer-quincaillerie and exporter-quincaillerie as built
// programs, on a base of their own.
#include "BaseAdmin.h"
#include "support/DossierOctets.h"
#include "support/OutilEssai.h"
#include "hardware/CatalogueQuincaillerie.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;

// Each test gets its own BaseAdmin, and the tool runs as a separate program against that base's
// file, so these tests check exit codes, standard output, standard error and the rows left in the
// table.
class CommandesQuincaillerie : public ::testing::Test {
protected:
    // The tool opens the file itself: the fixture's connection stays idle.
    QString Base() const { return QString::fromStdString(base.Chemin("Kelvra.abs")); }
    QString Chemin(const char* nom) const { return QString::fromStdString(base.Chemin(nom)); }
    BaseAdmin base;
};

TEST_F(CommandesQuincaillerie, ExporterPuisImporter) {
    CatalogueQuincaillerie::EnregistrerArticle(base.Base(), {"", "Q12", "Vis inox", "", 12.5, 8, 100, 4, true});
    const auto export_ = Outil("fr_FR.UTF-8", {"exporter-quincaillerie", "--base", Base(), Chemin("sortie.csv")});
    ASSERT_EQ(export_.code, 0) << export_.erreurs;
    const std::string fichier = base.Contenu(base.Chemin("sortie.csv"));
    // Every field is quoted and followed by a semicolon, including the last one, and each line
    // ends with CRLF.
    EXPECT_THAT(fichier, HasSubstr("\"Q12\";\"Vis inox\";\"\";\"12,50\";\"8,00\";\"100,00\";\"4,00\";\"O\";\r\n"));

    base.Ecrire("entree.csv", fichier + "\"Z1\";\"Zinc\";\"\";\"1,5\";\r\n");
    const auto import = Outil("fr_FR.UTF-8", {"importer-quincaillerie", "--base", Base(), Chemin("entree.csv")});
    ASSERT_EQ(import.code, 0) << import.erreurs;
    EXPECT_EQ(import.sortie, "2 articles importés\n");
    // Afterwards only Q12 and Z1 are in the table, so the import replaced the existing catalogue
    // rather than adding a second Q12.
    EXPECT_EQ(base.Lire("SELECT CodeExport, TarifVente FROM Quincaillerie ORDER BY CodeExport"),
              (std::vector<std::string>{"Q12|12,5", "Z1|1,5"}));

    // English settings read the point.
    base.Ecrire("anglais.csv", "\"E1\";\"Vis\";\"\";\"2.5\";\r\n");
    ASSERT_EQ(Outil("en_US.UTF-8", {"importer-quincaillerie", "--base", Base(), Chemin("anglais.csv")}).code, 0);
    // Only E1 is left, and its price is displayed as the French "1,5" row was, so the point was
    // taken as the decimal separator.
    EXPECT_EQ(base.Lire("SELECT TarifVente FROM Quincaillerie"), std::vector<std::string>{"2,5"});
}

// A file named in Latin-1 (an old share) is written and read back under
// its own name.
TEST_F(CommandesQuincaillerie, NomDeFichierEnLatin1) {
    CatalogueQuincaillerie::EnregistrerArticle(base.Base(), {"", "Q12", "Vis inox", "", 12.5, 8, 100, 4, true});
    const DossierOctets partage(base.Chemin("partage-\xe9t\xe9"));
    const std::string fichier = partage / "quincaillerie-\xe9t\xe9.csv", kelvra = base.Chemin("Kelvra.abs");
    // OutilOctets takes the arguments as std::string bytes rather than QStrings.
    const auto export_ = OutilOctets("fr_FR.UTF-8", {"exporter-quincaillerie", "--base", kelvra, fichier});
    ASSERT_EQ(export_.code, 0) << export_.erreurs;
    EXPECT_THAT(base.Contenu(fichier), HasSubstr("\"Q12\";\"Vis inox\";"));
    const auto import = OutilOctets("fr_FR.UTF-8", {"importer-quincaillerie", "--base", kelvra, fichier});
    ASSERT_EQ(import.code, 0) << import.erreurs;
    // With a single article the message uses the singular.
    EXPECT_EQ(import.sortie, "1 article importé\n");
}

// Every case below must exit with code 1 and write its message to standard error. The table must
// also keep the article that was there before.
TEST_F(CommandesQuincaillerie, EchecsSurLaSortieDErreurAvecLeCode1) {
    CatalogueQuincaillerie::EnregistrerArticle(base.Base(), {"", "GARDE", "Gardé", "", 1, 1, 1, 1, false});
    base.Executer("CREATE TRIGGER refus BEFORE INSERT ON Quincaillerie WHEN NEW.CodeExport = 'X' "
                  "BEGIN SELECT RAISE(ABORT, 'refus'); END");
    base.Ecrire("mauvais.csv", "\"A\";\r\n\"X\";\r\n");
    const struct {
        const char* nom;
        QStringList arguments;
        const char* erreur;
    } cas[] = {
        {"ligne refusée", {"importer-quincaillerie", "--base", Base(), Chemin("mauvais.csv")},
         "kelvra-outil importer-quincaillerie : Importation - Une erreur est survenue pendant l'insertion de la "
         "ligne 2 : refus\n"},
        {"fichier absent", {"importer-quincaillerie", "--base", Base(), Chemin("absent.csv")},
         "Importation - Le fichier d'importation n'existe pas : "},
        {"base absente", {"exporter-quincaillerie", "--base", Chemin("absente.abs"), Chemin("x.csv")}, "absente.abs"},
        {"dossier absent", {"exporter-quincaillerie", "--base", Base(), Chemin("absent/x.csv")},
         "Exportation - Une erreur est survenue pendant la création du fichier."},
        {"sans --base", {"exporter-quincaillerie", Chemin("x.csv")}, "l'option « --base » manque"},
        {"sans fichier", {"importer-quincaillerie", "--base", Base()}, "Usage : kelvra-outil importer-quincaillerie"},
    };
    for (const auto& c : cas) {
        const auto r = Outil("fr_FR.UTF-8", c.arguments);
        EXPECT_EQ(r.code, 1) << c.nom;
        EXPECT_THAT(r.erreurs, HasSubstr(c.erreur)) << c.nom;
    }
    // The refused import had already inserted "A" before failing, yet only GARDE remains. A failed
    // import therefore leaves the previous rows exactly as they were.
    EXPECT_EQ(base.Lire("SELECT CodeExport FROM Quincaillerie"), std::vector<std::string>{"GARDE"});
}

}  // namespace
