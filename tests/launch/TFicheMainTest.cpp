/*
 * Tests the launch window: its title, label and one-shot timer, and what its launch step does for
 * each command line. Each test builds a run folder, which repoints the global DMPose. It also
 * builds a PiloteEssai, which records the messages and windows shown and can drive a modal window
 * with a callback. Lancer runs the step directly and checks that it emitted LancementTermine once
 * and hid the window. After a launch, the module's connection is expected closed.
 */
#include "launch/TFicheMain.h"

#include "BaseLancement.h"
#include "admin/TFicheAdministration.h"
#include "common/Erreur.h"
#include "engine/TTable.h"
#include "quote/TFicheModeNormal.h"
#include "support/PiloteEssai.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTimer>

#include <filesystem>

namespace {

// One installer whose name holds a non-ASCII byte and one VAT rate of 20. The normal-mode test
// reads both back to prove the configuration was loaded and converted.
const char* const kConfig = "[Poseur]\nNb=1\n[Poseur0]\nCode=P001\nNom=Dupr\xE9\n[TVA]\nNb=1\n[TVA0]\nTypeTva=1\nLibelle=TVA 20 %\nValeur=20\n";

// Runs the launch step as the timer would, and tells whether it ended the module.
bool Lancer(TFicheMain& fiche) {
    QSignalSpy fin(&fiche, &TFicheMain::LancementTermine);
    fiche.timerLancementTimer();
    // Both conditions are needed, since the signal alone would not show that the window was
    // hidden.
    return fin.count() == 1 && !fiche.isVisible();
}

TEST(TFicheMain, FenetreDeLancement) {
    BaseLancement base;
    TFicheMain fiche({}, base.Repertoire());
    EXPECT_EQ(fiche.windowTitle(), "Zorvatek - Kelvra");
    EXPECT_EQ(fiche.findChild<QLabel*>("Label1")->text(), "Version 1.3.3 du 28/11/2022 14:00");
    auto* timer = fiche.findChild<QTimer*>("timerLancement");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(timer->isSingleShot());
    // A one-second single shot, so the launch step runs once, after the window is up.
    EXPECT_EQ(timer->interval(), 1000);
}

TEST(TFicheMain, LogoIllisible) {
    BaseLancement base;
    std::filesystem::remove(base.Chemin("Kelvra.bmp"));
    // Without a readable logo the constructor throws EFichier before any connection is opened,
    // leaving the module disconnected.
    EXPECT_THROW(TFicheMain({}, base.Repertoire()), EFichier);
    EXPECT_FALSE(DMPose->Kelvra.Connected());
}

TEST(TFicheMain, SansParametreLaBaseEstQuandMemeMiseANiveau) {
    BaseLancement base(BaseLancement::Base::AvantMiseAJour);
    PiloteEssai pilote;
    TFicheMain fiche({}, base.Repertoire());
    // Even with no parameters, the launch step upgrades a pre-upgrade database before reporting
    // the bad parameter count.
    EXPECT_TRUE(Lancer(fiche));
    EXPECT_EQ(pilote.Journal(), std::vector<std::string>{"message: Kelvra - Les paramètres(0) ne sont pas corrects."});
    EXPECT_FALSE(DMPose->Kelvra.Connected());
    // The launch closed the connection, so the test reopens it to check that the upgraded schema's
    // table now exists.
    base.Ouvrir();
    TTable modeles(DMPose->Kelvra, "ZorvatekLibelle");
    EXPECT_TRUE(modeles.Exists());
}

struct CasFichiers {
    const char* nom;
    std::vector<std::string> parametres;  // "@x" stands for the path of file x in the folder
    std::vector<std::string> journal;
};

TEST(TFicheMain, ParametresEtFichiersAbsents) {
    BaseLancement base;
    base.Ecrire("config.ini", kConfig);
    const std::string absent = base.Chemin("dossier avec blanc/absent.xml");
    const CasFichiers cas[] = {
        {"admin en minuscules", {"admin", "@config.ini"},
         {"message: Kelvra - Les paramètres(2) ne sont pas corrects."}},
        {"CREATION sans fichier de récupération", {"CREATION", "@config.ini"},
         {"message: Kelvra - Les paramètres(2) ne sont pas corrects."}},
        {"ADMIN avec un paramètre de trop", {"ADMIN", "@config.ini", "x"},
         {"message: Kelvra - Les paramètres(3) ne sont pas corrects."}},
        {"ADMIN sans configuration", {"ADMIN", absent},
         {"message: Kelvra - Le fichier de configuration n'existe pas : " + absent}},
        {"MAJ sans aucun des deux fichiers", {"MAJ", absent, absent},
         {"message: Kelvra - Le fichier de configuration n'existe pas : " + absent,
          "message: Kelvra - Le fichier de récupération n'existe pas : " + absent}},
        {"MAJ sans récupération", {"MAJ", "@config.ini", absent},
         {"message: Kelvra - Le fichier de récupération n'existe pas : " + absent}},
        {"un dossier n'est pas un fichier", {"MAJ", "@config.ini", base.Repertoire()},
         {"message: Kelvra - Le fichier de récupération n'existe pas : " + base.Repertoire()}},
        // Reading /proc/self/mem from its start fails, even for the superuser.
        {"configuration présente mais illisible", {"ADMIN", "/proc/self/mem"},
         {"message: Kelvra - Le fichier de configuration ne peut pas être lu : /proc/self/mem\n"
          "Impossible de lire le fichier /proc/self/mem : erreur d'entrée-sortie"}},
    };
    for (const auto& c : cas) {
        std::vector<std::string> parametres;
        // A parameter starting with @ becomes the full path of that file in the folder; rfind at
        // position 0 tests only the prefix.
        for (const auto& p : c.parametres) parametres.push_back(p.rfind('@', 0) == 0 ? base.Chemin(p.substr(1)) : p);
        PiloteEssai pilote;
        TFicheMain fiche(parametres, base.Repertoire());
        EXPECT_TRUE(Lancer(fiche)) << c.nom;
        EXPECT_EQ(pilote.Journal(), c.journal) << c.nom;
        EXPECT_TRUE(pilote.Verifier().empty()) << c.nom;
        EXPECT_FALSE(DMPose->Kelvra.Connected()) << c.nom;
        // An empty rate list shows that each failure stopped the launch before the configuration
        // was read. When both files are missing, both are reported, configuration first.
        EXPECT_EQ(DMPose->rxTva.Count(), 0) << c.nom;  // the configuration was not read
    }
}

// The mode window is shown modally; the test takes it over, looks at what the
// launch step prepared, and closes it.
TEST(TFicheMain, ModeNormalInterceptePuisFerme) {
    // Both keywords lead to the normal-mode window after the same preparation, so the same checks
    // run for each.
    for (const char* mot : {"MAJ", "CREATION"}) {
        BaseLancement base;
        const std::string config = base.Ecrire("config hôte.ini", kConfig);
        const std::string devis = base.Ecrire("mes devis.xml", "<Kelvra/>");
        PiloteEssai pilote;
        bool vue = false;
        // The callback receives the window when it would be shown modally. At that point the
        // connection is open, the rate is loaded and the installer has been merged. The returned
        // int stands as the dialog's result.
        pilote.Conduire("TFicheModeNormal", [&](QDialog& fenetre) {
            auto& normal = dynamic_cast<TFicheModeNormal&>(fenetre);
            vue = true;
            EXPECT_EQ(normal.windowTitle(), "Kelvra ");
            EXPECT_EQ(normal.cheminConfiguration(), config);
            EXPECT_EQ(normal.cheminRecuperation(), devis);
            EXPECT_TRUE(DMPose->Kelvra.Connected());
            EXPECT_EQ(DMPose->rxTva.Count(), 1);
            EXPECT_DOUBLE_EQ(DMPose->GetValeurTva(1), 20.0);
            auto& q = DMPose->qrySelect;
            q.Clear();
            q.Add("SELECT Nom FROM Poseur WHERE Code = 'P001'");
            q.Open();
            EXPECT_EQ(q.FieldByName("Nom").AsString(), "Dupré");
            q.Close();
            return int(QDialog::Rejected);
        });
        TFicheMain fiche({mot, config, devis}, base.Repertoire());
        EXPECT_TRUE(Lancer(fiche)) << mot;
        EXPECT_TRUE(vue) << mot;
        EXPECT_EQ(pilote.Journal(), std::vector<std::string>{"fenetre: TFicheModeNormal"}) << mot;
        // Once the window returns, the launch has closed the connection again.
        EXPECT_FALSE(DMPose->Kelvra.Connected()) << mot;
    }
}

TEST(TFicheMain, AdministrationInterceptee) {
    BaseLancement base;
    const std::string config = base.Ecrire("config.ini", kConfig);
    PiloteEssai pilote;
    pilote.Conduire("TFicheAdministration", [](QDialog& fenetre) {
        EXPECT_EQ(fenetre.windowTitle(), "Zorvatek - Kelvra - Administration");
        EXPECT_EQ(DMPose->rxTva.Count(), 1);
        return int(QDialog::Accepted);
    });
    TFicheMain fiche({"ADMIN", config}, base.Repertoire());
    EXPECT_TRUE(Lancer(fiche));
    EXPECT_EQ(pilote.Journal(), std::vector<std::string>{"fenetre: TFicheAdministration"});
}

// Names from an old share, in Latin-1 rather than UTF-8: the run folder, its
// logo and base, and the configuration file are all found.
TEST(TFicheMain, NomsDeFichiersLatin1) {
    BaseLancement base;
    const std::string dossier = base.Chemin("ex\xE9" "cution/");  // "exécution" in Latin-1
    std::filesystem::create_directory(dossier);
    std::filesystem::copy_file(base.Chemin("Kelvra.bmp"), dossier + "Kelvra.bmp");
    const char* const trouveLaBase = Essai::SurServeur() ? "Module_Kelvra.ini" : "Kelvra.abs";  // how the base is found
    // Copies whichever file locates the database, so the new folder reaches the same base as the
    // original one.
    std::filesystem::copy_file(base.Chemin(trouveLaBase), dossier + trouveLaBase);
    const std::string config = base.Ecrire("configuration h\xF4te.ini", kConfig);
    PiloteEssai pilote;
    pilote.Conduire("TFicheAdministration", [](QDialog&) {
        EXPECT_EQ(DMPose->rxTva.Count(), 1);
        return int(QDialog::Accepted);
    });
    // The non-UTF-8 folder is passed as the run folder, so the logo and the database are looked up
    // under that path.
    TFicheMain fiche({"ADMIN", config}, dossier);
    EXPECT_TRUE(Lancer(fiche));
    EXPECT_EQ(pilote.Journal(), std::vector<std::string>{"fenetre: TFicheAdministration"});
}

struct CasBase {
    const char* nom;
    const char* contenu;  // nullptr: no file at all
};

// A missing or unreadable database is said plainly, then the module ends in
// order: no mode window, nothing left open.
TEST(TFicheMain, BaseAbsenteOuIllisible) {
    KELVRA_FICHIER_SEULEMENT("fichier absent, illisible, vide ou dossier");
    const CasBase cas[] = {{"absente", nullptr},
                           {"illisible", "ceci n'est pas une base de données"},
                           {"vide", ""},
                           {"dossier", nullptr}};
    for (const auto& c : cas) {
        // Absente creates no database, so each case supplies its own content, an empty file, a
        // folder or nothing.
        BaseLancement base(BaseLancement::Base::Absente);
        if (c.contenu) base.Ecrire("Kelvra.abs", c.contenu);
        // The dossier case has a null contenu and puts a directory where the database file is
        // expected.
        if (std::string(c.nom) == "dossier") std::filesystem::create_directory(base.Chemin("Kelvra.abs"));
        const std::string config = base.Ecrire("config.ini", kConfig);
        PiloteEssai pilote;
        TFicheMain fiche({"ADMIN", config}, base.Repertoire());
        EXPECT_TRUE(Lancer(fiche)) << c.nom;
        const auto erreurs = pilote.Erreurs();
        ASSERT_EQ(erreurs.size(), 1u) << c.nom;
        // rfind at 0 checks only that the error begins with this text; what follows varies between
        // cases.
        EXPECT_EQ(erreurs[0].rfind("Kelvra - Impossible d'ouvrir la base de données " + base.Chemin("Kelvra.abs"), 0), 0u)
            << erreurs[0];
        EXPECT_EQ(pilote.Journal().size(), 1u) << c.nom;  // no mode window
        EXPECT_FALSE(DMPose->Kelvra.Connected()) << c.nom;
        // The file keeps its size, so the failed open neither overwrote nor initialised it.
        if (c.contenu) {
            EXPECT_EQ(std::filesystem::file_size(base.Chemin("Kelvra.abs")), std::string(c.contenu).size())
                << c.nom << " : laissé intact";
        }
    }
}

}  // namespace
