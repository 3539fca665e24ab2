// The data module: the schema upgrade at start, the schema itself, and the
// VAT rates of the run.
#include "data/Schema.h"
#include "data/datamodule.h"

#include "BaseEssai.h"

#include "common/MessageUtilisateur.h"
#include "engine/EBaseDeDonnees.h"
#include "model/TTva.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::StartsWith;

namespace {

// These prefixes start the messages from the upgrade. The engine's own error text follows them.
const std::string kErreurCreation =
    "TDMPose::RestructureBase : Erreur sur la création de la table ZorvatekLibelle\n";
const std::string kErreurInsertion =
    "TDMPose::RestructureBase : Erreur sur l'insertion dans la table ZorvatekLibelle\n";

// The 13 model codes exactly as the host numbers them.
const std::vector<std::string> kModeles = {
    "10100|1|1|0|Menuiseries",        "10101|1|1|1|Sans V.R.",       "10102|1|1|2|V.R. dans la hauteur",
    "10103|1|1|3|V.R. compris hauteur", "10200|1|2|0|Volet Battant",   "10300|1|3|0|Volet Roulant",
    "10400|1|4|0|Bloc Porte",          "10500|1|5|0|Porte d'entrée",  "10501|1|5|1|Imposte",
    "10502|1|5|2|Latéral",             "10600|1|6|0|Porte de Garage", "10700|1|7|0|Grille de défense",
    "10800|1|8|0|Persienne",
};

// Reads the whole file as raw bytes. It returns an empty string if the file cannot be opened.
std::string Contenu(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Points the global `DMPose` at the fixture's module and collects every user message in
// `messages`. TearDown closes the base, restores the previous message handler, and clears
// `DMPose`, in that order.
class ModuleDonnees : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dossier.isValid());
        KELVRA_SAUTER_SANS_SERVEUR();
        emplacement = std::make_unique<Essai::EmplacementEssai>(dossier);
        chemin = emplacement->Adresse();
        DMPose = &module;
        // `Definir` returns the handler it replaces. Restoring it in TearDown keeps later tests
        // from writing into this fixture's vector after the fixture is gone.
        precedent = MessageUtilisateur::Definir([this](const std::string& texte) { messages.push_back(texte); });
    }
    void TearDown() override {
        module.Kelvra.Close();
        MessageUtilisateur::Definir(precedent);
        // Cleared so the global does not keep pointing at a destroyed module.
        DMPose = nullptr;
    }

    // A new file with the tables in the given form, open on the module.
    void Creer(Schema::Forme forme) {
        // Opens the base at the test's own location, whether that is a file or a server schema.
        module.Kelvra.SetLocation(chemin);
        module.Kelvra.CreateDatabase();
        Schema::CreerTables(module.Kelvra, forme);
    }

    void Executer(const std::string& sql) {
        TQuery requete(module.Kelvra);
        requete.Add(sql);
        requete.ExecSQL();
    }

    std::vector<std::string> Lire(const std::string& sql) { return Essai::LireLignes(module.Kelvra, sql); }

    // Model codes sorted by Code, each row formatted as "Code|Famille|TypeFamille|TypeModele|Nom"
    // to match kModeles.
    std::vector<std::string> ModelesEnBase() {
        return Lire("SELECT Code, Famille, TypeFamille, TypeModele, Nom FROM ZorvatekLibelle ORDER BY Code");
    }

    QTemporaryDir dossier;
    std::unique_ptr<Essai::EmplacementEssai> emplacement;
    std::string chemin;  // file or server
    TDMPose module;
    std::vector<std::string> messages;
    MessageUtilisateur::Afficheur precedent;
};

// Starts from a file that predates the upgrade. RestructureBase must create ZorvatekLibelle with
// its 13 rows and add an optional five-character column to CategorieType. Existing rows keep their
// values and get NULL in the new column.
TEST_F(ModuleDonnees, FichierDAvantLaMiseAJour) {
    Creer(Schema::Forme::AvantMiseAJour);
    Executer("INSERT INTO CategorieType (Libelle, MotsClefs) VALUES ('Fenêtres', 'fenêtre')");
    Executer("INSERT INTO CategorieType (Libelle, MotsClefs) VALUES ('Volets', NULL)");

    module.RestructureBase();

    EXPECT_THAT(messages, IsEmpty());
    EXPECT_THAT(ModelesEnBase(), ElementsAreArray(kModeles));
    EXPECT_THAT(Lire("SELECT IdCategorieType, Libelle, MotsClefs, ZorvatekLibelle IS NULL FROM CategorieType "
                     "ORDER BY IdCategorieType"),
                ElementsAre("1|Fenêtres|fenêtre|1", "2|Volets||1"));
    TTable table(module.Kelvra, "CategorieType");
    table.Open();
    const TFieldDef* colonne = table.FieldDefs().Find("ZorvatekLibelle");
    ASSERT_NE(colonne, nullptr);
    EXPECT_EQ(colonne->Type, TFieldType::String);
    EXPECT_EQ(colonne->Size, 5);
    EXPECT_FALSE(colonne->Required);
}

