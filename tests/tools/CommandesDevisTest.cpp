// kelvra-outil normaliser and totaux, run as the user runs them, under the
// regional settings given by LC_ALL.
#include "common/FichierAtomique.h"
#include "support/OutilEssai.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;

namespace {

using Resultat = ResultatOutil;

// Amounts without decimals read the same under both settings.
constexpr const char* kDevis =
    "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n"
    "<Kelvra>\r\n"
    "  <pose id=\"1\" libelle=\"Pose en r\xE9novation\" code_export=\"PR\">\r\n"
    "    <livraison choix=\"1\" prix=\"50\" code_export=\"L\"/>\r\n"
    "    <livraison_manutention choix=\"1\" prix=\"30\" code_export=\"M\"/>\r\n"
    "    <tva type_tva=\"1\" libelle=\"TVA 20 %\" valeur=\"20\"/>\r\n"
    "  </pose>\r\n"
    "  <global><quincailleries><quincaillerie id=\"G\" tarif_vente=\"10\" quantite=\"2\"/></quincailleries></global>\r\n"
    "  <menuiseries>\r\n"
    "    <menuiserie code=\"F1\" libelle=\"Fen\xEAtre\" quantite=\"1\">\r\n"
    "      <proprietes><propriete id=\"Hauteur\" valeur=\"1250\"/></proprietes>\r\n"
    "      <tarifs><tarif id=\"4\" libelle=\"Pose\" prix=\"100\" quincaillerie_incluse=\"1\">\r\n"
    "        <poseur id=\"P001\" nom=\"Dupont\" prix=\"80\"/><tva type_tva=\"2\" libelle=\"TVA 10 %\" valeur=\"10\"/>\r\n"
    "        <quincailleries><quincaillerie id=\"Q\" tarif_vente=\"5\" quantite=\"6\" secable=\"1\"/></quincailleries>\r\n"
    "      </tarif></tarifs>\r\n"
    "    </menuiserie>\r\n"
    "    <menuiserie code=\"V1\" libelle=\"Volet\"/>\r\n"
    "  </menuiseries>\r\n"
    "</Kelvra>\r\n";

// Each test gets a new temporary folder holding devis.xml written from kDevis, so a test that
// writes files beside it cannot affect another.
class CommandesDevis : public ::testing::Test {
protected:
    void SetUp() override { EcrireFichierAtomique(Chemin("devis.xml").toStdString(), kDevis); }
    QString Chemin(const char* nom) const { return dossier_.filePath(nom); }

