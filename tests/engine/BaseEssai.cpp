/*
 * Shared test support: it runs SQL and reads results back as rows joined by "|". It reads the
 * environment to choose between a local file and a PostgreSQL server. Each base gets its own
 * place: a file in the test's temporary folder, or a fresh schema reached through search_path. The
 * `BaseEssai` fixture creates a small schema with rows that exercise duplicates, accents, and
 * missing keys. A global environment skips the whole run when server mode lacks an address.
 */
#include "BaseEssai.h"

#include <unistd.h>

#include <cstdlib>
#include <thread>

namespace Essai {

void Executer(TDatabase& base, const std::string& sql) {
    TQuery requete(base);
    requete.Add(sql);
    requete.ExecSQL();
}

// The first row is the header of field names. Each record follows with its values read as strings
// in the same order, for example header "Code|Nom" then "P001|Lambert".
std::vector<std::string> Lignes(TQuery& requete) {
    std::vector<std::string> lignes;
    std::string entete;
    for (const auto& nom : requete.FieldNames()) entete += (entete.empty() ? "" : "|") + nom;
    lignes.push_back(entete);
    for (requete.First(); !requete.Eof(); requete.Next()) {
        std::string ligne;
        bool premier = true;
        for (const auto& nom : requete.FieldNames()) {
            ligne += (premier ? "" : "|") + requete.FieldByName(nom).AsString();
            premier = false;
        }
        lignes.push_back(ligne);
    }
    return lignes;
}

// Opens the query instead of executing it, so the SQL must return rows.
std::vector<std::string> Lire(TDatabase& base, const std::string& sql) {
    TQuery requete(base);
    requete.Add(sql);
    requete.Open();
    return Lignes(requete);
}

// Drops the header row. Lignes always adds one, so there is always a row to drop.
std::vector<std::string> LireLignes(TDatabase& base, const std::string& sql) {
    auto lignes = Lire(base, sql);
    lignes.erase(lignes.begin());
    return lignes;
}

// Only the exact value "postgresql" selects the server. When the variable is unset or holds
// anything else, the tests use a file.
bool SurServeur() {
    const char* moteur = std::getenv("KELVRA_ESSAI_MOTEUR");
    return moteur && std::string(moteur) == "postgresql";
}

// Empty when the variable is unset. SansServeur treats that as "no server".
std::string AdresseServeur() {
    const char* adresse = std::getenv("KELVRA_ESSAI_POSTGRES");
    return adresse ? adresse : "";
}

namespace {

// A run on the server without its address: every test says why it is skipped.
class SansServeur : public ::testing::Environment {
public:
    // A skip raised in a global environment's SetUp skips every test in the run.
    void SetUp() override {
        if (SurServeur() && AdresseServeur().empty())
            GTEST_SKIP() << "KELVRA_ESSAI_POSTGRES n'est pas défini : pas de serveur PostgreSQL pour cette suite "
                            "(scripts/tests.sh en démarre un).";
    }
};
// Registered during static initialisation, before the tests start. Google Test takes ownership of
// the pointer.
[[maybe_unused]] const auto* const kSansServeur = ::testing::AddGlobalTestEnvironment(new SansServeur);

}  // namespace

// Polls pg_locks until some lock is waiting, optionally only for the given backend pid. This lets
// a test know that another connection is blocked. After 100000 yields it records a failure and
// returns instead of throwing.
void AttendreUneAttenteSurLeServeur(TDatabase& observateur, const std::string& session) {
    const std::string sql =
        "SELECT count(*) FROM pg_locks WHERE NOT granted" + (session.empty() ? "" : " AND pid = " + session);
    for (int i = 0; i < 100000; ++i) {
        if (LireLignes(observateur, sql) != std::vector<std::string>{"0"}) return;
        std::this_thread::yield();
    }
    ADD_FAILURE() << "aucune attente sur le serveur";
}

// The backend pid comes back as text, ready for the filter in the function above.
std::string SessionServeur(TDatabase& base) { return LireLignes(base, "SELECT pg_backend_pid() AS p").at(0); }

EmplacementEssai::EmplacementEssai(const QTemporaryDir& dossier, const std::string& nomFichier) {
    if (!SurServeur()) {
        adresse_ = dossier.filePath(QString::fromStdString(nomFichier)).toStdString();
        return;
    }
    // One schema per base: tests running at once never see each other's.
    static int compteur = 0;
    // The process id separates processes running at once, and the counter separates several bases
    // within one process.
    schema_ = "essai_" + std::to_string(::getpid()) + "_" + std::to_string(++compteur);
    TDatabase serveur("Essai");
    serveur.SetLocation(AdresseServeur());
    serveur.Open();
    Executer(serveur, "CREATE SCHEMA " + schema_);
    const std::string serveurUri = AdresseServeur();
    // Adds the option with "?" or "&", depending on whether the address already has a query part.
    // %3D is the encoded "=". Unqualified table names then resolve in the test's schema.
    adresse_ = serveurUri + (serveurUri.find('?') == std::string::npos ? "?" : "&") +
               "options=-csearch_path%3D" + schema_;
}

// Drops the schema and everything in it. A failure is recorded as a test failure, not thrown from
// the destructor.
EmplacementEssai::~EmplacementEssai() {
    if (schema_.empty()) return;
    try {
        TDatabase serveur("Essai");
        serveur.SetLocation(AdresseServeur());
        serveur.Open();
        Executer(serveur, "DROP SCHEMA " + schema_ + " CASCADE");
    } catch (const std::exception& e) {
        ADD_FAILURE() << "schéma " << schema_ << " non supprimé : " << e.what();
    }
}

// The location is attached before the base is created, and the tables are created before the rows.
void BaseEssai::SetUp() {
    ASSERT_TRUE(dossier.isValid());
    KELVRA_SAUTER_SANS_SERVEUR();
    emplacement = std::make_unique<EmplacementEssai>(dossier);
    chemin = emplacement->Adresse();
    emplacement->Attacher(base);
    base.CreateDatabase();
    // Installer 7 has two rows for pose 1, category 1 (90, then 95) and no Poseur row. "Sans type"
    // refers to category type -1, which does not exist. The hardware labels differ in case and
    // accents.
    for (const char* sql : {
             "CREATE TABLE Pose (IdPose INTEGER PRIMARY KEY AUTOINCREMENT, Libelle VARCHAR(50), TypeTva INTEGER, "
             "Livraison FLOAT)",
             "CREATE TABLE Poseur (IdPoseur INTEGER PRIMARY KEY AUTOINCREMENT, Code VARCHAR(50), Nom VARCHAR(100), "
             "Cp VARCHAR(20))",
             "CREATE TABLE CategorieType (IdCategorieType INTEGER PRIMARY KEY AUTOINCREMENT, Libelle VARCHAR(100), "
             "ZorvatekLibelle VARCHAR(5))",
             "CREATE TABLE Categorie (IdCategorie INTEGER PRIMARY KEY AUTOINCREMENT, Libelle VARCHAR(100), "
             "IdCategorieType INTEGER)",
             "CREATE TABLE CategorieContrainte (IdCategorieContrainte INTEGER PRIMARY KEY AUTOINCREMENT, "
             "IdCategorie INTEGER, IdOperande INTEGER, Operateur VARCHAR(2), Valeur VARCHAR(50))",
             "CREATE TABLE Tarif (IdTarif INTEGER PRIMARY KEY AUTOINCREMENT, IdPose INTEGER, IdCategorie INTEGER, "
             "IdPoseur INTEGER, Prix FLOAT)",
             "CREATE TABLE Quincaillerie (IdQuincaillerie INTEGER PRIMARY KEY AUTOINCREMENT, Libelle VARCHAR(100), "
             "Libelle2 VARCHAR(100))",
             "INSERT INTO Pose (Libelle, TypeTva, Livraison) VALUES ('Pose en neuf', 1, 45.5)",
             "INSERT INTO Pose (Libelle, TypeTva, Livraison) VALUES ('Pose en rénovation', 2, 50)",
             "INSERT INTO Poseur (Code, Nom, Cp) VALUES ('P001', 'Lambert', '75011')",
             "INSERT INTO Poseur (Code, Nom, Cp) VALUES ('P002', 'L''Atelier du bois', '69003')",
             "INSERT INTO Poseur (Code, Nom, Cp) VALUES ('P003', 'Girard', '75011')",
             "INSERT INTO CategorieType (Libelle, ZorvatekLibelle) VALUES ('Fenêtres', '10100')",
             "INSERT INTO CategorieType (Libelle, ZorvatekLibelle) VALUES ('Volets roulants', '10300')",
             "INSERT INTO Categorie (Libelle, IdCategorieType) VALUES ('Fenêtre 1 vantail', 1)",
             "INSERT INTO Categorie (Libelle, IdCategorieType) VALUES ('Fenêtre 2 vantaux', 1)",
             "INSERT INTO Categorie (Libelle, IdCategorieType) VALUES ('Volet roulant', 2)",
             "INSERT INTO Categorie (Libelle, IdCategorieType) VALUES ('Sans type', -1)",
             "INSERT INTO CategorieContrainte (IdCategorie, IdOperande, Operateur, Valeur) VALUES (1, 1, '=', '1')",
             // General tariffs (installer 0), then installer 7's, the later one dearer.
             "INSERT INTO Tarif (IdPose, IdCategorie, IdPoseur, Prix) VALUES (1, 1, 0, 100)",
             "INSERT INTO Tarif (IdPose, IdCategorie, IdPoseur, Prix) VALUES (1, 2, 0, 150)",
             "INSERT INTO Tarif (IdPose, IdCategorie, IdPoseur, Prix) VALUES (2, 1, 0, 120)",
             "INSERT INTO Tarif (IdPose, IdCategorie, IdPoseur, Prix) VALUES (1, 1, 7, 90)",
             "INSERT INTO Tarif (IdPose, IdCategorie, IdPoseur, Prix) VALUES (1, 1, 7, 95)",
             "INSERT INTO Quincaillerie (Libelle, Libelle2) VALUES ('JOINT D''ÉTANCHÉITÉ', 'Rouleau 10 m')",
             "INSERT INTO Quincaillerie (Libelle, Libelle2) VALUES ('mousse d''étanchéité', 'Aérosol 750 ml')",
             "INSERT INTO Quincaillerie (Libelle, Libelle2) VALUES ('Vis inox', 'Boîte de 100')",
         })
        Executer(base, sql);
}

// A separate connection to the same base, owned by the caller, for tests that need two sessions.
std::unique_ptr<TDatabase> BaseEssai::AutreConnexion() const {
    auto autre = std::make_unique<TDatabase>("Kelvra");
    autre->SetLocation(chemin);
    autre->Open();
    return autre;
}

}  // namespace Essai
