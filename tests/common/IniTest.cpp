/*
 * Checks TFichierIni against the rules of Windows profile files. Section and key names match
 * without case, the first section and the first key of a name win, and quotes around a value are
 * dropped. CR, LF or CR LF each end a line. Reading detects UTF-16 in either byte order, UTF-8
 * with or without a mark, and Windows-1252. Writing keeps that encoding and the file's line ends,
 * and a value outside the code page turns a Windows-1252 file into UTF-8. A missing file reads as
 * empty, but one that cannot be read throws EFichier.
 */
#include "common/Ini.h"

#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "common/Regional.h"
#include "common/Windows1252.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTemporaryDir>

namespace {

// Stores raw bytes as config.ini in the test's folder and returns the path; each call overwrites
// the same file, so each case starts from exactly the bytes given.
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
    // "[Poseur]" and "[ poseur0 ]" match other spellings of case without their spaces, and "  Nb =
    // 3 " reads as 3.
    EXPECT_TRUE(ini.SectionExists("POSEUR"));
    EXPECT_TRUE(ini.SectionExists("Poseur0"));
    EXPECT_FALSE(ini.SectionExists("Poseur1"));
    EXPECT_EQ(ini.ReadInteger("poseur", "nb", 0), 3);
    EXPECT_EQ(ini.ReadString("Poseur0", "code", ""), "P001");            // first key wins
    EXPECT_EQ(ini.ReadString("Poseur0", "Nom", ""), "  Dupont & Fils ");  // quotes removed
    EXPECT_EQ(ini.ReadString("Poseur0", "Ville", ""), "Lyon");
    EXPECT_EQ(ini.ReadString("Poseur0", "Tel", "défaut"), "défaut");      // first section wins
    EXPECT_EQ(ini.ReadString("Poseur0", "Mail", "défaut"), "défaut");

    // The French locale makes ReadFloat read the decimal comma: "5,5" gives 5.5 while "5.5" gives
    // the default 0. ReadInteger rejects "12abc" outright instead of reading 12.
    Regional::LocaleTemporaire francais(QLocale(QLocale::French, QLocale::France));
    EXPECT_DOUBLE_EQ(ini.ReadFloat("TVA0", "Valeur", 0), 5.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("TVA0", "Point", 0), 0.0);
    EXPECT_EQ(ini.ReadInteger("TVA0", "Entier", -1), -1);
    EXPECT_EQ(ini.ReadInteger("TVA0", "Absente", -1), -1);
}

struct CasLecture {
    const char* nom;
    std::string octets;
    const char* section;
    const char* cle;
    const char* attendu;  // nullptr: the key is missing
};

// Read as Windows' profile functions read the same bytes.
TEST_F(Ini, LectureCommeWindows) {
    // Each case writes a new file, and a missing key reads as "<absent>". A lone CR ends a line
    // even inside a value, so "a\rb" gives "a". The UTF-16 cases pass explicit lengths because of
    // their zero bytes, and use other case in the lookup than in the file.
    const CasLecture cas[] = {
        {"fins de ligne CR seules", "[P]\rA=1\rB=2\r", "P", "B", "2"},
        {"CR au milieu d'une valeur", "[P]\nk=a\rb\n", "P", "k", "a"},
        {"le nom va jusqu'au dernier ]", "[B]]\nk=1\n", "B]", "k", "1"},
        {"[B]] n'est pas la section B", "[B]]\nk=1\n", "B", "k", nullptr},
        {"[A sans ] ne commence pas de section", "[P]\n[A\nk=1\n", "P", "k", "1"},
        {"[A sans ] : pas de section A", "[A\nk=1\n", "A", "k", nullptr},
        {"marque UTF-8 et octet invalide lu en Windows-1252", "\xEF\xBB\xBF[P]\nk=\xC3\xA9 \xE9t\xE9\n", "P", "k",
         "é été"},
        {"UTF-16 LE", std::string("\xFF\xFE[\0P\0]\0\r\0\n\0k\0=\0\xE9\0\x20\x20", 20), "p", "K", "é†"},
        {"UTF-16 BE", std::string("\xFE\xFF\0[\0P\0]\0\n\0k\0=\0\xE9", 16), "P", "k", "é"},
        {"nom accentué sans casse", "[Entrée]\nClé=1\n", "ENTRÉE", "CLÉ", "1"},
    };
    for (const auto& c : cas) {
        const TFichierIni ini(Ecrire(c.octets));
        EXPECT_EQ(ini.ReadString(c.section, c.cle, "<absent>"), c.attendu ? c.attendu : "<absent>") << c.nom;
    }
}

