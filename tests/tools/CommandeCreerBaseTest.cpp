// kelvra-outil creer-base: a new base on which the module starts without
// changing anything, never over an existing file.
#include "common/MessageUtilisateur.h"
#include "data/datamodule.h"

#include "BaseEssai.h"
#include "LancerOutil.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/resource.h>

using ::testing::ElementsAre;
using ::testing::Ge;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

using Resultat = ResultatOutil;

// `limite`: a file-size limit for the tool (0: none), which makes the
// creation fail half-way, as a full disk would.
Resultat Outil(const QStringList& arguments, rlim_t limite = 0) {
    // Left empty when no limit is asked, so LancerOutil installs no child-side step at all.
    std::function<void()> avant;
    if (limite > 0)
        avant = [limite] {
            // Reading the current limits first keeps the hard limit as it is and lowers only the
            // soft one, which an unprivileged process may do.
            struct rlimit petite {};
            ::getrlimit(RLIMIT_FSIZE, &petite);
            // Past this many bytes a write raises SIGXFSZ, which by default ends the tool;
            // LancerOutil then reports code -1.
            petite.rlim_cur = limite;
            ::setrlimit(RLIMIT_FSIZE, &petite);
        };
    // The subcommand is prepended, so each test passes only operands and options.
    return LancerOutil(QStringList{"creer-base"} + arguments, avant);
}

// Reads the whole file byte for byte; a file that cannot be opened gives an empty string.
std::string Contenu(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

class CreerBase : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dossier.isValid());
        KELVRA_SAUTER_SANS_SERVEUR();
        // The location is either a file in the temporary folder or the server, so chemin is a real
        // path only when the run is not on the server.
        emplacement = std::make_unique<Essai::EmplacementEssai>(dossier);
        chemin = emplacement->Adresse();
        // Every text the code would show the user lands in messages. The previous display is kept
        // and put back in TearDown, so later tests are not affected.
        precedent = MessageUtilisateur::Definir([this](const std::string& texte) { messages.push_back(texte); });
    }
    void TearDown() override { MessageUtilisateur::Definir(precedent); }

    // Starts the module's data layer on the file as the launch step does,
    // and checks that the upgrade found nothing to do.
    void DemarrerSansRienChanger() {
        // On the server there is no file to compare, so only the absence of messages is checked
        // there.
        const std::string avant = Essai::SurServeur() ? "" : Contenu(chemin);
        TDMPose module;
        // The module reaches itself through DMPose while it runs. DMPose is cleared before the
        // local module is destroyed, so nothing is left pointing at it.
        DMPose = &module;
        module.Kelvra.SetLocation(chemin);
        module.Kelvra.Open();
        // Any message raised here, or any byte changed in the file, means the new base was not at
        // the current schema.
        module.RestructureBase();
        module.Kelvra.Close();
        DMPose = nullptr;
        EXPECT_THAT(messages, IsEmpty());
        if (!Essai::SurServeur()) {
            EXPECT_EQ(Contenu(chemin), avant) << "la mise à jour du schéma a modifié la base neuve";
        }
    }

    // Opens a fresh connection for each query, after the module has closed its own.
    std::vector<std::string> Lire(const std::string& sql) {
        TDatabase base("Kelvra");
        base.SetLocation(chemin);
        base.Open();
        return Essai::LireLignes(base, sql);
    }

    QTemporaryDir dossier;
    std::unique_ptr<Essai::EmplacementEssai> emplacement;
    std::string chemin;  // file or server
    std::vector<std::string> messages;
    MessageUtilisateur::Afficheur precedent;
};

