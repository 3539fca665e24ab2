/*
 * Holds the definitions of the reference tables in a static list that is built on first use. It
 * writes each definition out as a CREATE TABLE statement and seeds two fixed lists: the host's
 * model codes and the operands. Tables, Table and Colonne look definitions up by exact name and
 * raise EKelvra when a name is absent. CreerTables walks the list in order inside one transaction
 * and removes what the pre-upgrade form lacks. It inserts the model rows only for the complete
 * form and the operands for both forms. It commits only after every statement has run.
 */
#include "data/Schema.h"

#include "common/Erreur.h"
#include "engine/TDatabase.h"
#include "engine/TQuery.h"

namespace Schema {
namespace {

// Shorthands for TFieldDef values in the order name, type, width, required; non-text columns carry
// width 0 and only Texte and Entier can be made required.
TFieldDef Cle(const char* nom) { return {nom, TFieldType::AutoInc, 0, false}; }
TFieldDef Texte(const char* nom, int taille, bool obligatoire = false) {
    return {nom, TFieldType::String, taille, obligatoire};
}
TFieldDef Entier(const char* nom, bool obligatoire = false) { return {nom, TFieldType::Integer, 0, obligatoire}; }
TFieldDef Reel(const char* nom) { return {nom, TFieldType::Float, 0, false}; }

// Text columns whose width the forms leave open get a generous one; the
// engine does not cut texts to the declared width.
std::vector<TTableSchema> Construire() {
    // Each entry is a name, the columns in declared order, and table constraints that Creation
    // copies verbatim after the columns; only ZorvatekLibelle has constraints and no AutoInc key,
    // its primary key being the five-character Code.
    return {
        {"Pose",
         {Cle("IdPose"), Texte("Libelle", 50), Texte("CodeExport", 50), Reel("Livraison"),
          Reel("LivraisonCompliquee"), Reel("Autorisation"), Reel("Manutention"), Entier("TypeTva"),
          Texte("CodeExportLivraison", 50), Texte("CodeExportLivraisonCompliquee", 50),
          Texte("CodeExportAutorisation", 50), Texte("CodeExportManutention", 50)},
         {}},
        {"CategorieType",
         {Cle("IdCategorieType"), Texte("Libelle", 100), Texte("ZorvatekLibelle", 5), Texte("MotsClefs", 100)},
         {}},
        {"Categorie", {Cle("IdCategorie"), Texte("Libelle", 100), Entier("IdCategorieType")}, {}},
        {"Operande", {Cle("IdOperande"), Texte("Libelle", 100), Texte("Code", 50)}, {}},
        {"CategorieContrainte",
         {Cle("IdCategorieContrainte"), Entier("IdCategorie"), Entier("IdOperande"), Texte("Operateur", 2),
          Texte("Valeur", 50)},
         {}},
        {"Tarif", {Cle("IdTarif"), Entier("IdPose"), Entier("IdCategorie"), Entier("IdPoseur"), Reel("Prix")}, {}},
        {"Poseur",
         {Cle("IdPoseur"), Texte("Code", 50), Texte("Nom", 100), Texte("Rue1", 100), Texte("Rue2", 100),
          Texte("Cp", 20), Texte("Ville", 100), Texte("Tel", 30), Texte("Fax", 30), Texte("Portable", 30),
          Texte("Mail", 100), Texte("Contact", 100)},
         {}},
        {"Quincaillerie",
         {Cle("IdQuincaillerie"), Texte("CodeExport", 100), Texte("Libelle", 100), Texte("Libelle2", 100),
          Reel("TarifVente"), Reel("TarifAchat"), Reel("NbPieces"), Reel("NbPiecesML"), Entier("Secable")},
         {}},
        {"ZorvatekLibelle",
         {Texte("Code", 5, true), Entier("Famille", true), Entier("TypeFamille", true), Entier("TypeModele", true),
          Texte("Nom", 50)},
         {"PRIMARY KEY 'Primary' (Code)", "UNIQUE INDEX 'Unique' (Famille, TypeFamille, TypeModele)"}},
    };
}

// Makes an SQL literal by doubling every single quote inside the text, so l'abc becomes 'l''abc';
// an empty text gives ''.
std::string Quote(std::string_view texte) {
    std::string r = "'";
    for (char c : texte) {
        r += c;
        if (c == '\'') r += '\'';
    }
    return r + "'";
}

}  // namespace

const std::vector<TTableSchema>& Tables() {
    // Built once on first call as a function-local static, then returned by reference, so callers
    // may keep the reference for the life of the process.
    static const std::vector<TTableSchema> tables = Construire();
    return tables;
}

const TTableSchema& Table(std::string_view nom) {
    // Linear, case-sensitive search over the nine tables; "pose" would not find "Pose".
    for (const auto& table : Tables())
        if (table.Nom == nom) return table;
    throw EKelvra("La table « " + std::string(nom) + " » n'appartient pas au schéma.");
}

std::string Creation(const TTableSchema& table) {
    // Column entries come first, each as its name, a space and the TypeSql text; the table
    // constraints follow. Everything is joined with bare commas.
    std::vector<std::string> elements;
    for (const auto& colonne : table.Colonnes) elements.push_back(colonne.Name + " " + TypeSql(colonne));
    elements.insert(elements.end(), table.Contraintes.begin(), table.Contraintes.end());
    std::string sql = "CREATE TABLE " + table.Nom + " (";
    // The first element gets no separator, so the list never starts with a comma.
    for (std::size_t i = 0; i < elements.size(); ++i) sql += (i == 0 ? "" : ",") + elements[i];
    return sql + ");";
}

// Exact, case-sensitive match on the column name, in declared order.
const TFieldDef& Colonne(const TTableSchema& table, std::string_view nom) {
    for (const auto& c : table.Colonnes)
        if (c.Name == nom) return c;
    throw EKelvra("La colonne « " + std::string(nom) + " » n'appartient pas à la table « " + table.Nom + " » du schéma.");
}

// Resolved through Table and Colonne so that the definition exists only in Construire; renaming it
// there makes both this lookup and the upgrade throw rather than diverge.
const TFieldDef& ColonneModeleCategorieType() { return Colonne(Table("CategorieType"), "ZorvatekLibelle"); }

const std::vector<TModele>& Modeles() {
    // In every row, Code is Famille written on one digit followed by TypeFamille and TypeModele on
    // two digits each: 1, 5, 2 gives 10502.
    static const std::vector<TModele> modeles = {
        {"10100", 1, 1, 0, "Menuiseries"},
        {"10101", 1, 1, 1, "Sans V.R."},
        {"10102", 1, 1, 2, "V.R. dans la hauteur"},
        {"10103", 1, 1, 3, "V.R. compris hauteur"},
        {"10200", 1, 2, 0, "Volet Battant"},
        {"10300", 1, 3, 0, "Volet Roulant"},
        {"10400", 1, 4, 0, "Bloc Porte"},
        {"10500", 1, 5, 0, "Porte d'entrée"},
        {"10501", 1, 5, 1, "Imposte"},
        {"10502", 1, 5, 2, "Latéral"},
        {"10600", 1, 6, 0, "Porte de Garage"},
        {"10700", 1, 7, 0, "Grille de défense"},
        {"10800", 1, 8, 0, "Persienne"},
    };
    return modeles;
}

std::string InsertionModele(const TModele& m) {
    // Builds a literal statement rather than a parameterised one: numbers go through to_string and
    // texts through Quote.
    return "INSERT INTO ZorvatekLibelle (Code, Famille, TypeFamille, TypeModele, Nom) values (" + Quote(m.Code) +
           ", " + std::to_string(m.Famille) + ", " + std::to_string(m.TypeFamille) + ", " +
           std::to_string(m.TypeModele) + ", " + Quote(m.Nom) + ");";
}

const std::vector<TOperande>& Operandes() {
    // Pairs of code and label, written in that field order.
    static const std::vector<TOperande> operandes = {
        {"HAUTEUR", "Hauteur (mm)"},
        {"LARGEUR", "Largeur (mm)"},
        {"VANTAIL", "Nombre de vantaux"},
        {"PERIMETRE", "Périmètre (mm)"},
        {"LARGEUR_VANTAIL", "Largeur de vantail (mm)"},
    };
    return operandes;
}

void CreerTables(TDatabase& base, Forme forme) {
    // Any value other than Complete is treated as the pre-upgrade form.
    const bool complete = forme == Forme::Complete;
    // One transaction covers every CREATE and INSERT below, so the base never holds some tables
    // without the others.
    TTransaction transaction(base);
    TQuery requete(base);
    for (const auto& table : Tables()) {
        // The pre-upgrade form has no model-code table at all.
        if (table.Nom == "ZorvatekLibelle" && !complete) continue;
        // Works on a copy, so the shared static schema keeps the column that the pre-upgrade form
        // drops.
        TTableSchema creee = table;
        if (!complete && table.Nom == "CategorieType")
            std::erase_if(creee.Colonnes,
                          [](const TFieldDef& c) { return c.Name == ColonneModeleCategorieType().Name; });
        // The same query object is reused, so its text is cleared before each statement is added.
        requete.Clear();
        requete.Add(Creation(creee));
        requete.ExecSQL();
    }
    if (complete) {
        for (const auto& modele : Modeles()) {
            requete.Clear();
            requete.Add(InsertionModele(modele));
            requete.ExecSQL();
        }
    }
    // One parameterised statement serves all five operands; only the two parameter values change
    // between executions.
    requete.Clear();
    requete.Add("INSERT INTO Operande (Libelle, Code) VALUES (:Libelle, :Code)");
    for (const auto& operande : Operandes()) {
        requete.ParamByName("Libelle").SetAsString(operande.Libelle);
        requete.ParamByName("Code").SetAsString(operande.Code);
        requete.ExecSQL();
    }
    // Reached only when no statement threw.
    transaction.Commit();
}

}  // namespace Schema
