/*
 * Maps declared SQL column types to TFieldDef and back, keeps a case-insensitive list of column
 * definitions, and gives TTable, which reaches its table through the TDatabase connection. Open
 * loads the definitions from the base once, until Close. Restructure compares the held definitions
 * with the table's current columns, adds the missing ones in one transaction, then reloads.
 * LastAutoIncValue and Restructure read the columns afresh, so neither needs Open.
 */
#include "engine/TTable.h"

#include "engine/EBaseDeDonnees.h"
#include "engine/Moteur.h"
#include "engine/TDatabase.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Only ASCII letters are raised and accented bytes stay as they are, which is enough for matching
// type keywords.
std::string Majuscules(std::string texte) {
    for (char& c : texte)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return texte;
}

}  // namespace

TFieldDef Moteur::DefinitionDeclaree(const std::string& nom, const std::string& typeDeclare, bool nonNul,
                                     bool autoIncrement) {
    TFieldDef def;
    def.Name = nom;
    def.Required = nonNul;
    // The type is matched by substring on its upper-cased form, and the first match wins: "bigint"
    // gives Integer, "varchar(50)" gives String, "double precision" gives Float, and a type
    // matching none, such as "BLOB", stays Unknown.
    const std::string type = Majuscules(typeDeclare);
    if (autoIncrement) {
        def.Type = TFieldType::AutoInc;
        // An autoincrement column is never marked required, whatever was declared.
        def.Required = false;
    } else if (type.find("INT") != std::string::npos) {
        def.Type = TFieldType::Integer;
    } else if (type.find("CHAR") != std::string::npos || type.find("TEXT") != std::string::npos ||
               type.find("CLOB") != std::string::npos) {
        def.Type = TFieldType::String;
        // atoi reads the digits after the parenthesis and stops at the first non-digit, so
        // "CHAR(10)" gives 10; "TEXT" has no parenthesis and keeps Size 0.
        if (const auto ouvrante = type.find('('); ouvrante != std::string::npos)
            def.Size = std::atoi(type.c_str() + ouvrante + 1);
    } else if (type.find("REAL") != std::string::npos || type.find("FLOA") != std::string::npos ||
               type.find("DOUB") != std::string::npos) {
        def.Type = TFieldType::Float;
    }
    return def;
}

std::string TypeSql(const TFieldDef& definition) {
    std::string type;
    switch (definition.Type) {
        case TFieldType::String:
            type = definition.Size > 0 ? "VARCHAR(" + std::to_string(definition.Size) + ")" : "TEXT";
            break;
        case TFieldType::Integer:
            type = "INTEGER";
            break;
        case TFieldType::Float:
            type = "FLOAT";
            break;
        case TFieldType::AutoInc:
            // Returns at once, so an autoincrement column never takes a NOT NULL suffix.
            return "INTEGER PRIMARY KEY AUTOINCREMENT";
        case TFieldType::Unknown:
            break;
    }
    // A required String of Size 50 gives "VARCHAR(50) NOT NULL"; a required Unknown column gives
    // "NOT NULL" alone, without a leading blank.
    if (definition.Required) type += type.empty() ? "NOT NULL" : " NOT NULL";
    return type;
}

// --- TFieldDefs -----------------------------------------------------------

const TFieldDef* TFieldDefs::Find(const std::string& name) const {
    for (const auto& def : definitions_)
        if (Moteur::EgauxSansCasse(def.Name, name)) return &def;
    return nullptr;
}

void TFieldDefs::Add(TFieldDef definition) {
    // The check goes through Find, so "Nom" and "NOM" count as the same column.
    if (Find(definition.Name))
        throw EBaseDeDonnees("La colonne « " + definition.Name + " » est déjà définie.");
    definitions_.push_back(std::move(definition));
}

void TFieldDefs::Clear() { definitions_.clear(); }

// --- TTable ---------------------------------------------------------------

TTable::TTable(TDatabase& database, std::string tableName) : database_(database), nom_(std::move(tableName)) {}

bool TTable::Exists() { return database_.Interne().Connexion().TableExiste(nom_); }

std::vector<TFieldDef> TTable::LireColonnes() { return database_.Interne().Connexion().Colonnes(nom_); }

void TTable::Open() {
    if (actif_) return;
    // The columns are read before the old definitions are cleared, so if reading fails the
    // previous definitions stay.
    const auto colonnes = LireColonnes();
    definitions_.Clear();
    for (const auto& def : colonnes) definitions_.Add(def);
    actif_ = true;
}

void TTable::Close() { actif_ = false; }

int TTable::RecordCount() {
    if (!actif_) throw EBaseDeDonnees("La table « " + nom_ + " » n'est pas ouverte.");
    return static_cast<int>(database_.Interne().Connexion().NombreLignes(nom_));
}

long long TTable::LastAutoIncValue(const std::string& column) {
    // Reads the table's columns on each call rather than the loaded definitions, so the table need
    // not be open.
    const auto colonnes = LireColonnes();
    const auto trouvee = std::find_if(colonnes.begin(), colonnes.end(),
                                      [&](const TFieldDef& d) { return Moteur::EgauxSansCasse(d.Name, column); });
    if (trouvee == colonnes.end())
        throw EBaseDeDonnees("La colonne « " + column + " » n'existe pas dans la table « " + nom_ + " ».");
    if (trouvee->Type != TFieldType::AutoInc)
        throw EBaseDeDonnees("La colonne « " + column + " » de la table « " + nom_ +
                             " » n'est pas une clé auto-incrémentée.");
    // What this connection inserted, not the base's sequence: another
    // workstation may have inserted since.
    return database_.Interne().Connexion().DerniereCle(nom_);
}

void TTable::AlignAutoInc() { database_.Interne().Connexion().AlignerCle(nom_); }

void TTable::Restructure() {
    const auto actuelles = LireColonnes();
    std::vector<const TFieldDef*> ajouts;
    for (const auto& def : definitions_) {
        const bool presente = std::any_of(actuelles.begin(), actuelles.end(),
                                          [&](const TFieldDef& d) { return Moteur::EgauxSansCasse(d.Name, def.Name); });
        if (presente) continue;
        // Every definition is checked before anything is written, so one required or autoincrement
        // column raises and no column is added.
        if (def.Type == TFieldType::AutoInc || def.Required)
            throw EBaseDeDonnees("La colonne « " + def.Name + " » ne peut pas être ajoutée à la table « " + nom_ +
                                 " » : les lignes existantes n'auraient pas de valeur.");
        // The pointers into definitions_ stay valid because the definitions are not changed until
        // the reload below.
        ajouts.push_back(&def);
    }
    if (!ajouts.empty()) {
        auto& connexion = database_.Interne().Connexion();
        // All additions run in one transaction, and Commit is reached only when every
        // AjouterColonne has returned.
        TTransaction transaction(database_);
        for (const TFieldDef* def : ajouts) connexion.AjouterColonne(nom_, *def);
        transaction.Commit();
    }
    // The reload runs even when nothing was added, so definitions_ ends as the table's real
    // columns and replaces held definitions whose type or size differ.
    definitions_.Clear();
    for (const auto& def : LireColonnes()) definitions_.Add(def);
}
