// kelvra-outil copier-base: a base moved to the other engine and back gives
// the same rows, keys included; a destination that holds tables is refused.
#include "BaseEssai.h"
#include "LancerOutil.h"

#include "engine/TTable.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

using ::testing::HasSubstr;

namespace {

using Resultat = ResultatOutil;
// Runs the tool with nothing set up in the child. As in LancerOutil, the code is -1 when the tool
// crashed or ran past its time, so a failed run never reads as 0.
ResultatOutil Outil(const QStringList& arguments) { return LancerOutil(arguments); }

// Every row of every table, in key order, as text.
std::vector<std::string> Contenu(const std::string& adresse) {
    // SetLocation rather than SetFileName, so the same reader opens either a file path or the
    // server address that EmplacementEssai gives.
    TDatabase base("Kelvra");
    base.SetLocation(adresse);
    base.Open();
    std::vector<std::string> lignes;
    for (const auto& table : base.TableNames()) {
        TTable definition(base, table);
        definition.Open();
        std::string colonnes;
        // The first field is the ORDER BY key, so both engines list rows in the same order and the
        // two vectors can be compared element by element.
        for (const auto& c : definition.FieldDefs()) colonnes += (colonnes.empty() ? "" : ", ") + c.Name;
        // The header puts the table and column names into the compared text, so a table or column
        // lost or renamed by the copy fails the test even when the rows match.
        lignes.push_back("== " + table + " (" + colonnes + ")");
        for (auto& ligne : Essai::LireLignes(base, "SELECT " + colonnes + " FROM " + table + " ORDER BY " +
                                                      definition.FieldDefs()[0].Name))
            lignes.push_back(std::move(ligne));
    }
    return lignes;
}

class CopierBase : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dossier.isValid());
        KELVRA_SAUTER_SANS_SERVEUR();
        // Made after the skip check, in the temporary folder; Autre.abs is the name used when the
        // destination is a file.
        autre = std::make_unique<Essai::EmplacementEssai>(dossier, "Autre.abs");
    }
    std::string Fichier(const char* nom) const { return dossier.filePath(nom).toStdString(); }

    QTemporaryDir dossier;
    std::unique_ptr<Essai::EmplacementEssai> autre;  // the server, or a second file
};

TEST_F(CopierBase, AllerEtRetourDonnentLesMemesLignes) {
    const std::string depart = Fichier("Kelvra.abs");
    ASSERT_EQ(Outil({"creer-base", QString::fromStdString(depart), "--demo"}).code, 0);
    // A deleted row: its key is not given again after the move.
    {
        TDatabase base("Kelvra");
        base.SetFileName(depart);
        base.Open();
        // With IdTarif 2 gone the keys have a gap, so a copy that renumbered rows would shift
        // every later key and Contenu would differ.
        Essai::Executer(base, "DELETE FROM Tarif WHERE IdTarif = 2");
    }

    const Resultat aller = Outil({"copier-base", QString::fromStdString(depart), QString::fromStdString(autre->Adresse())});
    ASSERT_EQ(aller.code, 0) << aller.erreurs;
    EXPECT_THAT(aller.sortie, HasSubstr("Quincaillerie : "));
    const std::string retour = Fichier("Retour.abs");
    // Copies the moved base back into a third, new file, so the test covers both directions
    // between the engines.
    const Resultat r = Outil({"copier-base", QString::fromStdString(autre->Adresse()), QString::fromStdString(retour)});
    ASSERT_EQ(r.code, 0) << r.erreurs;

    const auto attendu = Contenu(depart);
    // Guards against a trivial pass: two empty or near-empty listings would also compare equal.
    EXPECT_GT(attendu.size(), 200u);
    EXPECT_EQ(Contenu(autre->Adresse()), attendu);
    EXPECT_EQ(Contenu(retour), attendu);

    // The moved base goes on giving new keys after the largest one.
    TDatabase deplacee("Kelvra");
    deplacee.SetLocation(autre->Adresse());
    deplacee.Open();
    const auto dernier = Essai::LireLignes(deplacee, "SELECT max(IdTarif) AS m FROM Tarif").at(0);
    Essai::Executer(deplacee, "INSERT INTO Tarif (IdPose, IdCategorie, IdPoseur, Prix) VALUES (1, 1, 0, 10)");
    // If the largest key is, say, 40, the new row must get 41. The copy carried the counter past
    // the existing keys instead of restarting it.
    EXPECT_EQ(TTable(deplacee, "Tarif").LastAutoIncValue("IdTarif"), std::stoll(dernier) + 1);
}

TEST_F(CopierBase, DestinationQuiADesTablesRefusee) {
    const std::string depart = Fichier("Kelvra.abs");
    ASSERT_EQ(Outil({"creer-base", QString::fromStdString(depart)}).code, 0);
    ASSERT_EQ(Outil({"creer-base", QString::fromStdString(autre->Adresse())}).code, 0);
    const auto avant = Contenu(autre->Adresse());
    const Resultat r = Outil({"copier-base", QString::fromStdString(depart), QString::fromStdString(autre->Adresse())});
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.erreurs, Essai::SurServeur() ? HasSubstr("contient déjà des tables") : HasSubstr("existe déjà"));
    // The refused copy must leave the existing destination exactly as it was, tables and rows
    // alike.
    EXPECT_EQ(Contenu(autre->Adresse()), avant);

    // With only a source, the tool stops on its usage line before touching anything.
    const Resultat usage = Outil({"copier-base", QString::fromStdString(depart)});
    EXPECT_EQ(usage.code, 1);
    EXPECT_THAT(usage.erreurs, HasSubstr("Usage : kelvra-outil copier-base SOURCE DESTINATION"));
}

}  // namespace
