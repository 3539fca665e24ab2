/*
 * Tests the margin form, which loads and saves one margin value in an ini file inside the
 * directory it is given, with or without a trailing separator. Each case uses a fresh temporary
 * directory and compares the file's raw bytes, read by Octets, with exact strings.
 */
#include "admin/TFicheParamMarge.h"

#include "BaseAdmin.h"
#include "common/FichierAtomique.h"
#include "common/Regional.h"
#include "support/PiloteEssai.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>

#include <filesystem>

namespace {

std::string Octets(const std::string& chemin) {
    QFile fichier(QString::fromStdString(chemin));
    // "<absent>" tells a missing file apart from an empty one.
    if (!fichier.open(QIODevice::ReadOnly)) return "<absent>";
    return fichier.readAll().toStdString();
}

struct CasMarge {
    const char* saisie;
    bool acceptee;
};

// Under French settings: the text is written as typed when it is a number
// other than -1.
TEST(TFicheParamMarge, SaisiesRefuseesEtEcritesTellesQuelles) {
    Regional::LocaleTemporaire francais{QLocale(QLocale::French, QLocale::France)};
    // Traced under French settings: "-1" and "-1,0" both read as -1 and are refused, "12.5" lacks
    // the French decimal comma, "" and "12 %" are not numbers; "-2", "0", "12,5" and "05" pass and
    // are written as typed, so "05" stays "05".
    const CasMarge cas[] = {
        {"-1", false}, {"-1,0", false}, {"abc", false}, {"12.5", false}, {"", false}, {"12 %", false},
        {"-2", true},  {"0", true},     {"12,5", true}, {"05", true},
    };
    for (const auto& c : cas) {
        QTemporaryDir dossier;
        const std::string repertoire = dossier.path().toStdString();  // no trailing separator
        const std::string ini = repertoire + "/Module_Kelvra.ini";
        TFicheParamMarge fiche(repertoire);
        EXPECT_EQ(fiche.windowTitle(), "Paramétrage des marges");
        // Without a file the field starts at "0".
        EXPECT_EQ(fiche.edtMargeMini->text(), "0") << "fichier absent";
        fiche.edtMargeMini->setText(c.saisie);
        PiloteEssai pilote;
        fiche.btnValiderClick();
        if (c.acceptee) {
            EXPECT_TRUE(pilote.Journal().empty()) << c.saisie;
            EXPECT_EQ(fiche.result(), QDialog::Accepted) << c.saisie;
            // A new file holds just the section and the key with CRLF line ends, and a second form
            // on the same directory reads the value back.
            EXPECT_EQ(Octets(ini), std::string("[Marge]\r\nMini=") + c.saisie + "\r\n");
            EXPECT_EQ(TFicheParamMarge(repertoire).edtMargeMini->text().toStdString(), c.saisie);
        } else {
            EXPECT_EQ(pilote.Messages(), std::vector<std::string>{"La marge mini est mal renseignée."}) << c.saisie;
            // A refused entry creates no file.
            EXPECT_EQ(Octets(ini), "<absent>") << c.saisie;
        }
    }
}

// The rest of the file stays as it was, byte for byte, in its encoding.
TEST(TFicheParamMarge, LeResteDuFichierEtSonEncodageGardes) {
    // The section name is lower-case and the key has spaces around it and its value; it still
    // loads as "3".
    const std::string avant = "; R\xE9glages du module\r\n[Soci\xE9t\xE9]\r\nNom=Dupr\xE9\r\n\r\n[marge]\r\n"
                              " Mini = 3 \r\nAutre=\xE9t\xE9\r\n";
    const std::string apres = "; R\xE9glages du module\r\n[Soci\xE9t\xE9]\r\nNom=Dupr\xE9\r\n\r\n[marge]\r\n"
                              "Mini=7\r\nAutre=\xE9t\xE9\r\n";
    QTemporaryDir dossier;
    const std::string repertoire = dossier.path().toStdString() + "/";
    EcrireFichierAtomique(repertoire + "Module_Kelvra.ini", avant);
    {
        TFicheParamMarge fiche(repertoire);
        EXPECT_EQ(fiche.edtMargeMini->text(), "3");
        fiche.edtMargeMini->setText("9");
        // Fermer after an edit leaves every byte in place.
        fiche.btnFermer->click();
        EXPECT_EQ(Octets(repertoire + "Module_Kelvra.ini"), avant);
    }
    TFicheParamMarge fiche(repertoire);
    fiche.edtMargeMini->setText("7");
    fiche.btnValiderClick();
    // Valider rewrites only the key's line as "Mini=7"; the comment, the other section, the
    // section's case, the blank line and the non-ASCII bytes all stay.
    EXPECT_EQ(Octets(repertoire + "Module_Kelvra.ini"), apres);
}

}  // namespace
