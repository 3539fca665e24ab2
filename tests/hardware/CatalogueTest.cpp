// The catalogue's CSV exchange and its writes, without windows, under French
// settings.
#include "hardware/CatalogueQuincaillerie.h"

#include "BaseAdmin.h"
#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "support/DossierOctets.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace CatalogueQuincaillerie;
using Champs = std::vector<std::string>;

// The export's header line: every field is quoted and followed by a semicolon, and the line ends
// in CRLF. The import skips it by its first field.
constexpr const char* kEntete =
    "\"CodeExport\";\"Libelle\";\"Libelle2\";\"TarifVente\";\"TarifAchat\";\"NbPieces\";\"NbPiecesML\";\"Secable\";\r\n";
// Reads the stored articles in insertion order as rows joined with '|'. Numbers come back in
// French format without trailing zeros, and Secable comes back as 0 or 1.
constexpr const char* kLecture =
    "SELECT CodeExport, Libelle, Libelle2, TarifVente, TarifAchat, NbPieces, NbPiecesML, Secable "
    "FROM Quincaillerie ORDER BY IdQuincaillerie";

TEST(DecouperLigne, ChampsEntreGuillemetsOuNus) {
    const struct {
        const char* nom;
        std::string ligne;
        Champs champs;
    } cas[] = {
        {"ligne de l'export", "\"Q12\";\"Vis inox\";\"\";\"12,50\";\"8,00\";\"100,00\";\"4,00\";\"O\";\r",
         {"Q12", "Vis inox", "", "12,50", "8,00", "100,00", "4,00", "O"}},
        {"champs nus", "Q12;Vis;;12,5;8;1;2;o", {"Q12", "Vis", "", "12,5", "8", "1", "2", "o"}},
        {"guillemet doublé", "\"Vis 3\"\" inox\";", {"Vis 3\" inox", "", "", "", "", "", "", ""}},
        {"point-virgule dans un champ entre guillemets", "\"a;b\";\"c\";", {"a;b", "c", "", "", "", "", "", ""}},
        {"guillemet nu gardé sauf devant un point-virgule", "Vis 3\" inox;12\";",
         {"Vis 3\" inox", "12", "", "", "", "", "", ""}},
        {"dernier champ entre guillemets sans point-virgule", "a;b;c;1;2;3;4;\"O\"",
         {"a", "b", "c", "1", "2", "3", "4", "O"}},
        {"champs en trop ignorés", "1;2;3;4;5;6;7;8;9;10;", {"1", "2", "3", "4", "5", "6", "7", "8"}},
        {"champs manquants vides", "\"Q\";\"V\";", {"Q", "V", "", "", "", "", "", ""}},
        {"ligne vide", "\r", {"", "", "", "", "", "", "", ""}},
    };
    // Every line gives exactly eight fields: extra fields are dropped and missing ones are empty.
    // A trailing CR is dropped, a doubled quote inside quotes gives one quote, and a bare quote
    // stays text unless it ends a field just before a semicolon.
    for (const auto& c : cas) EXPECT_EQ(DecouperLigne(c.ligne), c.champs) << c.nom;
}

TEST(DecouperLigne, LesTextesDeLExportSeRelisentTelsQuels) {
    // Each awkward text is written by LigneCsv, the export's line writer, then split again,
    // checking both the text and that the next field is not swallowed.
    for (std::string texte : {"", "Vis", "3\"", "\"", "\"\"", "a;b", "x\";y", "\";\"", "fin\""}) {
        const std::string ligne = LigneCsv({texte, "suite"});
        EXPECT_EQ(DecouperLigne(ligne)[0], texte) << ligne;
        EXPECT_EQ(DecouperLigne(ligne)[1], "suite") << ligne;
    }
}

TEST(ArticleDeLigne, NombresEtSecable) {
    BaseAdmin base;  // French settings
    const struct {
        const char* vente;
        double attendu;
    } nombres[] = {{"12,50", 12.5}, {"12.50", 0}, {"", 0}, {"abc", 0}, {"-3", -3}, {" 4", 0}};
    for (const auto& n : nombres)
        EXPECT_DOUBLE_EQ(ArticleDeLigne({"", "", "", n.vente, "", "", "", ""}).TarifVente, n.attendu) << n.vente;
    const struct {
        const char* secable;
        bool attendu;
    } secables[] = {{"O", true}, {"o", true}, {"N", false}, {"", false}, {"1", false}, {"OUI", false}};
    for (const auto& s : secables)
        EXPECT_EQ(ArticleDeLigne({"", "", "", "", "", "", "", s.secable}).Secable, s.attendu) << s.secable;
}

