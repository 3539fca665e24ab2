// Module_Kelvra.ini chooses the base: the file beside the executable unless
// its section [Base] names a server.
#include "data/Connexion.h"

#include "common/Erreur.h"
#include "engine/TDatabase.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

using ::testing::HasSubstr;

namespace {

// One settings scenario, with the engine and address expected after the choice is made.
struct CasChoix {
    const char* nom;
    const char* reglages;  // nullptr: no settings file
    TEngine moteur;
    std::string adresse;   // "" : Kelvra.abs of the folder
    const char* erreur;    // part of the message, or nullptr
};

// Section names, keys, and the engine name all match regardless of case ("[base]", "moteur",
// "postgresql"). With SQLite, any Connexion value is ignored. An unknown engine, or a server with
// no connection string, throws `EKelvra` with a recognisable message.
TEST(ChoixDeLaBase, SelonModuleKelvraIni) {
    const CasChoix cas[] = {
        {"sans fichier de réglages", nullptr, TEngine::SQLite, "", nullptr},
        {"sans section Base", "[Marge]\r\nMini=12\r\n", TEngine::SQLite, "", nullptr},
        {"moteur sqlite", "[Base]\r\nMoteur=SQLite\r\nConnexion=ignorée\r\n", TEngine::SQLite, "", nullptr},
        {"serveur", "[base]\r\nmoteur=PostgreSQL\r\nconnexion=host=serveur dbname=kelvra user=devis\r\n",
         TEngine::PostgreSQL, "host=serveur dbname=kelvra user=devis", nullptr},
        {"serveur sans chaîne de connexion", "[Base]\r\nMoteur=postgresql\r\n", TEngine::SQLite, "",
         "sans dire où est le serveur"},
        {"moteur inconnu", "[Base]\r\nMoteur=oracle\r\n", TEngine::SQLite, "", "« oracle », inconnu"},
    };
    for (const auto& c : cas) {
        // Each case gets a fresh empty folder, so no earlier case's settings file is still
        // present.
        QTemporaryDir dossier;
        const std::string repertoire = dossier.path().toStdString() + "/";
        // The file is written in binary so the CRLF line endings reach the reader unchanged.
        if (c.reglages) std::ofstream(repertoire + "Module_Kelvra.ini", std::ios::binary) << c.reglages;
        TDatabase base("Kelvra");
        try {
            Connexion::Choisir(base, repertoire);
            EXPECT_EQ(c.erreur, nullptr) << c.nom;
        } catch (const EKelvra& e) {
            ASSERT_NE(c.erreur, nullptr) << c.nom << " : " << e.what();
            EXPECT_THAT(e.what(), HasSubstr(c.erreur)) << c.nom;
            // After an expected error, the engine and address checks are skipped.
            continue;
        }
        EXPECT_EQ(base.Engine(), c.moteur) << c.nom;
        // With no server address, the base is the file Kelvra.abs in the folder that was passed
        // in.
        EXPECT_EQ(base.FileName(), c.adresse.empty() ? repertoire + "Kelvra.abs" : c.adresse) << c.nom;
    }
}

}  // namespace
