/*
 * Checks how TDocumentXml picks an encoding from a byte-order mark or the declaration, turns the
 * bytes into UTF-8 values, and writes back in that same encoding. This is tested through files
 * with LoadFromFile and SaveToFile, and through memory with ChargerOctets and Octets. Files go
 * through EcrireFichierAtomique into a QTemporaryDir owned by the fixture and are read back with
 * LireFichier. Other cases fix refused marks, missing files, UTF-16 surrogates and reading a large
 * file in blocks.
 */
#include "xml/TDocumentXml.h"

#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "common/Regional.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTemporaryDir>

#include <string>

namespace {

using namespace std::string_literals;

// Builds UTF-16 bytes from ASCII: a byte-order mark, then each char with a zero byte after it for
// little-endian or before it for big-endian; "a" little-endian gives FF FE 61 00.
std::string Utf16(std::string_view ascii, bool petitBout) {
    std::string sortie = petitBout ? "\xFF\xFE" : "\xFE\xFF";
    for (char c : ascii) {
        if (petitBout) sortie += c, sortie += '\0';
        else sortie += '\0', sortie += c;
    }
    return sortie;
}

class EncodageXml : public ::testing::Test {
protected:
    std::string Chemin(const char* nom) const { return dossier_.filePath(nom).toStdString(); }