// A second start on an upgraded base must prepare no statement and, on a file, leave every byte
// unchanged. qryExec is preloaded with a marker, so any SQL added by the upgrade would change its
// text.
TEST_F(ModuleDonnees, UnSecondDemarrageNeChangeRien) {
    Creer(Schema::Forme::AvantMiseAJour);
    module.RestructureBase();
    module.Kelvra.Close();
    // The file is read only after Close, so its content on disk is complete.
    const std::string avant = Essai::SurServeur() ? "" : Contenu(chemin);

    TDMPose second;
    // The global now follows the second module, as the fixture set it for the first.
    DMPose = &second;
    second.Kelvra.SetLocation(chemin);
    second.Kelvra.Open();
    second.qryExec.Add("-- aucune instruction");
    second.RestructureBase();
    second.Kelvra.Close();

    EXPECT_THAT(messages, IsEmpty());
    EXPECT_EQ(second.qryExec.SQL(), "-- aucune instruction") << "une instruction a été préparée";
    if (!Essai::SurServeur()) {
        EXPECT_EQ(Contenu(chemin), avant) << "le fichier a changé";
    }
}

// An empty model table is seeded again with all 13 rows.
TEST_F(ModuleDonnees, TableVideEnsemenceeDeNouveau) {
    Creer(Schema::Forme::Complete);
    Executer("DELETE FROM ZorvatekLibelle");
    module.RestructureBase();
    EXPECT_THAT(messages, IsEmpty());
    EXPECT_THAT(ModelesEnBase(), ElementsAreArray(kModeles));
}

// A table that already holds other rows is left exactly as it is: only the Véranda row remains.
TEST_F(ModuleDonnees, TableAvecDAutresLignesLaisseeTelleQuelle) {
    Creer(Schema::Forme::Complete);
    Executer("DELETE FROM ZorvatekLibelle");
    Executer("INSERT INTO ZorvatekLibelle (Code, Famille, TypeFamille, TypeModele, Nom) values ('20100', 2, 1, 0, "
             "'Véranda');");
    module.RestructureBase();
    EXPECT_THAT(messages, IsEmpty());
    EXPECT_THAT(ModelesEnBase(), ElementsAre("20100|2|1|0|Véranda"));
}

// Fixes the exact SQL of the upgrade. Index 7 is the eighth model, 10500, whose apostrophe is
// doubled in the literal.
TEST_F(ModuleDonnees, InstructionsDeLaMiseAJour) {
    EXPECT_EQ(Schema::Creation(Schema::Table("ZorvatekLibelle")),
              "CREATE TABLE ZorvatekLibelle (Code VARCHAR(5) NOT NULL,Famille INTEGER NOT NULL,TypeFamille INTEGER "
              "NOT NULL,TypeModele INTEGER NOT NULL,Nom VARCHAR(50),PRIMARY KEY 'Primary' (Code),UNIQUE INDEX "
              "'Unique' (Famille, TypeFamille, TypeModele));");
    ASSERT_EQ(Schema::Modeles().size(), 13u);
    EXPECT_EQ(Schema::InsertionModele(Schema::Modeles()[0]),
              "INSERT INTO ZorvatekLibelle (Code, Famille, TypeFamille, TypeModele, Nom) values ('10100', 1, 1, 0, "
              "'Menuiseries');");
    EXPECT_EQ(Schema::InsertionModele(Schema::Modeles()[7]),
              "INSERT INTO ZorvatekLibelle (Code, Famille, TypeFamille, TypeModele, Nom) values ('10500', 1, 5, 0, "
              "'Porte d''entrée');");
}

