/*
 * Tests how reading the host configuration merges installer sections into the Poseur table and
 * loads VAT rates into the module's rate list. The fixture opens the connection on a fresh run
 * folder and writes each ini as config.ini. It reads the table back as pipe-joined rows ordered by
 * IdPoseur, so insertion order is part of what is compared.
 */
#include "launch/ConfigurationHote.h"

#include "BaseEssai.h"
#include "BaseLancement.h"
#include "common/Regional.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <thread>

namespace {

class ConfigurationHote : public ::testing::Test {
protected:
    ConfigurationHote() { base_.Ouvrir(); }

    void Executer(const std::string& sql) { Essai::Executer(base_.Donnees().Kelvra, sql); }

    // "Code|Nom|Ville" per installer, in the order they were added.
    std::vector<std::string> Poseurs() {
        return Essai::LireLignes(base_.Donnees().Kelvra, "SELECT Code, Nom, Ville FROM Poseur ORDER BY IdPoseur");
    }

    // Overwrites config.ini on each call, so successive cases never read one another's files.
    void LirePoseurs(const std::string& ini) { LireConfigPoseurs(base_.Ecrire("config.ini", ini), base_.Donnees()); }

    BaseLancement base_;
};

struct CasPoseurs {
    const char* nom;
    std::vector<std::string> avant;  // statements run first
    const char* ini;
    std::vector<std::string> apres;  // "Code|Nom|Ville"
};

TEST_F(ConfigurationHote, FusionDesPoseurs) {
    // From the expectations: Nb bounds section numbers to 0..Nb-1, and missing sections are
    // skipped. Section names match regardless of case, but not with a leading zero or a sign. An
    // empty Code is kept distinct from a NULL one. A Code found once is updated, while a Code
    // matching two existing rows gets a third row. Quotes in Code are stored as literal text.
    const CasPoseurs cas[] = {
        {"Nb absent", {}, "[Poseur0]\nCode=P1\n", {}},
        {"Nb illisible", {}, "[Poseur]\nNb=deux\n[Poseur0]\nCode=P1\n", {}},
        {"trou dans la numérotation",
         {},
         "[Poseur]\nNb=3\n[Poseur0]\nCode=P1\nNom=Un\n[Poseur2]\nCode=P3\nNom=Trois\n[Poseur3]\nCode=P4\n",
         {"P1|Un|", "P3|Trois|"}},
        {"section sans code", {}, "[Poseur]\nNb=1\n[Poseur0]\nNom=Sans code\n", {"|Sans code|"}},
        {"une ligne au code NULL n'a pas le code vide",
         {"INSERT INTO Poseur (Nom) VALUES ('Nul')"},
         "[Poseur]\nNb=1\n[Poseur0]\nNom=Vide\n",
         {"|Nul|", "|Vide|"}},
        {"Nb immense : seules les sections présentes, dans l'ordre des numéros",
         {},
         "[Poseur]\nNb=2000000000\n[POSEUR1999999999]\nCode=PZ\n[Poseur01]\nCode=zéro en tête\n"
         "[Poseur2000000000]\nCode=hors plage\n[Poseur-1]\nCode=négatif\n[Poseur0]\nCode=PA\n",
         {"PA||", "PZ||"}},
        {"même code deux fois : le second met à jour",
         {},
         "[Poseur]\nNb=2\n[Poseur0]\nCode=P1\nNom=Premier\nVille=Lyon\n[Poseur1]\nCode=P1\nNom=Second\n",
         {"P1|Second|"}},
        {"ligne existante mise à jour",
         {"INSERT INTO Poseur (Code, Nom, Ville) VALUES ('P1', 'Ancien', 'Paris')"},
         "[Poseur]\nNb=1\n[Poseur0]\nCode=P1\nNom=Nouveau\nVille=Lyon\n",
         {"P1|Nouveau|Lyon"}},
        {"deux lignes déjà présentes : une troisième est ajoutée",
         {"INSERT INTO Poseur (Code, Nom) VALUES ('P1', 'A')", "INSERT INTO Poseur (Code, Nom) VALUES ('P1', 'B')"},
         "[Poseur]\nNb=1\n[Poseur0]\nCode=P1\nNom=C\n",
         {"P1|A|", "P1|B|", "P1|C|"}},
        {"code avec apostrophe, deux fois",
         {},
         "[Poseur]\nNb=2\n[Poseur0]\nCode=O'Neil\nNom=Premier\n[Poseur1]\nCode=O'Neil\nNom=Second\n",
         {"O'Neil|Second|"}},
        {"code qui tenterait une injection",
         {"INSERT INTO Poseur (Code, Nom) VALUES ('X', 'Intact')"},
         "[Poseur]\nNb=1\n[Poseur0]\nCode=x' OR '1'='1\nNom=Injecté\n",
         {"X|Intact|", "x' OR '1'='1|Injecté|"}},
        {"texte Windows-1252", {}, "[Poseur]\nNb=1\n[Poseur0]\nCode=P1\nNom=Dupr\xE9\nVille=Saint-\xC9tienne\n",
         {"P1|Dupré|Saint-Étienne"}},
    };
    for (const auto& c : cas) {
        // Clearing before each case means only that case's seed statements and ini shape the
        // compared rows.
        Executer("DELETE FROM Poseur");
        for (const auto& sql : c.avant) Executer(sql);
        LirePoseurs(c.ini);
        EXPECT_EQ(Poseurs(), c.apres) << c.nom;
    }
}

// Another launch merges the same installer while this one starts: the
// existence test and the insert must not interleave with it.
TEST_F(ConfigurationHote, DeuxLancementsEnMemeTemps) {
    Executer("DELETE FROM Poseur");
    // A second connection to the same database file holds an open transaction, standing for the
    // other launch in the middle of its merge.
    TDatabase autre("Kelvra");
    autre.SetLocation(base_.Donnees().Kelvra.FileName());
    autre.Open();
    autre.StartTransaction();  // the other launch is merging
    // Runs at most once: the first call inserts P1 and commits, after which InTransaction is false
    // and later calls return at once.
    auto autreFusionne = [&] {
        if (!autre.InTransaction()) return;
        Essai::Executer(autre, "INSERT INTO Poseur (Code, Nom) VALUES ('P1', 'Autre poste')");
        autre.Commit();
    };
    const std::string ini = "[Poseur]\nNb=1\n[Poseur0]\nCode=P1\nNom=Ce poste\n";
    if (!Essai::SurServeur()) {
        // With the file engine, the observer fires while this launch's merge is blocked by the
        // other connection, so the other launch commits at exactly that moment.
        base_.Donnees().Kelvra.SetBusyObserver([&](int) { autreFusionne(); });
        LirePoseurs(ini);
        base_.Donnees().Kelvra.SetBusyObserver(nullptr);
    } else {
        const std::string chemin = base_.Ecrire("config.ini", ini);
        // On the server the merge runs on a thread. A third connection waits until the server
        // shows a session waiting, and only then does the other launch commit, letting the thread
        // finish.
        std::thread fusion([&] { LireConfigPoseurs(chemin, base_.Donnees()); });
        TDatabase observateur("Kelvra");
        observateur.SetLocation(autre.FileName());
        observateur.Open();
        Essai::AttendreUneAttenteSurLeServeur(observateur);
        autreFusionne();
        fusion.join();
    }
    // A single P1 row carrying this launch's name: the merge saw the other launch's row and
    // updated it rather than inserting a second one.
    EXPECT_EQ(Poseurs(), std::vector<std::string>{"P1|Ce poste|"});
}

TEST_F(ConfigurationHote, TousLesChampsDuPoseur) {
    // Section and key names in any case are still found. Every column is filled, and IdPoseur gets
    // a positive value.
    LirePoseurs("[POSEUR]\nNB=1\n[poseur0]\nCode=P9\nNom=N\nRue1=R1\nRue2=R2\nCp=69000\nVille=V\nTel=T\nFax=F\n"
                "Portable=P\nMail=M\nContact=C\n");
    EXPECT_EQ(Essai::LireLignes(base_.Donnees().Kelvra,
                                "SELECT Code, Nom, Rue1, Rue2, Cp, Ville, Tel, Fax, Portable, Mail, Contact, "
                                "IdPoseur > 0 FROM Poseur"),
              std::vector<std::string>{"P9|N|R1|R2|69000|V|T|F|P|M|C|1"});
}

struct CasTva {
    const char* nom;
    const char* ini;
    std::vector<TLigneTva> lignes;
};

TEST_F(ConfigurationHote, TauxDeTva) {
    // Under French settings a comma is the decimal separator, so 5,5 reads as 5.5. A value written
    // with a point becomes 0.0, while Libelle keeps the text.
    Regional::LocaleTemporaire francais(QLocale(QLocale::French, QLocale::France));
    const CasTva cas[] = {
        {"Nb absent", "[TVA0]\nTypeTva=1\nValeur=20\n", {}},
        {"ordre du fichier, trou et sections au-delà de Nb",
         "[TVA]\nNb=3\n[TVA2]\nTypeTva=3\nLibelle=Réduite\nValeur=5,5\n[TVA0]\nTypeTva=1\nLibelle=Normale\nValeur=20\n"
         "[TVA3]\nTypeTva=4\nValeur=1\n",
         {{1, "Normale", 20}, {3, "Réduite", 5.5}}},
        {"type -1 ou absent ignoré", "[TVA]\nNb=2\n[TVA0]\nTypeTva=-1\nValeur=20\n[TVA1]\nValeur=10\n", {}},
        {"décimale avec un point en réglages français",
         "[TVA]\nNb=1\n[TVA0]\nTypeTva=3\nLibelle=5.5\nValeur=5.5\n", {{3, "5.5", 0.0}}},
        {"même type deux fois", "[TVA]\nNb=2\n[TVA0]\nTypeTva=1\nValeur=19,6\n[TVA1]\nTypeTva=1\nValeur=20\n",
         {{1, "", 19.6}, {1, "", 20}}},
    };
    for (const auto& c : cas) {
        // A fresh TDMPose per case, so rxTva starts empty and rates from earlier cases cannot add
        // up.
        TDMPose donnees;
        LireConfigTva(base_.Ecrire("config.ini", c.ini), donnees);
        // ASSERT ends the test on a count mismatch, before the loop below can index past the list.
        ASSERT_EQ(donnees.rxTva.Count(), static_cast<int>(c.lignes.size())) << c.nom;
        for (std::size_t i = 0; i < c.lignes.size(); ++i) {
            EXPECT_EQ(donnees.rxTva.Lignes()[i].TypeTva, c.lignes[i].TypeTva) << c.nom;
            EXPECT_EQ(donnees.rxTva.Lignes()[i].Libelle, c.lignes[i].Libelle) << c.nom;
            EXPECT_DOUBLE_EQ(donnees.rxTva.Lignes()[i].Valeur, c.lignes[i].Valeur) << c.nom;
        }
    }
}

}  // namespace