    Regional::LocaleTemporaire locale_{QLocale(QLocale::French, QLocale::France)};
    // Removed with its contents when the fixture ends; Chemin builds every path inside it.
    QTemporaryDir dossier_;
};

TEST_F(EncodageXml, HuitBitsLuEnWindows1252EtRecritPareil) {
    const std::string octets =
        "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<a l=\"Fen\xEAtre \x80 &#233;\" n=\"\x9C\"/>\n";
    EcrireFichierAtomique(Chemin("e.xml"), octets);
    TDocumentXml document;
    document.LoadFromFile(Chemin("e.xml"));
    // An iso-8859-1 declaration still yields HuitBits, and n's byte comes back as œ, read as
    // Windows-1252 as the test name says.
    EXPECT_EQ(document.Encodage(), TEncodageXml::HuitBits);
    EXPECT_EQ(document.GetRoot()->GetAttributeByName("l"), "Fenêtre € é");
    EXPECT_EQ(document.GetRoot()->GetAttributeByName("n"), "œ");
    document.SaveToFile(Chemin("s.xml"));
    const std::string relu = LireFichier(Chemin("s.xml"));
    // Saving returns the same bytes and declaration; only the empty root gains an end tag.
    EXPECT_EQ(relu, "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<a l=\"Fen\xEAtre \x80 &#233;\" n=\"\x9C\"></a>\n");
}

TEST_F(EncodageXml, ChargerEtEnregistrerDonneDeuxLignes) {
    const std::string octets =
        "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<Kelvra>\r\n  <pose id=\"1\">\r\n"
        "    <tva type_tva=\"1\"/>\r\n  </pose>\r\n  <menuiseries/>\r\n</Kelvra>\r\n";
    EcrireFichierAtomique(Chemin("e.xml"), octets);
    TDocumentXml document;
    document.LoadFromFile(Chemin("e.xml"));
    document.SaveToFile(Chemin("s.xml"));
    // CRLF line ends and the indentation between tags are dropped, leaving two lines that each end
    // in \n.
    EXPECT_EQ(LireFichier(Chemin("s.xml")),
              "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n"
              "<Kelvra><pose id=\"1\"><tva type_tva=\"1\"/></pose><menuiseries/></Kelvra>\n");
}

// A character Windows-1252 cannot hold is written as a numeric reference
// and comes back as itself.
TEST_F(EncodageXml, CaractereHorsDuCodeWindows) {
    TDocumentXml document("Kelvra");
    document.GetRoot()->AjouterAttribut("libelle", "Bâti → Œil ÿ");
    const std::string octets = document.Octets();
    EXPECT_NE(octets.find("libelle=\"B\xE2ti &#8594; \x8Cil \xFF\""), std::string::npos) << octets;
    TDocumentXml relu;
    // Reading back resolves the reference, so the value equals the original string.
    relu.ChargerOctets(octets);
    EXPECT_EQ(relu.GetRoot()->GetAttributeByName("libelle"), "Bâti → Œil ÿ");
}

struct CasMarque {
    const char* nom;
    // A std::string, not const char*, so the UTF-16 cases keep their embedded zero bytes.
    std::string octets;
    TEncodageXml encodage;
    const char* valeur;
};

class MarqueOuDeclaration : public ::testing::TestWithParam<CasMarque> {};

TEST_P(MarqueOuDeclaration, DetecteEtRecritDansLeMemeEncodage) {
    Regional::LocaleTemporaire locale(QLocale(QLocale::French, QLocale::France));
    QTemporaryDir dossier;
    const std::string chemin = dossier.filePath("e.xml").toStdString();
    EcrireFichierAtomique(chemin, GetParam().octets);
    TDocumentXml document;
    document.LoadFromFile(chemin);
    EXPECT_EQ(document.Encodage(), GetParam().encodage);
    EXPECT_EQ(document.GetRoot()->GetAttributeByName("v"), GetParam().valeur);

    TDocumentXml memoire;
    memoire.ChargerOctets(GetParam().octets);
    // Loading from a file and from memory must give the same tree.
    EXPECT_EQ(memoire.TexteXml(), document.TexteXml());
    // Compact already: saving gives the same bytes back.
    EXPECT_EQ(document.Octets(), GetParam().octets);
}

INSTANTIATE_TEST_SUITE_P(
    Xml, MarqueOuDeclaration,
    ::testing::Values(
        CasMarque{"MarqueUtf8", "\xEF\xBB\xBF<a v=\"\xC3\xA9&#255;\"></a>\n", TEncodageXml::Utf8, "éÿ"},
        CasMarque{"DeclarationUtf8",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a v=\"\xC3\xA9\"></a>\n", TEncodageXml::Utf8, "é"},
        CasMarque{"DeclarationUtf8Minuscules",
                  "<!-- x -->\n<?xml version=\"1.0\" encoding='utf-8'?>\n<a v=\"\xC3\xA9\"></a>\n",
                  TEncodageXml::Utf8, "é"},
        CasMarque{"DeclarationLatin1", "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<a v=\"\xC3\xA9\"></a>\n",
                  TEncodageXml::HuitBits, "Ã©"},
        CasMarque{"Utf16PetitBout", Utf16("<a v=\"&#255;x\"></a>\n", true), TEncodageXml::Utf16LE, "ÿx"},
        CasMarque{"Utf16GrosBout", Utf16("<a v=\"x\"></a>\n", false), TEncodageXml::Utf16BE, "x"}),
    [](const auto& cas) { return std::string(cas.param.nom); });

TEST(EncodageXmlRefuse, MarquesInconnues) {
    // Three unknown leading marks all fail with one message; the s suffix keeps the embedded zero
    // bytes.
    for (const std::string& octets : {"\xFF\xFE\0\0<a/>"s, "\0\0\xFE\xFF<a/>"s, "+/v8<a/>"s}) {
        TDocumentXml document;
        try {
            document.ChargerOctets(octets);
            // ADD_FAILURE, not FAIL, so the loop still tries the remaining inputs.
            ADD_FAILURE() << "accepté";
        } catch (const EXml& e) {
            EXPECT_STREQ(e.what(), "Unsupported string encoding");
        }
    }
}

TEST(EncodageXmlRefuse, FichierAbsent) {
    TDocumentXml document;
    // A missing file raises EFichier, not EXml.
    EXPECT_THROW(document.LoadFromFile("/nonexistent-kelvra/devis.xml"), EFichier);
}

TEST(EncodageXmlUtf16, PairesDeSubstitutionEtCaracteresIsoles) {
    // U+1F600 as a surrogate pair, then a lone high surrogate before "x".
    const std::string octets = "\xFF\xFE<\0a\0 \0v\0=\0\"\0\x3D\xD8\x00\xDE\x3D\xD8x\0\"\0/\0>\0"s;
    TDocumentXml document;
    document.ChargerOctets(octets);
    // The pair becomes one four-byte sequence and the lone surrogate its own three-byte sequence,
    // without swallowing the x.
    EXPECT_EQ(document.GetRoot()->GetAttributeByName("v"), "\xF0\x9F\x98\x80\xEF\xBF\xBDx");
}

// The file is read in blocks: texts, tags and the declaration that straddle
// block boundaries read the same as from memory.
TEST_F(EncodageXml, LectureParBlocs) {
    // The comment of over 70000 bytes places the declaration far into the file, so detection must
    // read past it.
    std::string octets = "<!--" + std::string(70000, '-') + "x-->\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>";
    for (int i = 0; i < 20000; ++i)
        octets += "<e i=\"" + std::to_string(i) + "\" l=\"\xC3\xA9t\xC3\xA9\">" + std::string(i % 7, 't') + "</e>";
    octets += "</r>\n";
    EcrireFichierAtomique(Chemin("gros.xml"), octets);
    TDocumentXml fichier;
    fichier.LoadFromFile(Chemin("gros.xml"));
    EXPECT_EQ(fichier.Encodage(), TEncodageXml::Utf8);
    TDocumentXml memoire;
    memoire.ChargerOctets(octets);
    EXPECT_EQ(fichier.TexteXml(), memoire.TexteXml());
    TXmlNodeList liste;
    fichier.GetRoot()->NodesByName("e", &liste);
    // NodesByName keeps direct children only, and all 20000 e elements sit directly under r.
    ASSERT_EQ(liste.Nombre(), 20000);
    EXPECT_EQ(liste.Element(19999)->GetAttributeByName("l"), "été");
    EXPECT_EQ(liste.Element(19999)->Valeur(), std::string(19999 % 7, 't'));
}

}  // namespace
