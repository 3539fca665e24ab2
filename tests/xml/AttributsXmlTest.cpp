/*
 * Tests ValeurAttributXml, which takes a whole name=value fragment and returns the value with its
 * quotes removed and references resolved. It also covers case-insensitive attribute lookup on a
 * parsed node and the EchapperXml escaper, whose output ValeurAttributXml must read back.
 */
#include "xml/EchapperXml.h"
#include "xml/TDocumentXml.h"

#include "common/Regional.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <string>

namespace {

struct CasValeur {
    const char* nom;
    const char* entree;
    const char* huitBits;  // value in an 8-bit document
    const char* unicode;   // value in a UTF-8 document
};

class ValeurAttribut : public ::testing::TestWithParam<CasValeur> {};

TEST_P(ValeurAttribut, DeguillemeteEtResoutLesReferences) {
    // The second argument is false for an 8-bit document and true for UTF-8; the columns differ
    // only for the references to 128 and 255.
    EXPECT_EQ(ValeurAttributXml(GetParam().entree, false), GetParam().huitBits);
    EXPECT_EQ(ValeurAttributXml(GetParam().entree, true), GetParam().unicode);
}

INSTANTIATE_TEST_SUITE_P(
    Xml, ValeurAttribut,
    ::testing::Values(
        CasValeur{"GuillemetsDoubles", "a=\"x y\"", "x y", "x y"},
        CasValeur{"GuillemetsSimples", "a='x y'", "x y", "x y"},
        CasValeur{"GuillemetDouble", "a=\"a\"\"b\"", "a\"b", "a\"b"},
        CasValeur{"ApresLeGuillemetFermant", "a=\"x\"y", "x", "x"},
        CasValeur{"SansGuillemets", "a=x", "x", "x"},
        CasValeur{"GuillemetSeul", "a=\"", "\"", "\""},
        CasValeur{"SansEgal", "a", "", ""},
        CasValeur{"LesCinqReferences", "a=\"&lt;&gt;&amp;&apos;&quot;\"", "<>&'\"", "<>&'\""},
        CasValeur{"CasseExacte", "a=\"&AMP;\"", "&AMP;", "&AMP;"},
        CasValeur{"AutreReferenceNommee", "a=\"1&nbsp;000\"", "1&nbsp;000", "1&nbsp;000"},
        CasValeur{"EsperluetteSansPointVirgule", "a=\"A & B\"", "A & B", "A & B"},
        CasValeur{"EsperluetteEnFin", "a=\"A &amp; B &\"", "A & B &", "A & B &"},
        CasValeur{"ReferenceJusquAuPremierPointVirgule", "a=\"&a &amp;\"", "&a &amp;", "&a &amp;"},
        CasValeur{"Decimale233", "a=\"&#233;\"", "é", "é"},
        CasValeur{"Hexadecimale", "a=\"&#x41;&#XE9;\"", "Aé", "Aé"},
        CasValeur{"OctetDuCodeWindows", "a=\"&#128;\"", "€", "\xC2\x80"},
        CasValeur{"Octet255LaisseTelQuel", "a=\"&#255;\"", "&#255;", "ÿ"},
        CasValeur{"AuDelaDe255", "a=\"&#8364;&#x2192;\"", "€→", "€→"},
        CasValeur{"HorsUnicode", "a=\"&#1114112;&#xD800;\"", "&#1114112;&#xD800;", "&#1114112;&#xD800;"},
        CasValeur{"ChiffresInvalides", "a=\"&#12a;&#;&#x;\"", "&#12a;&#;&#x;", "&#12a;&#;&#x;"}),
    [](const auto& cas) { return std::string(cas.param.nom); });

TEST(AttributXml, NomSansCasseEtAttributAbsent) {
    Regional::LocaleTemporaire locale(QLocale(QLocale::French, QLocale::France));
    TDocumentXml document;
    // Prix and prix are kept as two attributes, so the count is 3 and PRIX finds the first.
    document.ReadFromString("<a Prix=\"12,50\" prix=\"autre\" libellé='é'/>");
    const TXmlNode* a = document.GetRoot();
    EXPECT_EQ(a->GetAttributeByName("PRIX"), "12,50");
    // Case folding also covers the accented É.
    EXPECT_EQ(a->GetAttributeByName("LIBELLÉ"), "é");
    EXPECT_EQ(a->GetAttributeByName("absent"), "");
    EXPECT_EQ(a->NombreAttributs(), 3);
}

TEST(AttributXml, Echappement) {
    // Each & is escaped again, even in an existing reference, so escaping twice does not give the
    // same text.
    EXPECT_EQ(EchapperXml("A&B \"c\" 'd' <e> &amp;"), "A&amp;B &quot;c&quot; &apos;d&apos; &lt;e&gt; &amp;amp;");
    // Non-ASCII letters pass through untouched.
    EXPECT_EQ(EchapperXml("été"), "été");
    // Escaping then reading back gives the text itself.
    const std::string texte = "x & y < z > \"w\" 'v' &amp;";
    // Wrapping in double quotes works because the escaper turns each " into &quot;.
    EXPECT_EQ(ValeurAttributXml("a=\"" + EchapperXml(texte) + "\"", false), texte);
}

}  // namespace
