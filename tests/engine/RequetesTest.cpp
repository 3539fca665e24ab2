// The statement forms the module issues, as written in its forms, and the
// behaviour of a query object around them.
#include "BaseEssai.h"

#include "common/Erreur.h"
#include "common/Regional.h"
#include "engine/EBaseDeDonnees.h"

#include <QLocale>

#include <cstdio>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

namespace Essai {
namespace {

using Parametres = std::vector<std::pair<std::string, TValeur>>;

// Sets each named parameter from the alternative its TValeur holds: text goes through SetAsString,
// long long through SetAsInteger, double through SetAsFloat, and any other alternative sets NULL.
// ParamByName matches the name without regard to case and throws EBaseDeDonnees for a name the
// statement does not contain, so every name listed in a case must appear in its SQL.
void Affecter(TQuery& requete, const Parametres& parametres) {
    for (const auto& [nom, valeur] : parametres) {
        TParam& p = requete.ParamByName(nom);
        // The integer is narrowed to int, so only values within int range reach the parameter
        // unchanged.
        if (const auto* t = std::get_if<std::string>(&valeur)) p.SetAsString(*t);
        else if (const auto* n = std::get_if<long long>(&valeur)) p.SetAsInteger(static_cast<int>(*n));
        else if (const auto* x = std::get_if<double>(&valeur)) p.SetAsFloat(*x);
        else p.SetNull();
    }
}

// One read case: the statement, the values to bind, and the lines Lignes is expected to return,
// each line joining its values with '|'.
struct CasLecture {
    const char* nom;
    const char* sql;
    Parametres parametres;
    std::vector<std::string> attendu;  // column names, then the rows
};

// Each test gets the open database `base`, its seed rows and its file path `chemin` from
// BaseEssai.
class Requetes : public BaseEssai {};

TEST_F(Requetes, FormesDeLecture) {
    // Fixed so that the text of real values does not follow the machine's locale;
    // ValeursNullesEtConversions shows it does.
    Regional::LocaleTemporaire anglais(QLocale(QLocale::English, QLocale::UnitedStates));
    // Cases to note: a parameter bound as "cp" fills :CP; '10100' and '2' in quotes must still
    // match integer columns; a parameter written :Code and :code is one parameter, so binding
    // "CODE" once fills both places; a trailing semicolon and spaces are accepted.
    const CasLecture cas[] = {
        {"mots clefs, table, colonnes et paramètre en minuscules",
         "select code, nom from poseur where cp = :CP order by nom", {{"cp", std::string("75011")}},
         {"Code|Nom", "P003|Girard", "P001|Lambert"}},
        {"alias de colonne", "SELECT Nom as Libelle FROM Poseur WHERE Code = 'P002'", {},
         {"Libelle", "L'Atelier du bois"}},
        {"tables aliasées jointes par le WHERE, tri sur alias",
         "SELECT c.IdCategorie as IdCategorie, ct.Libelle as CategorieTypeLibelle, c.Libelle as CategorieLibelle "
         "FROM Categorie c, CategorieType ct WHERE c.IdCategorieType = ct.IdCategorieType "
         "ORDER BY CategorieTypeLibelle ASC, CategorieLibelle DESC",
         {},
         {"IdCategorie|CategorieTypeLibelle|CategorieLibelle", "2|Fenêtres|Fenêtre 2 vantaux",
          "1|Fenêtres|Fenêtre 1 vantail", "3|Volets roulants|Volet roulant"}},
        {"table jointe à elle-même, le plus récent d'abord",
         "SELECT t1.Prix FROM Tarif t1, Tarif t2 where t2.Idtarif = 1 and t1.IdPose = t2.IdPose "
         " and t1.IdCategorie = t2.IdCategorie  and t1.IdPoseur = 7 ORDER BY t1.Idtarif DESC",
         {},
         {"Prix", "95", "90"}},
        {"DISTINCT", "SELECT DISTINCT IdPose FROM Tarif ORDER BY IdPose", {}, {"IdPose", "1", "2"}},
        {"LIKE contre le paramètre, son UPPER et son LOWER, accents compris",
         "SELECT IdQuincaillerie, Libelle FROM Quincaillerie where (Libelle like :Libelle or Libelle like "
         "UPPER(:Libelle) or Libelle like LOWER(:Libelle)) and (Libelle2 like :Libelle2 or Libelle2 like "
         "UPPER(:Libelle2) or Libelle2 like LOWER(:Libelle2)) ORDER BY Libelle, Libelle2 ASC",
         {{"Libelle", std::string("%Étanchéité%")}, {"Libelle2", std::string("%")}},
         {"IdQuincaillerie|Libelle", "1|JOINT D'ÉTANCHÉITÉ", "2|mousse d'étanchéité"}},
        {"nombre entre quotes comparé à une colonne entière",
         " SELECT DISTINCT t.IdCategorie as CategorieId, t.IdTarif as TarifId FROM Categorie c, CategorieType ct, "
         "Tarif t  WHERE c.IdCategorieType = ct.IdCategorieType  AND c.IdCategorie = t.IdCategorie  AND "
         "ct.ZorvatekLibelle = '10100'  AND t.IdPose = '2'  AND t.IdPoseur = 0  ORDER BY t.IdCategorie ASC, "
         "t.IdTarif ASC",
         {},
         {"CategorieId|TarifId", "1|3"}},
        {"entier négatif", "SELECT Libelle FROM Categorie WHERE IdCategorieType = -1", {},
         {"Libelle", "Sans type"}},
        {"texte avec quote doublée", "SELECT Code FROM Poseur WHERE Nom = 'L''Atelier du bois'", {},
         {"Code", "P002"}},
        {"paramètres texte comparés à des colonnes entières",
         "SELECT IdTarif FROM Tarif WHERE IdPose = :IdPose AND IdPoseur = :IdPoseur ORDER BY IdTarif",
         {{"IdPose", std::string("1")}, {"IdPoseur", std::string("0")}},
         {"IdTarif", "1", "2"}},
        {"paramètre répété, écrit dans deux casses, et sélectionné comme constante",
         "SELECT :Marque AS Marque, Nom FROM Poseur WHERE Code = :Code OR Code = :code ORDER BY Nom",
         {{"MARQUE", std::string("x")}, {"CODE", std::string("P001")}},
         {"Marque|Nom", "x|Lambert"}},
        {"point-virgule final", "SELECT Code FROM Poseur WHERE IdPoseur = 1;  ", {}, {"Code", "P001"}},
    };
    // Each case gets a fresh query. Clear on a query that never held text must leave it usable.
    for (const auto& c : cas) {
        TQuery requete(base);
        requete.Clear();
        requete.Add(c.sql);
        Affecter(requete, c.parametres);
        requete.Open();
        // Naming the case in the failure message tells which of the forms broke.
        EXPECT_THAT(Lignes(requete), ElementsAreArray(c.attendu)) << c.nom;
    }
}

// Where a server differs from the file by nature, the layer makes it behave
// as the file does.
TEST_F(Requetes, CommeSurLeFichier) {
    // Category type 9 is used by these rows only, so the cases below filtering on it see exactly
    // these six labels.
    for (const char* libelle : {"b", "B", "é", "e", "Z", "É"})
        Executer(base, std::string("INSERT INTO Categorie (Libelle, IdCategorieType) VALUES ('") + libelle + "', 9)");
    // Longer than its VARCHAR(50): kept whole, as the file keeps it.
    const std::string long_(80, 'x');
    // TypeTva = 1 together with LIKE 'xx%' picks this row alone in the length case below.
    Executer(base, "INSERT INTO Pose (Libelle, TypeTva) VALUES ('" + long_ + "', 1)");
    // The C++ literal holds a single backslash. The LIKE case below finds this row only if that
    // backslash is an ordinary character and not an escape.
    Executer(base, "INSERT INTO Quincaillerie (Libelle, Libelle2) VALUES ('100% inox', 'a\\b')");
    // Worked cases: in byte order the capitals come before the small letters and the accented
    // letters come after all ASCII ones; LIKE 'z' finds "Z" but LIKE 'é' does not find "É"; a
    // non-numeric text against an integer column gives the header line alone, with no row.
    const CasLecture cas[] = {
        {"textes dans l'ordre de leurs octets",
         "SELECT Libelle FROM Categorie WHERE IdCategorieType = 9 ORDER BY Libelle", {},
         {"Libelle", "B", "Z", "b", "e", "É", "é"}},
        {"LIKE sans égard à la casse des lettres ASCII seulement",
         "SELECT Libelle FROM Categorie WHERE IdCategorieType = 9 AND (Libelle LIKE :a OR Libelle LIKE :e) "
         "ORDER BY Libelle",
         {{"a", std::string("z")}, {"e", std::string("é")}},
         {"Libelle", "Z", "é"}},
        {"LIKE sans caractère d'échappement",
         "SELECT Libelle FROM Quincaillerie WHERE Libelle2 LIKE :p", {{"p", std::string("a\\b")}},
         {"Libelle", "100% inox"}},
        {"texte qui n'est pas un nombre comparé à une colonne entière : aucune ligne",
         "SELECT IdTarif FROM Tarif WHERE IdPose = :IdPose", {{"IdPose", std::string("abc")}}, {"IdTarif"}},
        {"texte plus long que la largeur déclarée", "SELECT length(Libelle) AS n FROM Pose WHERE TypeTva = 1 "
                                                    "AND Libelle LIKE 'xx%'", {}, {"n", "80"}},
    };
    // Same loop as in FormesDeLecture, without the Clear call.
    for (const auto& c : cas) {
        TQuery requete(base);
        requete.Add(c.sql);
        Affecter(requete, c.parametres);
        requete.Open();
        EXPECT_THAT(Lignes(requete), ElementsAreArray(c.attendu)) << c.nom;
    }
}

// One write case: lignesModifiees is the expected RowsAffected, and verification is a select read
// through Lire after the write, giving the lines in attendu.
struct CasEcriture {
    const char* nom;
    const char* sql;
    Parametres parametres;
    int lignesModifiees;
    const char* verification;
    std::vector<std::string> attendu;
};

TEST_F(Requetes, FormesDEcriture) {
    // Fixed so that a real such as 99.5 is read back with a point.
    Regional::LocaleTemporaire anglais(QLocale(QLocale::English, QLocale::UnitedStates));
    // The typeof columns prove that quoted numbers and text parameters end up stored as integers.
    // Parameter names again ignore case, as with "IdPoseurSec" for :idPoseurSec. The two DELETE
    // counts show the seed holds five Tarif rows, two of them with IdPose 1 and IdPoseur 0, and
    // three Quincaillerie rows.
    const CasEcriture cas[] = {
        {"colonne écrite dans une autre casse que le schéma",
         "UPDATE Pose SET Libelle = :Libelle , Typetva = :TypeTva WHERE idPose = 1",
         {{"Libelle", std::string("Pose en neuf")}, {"TypeTva", 3LL}}, 1,
         "SELECT TypeTva, typeof(TypeTva) AS t FROM Pose WHERE IdPose = 1", {"TypeTva|t", "3|integer"}},
        {"nombre entre quotes affecté à une colonne entière",
         "UPDATE CategorieContrainte SET IdOperande = '3', Operateur = '<=' , Valeur = '1200' WHERE "
         "IdCategorieContrainte = 1 AND IdCategorie = 1",
         {}, 1, "SELECT IdOperande, typeof(IdOperande) AS t, Valeur FROM CategorieContrainte",
         {"IdOperande|t|Valeur", "3|integer|1200"}},
        {"paramètres texte rangés dans des colonnes entières",
         "INSERT into Tarif ( IdPose, IdCategorie, IdPoseur, Prix) VALUES ( :IdPose, :IdCategorie, :IdPoseur, :Prix )",
         {{"IdPose", std::string("2")}, {"IdCategorie", std::string("3")}, {"IdPoseur", std::string("0")},
          {"Prix", 99.5}},
         1, "SELECT typeof(IdPose) AS a, typeof(IdCategorie) AS b, Prix FROM Tarif WHERE IdCategorie = 3",
         {"a|b|Prix", "integer|integer|99.5"}},
        {"INSERT ... SELECT DISTINCT avec paramètres en constantes aliasées",
         "INSERT INTO Tarif (idPose, idCategorie, idPoseur, Prix) SELECT DISTINCT :idPoseSec AS idPose, "
         "idCategorie, :idPoseurSec AS idPoseur, Prix FROM Tarif WHERE idPose = :idPoseInit AND idPoseur = "
         ":idPoseurInit",
         {{"idPoseSec", std::string("2")}, {"IdPoseurSec", std::string("9")}, {"idPoseInit", std::string("1")},
          {"idPoseurInit", std::string("7")}},
         2,
         "SELECT IdPose, IdCategorie, IdPoseur, typeof(IdPoseur) AS t, Prix FROM Tarif WHERE IdPoseur = 9 "
         "ORDER BY Prix",
         {"IdPose|IdCategorie|IdPoseur|t|Prix", "2|1|9|integer|90", "2|1|9|integer|95"}},
        {"INSERT avec texte entre quotes doublées et entier négatif",
         "INSERT INTO Categorie ( Libelle, IdCategorieType) VALUES ( 'Porte d''entrée', -1)", {}, 1,
         "SELECT Libelle FROM Categorie WHERE IdCategorieType = -1 ORDER BY IdCategorie",
         {"Libelle", "Sans type", "Porte d'entrée"}},
        {"DELETE avec paramètres en minuscules",
         "DELETE FROM Tarif WHERE idPose = :idPose AND idPoseur = :idPoseur",
         {{"idPose", std::string("1")}, {"idPoseur", std::string("0")}}, 2,
         "SELECT count(*) AS n FROM Tarif", {"n", "3"}},
        {"DELETE de toutes les lignes", "DELETE FROM Quincaillerie", {}, 3,
         "SELECT count(*) AS n FROM Quincaillerie", {"n", "0"}},
    };
    for (const auto& c : cas) {
        base.Close();  // every case starts from the same rows
        // Closing first releases the file before it is removed; SetUp then builds a new base with
        // the seed rows at the same path.
        std::remove(chemin.c_str());
        // Called by hand because the test framework runs SetUp once per test, not once per case.
        SetUp();
        TQuery requete(base);
        requete.Add(c.sql);
        Affecter(requete, c.parametres);
        requete.ExecSQL();
        // Checked against this execution only, since each case starts from a new base.
        EXPECT_EQ(requete.RowsAffected(), c.lignesModifiees) << c.nom;
        EXPECT_THAT(Lire(base, c.verification), ElementsAreArray(c.attendu)) << c.nom;
    }
}

TEST_F(Requetes, ParametreInconnuOuSansValeur) {
    TQuery requete(base);
    requete.Add("UPDATE Poseur SET Nom = :Nom WHERE Code = :Code");
    try {
        // An unknown name is refused at lookup and the message names it between « ».
        requete.ParamByName("Ville");
        FAIL() << "paramètre inconnu accepté";
    } catch (const EBaseDeDonnees& e) {
        EXPECT_THAT(e.what(), HasSubstr("« Ville »"));
    }
    // Lowercase "nom" fills :Nom.
    requete.ParamByName("nom").SetAsString("Lambert et fils");
    try {
        // Execution is refused while any parameter has no value, and the message names the first
        // one lacking it.
        requete.ExecSQL();
        FAIL() << "exécutée avec un paramètre sans valeur";
    } catch (const EBaseDeDonnees& e) {
        EXPECT_THAT(e.what(), HasSubstr("« Code »"));
    }
    requete.ParamByName("code").SetAsString("P001");
    // Exactly one seed row has Code P001.
    requete.ExecSQL();
    EXPECT_EQ(requete.RowsAffected(), 1);
    // The values are forgotten with ClearParams, the names stay.
    requete.ClearParams();
    // After ClearParams both parameters are unset again, so execution fails as at the first
    // attempt.
    EXPECT_THROW(requete.ExecSQL(), EBaseDeDonnees);
    // The row keeps the value of the one execution that succeeded.
    EXPECT_THAT(Lire(base, "SELECT Nom FROM Poseur WHERE Code = 'P001'"), ElementsAre("Nom", "Lambert et fils"));
}

TEST_F(Requetes, CeQuiRessembleAUnParametreDansUnTexteNEnEstPasUn) {
    TQuery requete(base);
    // Text inside single quotes, a double-quoted identifier and a -- comment can look like
    // parameters but must not be scanned as such.
    requete.Add("SELECT ':PasUnParametre' AS a, \":Ni:Celui-ci\" AS b, :Vrai AS c -- :Commentaire");
    // Only :Vrai counts, so Params holds one entry.
    ASSERT_EQ(requete.Params().size(), 1u);
    EXPECT_EQ(requete.Params()[0].Name(), "Vrai");
    EXPECT_THROW(requete.ParamByName("PasUnParametre"), EBaseDeDonnees);
}

TEST_F(Requetes, ValeursNullesEtConversions) {
    // Prix is left out, so it is NULL on this row, while IdPoseur holds 0.
    Executer(base, "INSERT INTO Tarif (IdPose, IdCategorie, IdPoseur) VALUES (1, 4, 0)");
    TQuery requete(base);
    requete.Add("SELECT Prix, IdPoseur, 12.5 AS Reel, '2,5' AS Virgule, '2.5' AS Point, 'abc' AS Texte, '' AS Vide "
                "FROM Tarif WHERE IdCategorie = 4");
    requete.Open();
    // Field names are looked up without regard to case.
    const TField prix = requete.FieldByName("prix");
    // A NULL field reads as empty text, 0 and 0.0 instead of throwing.
    EXPECT_TRUE(prix.IsNull());
    EXPECT_EQ(prix.AsString(), "");
    EXPECT_EQ(prix.AsInteger(), 0);
    EXPECT_EQ(prix.AsFloat(), 0.0);
    EXPECT_FALSE(requete.FieldByName("IdPoseur").IsNull()) << "0 n'est pas NULL";
    // Empty text reads as integer 0, unlike 'abc', which throws below.
    EXPECT_EQ(requete.FieldByName("Vide").AsInteger(), 0);

    {
        // Under the French locale 12.5 is written "12,5" and rounds to 13 as an integer; text with
        // a comma or with a point both read as 2.5.
        Regional::LocaleTemporaire francais(QLocale(QLocale::French, QLocale::France));
        EXPECT_EQ(requete.FieldByName("Reel").AsString(), "12,5");
        EXPECT_EQ(requete.FieldByName("Reel").AsInteger(), 13);
        EXPECT_EQ(requete.FieldByName("Virgule").AsFloat(), 2.5);
        EXPECT_EQ(requete.FieldByName("Point").AsFloat(), 2.5);
    }
    {
        Regional::LocaleTemporaire anglais(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(requete.FieldByName("Reel").AsString(), "12.5");
        // Under the English locale a comma is not accepted as the decimal separator.
        EXPECT_THROW(requete.FieldByName("Virgule").AsFloat(), EConversion);
    }
    EXPECT_THROW(requete.FieldByName("Texte").AsInteger(), EConversion);
    // Text with a fractional part is refused as an integer, whereas the real value 12.5 is
    // rounded.
    EXPECT_THROW(requete.FieldByName("Point").AsInteger(), EConversion);
    try {
        requete.FieldByName("Ville");
        FAIL() << "champ inconnu accepté";
    } catch (const EBaseDeDonnees& e) {
        EXPECT_THAT(e.what(), HasSubstr("« Ville »"));
    }
}

TEST_F(Requetes, ParcoursDesLignes) {
    TQuery requete(base);
    // A query that was never opened counts as at its end, yet counting its rows throws.
    EXPECT_TRUE(requete.Eof()) << "une requête fermée est à sa fin";
    EXPECT_THROW(requete.RecordCount(), EBaseDeDonnees);

    requete.Add("SELECT Code FROM Poseur ORDER BY Code");
    requete.Open();
    EXPECT_EQ(requete.RecordCount(), 3);
    std::vector<std::string> codes;
    // Next after the last row sets Eof; the loop reads each row once.
    for (; !requete.Eof(); requete.Next()) codes.push_back(requete.FieldByName("Code").AsString());
    EXPECT_THAT(codes, ElementsAre("P001", "P002", "P003"));
    // Past the end the last row stays current.
    EXPECT_EQ(requete.FieldByName("Code").AsString(), "P003");
    // First goes back to the first row and clears Eof.
    requete.First();
    EXPECT_FALSE(requete.Eof());
    EXPECT_EQ(requete.FieldByName("Code").AsString(), "P001");

    // A new statement on an open query closes it first.
    requete.Clear();
    // Clear closes the open query as well as dropping its text.
    EXPECT_FALSE(requete.Active());
    requete.Add("SELECT Code FROM Poseur WHERE Code = 'inconnu'");
    requete.Open();
    EXPECT_TRUE(requete.Eof());
    EXPECT_EQ(requete.RecordCount(), 0);
    // With no rows the column still exists and reads as NULL; only a closed query refuses a field,
    // as below.
    EXPECT_TRUE(requete.FieldByName("Code").IsNull());
    // Adding text to an open query closes it too.
    requete.Add("ORDER BY Code");
    EXPECT_FALSE(requete.Active());
    requete.Close();
    EXPECT_THROW(requete.FieldByName("Code"), EBaseDeDonnees);
}

TEST_F(Requetes, OuvrirUneEcritureNeLExecutePas) {
    TQuery requete(base);
    requete.Add("DELETE FROM Poseur");
    // Open is for statements that return rows. Given a write, it throws without running it, so all
    // three Poseur rows remain.
    EXPECT_THROW(requete.Open(), EBaseDeDonnees);
    EXPECT_THAT(Lire(base, "SELECT count(*) AS n FROM Poseur"), ElementsAre("n", "3"));
}

TEST_F(Requetes, LignesModifieesSontCellesDeLaDerniereExecution) {
    TQuery requete(base);
    // Each of the three seed Poseur rows is copied with 'b' added to its Code, so three rows are
    // written.
    requete.Add("INSERT INTO Poseur (Code) SELECT Code || 'b' FROM Poseur");
    requete.ExecSQL();
    EXPECT_EQ(requete.RowsAffected(), 3);
    // SQLite keeps the last write's count across statements that write no
    // row; the query must not.
    requete.Clear();
    requete.Add("CREATE TABLE Journal (Texte VARCHAR(20))");
    requete.ExecSQL();
    // CREATE TABLE writes no row, so the count falls to 0 instead of keeping the previous 3.
    EXPECT_EQ(requete.RowsAffected(), 0);
    requete.Clear();
    requete.Add("DELETE FROM Poseur WHERE IdPoseur = 999");
    requete.ExecSQL();
    // A DELETE that matches nothing also gives 0.
    EXPECT_EQ(requete.RowsAffected(), 0);
}

TEST_F(Requetes, UneSeuleInstructionParTexte) {
    // A code pasted into a concatenated statement must not run a second one.
    const std::string code = "x'; DELETE FROM Poseur; --";
    TQuery requete(base);
    // The pasted code turns the text into a SELECT, a DELETE and a comment. Open must refuse the
    // whole text.
    requete.Add("SELECT * FROM Poseur WHERE Code = '" + code + "' ORDER BY Nom ASC");
    EXPECT_THROW(requete.Open(), EBaseDeDonnees);
    requete.Clear();
    requete.Add("UPDATE Poseur SET Nom = 'a'; DELETE FROM Poseur");
    // The write path refuses several statements too, and the counts below show that neither the
    // UPDATE nor the DELETE ran.
    EXPECT_THROW(requete.ExecSQL(), EBaseDeDonnees);
    EXPECT_THAT(Lire(base, "SELECT count(*) AS n FROM Poseur WHERE Nom = 'a'"), ElementsAre("n", "0"));
    EXPECT_THAT(Lire(base, "SELECT count(*) AS n FROM Poseur"), ElementsAre("n", "3"));
}

TEST_F(Requetes, ErreurDuMoteurAvecSonMessage) {
    TQuery requete(base);
    requete.Add("SELECT Nom FROM TableAbsente");
    try {
        requete.Open();
        FAIL() << "table absente acceptée";
    } catch (const EBaseDeDonnees& e) {
        // The engine's own words name the table (SQLite keeps its case).
        EXPECT_THAT(QString::fromStdString(e.Message()).toLower().toStdString(), HasSubstr("tableabsente"));
        // Instruction keeps the statement text apart from the message.
        EXPECT_EQ(e.Instruction(), "SELECT Nom FROM TableAbsente");
        EXPECT_STREQ(e.what(), e.Message().c_str()) << "l'instruction n'est pas dans le message lu";
        // The SQLite result code travels with the error.
        EXPECT_NE(e.CodeSqlite(), 0);
    }
}

TEST_F(Requetes, MajusculesEtMinusculesDesLettresAccentuees) {
    // UPPER and LOWER must change the accented letters as well as the ASCII ones, and UPPER(NULL)
    // stays NULL, which gives z = 1.
    EXPECT_THAT(Lire(base, "SELECT UPPER('Porte d''entrée') AS m, LOWER('ÉTÉ') AS n, UPPER(NULL) IS NULL AS z"),
                ElementsAre("m|n|z", "PORTE D'ENTRÉE|été|1"));
}

}  // namespace
}  // namespace Essai
