#include "common/Ini.h"

#include "common/FichierAtomique.h"
#include "common/Regional.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTemporaryDir>

namespace {

class Ini : public ::testing::Test {
protected:
    std::string Ecrire(const std::string& octets) {
        const std::string chemin = dossier_.filePath("config.ini").toStdString();
        EcrireFichierAtomique(chemin, octets);
        return chemin;
    }
    QTemporaryDir dossier_;
};

TEST_F(Ini, ReglesDesProfilsWindows) {
    const TFichierIni ini(Ecrire(
        "; commentaire\r\n"
        "[Poseur]\r\n"
        "  Nb = 3 \r\n"
        "[ poseur0 ]\r\n"
        "CODE=P001\r\n"
        "Nom = \"  Dupont & Fils \"\r\n"
        "Ville='Lyon'\r\n"
        "Code=doublon\r\n"
        "sans egal\r\n"
        "[POSEUR0]\r\n"
        "Tel=ignorée\r\n"
        "[TVA0]\r\n"
        "Valeur=5,5\r\n"
        "Point=5.5\r\n"
        "Entier=12abc\r\n"));
    EXPECT_TRUE(ini.SectionExists("POSEUR"));
    EXPECT_TRUE(ini.SectionExists("Poseur0"));
    EXPECT_FALSE(ini.SectionExists("Poseur1"));
    EXPECT_EQ(ini.ReadInteger("poseur", "nb", 0), 3);
    EXPECT_EQ(ini.ReadString("Poseur0", "code", ""), "P001");            // first key wins
    EXPECT_EQ(ini.ReadString("Poseur0", "Nom", ""), "  Dupont & Fils ");  // quotes removed
    EXPECT_EQ(ini.ReadString("Poseur0", "Ville", ""), "Lyon");
    EXPECT_EQ(ini.ReadString("Poseur0", "Tel", "défaut"), "défaut");      // first section wins
    EXPECT_EQ(ini.ReadString("Poseur0", "Mail", "défaut"), "défaut");

    Regional::LocaleTemporaire francais(QLocale(QLocale::French, QLocale::France));
    EXPECT_DOUBLE_EQ(ini.ReadFloat("TVA0", "Valeur", 0), 5.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("TVA0", "Point", 0), 0.0);
    EXPECT_EQ(ini.ReadInteger("TVA0", "Entier", -1), -1);
    EXPECT_EQ(ini.ReadInteger("TVA0", "Absente", -1), -1);
}

TEST_F(Ini, EncodageWindows1252OuUtf8) {
    EXPECT_EQ(TFichierIni(Ecrire("[P]\nNom=Entr\xE9" "e\n")).ReadString("P", "Nom", ""), "Entrée");
    EXPECT_EQ(TFichierIni(Ecrire("[P]\nNom=Entrée\n")).ReadString("P", "Nom", ""), "Entrée");
    EXPECT_EQ(TFichierIni(Ecrire("\xEF\xBB\xBF[P]\nNom=Entrée\n")).ReadString("p", "nom", ""), "Entrée");
}

TEST_F(Ini, FichierAbsentDonneLesDefauts) {
    const TFichierIni ini(dossier_.filePath("absent.ini").toStdString());
    EXPECT_FALSE(ini.SectionExists("Poseur"));
    EXPECT_EQ(ini.ReadInteger("Poseur", "Nb", 0), 0);
}

TEST_F(Ini, EcritureGardeLeResteEtRelit) {
    const std::string chemin = Ecrire("; garde\r\n[Marge]\r\nMini=10\r\n\r\n[Autre]\r\nX=\xE9\r\n");
    TFichierIni ini(chemin);
    ini.WriteString("marge", "MINI", "12,5");
    ini.WriteString("Marge", "Note", "ok");
    ini.WriteString("Nouvelle", "Cle", "é");
    EXPECT_EQ(LireFichier(chemin),
              "; garde\r\n[Marge]\r\nMINI=12,5\r\nNote=ok\r\n\r\n[Autre]\r\nX=\xE9\r\n\r\n[Nouvelle]\r\nCle=\xE9\r\n");
    ini.WriteString("Nouvelle", "Cle", "Ω");  // outside the code page: the file becomes UTF-8
    const TFichierIni relu(chemin);
    EXPECT_EQ(relu.ReadString("Nouvelle", "Cle", ""), "Ω");
    EXPECT_EQ(relu.ReadString("Autre", "X", ""), "é");
}

}  // namespace
