#include "engine/TTable.h"

#include "engine/EBaseDeDonnees.h"
#include "engine/SqliteInterne.h"
#include "engine/TDatabase.h"

#include <algorithm>
#include <cstdlib>

namespace {

std::string Majuscules(std::string texte) {
    for (char& c : texte)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return texte;
}

// A column definition from SQLite's description of the column.
TFieldDef Definition(const std::string& nom, const std::string& typeDeclare, bool nonNul, bool clePrimaire,
                     bool autoIncrement) {
    TFieldDef def;
    def.Name = nom;
    def.Required = nonNul;
    const std::string type = Majuscules(typeDeclare);
    if (clePrimaire && autoIncrement && type == "INTEGER") {
        def.Type = TFieldType::AutoInc;
    } else if (type.find("INT") != std::string::npos) {
        def.Type = TFieldType::Integer;
    } else if (type.find("CHAR") != std::string::npos || type.find("TEXT") != std::string::npos ||
               type.find("CLOB") != std::string::npos) {
        def.Type = TFieldType::String;
        if (const auto ouvrante = type.find('('); ouvrante != std::string::npos)
            def.Size = std::atoi(type.c_str() + ouvrante + 1);
    } else if (type.find("REAL") != std::string::npos || type.find("FLOA") != std::string::npos ||
               type.find("DOUB") != std::string::npos) {
        def.Type = TFieldType::Float;
    }
    return def;
}

const std::string* Texte(const TValeur& v) { return std::get_if<std::string>(&v); }

long long Entier(const TValeur& v) {
    const auto* n = std::get_if<long long>(&v);
    return n ? *n : 0;
}

}  // namespace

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
            return "INTEGER PRIMARY KEY AUTOINCREMENT";
        case TFieldType::Unknown:
            break;
    }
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
    if (Find(definition.Name))
        throw EBaseDeDonnees("La colonne « " + definition.Name + " » est déjà définie.");
    definitions_.push_back(std::move(definition));
}

void TFieldDefs::Clear() { definitions_.clear(); }

// --- TTable ---------------------------------------------------------------

TTable::TTable(TDatabase& database, std::string tableName) : database_(database), nom_(std::move(tableName)) {}

bool TTable::Exists() {
    const auto lignes = database_.Interne().Lire(
        "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", {nom_});
    return !lignes.empty() && Entier(lignes.front().front()) > 0;
}

std::vector<TFieldDef> TTable::LireColonnes() {
    auto& impl = database_.Interne();
    const auto creation =
        impl.Lire("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", {nom_});
    if (creation.empty()) throw EBaseDeDonnees("La table « " + nom_ + " » n'existe pas.");
    const std::string* texte = Texte(creation.front().front());
    const bool autoIncrement = texte && Majuscules(*texte).find("AUTOINCREMENT") != std::string::npos;
    std::vector<TFieldDef> colonnes;
    for (const auto& ligne : impl.Lire("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1) ORDER BY cid",
                                       {nom_})) {
        const std::string* nom = Texte(ligne[0]);
        const std::string* type = Texte(ligne[1]);
        colonnes.push_back(Definition(nom ? *nom : "", type ? *type : "", Entier(ligne[2]) != 0,
                                      Entier(ligne[3]) != 0, autoIncrement));
    }
    return colonnes;
}

void TTable::Open() {
    if (actif_) return;
    const auto colonnes = LireColonnes();
    definitions_.Clear();
    for (const auto& def : colonnes) definitions_.Add(def);
    actif_ = true;
}

void TTable::Close() { actif_ = false; }

int TTable::RecordCount() {
    if (!actif_) throw EBaseDeDonnees("La table « " + nom_ + " » n'est pas ouverte.");
    const auto lignes = database_.Interne().Lire("SELECT count(*) FROM " + Moteur::NomSql(nom_));
    return static_cast<int>(Entier(lignes.front().front()));
}

long long TTable::LastAutoIncValue(const std::string& column) {
    const auto colonnes = LireColonnes();
    const auto trouvee = std::find_if(colonnes.begin(), colonnes.end(),
                                      [&](const TFieldDef& d) { return Moteur::EgauxSansCasse(d.Name, column); });
    if (trouvee == colonnes.end())
        throw EBaseDeDonnees("La colonne « " + column + " » n'existe pas dans la table « " + nom_ + " ».");
    if (trouvee->Type != TFieldType::AutoInc)
        throw EBaseDeDonnees("La colonne « " + column + " » de la table « " + nom_ +
                             " » n'est pas une clé auto-incrémentée.");
    // What this connection inserted, not the file's sequence: another
    // workstation may have inserted since.
    const auto& inseres = database_.Interne().derniersInseres;
    const auto trouve = inseres.find(Moteur::Minuscules(nom_));
    return trouve == inseres.end() ? 0 : trouve->second;
}

void TTable::Restructure() {
    const auto actuelles = LireColonnes();
    std::vector<const TFieldDef*> ajouts;
    for (const auto& def : definitions_) {
        const bool presente = std::any_of(actuelles.begin(), actuelles.end(),
                                          [&](const TFieldDef& d) { return Moteur::EgauxSansCasse(d.Name, def.Name); });
        if (presente) continue;
        if (def.Type == TFieldType::AutoInc || def.Required)
            throw EBaseDeDonnees("La colonne « " + def.Name + " » ne peut pas être ajoutée à la table « " + nom_ +
                                 " » : les lignes existantes n'auraient pas de valeur.");
        ajouts.push_back(&def);
    }
    if (!ajouts.empty()) {
        auto& impl = database_.Interne();
        TTransaction transaction(database_);
        for (const TFieldDef* def : ajouts) {
            const std::string instruction =
                "ALTER TABLE " + Moteur::NomSql(nom_) + " ADD COLUMN " + Moteur::NomSql(def->Name) + " " + TypeSql(*def);
            impl.ExecuterDirect(instruction.c_str());
        }
        transaction.Commit();
    }
    definitions_.Clear();
    for (const auto& def : LireColonnes()) definitions_.Add(def);
}
