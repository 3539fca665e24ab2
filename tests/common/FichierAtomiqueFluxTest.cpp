/*
 * Uses TFichierAtomique as a stream: pieces given to Ecrire reach the target only when Valider is
 * called. Destroying the object without Valider leaves the old content, and in both cases the
 * folder holds no extra file.
 */
#include "common/FichierAtomique.h"

#include "common/Erreur.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <iterator>

namespace fs = std::filesystem;

namespace {

std::ptrdiff_t NombreDeFichiers(const QTemporaryDir& dossier) {
    return std::distance(fs::directory_iterator(dossier.path().toStdString()), fs::directory_iterator{});
}

TEST(FichierAtomiqueFlux, MorceauxPetitsEtGrands) {
    QTemporaryDir dossier;
    const std::string chemin = dossier.filePath("devis.xml").toStdString();
    EcrireFichierAtomique(chemin, "ancien");
    std::string attendu;
    {
        TFichierAtomique fichier(chemin);
        for (int i = 0; i < 3000; ++i) {
            // Every thousandth piece is 100000 bytes and the others a few bytes, so small and
            // large writes are mixed; after each one the target must still read "ancien".
            const std::string morceau = i % 1000 == 999 ? std::string(100000, 'g') : std::to_string(i) + ";";
            fichier.Ecrire(morceau);
            attendu += morceau;
            ASSERT_EQ(LireFichier(chemin), "ancien");
        }
        fichier.Valider();
    }
    EXPECT_EQ(LireFichier(chemin), attendu);
    EXPECT_EQ(NombreDeFichiers(dossier), 1);
}

TEST(FichierAtomiqueFlux, AbandonLaisseLaCibleIntacte) {
    QTemporaryDir dossier;
    const std::string chemin = dossier.filePath("devis.xml").toStdString();
    EcrireFichierAtomique(chemin, "ancien");
    {
        TFichierAtomique fichier(chemin);
        fichier.Ecrire(std::string(200000, 'x'));
    }
    EXPECT_EQ(LireFichier(chemin), "ancien");
    EXPECT_EQ(NombreDeFichiers(dossier), 1);
    // Construction alone throws EFichier when the folder does not exist.
    EXPECT_THROW(TFichierAtomique("/nonexistent-kelvra/devis.xml"), EFichier);
}

}  // namespace
