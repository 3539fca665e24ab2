#pragma once
// A fresh database file in a temporary folder, with the tables the engine
// tests read and write, and small helpers to look at the result (shared with
// the tests of the layers above).
#include "engine/TDatabase.h"
#include "engine/TQuery.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Essai {

// Runs one statement on its own query.
void Executer(TDatabase& base, const std::string& sql);

// The rows of an open query: the first line is the column names, then one
// line per row, fields as text separated by "|".
std::vector<std::string> Lignes(TQuery& requete);

// Opens `sql` on a query of its own and gives its lines as above.
std::vector<std::string> Lire(TDatabase& base, const std::string& sql);
// The same without the line of column names.
std::vector<std::string> LireLignes(TDatabase& base, const std::string& sql);

class BaseEssai : public ::testing::Test {
protected:
    void SetUp() override;

    // A second connection to the same file.
    std::unique_ptr<TDatabase> AutreConnexion() const;

    QTemporaryDir dossier;
    std::string chemin;
    TDatabase base{"Kelvra"};
};

}  // namespace Essai
