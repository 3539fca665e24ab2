// kelvra-outil proposer, run as a host that prices in batch runs it, under
// French regional settings.
#include "common/FichierAtomique.h"
#include "support/DossierOctets.h"
#include "support/OutilEssai.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

constexpr const char* kFrancais = "fr_FR.UTF-8";

std::string Lire(const QString& chemin) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll().toStdString() : std::string();
}

// A demonstration base, the demonstration host's configuration, and the
// fresh demonstration quote (no pose, no tariff).
class Proposer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(Outil(kFrancais, {"creer-base", Chemin("Kelvra.abs"), "--demo"}).code, 0);
        QFile::copy(KELVRA_DEMO "/config-demo.ini", Chemin("config.ini"));
        QFile::copy(KELVRA_DEMO "/devis-demo.xml", Chemin("devis.xml"));
        QFile(Chemin("devis.xml")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        avant = Lire(Chemin("devis.xml"));
    }
    QString Chemin(const char* nom) const { return dossier.filePath(nom); }
    ResultatOutil Proposer_(QStringList mots) {
        return Outil(kFrancais, QStringList{"proposer", "--base", Chemin("Kelvra.abs"), "--config", Chemin("config.ini")} + mots);
    }

    QTemporaryDir dossier;
    std::string avant;
};

TEST_F(Proposer, SansPoseNiOptionRienNEstEcrit) {
    const ResultatOutil r = Proposer_({Chemin("devis.xml"), Chemin("sortie.xml")});
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.erreurs, HasSubstr("le devis n'a pas de pose ; choisissez-la avec --pose ID"));
    EXPECT_THAT(r.erreurs, HasSubstr("Pose en rénovation"));
    EXPECT_EQ(Lire(Chemin("devis.xml")), avant);
    EXPECT_FALSE(QFileInfo::exists(Chemin("sortie.xml")));

    const ResultatOutil inconnue = Proposer_({"--pose", "99", Chemin("devis.xml")});
    EXPECT_EQ(inconnue.code, 1);
    EXPECT_THAT(inconnue.erreurs, HasSubstr("la pose « 99 » n'existe pas"));
    EXPECT_EQ(Lire(Chemin("devis.xml")), avant);
}

TEST_F(Proposer, PoseChoisiePuisTarifsProposes) {
    const ResultatOutil r = Proposer_({"--pose", "2", Chemin("devis.xml"), Chemin("sortie.xml")});
    ASSERT_EQ(r.code, 0) << r.erreurs;
    EXPECT_THAT(r.sortie, HasSubstr("Pose du devis : Pose en rénovation"));
    EXPECT_EQ(Lire(Chemin("devis.xml")), avant);  // SORTIE given: the quote stays
    const std::string ecrit = Lire(Chemin("sortie.xml"));
    // The pose with its delivery defaults, the VAT of the pose on every line,
    // amounts in the French form.
    EXPECT_THAT(ecrit, HasSubstr("<pose id=\"2\" libelle=\"Pose en r\xE9novation\" code_export=\"POSE-RENO\">"
                                 "<livraison choix=\"1\" prix=\"45,00\" code_export=\"LIV-RENO\"/>"));
    EXPECT_THAT(ecrit, HasSubstr("libelle=\"Fen\xEAtres et portes-fen\xEAtres Fen\xEAtre 1 vantail jusqu&apos;\xE0 1,20 m "
                                 "de haut\" prix=\"173,00\" quincaillerie_incluse=\"1\" code_export=\"POSE-RENO\">"));
    EXPECT_THAT(ecrit, HasSubstr("<tva type_tva=\"2\" libelle=\"TVA 10 %\" valeur=\"10,00\"/>"));
    EXPECT_THAT(ecrit, Not(HasSubstr("type_tva=\"-1\"")));

    // The quote now has its lines: a second run proposes nothing more.
    const ResultatOutil encore = Proposer_({Chemin("sortie.xml"), Chemin("encore.xml")});
    ASSERT_EQ(encore.code, 0) << encore.erreurs;
    EXPECT_THAT(encore.sortie, HasSubstr("Tarifs proposés : 0"));
    EXPECT_EQ(Lire(Chemin("encore.xml")), ecrit);
}

// Without SORTIE the quote is written back with both archive copies beside
// the executable, as "Valider" does.
TEST_F(Proposer, SansSortieLeDevisEstReecrit) {
    const QDir archives(QFileInfo(KELVRA_OUTIL).absolutePath() + "/Xml");
    const ResultatOutil r = Proposer_({"--pose", "1", Chemin("devis.xml")});
    ASSERT_EQ(r.code, 0) << r.erreurs;
    const std::string ecrit = Lire(Chemin("devis.xml"));
    EXPECT_THAT(ecrit, HasSubstr("<pose id=\"1\" libelle=\"Pose en neuf\""));
    EXPECT_THAT(ecrit, HasSubstr("<tarifs><tarif id="));
    bool copie = false;
    for (const QString& nom : QDir(archives).entryList({"*.sortie.xml"}))
        if (Lire(archives.filePath(nom)) == ecrit) copie = true;
    EXPECT_TRUE(copie);
}

TEST_F(Proposer, ParametresIncorrects) {
    for (const QStringList& mots : {QStringList{"proposer", "devis.xml"}, QStringList{"proposer", "--base", "x.abs", "--config"},
                                    QStringList{"proposer", "--base", "x", "--config", "y", "--inconnue", "z", "d.xml"}}) {
        const ResultatOutil r = Outil(kFrancais, mots);
        EXPECT_EQ(r.code, 1) << mots.join(' ').toStdString();
        EXPECT_THAT(r.erreurs, HasSubstr("Usage : kelvra-outil proposer --base KELVRA.abs --config HOTE.ini"));
    }
}

// Names in Latin-1 (an old share): the tool run from such a folder, on a
// quote and a configuration so named, writes the quote back and makes its
// archive folder beside itself under that folder's own name.
TEST_F(Proposer, CheminsEnLatin1) {
    const DossierOctets partage(dossier.path().toStdString() + "/poste-\xe9t\xe9");
    ASSERT_TRUE(partage.Cree());
    const std::string poste = partage / "", devis = partage / "devis-\xe9t\xe9.xml";
    const std::string config = partage / "h\xf4te.ini", base = Chemin("Kelvra.abs").toStdString();
    std::filesystem::copy_file(KELVRA_OUTIL, poste + "kelvra-outil");
    EcrireFichierAtomique(devis, avant);
    EcrireFichierAtomique(config, Lire(Chemin("config.ini")));
    auto archives = [&] {
        std::error_code erreur;
        std::size_t n = 0;
        for (const auto& entree : std::filesystem::directory_iterator(poste + "Xml", erreur))
            n += entree.path().extension() == ".xml";
        return n;
    };
    const struct {
        const char* nom;
        std::vector<std::string> arguments;
        const char* sortie;
    } cas[] = {
        {"proposer", {"proposer", "--base", base, "--config", config, "--pose", "2", devis}, "Tarifs proposés"},
        {"actualiser", {"actualiser", "--base", base, devis}, "Prix de vente actualisés"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const ResultatOutil r = OutilOctets(kFrancais, c.arguments, poste + "kelvra-outil");
        ASSERT_EQ(r.code, 0) << r.erreurs;
        EXPECT_THAT(r.sortie, HasSubstr(c.sortie));
        EXPECT_EQ(archives(), 2u);  // what was read, what was written
        std::filesystem::remove_all(poste + "Xml");
    }
    EXPECT_THAT(LireFichier(devis), HasSubstr("<pose id=\"2\""));
}

}  // namespace
