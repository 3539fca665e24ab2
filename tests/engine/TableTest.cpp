// Table handles: existence, column definitions, adding a column, the last
// autoincrement value; and the CREATE TABLE form of the schema upgrade.
#include "BaseEssai.h"

#include "engine/EBaseDeDonnees.h"
#include "engine/TTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace Essai {
namespace {

// Same database and seed rows as the query tests, through BaseEssai.
class Tables : public BaseEssai {};

TEST_F(Tables, ExistenceSansEgardALaCasse) {
    // Table names are matched without regard to case.
    EXPECT_TRUE(TTable(base, "Categorie").Exists());
    EXPECT_TRUE(TTable(base, "categorie").Exists());
    EXPECT_FALSE(TTable(base, "ZorvatekLibelle").Exists());
    TTable absente(base, "ZorvatekLibelle");
    try {
        // Opening a table that does not exist throws an error that names the table.
        absente.Open();
        FAIL() << "table absente ouverte";
    } catch (const EBaseDeDonnees& e) {
        EXPECT_THAT(e.what(), HasSubstr("ZorvatekLibelle"));
    }
}

TEST_F(Tables, DefinitionsDesColonnes) {
    TTable table(base, "Pose");
    // The column definitions stay empty until the first Open.
    EXPECT_EQ(table.FieldDefs().Count(), 0) << "chargées à l'ouverture seulement";
    table.Open();
    // The seed holds two Pose rows.
    EXPECT_EQ(table.RecordCount(), 2);
    table.Close();
    EXPECT_THROW(table.RecordCount(), EBaseDeDonnees);
    // Still there once closed: opening and closing is how they are loaded.
    const TFieldDefs& defs = table.FieldDefs();
    ASSERT_EQ(defs.Count(), 4);
    // Find ignores case and returns nullptr for an unknown column, as the last check shows.
    const TFieldDef* id = defs.Find("idpose");
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->Type, TFieldType::AutoInc);
    const TFieldDef* libelle = defs.Find("LIBELLE");
    ASSERT_NE(libelle, nullptr);
    EXPECT_EQ(libelle->Type, TFieldType::String);
    // The size comes from the declared VARCHAR(50).
    EXPECT_EQ(libelle->Size, 50);
    EXPECT_EQ(defs.Find("TypeTva")->Type, TFieldType::Integer);
    EXPECT_EQ(defs.Find("Livraison")->Type, TFieldType::Float);
    EXPECT_EQ(defs.Find("ZorvatekLibelle"), nullptr);
}

TEST_F(Tables, AjouterUneColonneGardeLesLignes) {
    // A statement prepared before the change must see the new column after it.
    EXPECT_THAT(Lire(base, "SELECT * FROM Categorie WHERE IdCategorie = 1"),
                ElementsAre("IdCategorie|Libelle|IdCategorieType", "1|Fenêtre 1 vantail|1"));

    TTable table(base, "Categorie");
    // Opening and closing loads the existing definitions, so the definition added next goes after
    // them.
    table.Open();
    table.Close();
    table.FieldDefs().Add({"Commentaire", TFieldType::String, 5, false});
    // A second column with the same name in another case is refused at once.
    EXPECT_THROW(table.FieldDefs().Add({"commentaire", TFieldType::String, 5, false}), EBaseDeDonnees);
    // Restructure adds to the table each definition it does not have yet. Existing rows get NULL
    // there, shown by the empty value after the last '|' and by count(Commentaire) = 0 over four
    // rows.
    table.Restructure();

    EXPECT_THAT(Lire(base, "SELECT * FROM Categorie WHERE IdCategorie = 1"),
                ElementsAre("IdCategorie|Libelle|IdCategorieType|Commentaire", "1|Fenêtre 1 vantail|1|"));
    EXPECT_THAT(Lire(base, "SELECT count(*) AS n, count(Commentaire) AS c FROM Categorie"), ElementsAre("n|c", "4|0"));
    const TFieldDef* ajoutee = table.FieldDefs().Find("Commentaire");
    ASSERT_NE(ajoutee, nullptr);
    EXPECT_EQ(ajoutee->Size, 5);

    // Nothing left to add: no change at all.
    table.Restructure();
    EXPECT_EQ(table.FieldDefs().Count(), 4);
    // Existing rows would have no value for a required column.
    table.FieldDefs().Add({"Obligatoire", TFieldType::Integer, 0, true});
    // Adding a required column to a table with rows throws, and a fresh handle still sees four
    // columns, so the table was left unchanged.
    EXPECT_THROW(table.Restructure(), EBaseDeDonnees);
    TTable relue(base, "Categorie");
    relue.Open();
    EXPECT_EQ(relue.FieldDefs().Count(), 4);
}

