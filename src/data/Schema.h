#pragma once
// The schema of the reference database: every table with its columns, the
// model codes of the host that the upgrade seeds, and the operands that the
// constraint test understands. The upgrade, the creation of a new file
// (kelvra-outil creer-base) and the tests all take the tables from here.
#include "engine/TTable.h"

#include <string>
#include <string_view>
#include <vector>

class TDatabase;

namespace Schema {

struct TTableSchema {
    std::string Nom;
    std::vector<TFieldDef> Colonnes;     // in order
    std::vector<std::string> Contraintes;  // table constraints, as the module writes them
};

// Every table, in its present form (upgrade applied).
const std::vector<TTableSchema>& Tables();
// Raises EKelvra for a name the schema does not hold.
const TTableSchema& Table(std::string_view nom);

// A column of a table of the schema; raises EKelvra for a name it lacks.
const TFieldDef& Colonne(const TTableSchema& table, std::string_view nom);

// "CREATE TABLE Nom (" + "Colonne TYPE," for each column + the constraints
// separated by "," + ");". For ZorvatekLibelle this is the upgrade's
// statement, named indexes included.
std::string Creation(const TTableSchema& table);

// The column that the upgrade adds to CategorieType when it is missing.
const TFieldDef& ColonneModeleCategorieType();

// A joinery model code of the host.
struct TModele {
    const char* Code;
    int Famille;
    int TypeFamille;
    int TypeModele;
    const char* Nom;
};
// The 13 rows seeded into an empty ZorvatekLibelle, in code order.
const std::vector<TModele>& Modeles();
// "INSERT INTO ZorvatekLibelle (Code, Famille, TypeFamille, TypeModele, Nom)
// values ('10500', 1, 5, 0, 'Porte d''entrée');" (quotes doubled).
std::string InsertionModele(const TModele& modele);

// An operand: a property of the host's items that a constraint can test.
struct TOperande {
    const char* Code;
    const char* Libelle;
};
const std::vector<TOperande>& Operandes();

enum class Forme {
    Complete,        // as the upgrade leaves it
    AvantMiseAJour,  // as first delivered: no ZorvatekLibelle table, no CategorieType.ZorvatekLibelle
};

// Creates every table on an open database that has none of them, with the
// operands, and (complete form) the model codes. One transaction: on failure
// nothing is left half-made.
void CreerTables(TDatabase& base, Forme forme = Forme::Complete);

}  // namespace Schema
