#pragma once
// A fresh database file in a temporary folder, with the tables the engine
// tests read and write, and small helpers to look at the result (shared with
// the tests of the layers above).
#include "engine/TDatabase.h"
#include "engine/TQuery.h"

#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Essai {

// The engine the suite runs on: the file, or the server when the test is run
// with KELVRA_ESSAI_MOTEUR=postgresql (ctest runs each suite both ways; the
// server is the URI of KELVRA_ESSAI_POSTGRES, set by the test script).
bool SurServeur();
// Skips the current test, saying why: on the server without its address, or
// a test of what only the file has.
#define KELVRA_SAUTER_SANS_SERVEUR()                                                             \
    do {                                                                                     \
        if (::Essai::SurServeur() && ::Essai::AdresseServeur().empty())                      \
            GTEST_SKIP() << "KELVRA_ESSAI_POSTGRES n'est pas défini : pas de serveur PostgreSQL " \
                            "pour cette suite (scripts/tests.sh en démarre un).";              \
    } while (0)
#define KELVRA_FICHIER_SEULEMENT(raison)                                    \
    do {                                                                  \
        if (::Essai::SurServeur()) GTEST_SKIP() << "propre au fichier : " << raison; \
    } while (0)
std::string AdresseServeur();

// On the server: returns once some connection waits for a lock there, or
// the one of `session` (its pg_backend_pid()) when given (the server's waits
// cannot be observed from inside the waiting one).
void AttendreUneAttenteSurLeServeur(TDatabase& observateur, const std::string& session = {});
// The server's process for this connection (pg_backend_pid()), read before
// the connection is busy in another thread.
std::string SessionServeur(TDatabase& base);

// A new, empty base for one test: a file of the folder, or a schema of its
// own on the server, dropped at the end.
class EmplacementEssai {
public:
    EmplacementEssai(const QTemporaryDir& dossier, const std::string& nomFichier = "Kelvra.abs");
    ~EmplacementEssai();
    EmplacementEssai(const EmplacementEssai&) = delete;
    EmplacementEssai& operator=(const EmplacementEssai&) = delete;

    // The file's path or the server's URI, as --base and the module's
    // settings take them.
    const std::string& Adresse() const { return adresse_; }
    // Points the connection at it (engine and address).
    void Attacher(TDatabase& base) const { base.SetLocation(adresse_); }

private:
    std::string adresse_;
    std::string schema_;
};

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
    std::unique_ptr<EmplacementEssai> emplacement;
    std::string chemin;  // the file's path or the server's URI
    TDatabase base{"Kelvra"};
};

}  // namespace Essai