// A view that already holds the table's name makes the creation fail. Exactly one message is
// expected, and the column is still added to CategorieType.
TEST_F(ModuleDonnees, CreationImpossibleSignaleeEtLaColonneQuandMeme) {
    Creer(Schema::Forme::AvantMiseAJour);
    Executer("CREATE VIEW ZorvatekLibelle AS SELECT 1 AS Code");
    module.RestructureBase();
    ASSERT_EQ(messages.size(), 1u);
    // The engine's own words follow the prefix (SQLite's or the server's).
    EXPECT_THAT(messages[0], StartsWith(kErreurCreation + (Essai::SurServeur() ? "relation \"zorvateklibelle\" already exists"
                                                                           : "view ZorvatekLibelle already exists")));
    TTable categorieType(module.Kelvra, "CategorieType");
    categorieType.Open();
    EXPECT_NE(categorieType.FieldDefs().Find("ZorvatekLibelle"), nullptr);
}

// A CHECK constraint rejects the 10500 row alone. One insertion message is expected, and the other
// 12 rows are still written.
TEST_F(ModuleDonnees, UneLigneRefuseeNEmpechePasLesAutres) {
    // The server undoes a whole transaction on an error: no row is kept.
    KELVRA_FICHIER_SEULEMENT("une instruction refusée dans une transaction laisse les autres");
    Creer(Schema::Forme::Complete);
    Executer("DROP TABLE ZorvatekLibelle");
    Executer("CREATE TABLE ZorvatekLibelle (Code VARCHAR(5) NOT NULL CHECK (Code <> '10500'), Famille INTEGER, "
             "TypeFamille INTEGER, TypeModele INTEGER, Nom VARCHAR(50))");
    module.RestructureBase();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0], StartsWith(kErreurInsertion + "CHECK constraint failed"));
    auto attendus = kModeles;
    // Index 7 of kModeles is the 10500 row, the one the constraint refuses.
    attendus.erase(attendus.begin() + 7);
    EXPECT_THAT(ModelesEnBase(), ElementsAreArray(attendus));
}

// A second connection holds an open write transaction. With a busy timeout of 0, the module fails
// at once instead of waiting.
TEST_F(ModuleDonnees, BaseVerrouilleeParUnAutreProcessus) {
    Creer(Schema::Forme::AvantMiseAJour);
    TDatabase autre("Kelvra");
    autre.SetLocation(chemin);
    autre.Open();
    autre.StartTransaction();
    module.Kelvra.SetBusyTimeout(0);

    module.RestructureBase();  // reports, never stops the launch

    // The prefix and the error's message alone: no engine text, no statement.
    // (On the server a table is created beside a writing transaction; the
    // seed then waits for it.)
    const std::string occupee = " est occupée : un autre poste est en train d'y écrire. Réessayez dans un instant.";
    // The base is named differently on each engine: by database and server, or by file path.
    const std::string base = Essai::SurServeur() ? "La base de données « kelvra_essai » du serveur « "
                                                 : "La base de données « " + chemin + " »";
    // The first message carries the step prefix: creation on a file, insertion on the server. The
    // second message has only the base text. Both end with the busy notice.
    EXPECT_THAT(messages, ElementsAre(AllOf(StartsWith((Essai::SurServeur() ? kErreurInsertion : kErreurCreation) + base),
                                            EndsWith(occupee)),
                                      AllOf(StartsWith(base), EndsWith(occupee))));
    // Once the other transaction is rolled back, a new run reports nothing and seeds all 13
    // models.
    autre.Rollback();
    messages.clear();
    module.RestructureBase();
    EXPECT_THAT(messages, IsEmpty());
    EXPECT_EQ(ModelesEnBase().size(), 13u);
}

// A missing CategorieType is not reported as a message. `EBaseDeDonnees` reaches the caller.
TEST_F(ModuleDonnees, SansTableDesTypesDeCategorieLErreurRemonte) {
    Creer(Schema::Forme::Complete);
    Executer("DROP TABLE CategorieType");
    EXPECT_THROW(module.RestructureBase(), EBaseDeDonnees);
}

// A base holding only an unrelated table is refused with `EBaseDeDonnees`, and it still has only
// the Clients table afterwards.
TEST_F(ModuleDonnees, BaseDUneAutreApplicationLaisseeIntacte) {
    module.Kelvra.SetLocation(chemin);
    module.Kelvra.CreateDatabase();
    Executer("CREATE TABLE Clients (Id INTEGER PRIMARY KEY, Nom TEXT)");
    try {
        module.RestructureBase();
        FAIL() << "base étrangère mise à niveau";
    } catch (const EBaseDeDonnees& e) {
        EXPECT_THAT(e.what(), StartsWith("La base " + module.Kelvra.Description() +
                                         " n'est pas une base de données du module"));
    }
    EXPECT_THAT(module.Kelvra.TableNames(), ElementsAre("Clients"));
}

