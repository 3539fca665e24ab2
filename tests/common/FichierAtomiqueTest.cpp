/*
 * Covers EcrireFichierAtomique and LireFichier on plain files. A replacement keeps the old
 * permission bits; a write that fails part way, or a target that is a folder, leaves the old
 * content. A missing folder makes both functions throw EFichier. After each case the folder must
 * hold exactly one entry, so no temporary file remains.
 */
#include "common/FichierAtomique.h"

#include "common/Erreur.h"

#include "support/DisquePlein.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(FichierAtomique, RemplaceLeContenuEtGardeLesDroits) {
    QTemporaryDir dossier;
    const std::string chemin = dossier.filePath("devis.xml").toStdString();
    EcrireFichierAtomique(chemin, "ancien");
    ::chmod(chemin.c_str(), 0640);
    // The 0640 set just above differs from a fresh file's usual mode, so finding it afterwards
    // shows the bits were carried over.
    EcrireFichierAtomique(chemin, "nouveau contenu");
    EXPECT_EQ(LireFichier(chemin), "nouveau contenu");
    struct stat infos {};
    ASSERT_EQ(::stat(chemin.c_str(), &infos), 0);
    EXPECT_EQ(infos.st_mode & 0777, 0640u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier.path().toStdString()), fs::directory_iterator{}), 1);
}

// A write that fails half-way (the file-size limit stands for a full disk,
// and works as root too) leaves the previous content in place.
TEST(FichierAtomique, EcritureInterrompueLaisseLeFichierIntact) {
    QTemporaryDir dossier;
    const std::string chemin = dossier.filePath("devis.xml").toStdString();
    EcrireFichierAtomique(chemin, "ancien");

    bool leve = false;
    {
        // The 100000 bytes exceed the 4096-byte cap, which lives only in this block. The error
        // text must contain the target path.
        DisquePlein disque(4096);
        ASSERT_TRUE(disque.Actif());
        try {
            EcrireFichierAtomique(chemin, std::string(100000, 'x'));
        } catch (const EFichier& e) {
            leve = true;
            EXPECT_NE(std::string(e.what()).find(chemin), std::string::npos);
        }
    }

    EXPECT_TRUE(leve);
    EXPECT_EQ(LireFichier(chemin), "ancien");
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier.path().toStdString()), fs::directory_iterator{}), 1);
}

// A target that cannot be replaced (here a folder) is left as it was.
TEST(FichierAtomique, CibleIrremplacable) {
    QTemporaryDir dossier;
    const std::string cible = dossier.filePath("devis.xml").toStdString();
    fs::create_directory(cible);
    // The folder is given content, and that content must survive the refused write.
    fs::create_directory(cible + "/contenu");
    EXPECT_THROW(EcrireFichierAtomique(cible, "nouveau"), EFichier);
    EXPECT_TRUE(fs::is_directory(cible + "/contenu"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier.path().toStdString()), fs::directory_iterator{}), 1);
}

TEST(FichierAtomique, DossierAbsent) {
    EXPECT_THROW(EcrireFichierAtomique("/nonexistent-kelvra/x.xml", "a"), EFichier);
    EXPECT_THROW(LireFichier("/nonexistent-kelvra/x.xml"), EFichier);
}

}  // namespace
