/*
 * Checks the CSV export helpers. ChampCsv and LigneCsv wrap each field in double quotes, double
 * any inner quote and follow every field with a semicolon. DecoderCsv decodes read bytes as
 * UTF-16, as UTF-8 with or without a mark, or as Windows-1252. TFichierCsv writes CR LF lines in
 * the encoding chosen. The file tests also pin the exception text when creation or writing fails,
 * and check that a failed export keeps the previous file's bytes.
 */
#include "common/ChampCsv.h"

#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "support/DisquePlein.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every expected field carries its own closing semicolon, so an empty text still gives two quotes
// and a separator. Each quote inside is doubled, so the two-quote input becomes four quotes, plus
// the two that wrap it: six in all.
TEST(ChampCsv, GuillemetsDoublesEtPointVirguleFinal) {
    const struct {
        const char* texte;
        const char* champ;
    } cas[] = {
        {"", "\"\";"},
        {"Vis inox", "\"Vis inox\";"},
        {"Vis 3\" inox", "\"Vis 3\"\" inox\";"},
        {"\"\"", "\"\"\"\"\"\";"},
        {"a;b", "\"a;b\";"},  // no other escaping
    };
    for (const auto& c : cas) EXPECT_EQ(ChampCsv(c.texte), c.champ) << c.texte;
    // LigneCsv only puts the fields side by side, so the line also ends in a semicolon and carries
    // no line end.
    EXPECT_EQ(LigneCsv({"Q12", "", "12,50"}), "\"Q12\";\"\";\"12,50\";");
}

TEST(ChampCsv, EncodageDuFichierLu) {
    const struct {
        const char* nom;
        // A std::string rather than a C string, so that the UTF-16 case, built with an explicit
        // length of 6, keeps its zero bytes.
        std::string octets;
        std::string texte;
    } cas[] = {
        {"ASCII", "\"Vis\";", "\"Vis\";"},
        {"Windows-1252", "Fen\xEAtre \x80", "Fenêtre €"},
        {"UTF-8 sans marque", "Fenêtre €", "Fenêtre €"},
        {"UTF-8 avec marque", "\xEF\xBB\xBF" "Fenêtre", "Fenêtre"},
        {"marque seule, texte ASCII", "\xEF\xBB\xBF" "Vis", "Vis"},
        {"UTF-16 d'un tableur", std::string("\xFF\xFE" "V\0\xE9\0", 6), "Vé"},
        // Valid UTF-8 by accident is rare; an invalid sequence is 1252.
        {"octet isolé", "caf\xE9;", "café;"},
    };
    for (const auto& c : cas) EXPECT_EQ(DecoderCsv(c.octets), c.texte) << c.nom;
}

// The euro sign and œ pass; an arrow or a Greek letter is enough to fail.
TEST(ChampCsv, TexteQueWindows1252PeutTenir) {
    EXPECT_TRUE(TientEnWindows1252("Fenêtre € œ"));
    EXPECT_FALSE(TientEnWindows1252("Flèche →"));
    EXPECT_FALSE(TientEnWindows1252("Ω"));
}

// Gives each test a fresh temporary folder; Chemin builds paths inside it that need not exist yet.
class FichierCsv : public ::testing::Test {
protected:
    std::string Chemin(const char* nom) const { return dossier.filePath(nom).toStdString(); }
    QTemporaryDir dossier;
};

// Each writer lives in its own block, so it is gone before LireFichier checks the bytes. The
// Windows-1252 file has no mark and one byte per accented letter, the UTF-8 file starts with the
// mark, and both end every line, header included, with CR LF.
TEST_F(FichierCsv, EnteteEtLignesEnWindows1252OuEnUtf8) {
    {
        TFichierCsv fichier(Chemin("a.csv"), TFichierCsv::Encodage::Windows1252);
        fichier.EcrireEntete({"IdCatégorie", "Prix"});
        fichier.EcrireLigne({"Fenêtre", "1,50"});
        fichier.Terminer();
    }
    EXPECT_EQ(LireFichier(Chemin("a.csv")), "\"IdCat\xE9gorie\";\"Prix\";\r\n\"Fen\xEAtre\";\"1,50\";\r\n");
    {
        TFichierCsv fichier(Chemin("b.csv"), TFichierCsv::Encodage::Utf8);
        fichier.EcrireLigne({"Flèche →"});
        fichier.Terminer();
    }
    EXPECT_EQ(LireFichier(Chemin("b.csv")), "\xEF\xBB\xBF\"Flèche →\";\r\n");
}

// The first part expects the constructor itself to throw when the folder does not exist.
TEST_F(FichierCsv, EchecsAvecLeMessageDeLExportation) {
    try {
        TFichierCsv fichier(Chemin("absent/a.csv"), TFichierCsv::Encodage::Windows1252);
        ADD_FAILURE() << "création réussie dans un dossier absent";
    } catch (const EFichier& e) {
        EXPECT_STREQ(e.what(), "Exportation - Une erreur est survenue pendant la création du fichier.");
    }

    EcrireFichierAtomique(Chemin("c.csv"), "ancien");
    std::string message;
    {
        // The 4096-byte cap is far below the 200 lines of 1000 characters, so one of the later
        // calls must throw. Actif is asserted so that the test stops rather than passing when the
        // cap could not be set.
        DisquePlein disque(4096);
        ASSERT_TRUE(disque.Actif());
        try {
            TFichierCsv fichier(Chemin("c.csv"), TFichierCsv::Encodage::Windows1252);
            fichier.EcrireEntete({"A"});
            const std::string longue(1000, 'x');
            for (int i = 0; i < 200; ++i) fichier.EcrireLigne({longue});
            fichier.Terminer();
        } catch (const EFichier& e) {
            message = e.what();
        }
    }
    // The write error ends with the quoted field that was being written, semicolon included.
    EXPECT_EQ(message, "Exportation - Une erreur est survenue pendant l'écriture du fichier : \"" +
                           std::string(1000, 'x') + "\";");
    // A failed export leaves the previous file whole, never half a file.
    EXPECT_EQ(LireFichier(Chemin("c.csv")), "ancien");
}

}  // namespace