class Catalogue : public ::testing::Test {
protected:
    void Ajouter(const TArticle& a) { EnregistrerArticle(base.Base(), a); }
    std::vector<std::string> Articles() { return base.Lire(kLecture); }
    // Writes the bytes unchanged under the import file name and returns the imported count as
    // text.
    std::string Importer(const std::string& octets) {
        const std::string chemin = base.Ecrire(kFichierImport, octets);
        return std::to_string(CatalogueQuincaillerie::Importer(base.Base(), chemin));
    }
    std::string Exporter() {
        CatalogueQuincaillerie::Exporter(base.Base(), base.Chemin(kFichierExport));
        return base.Contenu(base.Chemin(kFichierExport));
    }

    BaseAdmin base;
};

// The list sorts by its caption as a reader would, not by the bytes: case and
// accents do not send an article to the end; equal codes keep label order.
TEST_F(Catalogue, ListeTrieeParCodeCommeLeLecteur) {
    for (const char* code : {"Z9", "b2", "Équerre", "e1", "A1"}) Ajouter({"", code, "Vis", "", 0, 0, 0, 0, false});
    // A second b2 with an earlier label, to show that the label breaks ties between equal codes.
    Ajouter({"", "b2", "Clou", "", 0, 0, 0, 0, false});
    std::vector<std::string> ordre;
    for (const TArticle& a : LireArticles(base.Base())) ordre.push_back(a.CodeExport + " " + a.Libelle);
    EXPECT_EQ(ordre, (std::vector<std::string>{"A1 Vis", "b2 Clou", "b2 Vis", "e1 Vis", "Équerre Vis", "Z9 Vis"}));
}

TEST_F(Catalogue, ExportDeLExempleTrieParCode) {
    Ajouter({"", "Q12", "Vis inox", "", 12.5, 8, 100, 4, true});
    Ajouter({"", "A1", "Joint \"EPDM\"", "Rouleau", 3.456, 0, 1, 0, false});
    // A1 comes first though added last. 3.456 is written as 3,46, inner quotes are doubled, and
    // Secable true or false is written as O or N.
    EXPECT_EQ(Exporter(), std::string(kEntete) +
                              "\"A1\";\"Joint \"\"EPDM\"\"\";\"Rouleau\";\"3,46\";\"0,00\";\"1,00\";\"0,00\";\"N\";\r\n"
                              "\"Q12\";\"Vis inox\";\"\";\"12,50\";\"8,00\";\"100,00\";\"4,00\";\"O\";\r\n");
}

