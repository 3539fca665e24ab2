/*
 * Gives each pricing test a new database file in a temporary directory, with every table of the
 * schema created, and helpers that add articles, tariffs and fitters. All values are bound as
 * named parameters rather than pasted into the SQL. SetUp must finish before any helper runs,
 * because the file and its tables only exist after it. The article insert is a free function that
 * takes the database as an argument, so code without this fixture can call it too.
 */
#pragma once
// A reference base with the full schema for the pricing tests; each test
// adds its rows.
#include "data/Schema.h"
#include "engine/TDatabase.h"
#include "engine/TQuery.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

// Quincaillerie row; a null `libelle2` leaves the column empty (NULL).
inline void InsererArticle(TDatabase& base, int id, const std::string& libelle, const char* libelle2, double vente,
                           double achat, double pieces, double ml, int secable) {
    TQuery requete(base);
    requete.Add("INSERT INTO Quincaillerie (IdQuincaillerie, CodeExport, Libelle, Libelle2, TarifVente, "
                "TarifAchat, NbPieces, NbPiecesML, Secable) VALUES (:Id, :Code, :Libelle, :Libelle2, :Vente, "
                ":Achat, :Pieces, :Ml, :Secable)");
    requete.ParamByName("Id").SetAsInteger(id);
    // The export code is derived from the key: id 1 gives "C1".
    requete.ParamByName("Code").SetAsString("C" + std::to_string(id));
    requete.ParamByName("Libelle").SetAsString(libelle);
    if (libelle2)
        requete.ParamByName("Libelle2").SetAsString(libelle2);
    else
        requete.ParamByName("Libelle2").SetNull();
    requete.ParamByName("Vente").SetAsFloat(vente);
    requete.ParamByName("Achat").SetAsFloat(achat);
    requete.ParamByName("Pieces").SetAsFloat(pieces);
    requete.ParamByName("Ml").SetAsFloat(ml);
    requete.ParamByName("Secable").SetAsInteger(secable);
    requete.ExecSQL();
}

class BaseTarifs : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion here ends SetUp early, and googletest then skips the test body.
        ASSERT_TRUE(dossier.isValid());
        // The file sits inside the temporary directory, which QTemporaryDir deletes with its
        // contents when it is destroyed.
        base.SetFileName(dossier.filePath("Kelvra.abs").toStdString());
        base.CreateDatabase();
        // The tables must exist before any insert, since the helpers only add rows.
        Schema::CreerTables(base);
    }

    // Takes raw SQL with no parameters, for changes such as an update of an existing row.
    void Executer(const std::string& sql) {
        TQuery requete(base);
        requete.Add(sql);
        requete.ExecSQL();
    }

    // Tarif row (IdTarif, IdPose, IdCategorie, IdPoseur, Prix).
    void Tarif(int id, int pose, int categorie, int poseur, double prix) {
        TQuery requete(base);
        requete.Add("INSERT INTO Tarif (IdTarif, IdPose, IdCategorie, IdPoseur, Prix) "
                    "VALUES (:Id, :Pose, :Categorie, :Poseur, :Prix)");
        requete.ParamByName("Id").SetAsInteger(id);
        requete.ParamByName("Pose").SetAsInteger(pose);
        requete.ParamByName("Categorie").SetAsInteger(categorie);
        requete.ParamByName("Poseur").SetAsInteger(poseur);
        requete.ParamByName("Prix").SetAsFloat(prix);
        requete.ExecSQL();
    }

    void Poseur(int id, const std::string& nom) {
        TQuery requete(base);
        requete.Add("INSERT INTO Poseur (IdPoseur, Nom) VALUES (:Id, :Nom)");
        requete.ParamByName("Id").SetAsInteger(id);
        requete.ParamByName("Nom").SetAsString(nom);
        requete.ExecSQL();
    }

    void Article(int id, const std::string& libelle, const char* libelle2, double vente, double achat, double pieces,
                 double ml, int secable) {
        InsererArticle(base, id, libelle, libelle2, vente, achat, pieces, ml, secable);
    }

    // The directory is declared before the base, so the base is destroyed first and the directory
    // is removed after it.
    QTemporaryDir dossier;
    TDatabase base{"Kelvra"};
};