TEST_F(Tables, DerniereValeurAutoIncrementee) {
    TTable categorie(base, "Categorie");
    TQuery requete(base);
    requete.Add("INSERT INTO Categorie ( Libelle, IdCategorieType) VALUES ( 'Porte-fenêtre', 1)");
    requete.ExecSQL();
    categorie.Open();
    // Read through the table handle right after the insert by the query on the same connection.
    const long long cle = categorie.LastAutoIncValue("IdCategorie");
    categorie.Close();
    EXPECT_THAT(Lire(base, "SELECT IdCategorie FROM Categorie WHERE Libelle = 'Porte-fenêtre'"),
                ElementsAre("IdCategorie", std::to_string(cle)));
    // The seed holds four categories, so the first inserted key is 5.
    EXPECT_EQ(cle, 5);

    // Deleting the last rows does not give their keys again.
    Executer(base, "DELETE FROM Categorie WHERE IdCategorie >= 4");
    // Rows 4 and 5 are gone, but the last key stays 5, and the column name again ignores case.
    EXPECT_EQ(categorie.LastAutoIncValue("idcategorie"), 5);
    requete.ExecSQL();
    // Running the same INSERT again gives key 6, not 5 again.
    EXPECT_EQ(categorie.LastAutoIncValue("IdCategorie"), 6);
    EXPECT_THAT(Lire(base, "SELECT max(IdCategorie) AS m FROM Categorie"), ElementsAre("m", "6"));

    // A column that is not autoincrement, or that does not exist, throws.
    EXPECT_THROW(categorie.LastAutoIncValue("Libelle"), EBaseDeDonnees);
    EXPECT_THROW(categorie.LastAutoIncValue("Absente"), EBaseDeDonnees);
    Executer(base, "CREATE TABLE Vide (IdVide INTEGER PRIMARY KEY AUTOINCREMENT, Texte VARCHAR(10))");
    EXPECT_EQ(TTable(base, "Vide").LastAutoIncValue("IdVide"), 0) << "avant la première insertion";
}

TEST_F(Tables, DerniereCleDeCetteConnexionSeulement) {
    // Two workstations insert at once: each form reads its own key.
    auto autre = AutreConnexion();
    Executer(base, "INSERT INTO Categorie (Libelle) VALUES ('Ici')");
    Executer(*autre, "INSERT INTO Categorie (Libelle) VALUES ('Ailleurs')");
    Executer(base, "INSERT INTO Tarif (IdPose, IdCategorie) VALUES (1, 1)");  // another table
    // Though the other connection inserted key 6 afterwards, this connection still reads 5, the
    // key of its own insert.
    EXPECT_EQ(TTable(base, "Categorie").LastAutoIncValue("IdCategorie"), 5);
    EXPECT_EQ(TTable(*autre, "categorie").LastAutoIncValue("IdCategorie"), 6);
    // Only `base` inserted into Tarif, so the other connection reads 0.
    EXPECT_EQ(TTable(*autre, "Tarif").LastAutoIncValue("IdTarif"), 0);
}

// The statement of the schema upgrade, joined exactly as it is built there.
const std::string kCreationZorvatek =
    "CREATE TABLE ZorvatekLibelle (Code VARCHAR(5) NOT NULL,Famille INTEGER NOT NULL,TypeFamille INTEGER NOT "
    "NULL,TypeModele INTEGER NOT NULL,Nom VARCHAR(50),PRIMARY KEY 'Primary' (Code),UNIQUE INDEX 'Unique' (Famille, "
    "TypeFamille, TypeModele));";

// The statement uses named PRIMARY KEY and UNIQUE INDEX clauses, which the layer must turn into
// forms the engine accepts.
TEST_F(Tables, CreationAvecIndexNommes) {
    TQuery requete(base);
    requete.Add(kCreationZorvatek);
    requete.ExecSQL();
    TTable table(base, "ZorvatekLibelle");
    ASSERT_TRUE(table.Exists());
    table.Open();
    // NOT NULL in the CREATE text shows up as Required.
    EXPECT_TRUE(table.FieldDefs().Find("Code")->Required);
    EXPECT_FALSE(table.FieldDefs().Find("Nom")->Required);

    const auto inserer = [&](const std::string& valeurs) {
        TQuery insertion(base);
        insertion.Add("INSERT INTO ZorvatekLibelle (Code, Famille, TypeFamille, TypeModele, Nom) values (" + valeurs +
                      ");");
        insertion.ExecSQL();
    };
    inserer("'10500', 1, 5, 0, 'Porte d''entrée'");
    EXPECT_THROW(inserer("'10500', 1, 5, 9, 'même code'"), EBaseDeDonnees) << "clé primaire";
    // Code 10599 is new, but the triplet 1, 5, 0 is already taken.
    EXPECT_THROW(inserer("'10599', 1, 5, 0, 'même triplet'"), EBaseDeDonnees) << "index unique";
    EXPECT_THROW(inserer("NULL, 1, 5, 3, 'sans code'"), EBaseDeDonnees) << "NOT NULL";
    // The index forms are translated in CREATE TABLE only, never in a value.
    inserer("'10501', 1, 5, 1, 'PRIMARY KEY ''Primary'' (Code)'");
    EXPECT_THAT(Lire(base, "SELECT Code, Nom FROM ZorvatekLibelle ORDER BY Code"),
                ElementsAre("Code|Nom", "10500|Porte d'entrée", "10501|PRIMARY KEY 'Primary' (Code)"));
    // The handle was opened before the inserts, yet counts the two rows present now.
    EXPECT_EQ(table.RecordCount(), 2);
}

TEST_F(Tables, TypesSql) {
    // A sized string becomes VARCHAR(n), a zero size TEXT, and Required adds NOT NULL. AutoInc
    // gets no NOT NULL even when required, and the column name never appears in the result.
    EXPECT_EQ(TypeSql({"ZorvatekLibelle", TFieldType::String, 5, false}), "VARCHAR(5)");
    EXPECT_EQ(TypeSql({"Code", TFieldType::String, 5, true}), "VARCHAR(5) NOT NULL");
    EXPECT_EQ(TypeSql({"Nom", TFieldType::String, 0, false}), "TEXT");
    EXPECT_EQ(TypeSql({"Prix", TFieldType::Float, 0, false}), "FLOAT");
    EXPECT_EQ(TypeSql({"IdPose", TFieldType::Integer, 0, false}), "INTEGER");
    EXPECT_EQ(TypeSql({"IdTarif", TFieldType::AutoInc, 0, true}), "INTEGER PRIMARY KEY AUTOINCREMENT");
}

}  // namespace
}  // namespace Essai