TEST_F(Catalogue, ExportPuisImportDonneLesMemesArticlesArrondis) {
    Ajouter({"", "Q12", "Vis inox", "", 12.5, 8, 100, 4, true});
    // The arrow is outside Windows-1252; 1.005 and 2.499 sit on rounding edges.
    Ajouter({"", "Z9", "Équerre \"3\" ; acier", "Flèche →", 1.005, 2.499, 0, 7, false});
    const std::string fichier = Exporter();
    // A text Windows-1252 cannot hold turns the whole file to UTF-8.
    EXPECT_EQ(fichier.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(Importer(fichier), "2");
    // Values come back as exported, rounded to two decimals: 1.005 is read as 1 and 2.499 as 2,5.
    EXPECT_EQ(Articles(), (std::vector<std::string>{"Q12|Vis inox||12,5|8|100|4|1",
                                                    "Z9|Équerre \"3\" ; acier|Flèche →|1|2,5|0|7|0"}));
}

TEST_F(Catalogue, CasDeLImport) {
    const std::string ligne = "\"Q1\";\"Vis\";\"\";\"1,5\";\"1\";\"2\";\"3\";\"O\";\r\n";
    const struct {
        const char* nom;
        std::string octets;
        std::vector<std::string> articles;
    } cas[] = {
        {"entête seule : catalogue vidé", kEntete, {}},
        {"ligne d'entête sautée par son premier champ seul", std::string(kEntete) + ligne, {"Q1|Vis||1,5|1|2|3|1"}},
        {"ligne blanche : article vide", "\r\n", {"|||0|0|0|0|0"}},
        {"dernière ligne sans saut de ligne importée", ligne + "Q2;Clou;;12.50;12,50;0;0;n",
         {"Q1|Vis||1,5|1|2|3|1", "Q2|Clou||0|12,5|0|0|0"}},
        {"nombre entre guillemets ou non", "A;B;C;\"2,5\";2,5;;;\n", {"A|B|C|2,5|2,5|0|0|0"}},
        {"Windows-1252", "\"F\";\"Fen\xEAtre\";\"\x80\";\n", {"F|Fenêtre|€|0|0|0|0|0"}},
        {"UTF-8 d'un tableur", "\"F\";\"Fenêtre\";\"€\";\n", {"F|Fenêtre|€|0|0|0|0|0"}},
        {"UTF-8 avec marque", "\xEF\xBB\xBF" + std::string(kEntete) + "\"F\";\"Fenêtre\";\n",
         {"F|Fenêtre||0|0|0|0|0"}},
        {"lignes finies par un retour chariot seul (Macintosh)",
         std::string(kEntete).replace(std::string(kEntete).size() - 2, 2, "\r") +
             "\"A\";\"a\";\r\"B\";\"b\";\"\";\"2,5\";\r",
         {"A|a||0|0|0|0|0", "B|b||2,5|0|0|0|0"}},
    };
    // Each case starts from a table holding only ANCIEN, so every result also shows that the
    // import replaces the whole catalogue.
    for (const auto& c : cas) {
        base.Executer("DELETE FROM Quincaillerie");
        Ajouter({"", "ANCIEN", "Ancien", "", 1, 1, 1, 1, false});
        Importer(c.octets);
        EXPECT_EQ(Articles(), c.articles) << c.nom;
    }
}

// What cannot be the catalogue does not replace it: an empty file (a save
// that went wrong), a file with zero bytes (UTF-16 without its mark, a
// binary file), a named pipe (which would keep the window waiting).
TEST_F(Catalogue, FichierQuiNeDoitPasRemplacerLeCatalogue) {
    Ajouter({"", "ANCIEN", "Ancien", "", 1, 1, 1, 1, false});
    // The length is given, so the embedded zero bytes stay in the string.
    const std::string utf16SansMarque("\0\"\0A\0\"\0;\0\r\0\n", 12);
    const std::string tube = base.Chemin("tube.csv");
    // mkfifo returns 0 on success; the import must turn the pipe away without trying to read it.
    ASSERT_EQ(::mkfifo(tube.c_str(), 0600), 0);
    const std::string reste = "\nLa quincaillerie est restée telle qu'elle était.";
    const struct {
        const char* nom;
        std::string chemin;
        std::string erreur;
    } cas[] = {
        {"fichier vide", base.Ecrire("vide.csv", ""),
         "Importation - Le fichier d'importation est vide : " + base.Chemin("vide.csv") + reste},
        {"marque UTF-8 seule", base.Ecrire("marque.csv", "\xEF\xBB\xBF"),
         "Importation - Le fichier d'importation est vide : " + base.Chemin("marque.csv") + reste},
        {"octet nul", base.Ecrire("nul.csv", std::string(kEntete) + std::string("\"A\0Z\";\r\n", 8)),
         "Importation - Le fichier d'importation n'est pas un fichier texte : " + base.Chemin("nul.csv") + reste},
        {"UTF-16 sans marque", base.Ecrire("utf16.csv", utf16SansMarque),
         "Importation - Le fichier d'importation n'est pas un fichier texte : " + base.Chemin("utf16.csv") + reste},
        {"tube nommé", tube,
         "Importation - Une erreur est survenue pendant l'ouverture du fichier.\nImpossible de lire le fichier " +
             tube + " : c'est un tube, pas un fichier."},
    };
    for (const auto& c : cas) {
        try {
            CatalogueQuincaillerie::Importer(base.Base(), c.chemin);
            ADD_FAILURE() << c.nom << " : import réussi";
        } catch (const EKelvra& e) {
            EXPECT_EQ(e.what(), c.erreur) << c.nom;
        }
        // Each failure throws an EKelvra with its own message, and the single old article is still
        // there.
        EXPECT_EQ(Articles(), std::vector<std::string>{"ANCIEN|Ancien||1|1|1|1|0"}) << c.nom;
    }
}

TEST_F(Catalogue, UneLigneQuiEchoueLaisseLeCatalogueTelQuIlEtait) {
    Ajouter({"", "ANCIEN", "Ancien", "", 1, 1, 1, 1, false});
    base.Executer(
        "CREATE TRIGGER refus BEFORE INSERT ON Quincaillerie WHEN NEW.CodeExport = 'MAUVAIS' "
        "BEGIN SELECT RAISE(ABORT, 'code refusé'); END");
    try {
        Importer(std::string(kEntete) + "\"A\";\"a\";\r\n\"B\";\"b\";\r\n\"MAUVAIS\";\"c\";\r\n\"D\";\"d\";\r\n");
        ADD_FAILURE() << "import réussi";
    } catch (const EKelvra& e) {
        EXPECT_STREQ(e.what(),
                     "Importation - Une erreur est survenue pendant l'insertion de la ligne 4 : code refusé\n"
                     "Aucune ligne n'a été importée : la quincaillerie est restée telle qu'elle était.");
    }
    // A and B, inserted before the failure, are gone too: the import replaces the table as one
    // unit.
    EXPECT_EQ(Articles(), std::vector<std::string>{"ANCIEN|Ancien||1|1|1|1|0"});
}

TEST_F(Catalogue, FichierAbsentOuVidageRefuse) {
    Ajouter({"", "ANCIEN", "Ancien", "", 1, 1, 1, 1, false});
    try {
        CatalogueQuincaillerie::Importer(base.Base(), base.Chemin("absent.csv"));
        ADD_FAILURE();
    } catch (const EKelvra& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Importation - Le fichier d'importation n'existe pas : " + base.Chemin("absent.csv"));
    }
    // Makes emptying the table fail; the error names the table and carries the trigger's message.
    base.Executer("CREATE TRIGGER garde BEFORE DELETE ON Quincaillerie BEGIN SELECT RAISE(ABORT, 'verrou'); END");
    try {
        Importer(kEntete);
        ADD_FAILURE();
    } catch (const EKelvra& e) {
        EXPECT_STREQ(e.what(), "Importation - Une erreur est survenue pendant le vidage de la table Quincaillerie.\n"
                               "verrou");
    }
    // The old article survives both failures.
    EXPECT_EQ(Articles().size(), 1u);
}

// The file is found and read by its path's bytes: a Latin-1 name (an old
// share) is imported, or said missing under its own name; what is no file
// is said with its cause.
TEST_F(Catalogue, CheminsParLeursOctets) {
    // Makes a folder whose name holds the raw Latin-1 bytes rather than UTF-8.
    const DossierOctets partage(base.Chemin("import-\xe9t\xe9"));
    ASSERT_TRUE(partage.Cree());
    const std::string& dossierLatin1 = partage.Chemin();
    EcrireFichierAtomique(dossierLatin1 + "/quincaillerie-\xe9t\xe9.csv", std::string(kEntete) + "\"A\";\"a\";\r\n");
    const struct {
        const char* nom;
        std::string chemin;
        std::string erreur;  // empty: imported
    } cas[] = {
        {"nom Latin-1 dans un dossier Latin-1", dossierLatin1 + "/quincaillerie-\xe9t\xe9.csv", ""},
        {"nom Latin-1 absent", dossierLatin1 + "/absent-\xe9.csv",
         "Importation - Le fichier d'importation n'existe pas : " + dossierLatin1 + "/absent-\xe9.csv"},
        {"un dossier", dossierLatin1,
         "Importation - Une erreur est survenue pendant l'ouverture du fichier.\nImpossible de lire le fichier " +
             dossierLatin1 + " : c'est un dossier, pas un fichier."},
    };
    for (const auto& c : cas) {
        try {
            // The importer returns the number of articles read, one here.
            EXPECT_EQ(CatalogueQuincaillerie::Importer(base.Base(), c.chemin), 1) << c.nom;
            EXPECT_EQ(c.erreur, "") << c.nom;
            EXPECT_EQ(Articles(), std::vector<std::string>{"A|a||0|0|0|0|0"});
        } catch (const EKelvra& e) {
            EXPECT_EQ(e.what(), c.erreur) << c.nom;
        }
    }
}

TEST_F(Catalogue, EcrireLireSupprimerUnArticle) {
    Ajouter({"", "Q12", "Vis l'inox", "", 12.5, 8, 100, 4, true});
    // The generated id is read back as text, the form LireArticle takes.
    const std::string id = base.Lire("SELECT IdQuincaillerie FROM Quincaillerie")[0];
    auto lu = LireArticle(base.Base(), id);
    ASSERT_TRUE(lu);
    EXPECT_EQ(lu->Libelle, "Vis l'inox");
    lu->Libelle = "Vis modifiée";
    EnregistrerArticle(base.Base(), *lu);
    EXPECT_EQ(Articles(), std::vector<std::string>{"Q12|Vis modifiée||12,5|8|100|4|1"});
    EXPECT_FALSE(LireArticle(base.Base(), "999"));
    // An id carrying SQL text finds nothing, like an unknown id.
    EXPECT_FALSE(LireArticle(base.Base(), "1 OR 1=1"));
    EXPECT_TRUE(SupprimerArticle(base.Base(), id));
    // Deleting reports whether a row went away: true the first time, false the second.
    EXPECT_FALSE(SupprimerArticle(base.Base(), id));
}

}  // namespace
