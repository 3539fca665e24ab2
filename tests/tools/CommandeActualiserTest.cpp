// kelvra-outil actualiser, run as a host runs it after a price change.
#include "support/OutilEssai.h"

#include "pricing/BaseTarifs.h"

#include "common/FichierAtomique.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;

namespace {

// A quote document with CRLF line ends whose accented letter is a single byte, as its declared
// encoding says. Its prices (100, 85, 10) differ from the database's (110, 90, 12), so a refresh
// shows. Its second tarif has a key that is not a number.
constexpr const char* kDevis =
    "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n"
    "<Kelvra><pose id=\"1\" libelle=\"Pose\" code_export=\"P\"/>\r\n"
    "  <global><quincailleries><quincaillerie id=\"2\" tarif_vente=\"3\" quantite=\"4\"/></quincailleries></global>\r\n"
    "  <menuiseries><menuiserie code=\"F1\" libelle=\"Fen\xEAtre\" quantite=\"1\"><tarifs>\r\n"
    "    <tarif id=\"1\" libelle=\"Pose\" prix=\"100\"><poseur id=\"7\" nom=\"Dupont\" prix=\"85\"/>\r\n"
    "      <quincailleries><quincaillerie id=\"1\" tarif_vente=\"10\" quantite=\"3\" secable=\"1\"/></quincailleries>\r\n"
    "    </tarif>\r\n"
    "    <tarif id=\"1 OR 1=1\" libelle=\"Autre\" prix=\"30\"><poseur id=\"7\" nom=\"Dupont\" prix=\"20\"/></tarif>\r\n"
    "  </tarifs></menuiserie></menuiseries></Kelvra>\r\n";

// Installer 7 with a general price of 110 and his own of 90 for pose 1, plus articles 1 and 2. The
// fixture's connection is closed before the tool opens the same file, and the quote is written to
// the test's folder.
class Actualiser : public BaseTarifs {
protected:
    void SetUp() override {
        BaseTarifs::SetUp();
        Poseur(7, "Dupont");
        Tarif(1, 1, 10, 0, 110.0);
        Tarif(5, 1, 10, 7, 90.0);
        Article(1, "Vis", "inox", 12.0, 6.0, 2.0, 1.5, 1);
        Article(2, "Joint", "noir", 4.0, 2.0, 1.0, 3.0, 0);
        base.Close();
        devis = Chemin("devis.xml");
        EcrireFichierAtomique(devis.toStdString(), kDevis);
    }
    QString Chemin(const char* nom) const { return dossier.filePath(nom); }
    QString Base() const { return Chemin("Kelvra.abs"); }