struct CasEcriture {
    const char* nom;
    std::string avant;
    const char* valeur;
    std::string apres;
};

// Writing keeps the file's encoding; a new section follows the last line.
TEST_F(Ini, EcritureGardeLEncodage) {
    // Each value is also read back, so the encoding chosen on writing must be one that reading
    // detects; an all-ASCII file is taken as Windows-1252. The UTF-16 BE input has no end after
    // k=1, and the rewrite adds an LF, its first line's end.
    const CasEcriture cas[] = {
        {"ASCII : Windows-1252", "[P]\r\nk=1\r\n", "é", "[P]\r\nk=\xE9\r\n"},
        {"Windows-1252", "[P]\r\nk=\xE9\r\n", "è", "[P]\r\nk=\xE8\r\n"},
        {"UTF-8 sans marque", "[P]\r\nk=\xC3\xA9\r\n", "è", "[P]\r\nk=\xC3\xA8\r\n"},
        {"UTF-8 avec marque", "\xEF\xBB\xBF[P]\r\nk=1\r\n", "è", "\xEF\xBB\xBF[P]\r\nk=\xC3\xA8\r\n"},
        {"UTF-16 LE", std::string("\xFF\xFE[\0P\0]\0\r\0\n\0k\0=\0\x31\0\r\0\n\0", 22), "é",
         std::string("\xFF\xFE[\0P\0]\0\r\0\n\0k\0=\0\xE9\0\r\0\n\0", 22)},
        {"UTF-16 BE", std::string("\xFE\xFF\0[\0P\0]\0\n\0k\0=\0\x31", 16), "Ω",
         std::string("\xFE\xFF\0[\0P\0]\0\n\0k\0=\x03\xA9\0\n", 18)},
    };
    for (const auto& c : cas) {
        const std::string chemin = Ecrire(c.avant);
        TFichierIni(chemin).WriteString("P", "k", c.valeur);
        EXPECT_EQ(LireFichier(chemin), c.apres) << c.nom;
        EXPECT_EQ(TFichierIni(chemin).ReadString("P", "k", ""), c.valeur) << c.nom;
    }
}

// A write rewrites only the line it changes: the other lines keep the ends
// the file was saved with (the first line's end), a new file ends in CR LF.
TEST_F(Ini, EcritureGardeLesFinsDeLigne) {
    struct Cas {
        const char* nom;
        std::string avant, apres;
    };
    // In the mixed case every line, j=3 included, takes the first line's LF. A file whose only
    // line has no end, or an empty file, gets CR LF.
    const Cas cas[] = {
        {"LF", "; note\n[P]\nk=1\n\n[Q]\nx=2\n", "; note\n[P]\nk=é\n\n[Q]\nx=2\n"},
        {"CR", "[P]\rk=1\r[Q]\rx=2\r", "[P]\rk=é\r[Q]\rx=2\r"},
        {"CR LF", "[P]\r\nk=1\r\n", "[P]\r\nk=é\r\n"},
        {"mélangées : la première", "[P]\nk=1\r\nj=3\r\n", "[P]\nk=é\nj=3\n"},
        {"une ligne sans fin", "[P]", "[P]\r\nk=é\r\n"},
        {"fichier vide", "", "[P]\r\nk=é\r\n"},
    };
    for (const auto& c : cas) {
        const std::string chemin = Ecrire(c.avant);
        TFichierIni(chemin).WriteString("P", "k", "é");
        // The file is read back through Windows1252::VersUtf8, so the expected texts can spell é
        // directly.
        EXPECT_EQ(Windows1252::VersUtf8(LireFichier(chemin)), c.apres) << c.nom;
    }
    const std::string nouveau = dossier_.filePath("nouveau.ini").toStdString();
    TFichierIni(nouveau).WriteString("Marge", "Mini", "10");
    // A file that does not exist yet is created with the section, the key and CR LF ends.
    EXPECT_EQ(LireFichier(nouveau), "[Marge]\r\nMini=10\r\n");
}

