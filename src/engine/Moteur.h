#pragma once
// Inside of the engine layer: what an engine offers the query, the table
// handle and the connection. One implementation over SQLite (the file beside
// the executable), one over PostgreSQL (a server shared by several
// workstations). Nothing outside engine/ includes this header.
#include "engine/Sql.h"
#include "engine/TDatabase.h"
#include "engine/TField.h"
#include "engine/TQuery.h"
#include "engine/TTable.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Moteur {

struct TResultat {
    std::vector<std::string> colonnes;
    std::vector<std::vector<TValeur>> lignes;
};

class IConnexion {
public:
    virtual ~IConnexion() = default;

    // A statement that returns rows; one that returns none raises
    // EBaseDeDonnees without being run.
    virtual TResultat Lire(const std::string& sql, const std::vector<TParam>& params) = 0;
    // A statement run to its end; the rows it inserted, changed or deleted.
    virtual long long Ecrire(const std::string& sql, const std::vector<TParam>& params) = 0;

    virtual bool TableExiste(const std::string& table) = 0;
    // The columns in order; a missing table raises EBaseDeDonnees.
    virtual std::vector<TFieldDef> Colonnes(const std::string& table) = 0;
    virtual long long NombreLignes(const std::string& table) = 0;
    // Key of the last row this connection inserted into the table; 0 if none.
    virtual long long DerniereCle(const std::string& table) = 0;
    virtual void AjouterColonne(const std::string& table, const TFieldDef& definition) = 0;
    // The autoincrement key follows the largest key present.
    virtual void AlignerCle(const std::string& table) = 0;
    // The names of the tables, as they were written when created.
    virtual std::vector<std::string> Tables() = 0;

    virtual void Debut() = 0;
    virtual void Valider() = 0;
    virtual void Annuler() = 0;
    virtual bool EnTransaction() const = 0;

    // Applies the connection's wait for other connections' locks.
    virtual void ReglerAttente() = 0;

    // The base as messages name it.
    virtual std::string Description() const = 0;
};

// The parameter of `params` for a name of the text (without regard to case).
// Raises EBaseDeDonnees when there is none or it has no value.
const TParam& Parametre(const std::vector<TParam>& params, std::string_view nom, const std::string& sql);

// Opens the engine's connection for `impl` (creer: the base is new and
// empty). Raise EBaseDeDonnees with a French message.
std::unique_ptr<IConnexion> OuvrirSqlite(TDatabase::Impl& impl, bool creer);
std::unique_ptr<IConnexion> OuvrirPostgres(TDatabase::Impl& impl, bool creer);
// The server's base as messages name it, from the connection string alone
// ("« kelvra » du serveur « hôte:port »"); empty when the string says too
// little or cannot be read.
std::string DescriptionPostgres(const std::string& connexion);

// The column definition read from a declared type ("VARCHAR(50) NOT NULL").
TFieldDef DefinitionDeclaree(const std::string& nom, const std::string& typeDeclare, bool nonNul, bool autoIncrement);

}  // namespace Moteur

struct TDatabase::Impl {
    std::string nomBase;
    std::string fichier;  // the file, or the server's connection string
    std::string motDePasse;
    TEngine moteur = TEngine::SQLite;
    int delaiAttente = 10000;
    std::function<void(int)> observateurAttente;
    std::unique_ptr<Moteur::IConnexion> connexion;

    // The open connection; raises EBaseDeDonnees when closed.
    Moteur::IConnexion& Connexion() const;
};