    QString devis;
};

TEST_F(Actualiser, VersUnAutreFichier) {
    const ResultatOutil r = Outil("fr_FR.UTF-8", {"actualiser", "--base", Base(), devis, Chemin("sortie.xml")});
    ASSERT_EQ(r.code, 0) << r.erreurs;
    // Article 1 sits under the tarif and article 2 under global, giving two articles; the tarif
    // with a non-numeric key is not counted.
    EXPECT_EQ(r.sortie,
              "Prix de vente actualisés : 1\nPrix poseur actualisés : 1\nArticles de quincaillerie actualisés : 2\n");
    const std::string sortie = LireFichier(Chemin("sortie.xml").toStdString());
    // Prices come back formatted with two decimals and a decimal comma.
    EXPECT_THAT(sortie, HasSubstr("<tarif id=\"1\" libelle=\"Pose\" prix=\"110,00\""));
    EXPECT_THAT(sortie, HasSubstr("<poseur id=\"7\" nom=\"Dupont\" prix=\"90,00\"/>"));
    EXPECT_THAT(sortie, HasSubstr("<quincaillerie id=\"1\" libelle=\"\" libelle2=\"\" tarif_vente=\"12,00\" "
                                  "tarif_achat=\"6,00\" nb_pieces=\"2,00\" nb_pieces_ml=\"1,50\" quantite=\"3,00\""));
    EXPECT_THAT(sortie, HasSubstr("tarif_vente=\"4,00\" tarif_achat=\"2,00\" nb_pieces=\"1,00\" nb_pieces_ml=\"3,00\" "
                                  "quantite=\"4,00\""));
    // A line whose key is no number keeps its prices.
    EXPECT_THAT(sortie, HasSubstr("<tarif id=\"1 OR 1=1\" libelle=\"Autre\" prix=\"30,00\""));
    EXPECT_THAT(sortie, HasSubstr("prix=\"20,00\"/>"));
    // With an output file given, the quote itself is not modified.
    EXPECT_EQ(LireFichier(devis.toStdString()), kDevis);
}

// The tool is copied into the test's own folder and run from there, so that
// its archive folder beside it holds this test's copies only (other
// command-line tests running at the same time archive beside the built tool).
TEST_F(Actualiser, DansLeDevisCommeValider) {
    const std::string outil = Chemin("kelvra-outil").toStdString();
    // copy_file fails if the target already exists; the test's folder starts without it.
    std::filesystem::copy_file(KELVRA_OUTIL, outil);
    const ResultatOutil autre =
        OutilOctets("fr_FR.UTF-8", {"actualiser", "--base", Base().toStdString(), devis.toStdString(),
                                    Chemin("sortie.xml").toStdString()}, outil);
    ASSERT_EQ(autre.code, 0) << autre.erreurs;
    const QDir archives(Chemin("Xml"));
    // The first run gives an output file, so nothing is archived beside the tool's copy.
    EXPECT_TRUE(archives.entryList({"*.xml"}).isEmpty());  // SORTIE given: no copies

    const ResultatOutil r =
        OutilOctets("fr_FR.UTF-8", {"actualiser", "--base", Base().toStdString(), devis.toStdString()}, outil);
    ASSERT_EQ(r.code, 0) << r.erreurs;
    const std::string ecrit = LireFichier(devis.toStdString());
    // Without an output file the quote is rewritten in place, with the same bytes as the output of
    // the first run.
    EXPECT_EQ(ecrit, LireFichier(Chemin("sortie.xml").toStdString()));
    // The archive copies beside the executable: what was read, what was written.
    const QStringList copies = archives.entryList({"*.xml"});
    // Exactly two archive copies come from the second run: the input and the written document.
    ASSERT_EQ(copies.size(), 2);
    for (const QString& copie : copies) {
        SCOPED_TRACE(copie.toStdString());
        const std::string octets = LireFichier(archives.filePath(copie).toStdString());
        if (copie.endsWith(".entree.xml"))  // the document as read, before the refresh
            EXPECT_THAT(octets, HasSubstr("<tarif id=\"1\" libelle=\"Pose\" prix=\"100\">"));
        else
            EXPECT_EQ(octets, ecrit);
    }
}

TEST_F(Actualiser, Erreurs) {
    struct Cas {
        const char* nom;
        QStringList arguments;
        const char* message;
    };
    // Each error must end with code 1, a message on standard error naming the problem, and nothing
    // on standard output.
    const Cas cas[] = {
        {"sans base", {"actualiser", devis}, "l'option « --base » manque"},
        {"trop de fichiers", {"actualiser", "--base", Base(), devis, devis, devis}, "nombre d'arguments incorrect"},
        {"base absente", {"actualiser", "--base", Chemin("absente.abs"), devis}, "absente.abs"},
        {"devis absent", {"actualiser", "--base", Base(), Chemin("absent.xml")}, "absent.xml"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const ResultatOutil r = Outil("fr_FR.UTF-8", c.arguments);
        EXPECT_EQ(r.code, 1);
        EXPECT_THAT(r.erreurs, HasSubstr(c.message));
        EXPECT_EQ(r.sortie, "");
    }
    // No failed run changed the quote or created the missing database file.
    EXPECT_EQ(LireFichier(devis.toStdString()), kDevis);
    EXPECT_FALSE(QFileInfo::exists(Chemin("absente.abs")));
}

}  // namespace