// A file that is there but cannot be read is not an empty file.
TEST_F(Ini, FichierIllisibleSignale) {
    // Reading /proc/self/mem from its start fails, even for the superuser.
    EXPECT_THROW(TFichierIni("/proc/self/mem"), EFichier);
    // A folder given as the path must also throw, not read as empty.
    EXPECT_THROW(TFichierIni(dossier_.path().toStdString()), EFichier);
}

TEST_F(Ini, SectionsNumeroteesPresentesSeulement) {
    // Only TVA followed by a plain number below the limit counts. With 13, TVA13 is left out; with
    // the largest int, TVA2147483647 is left out and three remain. [TVA], [TVAx], [TVA 4] and
    // [TVA03] add nothing. Results come in numeric order, spelled with the prefix as passed, so
    // [tva3] comes back as TVA3.
    const TFichierIni ini(Ecrire("[TVA12]\n[tva3]\n[TVA03]\n[TVA]\n[TVAx]\n[TVA 4]\n[TVA13]\n[TVA2147483647]\n"));
    EXPECT_EQ(ini.SectionsNumerotees("TVA", 13), (std::vector<std::string>{"TVA3", "TVA12"}));
    EXPECT_EQ(ini.SectionsNumerotees("TVA", 2147483647).size(), 3u);
    EXPECT_TRUE(ini.SectionsNumerotees("TVA", 0).empty());
}

TEST_F(Ini, EncodageWindows1252OuUtf8) {
    // Without a mark, bytes that are valid UTF-8 read as UTF-8 and the others as Windows-1252.
    // With the mark, lookups still ignore case.
    EXPECT_EQ(TFichierIni(Ecrire("[P]\nNom=Entr\xE9" "e\n")).ReadString("P", "Nom", ""), "Entrée");
    EXPECT_EQ(TFichierIni(Ecrire("[P]\nNom=Entrée\n")).ReadString("P", "Nom", ""), "Entrée");
    EXPECT_EQ(TFichierIni(Ecrire("\xEF\xBB\xBF[P]\nNom=Entrée\n")).ReadString("p", "nom", ""), "Entrée");
}

TEST_F(Ini, FichierAbsentDonneLesDefauts) {
    // A missing file is not an error: every read returns its default.
    const TFichierIni ini(dossier_.filePath("absent.ini").toStdString());
    EXPECT_FALSE(ini.SectionExists("Poseur"));
    EXPECT_EQ(ini.ReadInteger("Poseur", "Nb", 0), 0);
}

TEST_F(Ini, EcritureGardeLeResteEtRelit) {
    // MINI is updated in place, spelled as in the call. Note goes after the section's last key,
    // before the blank line, and the new section is appended at the end. The Windows-1252 byte
    // under [Autre] is left as it was.
    const std::string chemin = Ecrire("; garde\r\n[Marge]\r\nMini=10\r\n\r\n[Autre]\r\nX=\xE9\r\n");
    TFichierIni ini(chemin);
    ini.WriteString("marge", "MINI", "12,5");
    ini.WriteString("Marge", "Note", "ok");
    ini.WriteString("Nouvelle", "Cle", "é");
    EXPECT_EQ(LireFichier(chemin),
              "; garde\r\n[Marge]\r\nMINI=12,5\r\nNote=ok\r\n\r\n[Autre]\r\nX=\xE9\r\n[Nouvelle]\r\nCle=\xE9\r\n");
    ini.WriteString("Nouvelle", "Cle", "Ω");  // outside the code page: the file becomes UTF-8
    const TFichierIni relu(chemin);
    EXPECT_EQ(relu.ReadString("Nouvelle", "Cle", ""), "Ω");
    // The é under [Autre] must still read correctly once the file has become UTF-8.
    EXPECT_EQ(relu.ReadString("Autre", "X", ""), "é");
}

}  // namespace
