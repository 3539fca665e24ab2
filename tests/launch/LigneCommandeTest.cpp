/*
 * Checks how a launch command line is split into parameters and then classified. ADMIN takes
 * exactly a configuration file, while CREATION and MAJ take a configuration and a recovery file.
 * Keywords must be upper case, and any other shape is Incorrect with empty paths. The parameter
 * count is kept even when the line is rejected.
 */
#include "launch/LigneCommande.h"

#include <gtest/gtest.h>

namespace {

using Mode = TParametresLancement::Mode;

struct Cas {
    const char* ligne;
    Mode mode;
    int nombre;
    const char* configuration;
    const char* recuperation;
};

TEST(LigneCommande, Grammaire) {
    // The last two cases show splitting on runs of spaces and tabs. Double quotes group blanks
    // into one parameter and are removed, even in mid-word.
    const Cas cas[] = {
        {"", Mode::Incorrect, 0, "", ""},
        {"ADMIN conf.ini", Mode::Administration, 2, "conf.ini", ""},
        {"admin conf.ini", Mode::Incorrect, 2, "", ""},
        {"ADMIN conf.ini de_trop", Mode::Incorrect, 3, "", ""},
        {"ADMIN", Mode::Incorrect, 1, "", ""},
        {"CREATION conf.ini", Mode::Incorrect, 2, "", ""},
        {"CREATION conf.ini devis.xml", Mode::Normal, 3, "conf.ini", "devis.xml"},
        {"MAJ conf.ini devis.xml", Mode::Normal, 3, "conf.ini", "devis.xml"},
        {"Maj conf.ini devis.xml", Mode::Incorrect, 3, "", ""},
        {"MAJ conf.ini devis.xml autre", Mode::Incorrect, 4, "", ""},
        {"ADMIN conf.ini devis.xml", Mode::Incorrect, 3, "", ""},
        {"  MAJ   \"/home/a b/conf hôte.ini\"\t\"/tmp/mes devis/d.xml\" ", Mode::Normal, 3,
         "/home/a b/conf hôte.ini", "/tmp/mes devis/d.xml"},
        {"MAJ c\"onf i\"ni d.xml", Mode::Normal, 3, "conf ini", "d.xml"},
    };
    for (const auto& c : cas) {
        const auto parametres = DecouperLigneCommande(c.ligne);
        const auto lancement = AnalyserParametres(parametres);
        EXPECT_EQ(lancement.mode, c.mode) << c.ligne;
        EXPECT_EQ(lancement.nombre, c.nombre) << c.ligne;
        EXPECT_EQ(lancement.configuration, c.configuration) << c.ligne;
        EXPECT_EQ(lancement.recuperation, c.recuperation) << c.ligne;
    }
}

// Each message carries the path or count exactly as given, with no quoting.
TEST(LigneCommande, Messages) {
    EXPECT_EQ(MessageConfigurationAbsente("/tmp/a b.ini"),
              "Kelvra - Le fichier de configuration n'existe pas : /tmp/a b.ini");
    EXPECT_EQ(MessageRecuperationAbsente("d.xml"), "Kelvra - Le fichier de récupération n'existe pas : d.xml");
    EXPECT_EQ(MessageParametresIncorrects(0), "Kelvra - Les paramètres(0) ne sont pas corrects.");
}

}  // namespace