    QTemporaryDir dossier_;
};

TEST_F(CommandesDevis, NormaliserEcritCeQueValiderEcrirait) {
    const Resultat francais = Outil("fr_FR.UTF-8", {"normaliser", Chemin("devis.xml")});
    ASSERT_EQ(francais.code, 0) << francais.erreurs;
    // Compared with the input: CRLF becomes LF and the whole body sits on one line. The three
    // missing delivery kinds appear with choix 0, and every amount gets two decimals with a comma.
    // Hauteur becomes HAUTEUR, V1 (given no quantity) gets quantite 0, cotes is added, and absent
    // attributes such as libelle and code_export are written empty. Each menuiserie also gets an
    // empty pose with type_tva -1.
    EXPECT_EQ(francais.sortie,
              "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n"
              "<Kelvra><pose id=\"1\" libelle=\"Pose en r\xE9novation\" code_export=\"PR\">"
              "<livraison choix=\"1\" prix=\"50,00\" code_export=\"L\"/>"
              "<livraison_compliquee choix=\"0\" prix=\"0,00\" code_export=\"\"/>"
              "<livraison_autorisation choix=\"0\" prix=\"0,00\" code_export=\"\"/>"
              "<livraison_manutention choix=\"1\" prix=\"30,00\" code_export=\"M\"/>"
              "<tva type_tva=\"1\" libelle=\"TVA 20 %\" valeur=\"20,00\"/></pose><cotes choix=\"1\"/>"
              "<global><quincailleries><quincaillerie id=\"G\" libelle=\"\" libelle2=\"\" tarif_vente=\"10,00\" "
              "tarif_achat=\"0,00\" nb_pieces=\"0,00\" nb_pieces_ml=\"0,00\" quantite=\"2,00\" secable=\"0\" "
              "code_export=\"\"/></quincailleries></global><menuiseries>"
              "<menuiserie code=\"F1\" libelle=\"Fen\xEAtre\" description=\"\" quantite=\"1\">"
              "<pose id=\"\" libelle=\"\" code_export=\"\"><tva type_tva=\"-1\" libelle=\"\" valeur=\"0,00\"/></pose>"
              "<proprietes><propriete id=\"HAUTEUR\" valeur=\"1250\"/></proprietes><tarifs>"
              "<tarif id=\"4\" libelle=\"Pose\" prix=\"100,00\" quincaillerie_incluse=\"1\" code_export=\"\">"
              "<poseur id=\"P001\" nom=\"Dupont\" prix=\"80,00\"/><tva type_tva=\"2\" libelle=\"TVA 10 %\" "
              "valeur=\"10,00\"/><quincailleries><quincaillerie id=\"Q\" libelle=\"\" libelle2=\"\" "
              "tarif_vente=\"5,00\" tarif_achat=\"0,00\" nb_pieces=\"0,00\" nb_pieces_ml=\"0,00\" quantite=\"6,00\" "
              "secable=\"1\" code_export=\"\"/></quincailleries></tarif></tarifs></menuiserie>"
              "<menuiserie code=\"V1\" libelle=\"Volet\" description=\"\" quantite=\"0\">"
              "<pose id=\"\" libelle=\"\" code_export=\"\"><tva type_tva=\"-1\" libelle=\"\" valeur=\"0,00\"/></pose>"
              "<proprietes/><tarifs/></menuiserie></menuiseries></Kelvra>\n");

    // The same into a file; and under English settings, points.
    const Resultat fichier = Outil("fr_FR.UTF-8", {"normaliser", Chemin("devis.xml"), Chemin("sortie.xml")});
    ASSERT_EQ(fichier.code, 0) << fichier.erreurs;
    // Given an output file, nothing goes to standard output, and the file holds exactly what the
    // first run printed.
    EXPECT_EQ(fichier.sortie, "");
    EXPECT_EQ(LireFichier(Chemin("sortie.xml").toStdString()), francais.sortie);
    // Only the locale differs, so the same amounts come out with a point.
    const Resultat anglais = Outil("en_US.UTF-8", {"normaliser", Chemin("devis.xml")});
    ASSERT_EQ(anglais.code, 0) << anglais.erreurs;
    EXPECT_THAT(anglais.sortie, HasSubstr("<livraison choix=\"1\" prix=\"50.00\" code_export=\"L\"/>"));
    EXPECT_THAT(anglais.sortie, HasSubstr("quantite=\"6.00\""));
}

TEST_F(CommandesDevis, Totaux) {
    // Delivery is 50 + 30 = 80. The window line is 100 plus hardware 6 × 5 = 30, giving 130, and
    // the global hardware is 2 × 10 = 20, so 80 + 130 + 20 = 230. The TVA adds up as 16 on the
    // delivery and 4 on the global hardware at the pose's 20 %, plus 16 for the window (10 on 100
    // at 10 %, 6 on 30 at 20 %): 36 in all. The margin is 130 − 80 for the installer = 50, and 50
    // / 130 = 38,46 %.
    const char* attendu =
        "Total Livraison HT: 80,00\n"
        "Total Menuiserie(s) HT: 130,00\n"
        "dont Quincailleries HT: 30,00\n"
        "Total Quincaillerie(s) globale(s) HT: 20,00\n"
        "Total HT: 230,00\n"
        "Total TVA: 36,00\n"
        "Total TTC: 266,00\n"
        "Menuiserie 1 HT: 130,00\n"
        "Menuiserie 1 TVA: 16,00\n"
        "Menuiserie 1 TTC: 146,00\n"
        "Menuiserie 2 HT: 0,00\n"
        "Menuiserie 2 TVA: 0,00\n"
        "Menuiserie 2 TTC: 0,00\n"
        "Marge HT: 50,00\n"
        "Taux de marge: 38,46 %\n";
    const Resultat francais = Outil("fr_FR.UTF-8", {"totaux", Chemin("devis.xml")});
    ASSERT_EQ(francais.code, 0) << francais.erreurs;
    EXPECT_EQ(francais.sortie, attendu);
    const Resultat anglais = Outil("en_US.UTF-8", {"totaux", Chemin("devis.xml")});
    ASSERT_EQ(anglais.code, 0) << anglais.erreurs;
    // Commas appear in the expected text only as decimal separators, so swapping them all gives
    // the English form.
    std::string points = attendu;
    for (char& c : points)
        if (c == ',') c = '.';
    EXPECT_EQ(anglais.sortie, points);
}

// The unclosed menuiserie makes the file unreadable; the parser's own message, in English, reaches
// the user.
TEST_F(CommandesDevis, FichierIllisible) {
    EcrireFichierAtomique(Chemin("casse.xml").toStdString(), "<Kelvra><menuiseries><menuiserie>");
    for (const char* commande : {"normaliser", "totaux"}) {
        const Resultat casse = Outil("fr_FR.UTF-8", {commande, Chemin("casse.xml")});
        EXPECT_EQ(casse.code, 1);
        // Nothing partial is printed before the error.
        EXPECT_EQ(casse.sortie, "");
        EXPECT_THAT(casse.erreurs, HasSubstr("Missing close tag in element menuiserie"));
        const Resultat absent = Outil("fr_FR.UTF-8", {commande, Chemin("absent.xml")});
        EXPECT_EQ(absent.code, 1);
        // For a file that does not exist, the error names it.
        EXPECT_THAT(absent.erreurs, HasSubstr("absent.xml"));
    }
    // Without a quote file, the tool prints its usage.
    const Resultat usage = Outil("fr_FR.UTF-8", {"totaux"});
    EXPECT_EQ(usage.code, 1);
    EXPECT_THAT(usage.erreurs, HasSubstr("Usage"));
}

// A device as the quote, or a standard output that refuses what is written:
// said in French, with exit code 1.
TEST_F(CommandesDevis, EntreeOuSortieImpossibles) {
    // This needs a redirected standard output, which LancerOutil does not offer, so the process is
    // started directly.
    struct Cas {
        QStringList arguments;
        const char* sortie;  // file taking standard output; nullptr: a pipe
        const char* message;
    };
    // On Linux every write to /dev/full fails for lack of space, and /dev/zero is a character
    // device. Chemin("") is the temporary folder itself.
    const Cas cas[] = {
        {{"totaux", Chemin("devis.xml")}, "/dev/full",
         "totaux : Impossible d'écrire sur la sortie standard : plus de place sur le disque."},
        {{"normaliser", Chemin("devis.xml")}, "/dev/full",
         "normaliser : Impossible d'écrire sur la sortie standard : plus de place sur le disque"},
        {{"totaux", "/dev/zero"}, nullptr, "/dev/zero : c'est un périphérique, pas un fichier."},
        {{"normaliser", Chemin("")}, nullptr, "c'est un dossier, pas un fichier."},
    };
    for (const auto& c : cas) {
        QProcess outil;
        if (c.sortie) outil.setStandardOutputFile(c.sortie);
        outil.start(QStringLiteral(KELVRA_OUTIL), c.arguments);
        // A hang fails the test after 60 s instead of blocking the suite.
        ASSERT_TRUE(outil.waitForFinished(60000));
        // NormalExit checks that the tool reported the failure itself, with code 1, rather than
        // crashing.
        EXPECT_EQ(outil.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(outil.exitCode(), 1) << c.message;
        EXPECT_THAT(outil.readAllStandardError().toStdString(), HasSubstr(c.message));
    }
}

// Installers, hardware ticked and not, a line without installer, a line
// exactly at 12,5 %.
constexpr const char* kDevisMarge =
    "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n"
    "<Kelvra><pose id=\"1\" libelle=\"Pose\"/><menuiseries>\r\n"
    "  <menuiserie code=\"F1\" libelle=\"Fen\xEAtre\"><tarifs>\r\n"
    "    <tarif id=\"4\" libelle=\"Pose neuf\" prix=\"100\" quincaillerie_incluse=\"1\">\r\n"
    "      <poseur id=\"1\" nom=\"Dupont\" prix=\"80\"/>\r\n"
    "      <quincailleries><quincaillerie id=\"Q\" tarif_vente=\"5\" tarif_achat=\"3\" quantite=\"6\"/>"
    "</quincailleries></tarif>\r\n"
    "    <tarif id=\"5\" libelle=\"D\xE9pose\" prix=\"40\"/>\r\n"
    "  </tarifs></menuiserie>\r\n"
    "  <menuiserie code=\"P1\" libelle=\"Porte d'entr\xE9" "e\"><tarifs>\r\n"
    "    <tarif id=\"6\" libelle=\"Pose porte\" prix=\"200\" quincaillerie_incluse=\"0\">\r\n"
    "      <poseur id=\"2\" nom=\"Martin\" prix=\"190\"/>\r\n"
    "      <quincailleries><quincaillerie id=\"R\" tarif_vente=\"10\" tarif_achat=\"1\" quantite=\"1\"/>"
    "</quincailleries></tarif>\r\n"
    "    <tarif id=\"7\" libelle=\"Seuil\" prix=\"80\"><poseur id=\"1\" nom=\"Dupont\" prix=\"70\"/></tarif>\r\n"
    "  </tarifs></menuiserie>\r\n"
    "</menuiseries></Kelvra>\r\n";

TEST_F(CommandesDevis, TotauxAvecMargeMini) {
    EcrireFichierAtomique(Chemin("marge.xml").toStdString(), kDevisMarge);
    // Sale 130 + 200 + 80, cost 98 + 190 + 70: margin 52.
    struct Cas {
        const char* locale;
        QStringList options;
        const char* fin;
    };
    // A line is listed only when it is strictly under the minimum. Seuil, at exactly 12,50 %,
    // passes a minimum of 12,5 but not one of 12.6.
    const Cas cas[] = {
        {"fr_FR.UTF-8", {}, "Menuiserie 2 TTC: 280,00\nMarge HT: 52,00\nTaux de marge: 12,68 %\n"},
        {"fr_FR.UTF-8", {"--marge-mini", "12,5"},
         "Marge HT: 52,00\nTaux de marge: 12,68 %\n"
         "Sous la marge mini: Menuiserie 2 (Porte d'entrée), ligne 1 (Pose porte): 5,00 %\n"},
        {"fr_FR.UTF-8", {"--marge-mini", "25"},
         "Marge HT: 52,00\nTaux de marge: 12,68 %\n"
         "Sous la marge mini: Menuiserie 1 (Fenêtre), ligne 1 (Pose neuf): 24,62 %\n"
         "Sous la marge mini: Menuiserie 2 (Porte d'entrée), ligne 1 (Pose porte): 5,00 %\n"
         "Sous la marge mini: Menuiserie 2 (Porte d'entrée), ligne 2 (Seuil): 12,50 %\n"},
        {"en_US.UTF-8", {"--marge-mini", "12.6"},
         "Marge HT: 52.00\nTaux de marge: 12.68 %\n"
         "Sous la marge mini: Menuiserie 2 (Porte d'entrée), ligne 1 (Pose porte): 5.00 %\n"
         "Sous la marge mini: Menuiserie 2 (Porte d'entrée), ligne 2 (Seuil): 12.50 %\n"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        const Resultat resultat = Outil(c.locale, QStringList{"totaux"} + c.options + QStringList{Chemin("marge.xml")});
        ASSERT_EQ(resultat.code, 0) << resultat.erreurs;
        // Only the end is checked, since the lines before the margin are the ones Totaux already
        // covers.
        EXPECT_THAT(resultat.sortie, ::testing::EndsWith(c.fin));
    }

    // A minimum that is not a number under the user's settings.
    for (const char* mini : {"12.5", "douze", ""}) {
        const Resultat refuse = Outil("fr_FR.UTF-8", {"totaux", "--marge-mini", mini, Chemin("marge.xml")});
        EXPECT_EQ(refuse.code, 1) << mini;
        // A refused minimum prints no totals.
        EXPECT_EQ(refuse.sortie, "");
        EXPECT_THAT(refuse.erreurs, HasSubstr("La marge mini est mal renseignée"));
    }
    // --marge-mini takes 10 as its value, which leaves no quote file and so gives the usage line.
    const Resultat sansFichier = Outil("fr_FR.UTF-8", {"totaux", "--marge-mini", "10"});
    EXPECT_EQ(sansFichier.code, 1);
    EXPECT_THAT(sansFichier.erreurs, HasSubstr("Usage : kelvra-outil totaux [--marge-mini N] DEVIS.xml"));
}

}  // namespace
