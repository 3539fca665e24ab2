// kelvra-outil copier-base SOURCE DESTINATION: a whole reference base copied
// from one engine to the other (a file or a postgresql:// URI on each side),
// rows with their keys, so that a firm moves its Kelvra.abs to a server in
// one command, and back for a backup.
#include "tools/Commandes.h"

#include "data/Connexion.h"
#include "data/Schema.h"
#include "engine/TDatabase.h"
#include "engine/TQuery.h"
#include "engine/TTable.h"

#include <filesystem>
#include <iostream>

namespace {

constexpr const char* kUsage = "Usage : kelvra-outil copier-base SOURCE DESTINATION\n";

// The table's creation: the columns as the source declares them, with the
// schema's named constraints for a table of the module.
std::string Creation(const std::string& table, const TFieldDefs& colonnes) {
    Schema::TTableSchema schema{table, {colonnes.begin(), colonnes.end()}, {}};
    for (const auto& connue : Schema::Tables())
        if (connue.Nom == table) schema.Contraintes = connue.Contraintes;
    return Schema::Creation(schema);
}

// Copies the rows of one table; returns their number.
long long CopierTable(TDatabase& source, TDatabase& destination, const std::string& table) {
    TTable definition(source, table);
    definition.Open();
    TQuery creation(destination);
    creation.Add(Creation(table, definition.FieldDefs()));
    creation.ExecSQL();

    std::string colonnes, valeurs;
    for (const auto& colonne : definition.FieldDefs()) {
        colonnes += (colonnes.empty() ? "" : ", ") + colonne.Name;
        valeurs += (valeurs.empty() ? ":" : ", :") + colonne.Name;
    }
    TQuery lecture(source);
    lecture.Add("SELECT " + colonnes + " FROM " + table);
    lecture.Open();
    TQuery ecriture(destination);
    ecriture.Add("INSERT INTO " + table + " (" + colonnes + ") VALUES (" + valeurs + ")");
    long long lignes = 0;
    for (; !lecture.Eof(); lecture.Next()) {
        for (const auto& colonne : definition.FieldDefs())
            ecriture.ParamByName(colonne.Name).SetValue(lecture.FieldByName(colonne.Name).Valeur());
        ecriture.ExecSQL();
        ++lignes;
    }
    TTable(destination, table).AlignAutoInc();
    return lignes;
}

}  // namespace

int CommandeCopierBase(const Arguments& arguments) {
    if (arguments.size() != 2) {
        std::cerr << "kelvra-outil copier-base : il faut une source et une destination\n" << kUsage;
        return 1;
    }
    TDatabase source(Connexion::kNomBase);
    source.SetPassword(Connexion::kMotDePasse);
    source.SetLocation(arguments[0]);
    source.Open();
    const std::vector<std::string> tables = source.TableNames();

    TDatabase destination("Destination");
    destination.SetPassword(Connexion::kMotDePasse);
    destination.SetLocation(arguments[1]);
    destination.CreateDatabase();  // a new file, or a server base without tables
    const bool fichier = destination.Engine() == TEngine::SQLite;
    try {
        // One transaction: a copy that stops half-way leaves nothing behind.
        TTransaction transaction(destination);
        for (const auto& table : tables) {
            const long long lignes = CopierTable(source, destination, table);
            std::cout << table << " : " << lignes << (lignes > 1 ? " lignes" : " ligne") << '\n';
        }
        transaction.Commit();
        destination.Close();
    } catch (...) {
        destination.Close();
        if (fichier) {
            std::error_code erreur;
            std::filesystem::remove(arguments[1], erreur);
        }
        throw;
    }
    std::cout << "Base copiée : " << source.Description() << " vers "
              << (fichier ? "« " + arguments[1] + " »" : "le serveur") << '\n';
    return 0;
}