// Asking for a column the table description lacks throws `EKelvra`.
TEST(Schema, ColonneAbsenteSignalee) {
    EXPECT_EQ(Schema::Colonne(Schema::Table("CategorieType"), "ZorvatekLibelle").Size, 5);
    EXPECT_THROW(Schema::Colonne(Schema::Table("CategorieType"), "Renommee"), EKelvra);
}

// Each described table must exist with the same column count, and the same name, type, and size at
// every position, in order. Operande is seeded with five operands in order.
TEST_F(ModuleDonnees, ChaqueTableDuSchemaEstCreeeCommeDecrite) {
    Creer(Schema::Forme::Complete);
    for (const auto& schema : Schema::Tables()) {
        TTable table(module.Kelvra, schema.Nom);
        ASSERT_TRUE(table.Exists()) << schema.Nom;
        table.Open();
        ASSERT_EQ(table.FieldDefs().Count(), static_cast<int>(schema.Colonnes.size())) << schema.Nom;
        for (std::size_t i = 0; i < schema.Colonnes.size(); ++i) {
            const TFieldDef& attendue = schema.Colonnes[i];
            const TFieldDef& lue = table.FieldDefs()[static_cast<int>(i)];
            EXPECT_EQ(lue.Name, attendue.Name) << schema.Nom;
            EXPECT_EQ(lue.Type, attendue.Type) << schema.Nom << "." << attendue.Name;
            EXPECT_EQ(lue.Size, attendue.Size) << schema.Nom << "." << attendue.Name;
        }
    }
    EXPECT_THAT(Lire("SELECT Code, Libelle FROM Operande ORDER BY IdOperande"),
                ElementsAre("HAUTEUR|Hauteur (mm)", "LARGEUR|Largeur (mm)", "VANTAIL|Nombre de vantaux",
                            "PERIMETRE|Périmètre (mm)", "LARGEUR_VANTAIL|Largeur de vantail (mm)"));
    // The upgrade finds nothing to do on a new file.
    module.RestructureBase();
    EXPECT_THAT(messages, IsEmpty());
}

// With no rows, every VAT lookup gives -1.0 or nullptr, even for a negative type.
TEST(TableTva, VideSansTaux) {
    TDMPose module;
    EXPECT_TRUE(module.rxTva.Vide());
    EXPECT_EQ(module.GetValeurTva(1), -1.0);
    EXPECT_EQ(module.GetValeurTva(-1), -1.0);
    EXPECT_EQ(module.GetTva(1), nullptr);
}

// When a type appears more than once, lookup returns the row added last, here 19.6. Lignes keeps
// insertion order. An absent type gives -1.0.
TEST(TableTva, LaDerniereLigneDUnTypeGagne) {
    TDMPose module;
    module.rxTva.Ajouter(1, "TVA 20 %", 20.0);
    module.rxTva.Ajouter(0, "Exonéré", 0.0);
    module.rxTva.Ajouter(1, "TVA 19,6 %", 19.6);
    ASSERT_EQ(module.rxTva.Count(), 3);
    EXPECT_EQ(module.rxTva.Lignes()[0].Libelle, "TVA 20 %") << "ordre d'ajout";
    EXPECT_EQ(module.GetValeurTva(1), 19.6);
    EXPECT_EQ(module.GetValeurTva(0), 0.0);
    EXPECT_EQ(module.GetValeurTva(2), -1.0);
    const auto tva = module.GetTva(1);
    ASSERT_NE(tva, nullptr);
    EXPECT_EQ(tva->TypeTva, 1);
    EXPECT_EQ(tva->Libelle, "TVA 19,6 %");
    EXPECT_EQ(tva->Valeur, 19.6);
}

// The cut counts characters, not bytes. "Taux réduit à cinq virgule cin" is 30 characters but 32
// bytes, and the second label, exactly 30 characters with its final é, is kept whole.
TEST(TableTva, LibelleCoupeATrenteCaracteres) {
    TTableTva table;
    table.Ajouter(3, "Taux réduit à cinq virgule cinq pour cent", 5.5);
    table.Ajouter(4, "Exactement trente caractères é", 2.1);
    EXPECT_EQ(table.Lignes()[0].Libelle, "Taux réduit à cinq virgule cin");
    EXPECT_EQ(table.Lignes()[1].Libelle, "Exactement trente caractères é");
}

}  // namespace