TEST_F(CreerBase, BaseNeuveAvecSchemaCompletEtOperandes) {
    const Resultat r = Outil({QString::fromStdString(chemin)});
    ASSERT_EQ(r.code, 0) << r.erreurs;
    EXPECT_THAT(r.sortie, HasSubstr(Essai::SurServeur() ? "kelvra_essai" : chemin));
    DemarrerSansRienChanger();
    EXPECT_THAT(Lire("SELECT Code FROM Operande ORDER BY IdOperande"),
                ElementsAre("HAUTEUR", "LARGEUR", "VANTAIL", "PERIMETRE", "LARGEUR_VANTAIL"));
    EXPECT_THAT(Lire("SELECT count(*) FROM ZorvatekLibelle"), ElementsAre("13"));
    EXPECT_THAT(Lire("SELECT count(*) FROM Pose"), ElementsAre("0")) << "pas de données de démonstration";
}

TEST_F(CreerBase, AvecLesDonneesDeDemonstration) {
    const Resultat r = Outil({"--demo", QString::fromStdString(chemin)});
    ASSERT_EQ(r.code, 0) << r.erreurs;
    DemarrerSansRienChanger();
    EXPECT_THAT(Lire("SELECT Libelle FROM Pose ORDER BY Libelle"),
                ElementsAre("Dépose et repose", "Pose en neuf", "Pose en rénovation"));
    EXPECT_THAT(Lire("SELECT Code FROM Poseur ORDER BY Code"), ElementsAre("P001", "P002", "P003"));
    // The demonstration data must contain at least one tariff whose IdPoseur is not 0.
    EXPECT_THAT(std::stoi(Lire("SELECT count(*) FROM Tarif WHERE IdPoseur <> 0").at(0)), Ge(1));
    EXPECT_THAT(std::stoi(Lire("SELECT count(*) FROM Quincaillerie").at(0)), Ge(24));
}

TEST_F(CreerBase, NeRemplaceJamaisUnFichierExistant) {
    KELVRA_FICHIER_SEULEMENT("fichier existant");
    // Writes a file that is not a base; even with --demo, the tool must refuse it and leave these
    // bytes.
    std::ofstream(chemin) << "une base précieuse";
    const Resultat r = Outil({QString::fromStdString(chemin), "--demo"});
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.erreurs, HasSubstr("existe déjà"));
    EXPECT_EQ(Contenu(chemin), "une base précieuse");
}

// A creation stopped half-way leaves nothing under the real name, and the
// next creation goes through.
TEST_F(CreerBase, CreationInterrompuePuisReprise) {
    KELVRA_FICHIER_SEULEMENT("fichier interrompu");
    // A limit of 20000 bytes stops the demonstration base part-way through being written.
    const Resultat interrompue = Outil({QString::fromStdString(chemin), "--demo"}, 20000);
    EXPECT_NE(interrompue.code, 0);
    EXPECT_FALSE(std::filesystem::exists(chemin));
    const Resultat reprise = Outil({QString::fromStdString(chemin), "--demo"});
    ASSERT_EQ(reprise.code, 0) << reprise.erreurs;
    DemarrerSansRienChanger();
}

TEST_F(CreerBase, ArgumentsErronesOuDossierAbsent) {
    KELVRA_FICHIER_SEULEMENT("dossier absent");
    const std::string ailleurs = dossier.filePath("absent/Kelvra.abs").toStdString();
    // Each case pairs a wrong call with a piece of the expected error; every one must end with
    // code 1.
    const struct {
        QStringList arguments;
        const char* message;
    } cas[] = {
        {{}, "n'est pas indiqué"},
        {{"--demo"}, "n'est pas indiqué"},
        {{QString::fromStdString(chemin), "--inconnue"}, "« --inconnue »"},
        {{QString::fromStdString(chemin), "deuxieme.abs"}, "« deuxieme.abs »"},
        {{QString::fromStdString(ailleurs)}, "le dossier n'existe pas"},
    };
    for (const auto& c : cas) {
        const Resultat r = Outil(c.arguments);
        EXPECT_EQ(r.code, 1) << c.arguments.join(' ').toStdString();
        EXPECT_THAT(r.erreurs, HasSubstr(c.message)) << c.arguments.join(' ').toStdString();
    }
    // None of the refused calls may have created the base or the missing folder.
    EXPECT_FALSE(std::filesystem::exists(chemin));
    EXPECT_FALSE(std::filesystem::exists(ailleurs));
}

}  // namespace
