// Opening and closing the file, and several connections writing it at once.
#include "BaseEssai.h"

#include "engine/EBaseDeDonnees.h"

#include <QFile>
#include <QProcess>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <thread>
#include <fstream>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace Essai {
namespace {

std::string Contenu(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

class Connexion : public BaseEssai {};

TEST_F(Connexion, FichierAbsentOuIllisible) {
    KELVRA_FICHIER_SEULEMENT("un fichier absent ou qui n'est pas une base");
    TDatabase autre("Kelvra");
    EXPECT_THROW(autre.Open(), EBaseDeDonnees) << "sans nom de fichier";

    const std::string absent = dossier.filePath("Absent.abs").toStdString();
    autre.SetFileName(absent);
    try {
        autre.Open();
        FAIL() << "fichier absent ouvert";
    } catch (const EBaseDeDonnees& e) {
        EXPECT_THAT(e.what(), HasSubstr(absent));
    }
    EXPECT_FALSE(autre.Connected());
    EXPECT_FALSE(std::filesystem::exists(absent)) << "l'ouverture ne crée rien";

    const std::string texte = dossier.filePath("Texte.abs").toStdString();
    std::ofstream(texte) << "Ceci n'est pas une base de données, mais un texte assez long pour le paraître.\n";
    autre.SetFileName(texte);
    try {
        autre.Open();
        FAIL() << "fichier texte ouvert";
    } catch (const EBaseDeDonnees& e) {
        EXPECT_THAT(e.what(), HasSubstr(texte));
    }
    EXPECT_FALSE(autre.Connected());
}

// What cannot be opened is said in French, and is left as it was.
TEST_F(Connexion, FichiersQuiNeSontPasDesBases) {
    KELVRA_FICHIER_SEULEMENT("un dossier, un fichier vide ou étranger");
    const std::string dossierBase = dossier.filePath("Dossier.abs").toStdString();
    std::filesystem::create_directory(dossierBase);
    const std::string vide = dossier.filePath("Vide.abs").toStdString();
    std::ofstream{vide};
    const std::string texte = dossier.filePath("Texte.abs").toStdString();
    std::ofstream(texte) << std::string(4096, 'x');
    const struct {
        std::string chemin;
        std::string message;
    } cas[] = {
        {dossierBase, "« " + dossierBase + " » est un dossier et non un fichier de base de données."},
        {vide, "Le fichier « " + vide + " » est vide : ce n'est pas une base de données. Il n'a pas été modifié."},
        {texte, "Le fichier « " + texte + " » n'est pas une base de données lisible."},
    };
    for (const auto& c : cas) {
        const bool fichier = std::filesystem::is_regular_file(c.chemin);
        const std::string avant = fichier ? Contenu(c.chemin) : "";
        TDatabase autre("Kelvra");
        autre.SetFileName(c.chemin);
        try {
            autre.Open();
            ADD_FAILURE() << c.chemin << " ouvert";
        } catch (const EBaseDeDonnees& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_FALSE(autre.Connected());
        if (fichier) {
            EXPECT_EQ(Contenu(c.chemin), avant) << c.chemin;
        }
    }
}

// A base the process may not write: the message says whether the file or its
// folder refuses. Run as an unprivileged user (root writes anything).
TEST_F(Connexion, BaseEnLectureSeule) {
    KELVRA_FICHIER_SEULEMENT("droits du fichier et de son dossier");
    base.Close();
    namespace fs = std::filesystem;
    const fs::path racine = dossier.path().toStdString();
    const struct {
        const char* nom;
        fs::perms dossier;
        fs::perms fichier;
        std::string message;
    } cas[] = {
        {"fichier", fs::perms::all, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
         "Impossible de modifier la base de données « " + chemin + " » : le fichier est en lecture seule."},
        {"dossier", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
         fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write |
             fs::perms::others_read | fs::perms::others_write,
         "Impossible de modifier la base de données « " + chemin + " » : son dossier « " + racine.string() +
             " » est en lecture seule (le module doit pouvoir y créer le journal de la base)."},
    };
    for (const auto& c : cas) {
        fs::permissions(racine, c.dossier);
        fs::permissions(chemin, c.fichier);
        QProcess ecrivain;
        ecrivain.start(QStringLiteral(KELVRA_ESSAI_ECRITURE_REFUSEE), {QString::fromStdString(chemin)});
        ASSERT_TRUE(ecrivain.waitForFinished(10000)) << c.nom;
        EXPECT_EQ(ecrivain.readAllStandardOutput().trimmed().toStdString(), c.message) << c.nom;
        EXPECT_EQ(ecrivain.exitCode(), 0) << c.nom << " : " << ecrivain.readAllStandardError().toStdString();
    }
    fs::permissions(racine, fs::perms::owner_all);
    base.Open();
    EXPECT_THAT(Lire(base, "SELECT count(*) AS n FROM Poseur"), ElementsAre("n", "3")) << "rien d'écrit";
}

// SQLite's own busy timeout is what the module runs with; the hand-written
// handler is there only while a test watches the waits.
TEST_F(Connexion, DelaiDAttenteDeSQLite) {
    KELVRA_FICHIER_SEULEMENT("délai d'attente de SQLite");
    EXPECT_THAT(Lire(base, "PRAGMA busy_timeout"), ElementsAre("timeout", "10000"));
    base.SetBusyTimeout(2500);
    EXPECT_THAT(Lire(base, "PRAGMA busy_timeout"), ElementsAre("timeout", "2500"));
    base.SetBusyObserver([](int) {});
    EXPECT_THAT(Lire(base, "PRAGMA busy_timeout"), ElementsAre("timeout", "0"));
    base.SetBusyObserver(nullptr);
    EXPECT_THAT(Lire(base, "PRAGMA busy_timeout"), ElementsAre("timeout", "2500"));
    base.Close();
    base.Open();
    EXPECT_THAT(Lire(base, "PRAGMA busy_timeout"), ElementsAre("timeout", "2500"));
}

TEST_F(Connexion, CreerNeRemplaceJamaisUnFichier) {
    KELVRA_FICHIER_SEULEMENT("fichier existant");
    const std::string existant = dossier.filePath("Existant.abs").toStdString();
    std::ofstream(existant) << "contenu";
    TDatabase autre("Kelvra");
    autre.SetFileName(existant);
    EXPECT_THROW(autre.CreateDatabase(), EBaseDeDonnees);
    EXPECT_EQ(Contenu(existant), "contenu");
    EXPECT_FALSE(autre.Connected());
}

TEST_F(Connexion, OuvrirEtFermerDeuxFois) {
    base.Open();  // already open: nothing happens
    EXPECT_TRUE(base.Connected());
    base.Close();
    base.Close();
    EXPECT_FALSE(base.Connected());
    TQuery requete(base);
    requete.Add("SELECT 1 AS x");
    EXPECT_THROW(requete.Open(), EBaseDeDonnees);
    base.Open();
    EXPECT_THAT(Lire(base, "SELECT count(*) AS n FROM Poseur"), ElementsAre("n", "3"));
    base.SetPassword("#secret");
    EXPECT_EQ(base.Password(), "#secret");
    EXPECT_EQ(base.DatabaseName(), "Kelvra");
}

TEST_F(Connexion, TransactionAnnuleeSansValidation) {
    {
        TTransaction transaction(base);
        Executer(base, "DELETE FROM Poseur");
        EXPECT_TRUE(base.InTransaction());
    }
    EXPECT_FALSE(base.InTransaction());
    EXPECT_THAT(Lire(base, "SELECT count(*) AS n FROM Poseur"), ElementsAre("n", "3"));
    {
        TTransaction transaction(base);
        Executer(base, "DELETE FROM Poseur WHERE Code = 'P003'");
        transaction.Commit();
    }
    EXPECT_THAT(Lire(base, "SELECT count(*) AS n FROM Poseur"), ElementsAre("n", "2"));
}

TEST_F(Connexion, UneEcritureAttendLeVerrouDUneAutreConnexion) {
    KELVRA_FICHIER_SEULEMENT("attentes observées par le gestionnaire de SQLite");
    auto autre = AutreConnexion();
    autre->StartTransaction();
    Executer(*autre, "INSERT INTO Poseur (Code, Nom) VALUES ('AUTRE', 'Autre connexion')");

    // A reader is not held up by a write that is not committed yet.
    int attentes = 0;
    base.SetBusyObserver([&](int) {
        ++attentes;
        if (autre->InTransaction()) autre->Commit();
    });
    EXPECT_THAT(Lire(base, "SELECT count(*) AS n FROM Poseur"), ElementsAre("n", "3"));
    EXPECT_EQ(attentes, 0);

    // A statement that reads before it writes takes the write lock first, so
    // that it waits for the other writer instead of failing half-way.
    TQuery copie(base);
    copie.Add("INSERT INTO Poseur (Code, Nom) SELECT Code || '-copie', Nom FROM Poseur WHERE Code = :Code");
    copie.ParamByName("Code").SetAsString("AUTRE");
    copie.ExecSQL();
    EXPECT_GT(attentes, 0);
    EXPECT_EQ(copie.RowsAffected(), 1);
    EXPECT_THAT(Lire(base, "SELECT Code FROM Poseur WHERE Code LIKE 'AUTRE%' ORDER BY Code"),
                ElementsAre("Code", "AUTRE", "AUTRE-copie"));
}

TEST_F(Connexion, UneTransactionQuiLitPuisEcritAttendAussi) {
    KELVRA_FICHIER_SEULEMENT("attentes observées par le gestionnaire de SQLite");
    auto autre = AutreConnexion();
    autre->SetBusyTimeout(0);
    autre->StartTransaction();
    Executer(*autre, "INSERT INTO Poseur (Code, Nom) VALUES ('AUTRE', 'Autre connexion')");

    // If this transaction read under a shared lock before asking for the
    // write lock, the other connection could never commit: each would wait
    // for the other.
    base.SetBusyObserver([&](int) {
        if (autre->InTransaction()) autre->Commit();
    });
    TTransaction transaction(base);
    const auto avant = Lire(base, "SELECT count(*) AS n FROM Poseur");
    Executer(base, "DELETE FROM Poseur WHERE Code = 'AUTRE'");
    transaction.Commit();
    EXPECT_THAT(avant, ElementsAre("n", "4"));
    EXPECT_THAT(Lire(base, "SELECT count(*) AS n FROM Poseur"), ElementsAre("n", "3"));
}

TEST_F(Connexion, SansDelaiDAttenteLEcritureEchoueProprement) {
    auto autre = AutreConnexion();
    autre->StartTransaction();
    Executer(*autre, "UPDATE Poseur SET Nom = 'Autre poste' WHERE Code = 'P002'");

    base.SetBusyTimeout(0);
    TQuery requete(base);
    requete.Add("UPDATE Poseur SET Nom = 'Lambert' WHERE Code = 'P002'");
    try {
        requete.ExecSQL();
        FAIL() << "écriture faite malgré le verrou";
    } catch (const EBaseDeDonnees& e) {
        EXPECT_THAT(e.what(), HasSubstr(" est occupée : un autre poste est en train d'y écrire. Réessayez dans un instant."));
        if (!SurServeur()) {
            EXPECT_EQ(std::string(e.what()), "La base de données « " + chemin +
                                                 " » est occupée : un autre poste est en train d'y écrire. "
                                                 "Réessayez dans un instant.");
        }
    }
    EXPECT_FALSE(base.InTransaction()) << "aucune transaction laissée ouverte";
    autre->Commit();
    requete.ExecSQL();
    EXPECT_THAT(Lire(base, "SELECT Code, Nom FROM Poseur ORDER BY Code"),
                ElementsAre("Code|Nom", "P001|Lambert", "P002|Lambert", "P003|Girard"));
}

// The server: a base that already holds tables is never taken for a new one.
TEST_F(Connexion, CreerSurUnServeurQuiATablesRefuse) {
    if (!SurServeur()) GTEST_SKIP() << "propre au serveur";
    TDatabase autre("Kelvra");
    autre.SetLocation(chemin);
    try {
        autre.CreateDatabase();
        FAIL() << "base non vide reprise";
    } catch (const EBaseDeDonnees& e) {
        EXPECT_THAT(e.what(), HasSubstr("contient déjà des tables : elle n'est pas remplacée."));
    }
    EXPECT_FALSE(autre.Connected());
}

// A write of the module: several statements in one transaction, the way
// the tariff grid and the forms save.
void EnregistrerEnUneFois(TDatabase& base, const std::string& nom) {
    TTransaction transaction(base);
    Executer(base, "INSERT INTO Tarif (IdPose, IdCategorie, IdPoseur, Prix) VALUES (2, 2, 0, 175)");
    Executer(base, "UPDATE Poseur SET Nom = '" + nom + "' WHERE Code = 'P001'");
    Executer(base, "UPDATE Poseur SET Nom = '" + nom + "' WHERE Code = 'P002'");
    transaction.Commit();
}

std::string MessageConflit(const TDatabase& base) {
    return "Un autre poste a modifié les mêmes données au même moment dans la base de données " + base.Description() +
           " : l'opération a été annulée et rien n'a été enregistré. Recommencez-la.";
}

// The module's write on `base` from a thread, while another connection holds
// a lock it needs: `pendantLAttente` runs once the write waits for it. The
// message of the write's failure, or "(aucune erreur)".
std::string EcrireQuandUnAutreTient(TDatabase& base, TDatabase& observateur,
                                    const std::function<void()>& pendantLAttente) {
    const std::string session = SessionServeur(base);
    std::string message = "(aucune erreur)";
    std::thread ecriture([&] {
        try {
            EnregistrerEnUneFois(base, "Ce poste");
        } catch (const EBaseDeDonnees& e) {
            message = e.what();
        }
    });
    try {
        AttendreUneAttenteSurLeServeur(observateur, session);
        pendantLAttente();
    } catch (...) {
        ecriture.join();
        throw;
    }
    ecriture.join();
    return message;
}

// The server cancels the module's write half-way (serialization failure,
// deadlock): the message says so, nothing of the write is kept, and the same
// write done again goes through. The failure comes once, from a trigger on
// the write's last statement.
TEST_F(Connexion, ConflitAnnuleParLeServeurPuisRecommence) {
    if (!SurServeur()) GTEST_SKIP() << "propre au serveur";
    for (const std::string etat : {"40001", "40P01"}) {
        SCOPED_TRACE(etat);
        Executer(base, "CREATE SEQUENCE echec_une_fois");
        Executer(base,
                 "CREATE FUNCTION echouer_une_fois() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                 "IF NEW.code = 'P002' THEN IF nextval('echec_une_fois') = 1 THEN "
                 "RAISE EXCEPTION 'conflit' USING ERRCODE = '" + etat + "'; END IF; END IF; RETURN NEW; END $$");
        Executer(base, "CREATE TRIGGER conflit BEFORE UPDATE ON Poseur FOR EACH ROW EXECUTE FUNCTION echouer_une_fois()");
        try {
            EnregistrerEnUneFois(base, "Conflit");
            ADD_FAILURE() << "écriture enregistrée malgré le conflit";
        } catch (const EBaseDeDonnees& e) {
            EXPECT_EQ(std::string(e.what()), MessageConflit(base));
        }
        EXPECT_FALSE(base.InTransaction());
        EXPECT_THAT(Lire(base, "SELECT count(*) AS n FROM Tarif"), ElementsAre("n", "5")) << "rien d'écrit";
        EXPECT_THAT(Lire(base, "SELECT Nom FROM Poseur WHERE Code IN ('P001', 'P002') ORDER BY Code"),
                    ElementsAre("Nom", "Lambert", "L'Atelier du bois"));

        EnregistrerEnUneFois(base, "Recommencé");
        EXPECT_THAT(Lire(*AutreConnexion(), "SELECT Nom FROM Poseur WHERE Code IN ('P001', 'P002') ORDER BY Code"),
                    ElementsAre("Nom", "Recommencé", "Recommencé"));
        EXPECT_THAT(Lire(base, "SELECT count(*) AS n FROM Tarif"), ElementsAre("n", "6"));

        Executer(base, "DROP TRIGGER conflit ON Poseur");
        Executer(base, "DROP FUNCTION echouer_une_fois()");
        Executer(base, "DROP SEQUENCE echec_une_fois");
        Executer(base, "DELETE FROM Tarif WHERE Prix = 175");
        Executer(base, "UPDATE Poseur SET Nom = 'Lambert' WHERE Code = 'P001'");
        Executer(base, "UPDATE Poseur SET Nom = 'L''Atelier du bois' WHERE Code = 'P002'");
    }
}

// A real deadlock: another program on the server (one that does not take
// turns with the module's writes) holds a row the module's write needs, then
// asks for one the write already changed. The server cancels the write;
// once the other program is done, the write goes through.
TEST_F(Connexion, InterblocageAvecUnAutreProgramme) {
    if (!SurServeur()) GTEST_SKIP() << "propre au serveur";
    // The server cancels the transaction whose own check finds the
    // deadlock first: the module's write, which checks after 100 ms, and
    // not the other program, which waits a minute before checking.
    Executer(base, "SET deadlock_timeout = '100ms'");
    auto autre = AutreConnexion();
    Executer(*autre, "SET deadlock_timeout = '1min'");
    Executer(*autre, "BEGIN");
    Executer(*autre, "UPDATE Poseur SET Nom = 'Autre programme' WHERE Code = 'P002'");

    auto observateur = AutreConnexion();
    const std::string message = EcrireQuandUnAutreTient(base, *observateur, [&] {
        // Returns once the server has cancelled the module's write.
        Executer(*autre, "UPDATE Poseur SET Nom = 'Autre programme' WHERE Code = 'P001'");
    });
    Executer(*autre, "COMMIT");

    EXPECT_EQ(message, MessageConflit(base));
    EXPECT_FALSE(base.InTransaction());
    EXPECT_THAT(Lire(base, "SELECT count(*) AS n FROM Tarif"), ElementsAre("n", "5")) << "rien d'écrit";
    EXPECT_THAT(Lire(base, "SELECT Nom FROM Poseur WHERE Code IN ('P001', 'P002') ORDER BY Code"),
                ElementsAre("Nom", "Autre programme", "Autre programme"));

    EnregistrerEnUneFois(base, "Ce poste");
    EXPECT_THAT(Lire(*observateur, "SELECT Nom FROM Poseur WHERE Code IN ('P001', 'P002') ORDER BY Code"),
                ElementsAre("Nom", "Ce poste", "Ce poste"));
    EXPECT_THAT(Lire(base, "SELECT count(*) AS n FROM Tarif"), ElementsAre("n", "6"));
}

// A server whose administrator made transactions stricter by default
// (serializable): the module's writes still take turns, the second one
// waiting for the first and then going through, as on the file.
TEST_F(Connexion, LesEcrituresAttendentLeurTourSurUnServeurSerialisable) {
    if (!SurServeur()) GTEST_SKIP() << "propre au serveur";
    Executer(base, "SET default_transaction_isolation = 'serializable'");
    auto autre = AutreConnexion();
    Executer(*autre, "SET default_transaction_isolation = 'serializable'");
    autre->StartTransaction();
    Executer(*autre, "UPDATE Poseur SET Nom = 'Autre poste' WHERE Code = 'P002'");

    auto observateur = AutreConnexion();
    const std::string message = EcrireQuandUnAutreTient(base, *observateur, [&] { autre->Commit(); });

    EXPECT_EQ(message, "(aucune erreur)");
    EXPECT_THAT(Lire(*observateur, "SELECT Nom FROM Poseur WHERE Code IN ('P001', 'P002') ORDER BY Code"),
                ElementsAre("Nom", "Ce poste", "Ce poste"));
}

// A server that cannot be reached, or an address that cannot be read: the
// message names the base and the server (never a password) and says what to
// check; nothing is opened.
TEST_F(Connexion, ServeurInjoignableOuAdresseIllisible) {
    const std::string arrete = dossier.filePath("arrete").toStdString();  // a stopped server's socket folder
    std::filesystem::create_directory(arrete);
    const std::string arreteUri = QString::fromStdString(arrete).replace("/", "%2F").toStdString();
    struct Cas {
        std::string adresse;
        std::string description;
        std::string message;
    };
    std::vector<Cas> cas = {
        {"host=" + arrete + " dbname=kelvra user=devis password=secret", "« kelvra » du serveur « " + arrete + " »",
         "Impossible de se connecter à la base de données « kelvra » du serveur « " + arrete +
             " » : le serveur ne répond pas (adresse, port ou réseau) ; vérifiez qu'il est démarré et joignable depuis "
             "ce poste."},
        {"postgresql://devis@" + arreteUri + ":6543", "« devis » du serveur « " + arrete + ":6543 »",
         "Impossible de se connecter à la base de données « devis » du serveur « " + arrete +
             ":6543 » : le serveur ne répond pas (adresse, port ou réseau) ; vérifiez qu'il est démarré et joignable "
             "depuis ce poste."},
        {"postgresql://devis@serveur/kelvra?sslmode=inconnu=", "« Kelvra » (serveur PostgreSQL)",
         "L'adresse du serveur de base de données est mal écrite (attendu : « host=... dbname=... user=... » ou "
         "« postgresql://hôte/base »)."},
    };
    if (SurServeur()) {
        std::string absente = AdresseServeur();
        absente.replace(absente.find("/kelvra_essai"), 13, "/kelvra_absente");
        cas.push_back({absente, "", "la base ou l'utilisateur n'existe pas sur le serveur."});
    }
    for (const auto& c : cas) {
        SCOPED_TRACE(c.adresse);
        TDatabase autre("Kelvra");
        autre.SetEngine(TEngine::PostgreSQL);
        autre.SetFileName(c.adresse);
        if (!c.description.empty()) {
            EXPECT_EQ(autre.Description(), c.description);
        }
        try {
            autre.Open();
            ADD_FAILURE() << "ouverte";
        } catch (const EBaseDeDonnees& e) {
            EXPECT_THAT(e.what(), ::testing::EndsWith(c.message));
            EXPECT_THAT(e.what(), ::testing::Not(HasSubstr("secret")));
        }
        EXPECT_FALSE(autre.Connected());
    }
}

std::string LireLigne(QProcess& processus) {
    while (!processus.canReadLine())
        if (!processus.waitForReadyRead(10000)) return "(rien : " + processus.readAllStandardError().toStdString() + ")";
    return processus.readLine().trimmed().toStdString();
}

// The server ends this workstation's session (restart, network cut): the
// action in progress is said lost and nothing of it is kept; the next one
// connects again.
TEST_F(Connexion, ConnexionPerdueAuServeur) {
    if (!SurServeur()) GTEST_SKIP() << "propre au serveur";
    const std::string session = SessionServeur(base);
    auto autre = AutreConnexion();
    base.StartTransaction();
    Executer(base, "INSERT INTO Poseur (Code, Nom) VALUES ('PERDU', 'Jamais enregistré')");
    Executer(*autre, "SELECT pg_terminate_backend(" + session + ")");
    try {
        Executer(base, "INSERT INTO Poseur (Code, Nom) VALUES ('PERDU2', 'Jamais enregistré')");
        FAIL() << "écriture sur une connexion perdue";
    } catch (const EBaseDeDonnees& e) {
        EXPECT_THAT(e.what(), HasSubstr("a été perdue : l'opération n'a pas été enregistrée."));
    }
    base.Rollback();
    EXPECT_THAT(Lire(base, "SELECT count(*) AS n FROM Poseur WHERE Code LIKE 'PERDU%'"), ElementsAre("n", "0"));
    Executer(base, "INSERT INTO Poseur (Code, Nom) VALUES ('REPRIS', 'Recommencé')");
    EXPECT_THAT(Lire(*autre, "SELECT Nom FROM Poseur WHERE Code = 'REPRIS'"), ElementsAre("Nom", "Recommencé"));
}

// Two processes of the module write one base at once: the second one's
// transaction waits for the first one's and then goes through.
TEST_F(Connexion, DeuxProcessusEcriventLaMemeBase) {
    QProcess autre;
    autre.start(QStringLiteral(KELVRA_ESSAI_AUTRE_PROCESSUS), {QString::fromStdString(chemin)});
    ASSERT_TRUE(autre.waitForStarted(10000));
    ASSERT_EQ(LireLigne(autre), "verrou");
    auto liberer = [&] {
        autre.write("va\n");
        autre.waitForBytesWritten(10000);
    };
    auto ecrire = [&] {
        TTransaction transaction(base);
        Executer(base, "INSERT INTO Poseur (Code, Nom) VALUES ('ICI', 'Ce processus')");
        transaction.Commit();
    };
    if (!SurServeur()) {
        // The other process lets go only once this one is waiting for it.
        int attentes = 0;
        base.SetBusyObserver([&](int) {
            if (attentes++ == 0) liberer();
        });
        ecrire();
        EXPECT_GT(attentes, 0);
    } else {
        // The server's waits are not observed: this process writes from a
        // thread, and the other one lets go once the server shows the wait.
        const std::string session = SessionServeur(base);
        std::thread ecriture(ecrire);
        auto observateur = AutreConnexion();
        AttendreUneAttenteSurLeServeur(*observateur, session);
        liberer();
        ecriture.join();
    }
    EXPECT_EQ(LireLigne(autre), "libre");
    ASSERT_TRUE(autre.waitForFinished(10000));
    EXPECT_EQ(autre.exitCode(), 0);
    EXPECT_THAT(Lire(base, "SELECT Code FROM Poseur WHERE IdPoseur > 3 ORDER BY IdPoseur"),
                ElementsAre("Code", "AUTRE", "ICI"));
}

}  // namespace
}  // namespace Essai
