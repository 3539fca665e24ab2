/*
 * Pins how TDocumentXml parses text and writes it back. Normaliser reads the text and then calls
 * TexteXml, so each case fixes the compact form the writer emits rather than the input. Further
 * cases fix the exact EXml messages, the search rules of FindNode and NodesByName, building a tree
 * in code, and handling a very deep tree. Parsing runs under a French locale held by
 * Regional::LocaleTemporaire.
 */
#include "xml/TDocumentXml.h"

#include "common/Regional.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <string>

namespace {

const QLocale kFrancais(QLocale::French, QLocale::France);

// Whitespace-only text between tags is dropped, empty non-root elements become self-closing, the
// root always gets an end tag, and each top-level item ends with a newline.
std::string Normaliser(std::string_view texte) {
    TDocumentXml document;
    document.ReadFromString(texte);
    return document.TexteXml();
}

struct CasForme {
    const char* nom;
    const char* entree;
    const char* attendu;
};

class FormeCompacte : public ::testing::TestWithParam<CasForme> {};

TEST_P(FormeCompacte, RelireEtEcrire) {
    // The locale is applied before parsing and restored when this object leaves scope.
    Regional::LocaleTemporaire locale(kFrancais);
    EXPECT_EQ(Normaliser(GetParam().entree), GetParam().attendu);
}

// The lambda turns each case name into the test name, so names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Xml, FormeCompacte,
    ::testing::Values(
        CasForme{"BlancsEntreBalisesEtAttributs",
                 "<?xml  version=\"1.0\"   encoding=\"iso-8859-1\" ?>\r\n<a  x = \"1\"\n\ty='2' >\n  <b />\n</a>\n",
                 "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<a x=\"1\" y='2'><b/></a>\n"},
        CasForme{"ValeursGardeesOctetPourOctet", "<a x=\"A &amp; B\" y='&#233;'/>",
                 "<a x=\"A &amp; B\" y='&#233;'></a>\n"},
        CasForme{"ElementVideSaufRacine", "<a><b></b><c/></a>", "<a><b/><c/></a>\n"},
        CasForme{"RacineVideAvecBaliseDeFin", "<a/>", "<a></a>\n"},
        CasForme{"FinDeBaliseDAutreCasse", "<Pose><tva></TVA></POSE>", "<Pose><tva/></Pose>\n"},
        CasForme{"FinDeBaliseAccentueeDAutreCasse", "<côte></CÔTE>", "<côte></côte>\n"},
        CasForme{"TexteEnTeteDevientValeur", "<a> un <b/>deux</a>", "<a> un <b/>deux</a>\n"},
        CasForme{"TexteBlancIgnore", "<a>\n  <b/>\n  </a>", "<a><b/></a>\n"},
        CasForme{"CommentaireEtCData", "<!-- tête --><a><!--c--><![CDATA[<x>]]></a>",
                 "<!-- tête -->\n<a><!--c--><![CDATA[<x>]]></a>\n"},
        CasForme{"DoctypeAvecSousEnsemble", "<!DOCTYPE a [<!ELEMENT a ANY>]><a/>",
                 "<!DOCTYPE a [<!ELEMENT a ANY>]>\n<a></a>\n"},
        CasForme{"InstructionsEtFeuilleDeStyle", "<?xml-stylesheet href=\"s.xsl\"?><?pi x?><a><?p?></a>",
                 "<?xml-stylesheet href=\"s.xsl\"?>\n<?pi x?>\n<a><?p?></a>\n"},
        CasForme{"SupPlusGrandDansUneValeurFermeLaBalise", "<a x=\"1>2\"/></a>", "<a x=\"1>2\"/></a>\n"},
        CasForme{"EgalEtGuillemetsIsolesJoints", "<a x = 'y z' w =\"v\"/>", "<a x='y z' w=\"v\"></a>\n"},
        CasForme{"PlusieursRacinesAcceptees", "<a/><b/>", "<a></a>\n<b></b>\n"}),
    [](const auto& cas) { return std::string(cas.param.nom); });

struct CasErreur {
    const char* nom;
    const char* entree;
    const char* message;
};

class ErreurAnalyse : public ::testing::TestWithParam<CasErreur> {};

TEST_P(ErreurAnalyse, Message) {
    Regional::LocaleTemporaire locale(kFrancais);
    TDocumentXml document;
    try {
        document.ReadFromString(GetParam().entree);
        // Reached only when parsing succeeded, which each case counts as a failure.
        FAIL() << "aucune erreur";
    } catch (const EXml& e) {
        // Exact string match: any change to a message's wording breaks these cases.
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Xml, ErreurAnalyse,
    ::testing::Values(
        CasErreur{"FinDansLeContenu", "<a><b>texte", "Missing close tag in element b"},
        CasErreur{"FinDansUneBalise", "<a x=\"1\"", "Missing close tag in element a"},
        CasErreur{"ChevronFinal", "<a><", "Missing data after \"<\" in element a"},
        CasErreur{"BaliseDeFinOuverte", "<a></a", "Missing \">\" in close tag of element a"},
        CasErreur{"BaliseDeFinAutreNom", "<a><b></a></b>", "Incorrect close tag in element b"},
        CasErreur{"BaliseSansNom", "<a>< /></a>", "Missing element name"},
        CasErreur{"NomAvecBlanc", "<a><\"b c\"/></a>", "Illegal character in node name \"\"b c\"\""},
        CasErreur{"DeclarationSeule", "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n",
                  "No root element found in xml"},
        CasErreur{"TexteVide", "", "No root element found in xml"},
        CasErreur{"CommentaireSeul", "<!-- <a/> -->", "No root element found in xml"}),
    [](const auto& cas) { return std::string(cas.param.nom); });

class Recherche : public ::testing::Test {
protected:
    void SetUp() override {
        // Two tva elements in different branches, a menuiserie nested in another and an upper-case
        // MENUISERIE let the tests check search order, depth and case.
        document_.ReadFromString(
            "<Kelvra><pose id=\"g\"><tva id=\"1\"/></pose>"
            "<menuiseries><menuiserie id=\"m1\"><tva id=\"2\"/><menuiserie id=\"imbriquee\"/></menuiserie>"
            "<MENUISERIE id=\"m2\"/></menuiseries></Kelvra>");
        racine_ = document_.GetRoot();
        ASSERT_NE(racine_, nullptr);
    }
    // Declared before document_, so the locale is active when SetUp parses and outlives the
    // document.
    Regional::LocaleTemporaire locale_{kFrancais};
    TDocumentXml document_;
    TXmlNode* racine_ = nullptr;
};

TEST_F(Recherche, FindNodeEnOrdreDuDocument) {
    // Lookup ignores case and returns the first match in document order, the tva with id 1 rather
    // than the one under menuiserie.
    const TXmlNode* tva = racine_->FindNode("TVA");
    ASSERT_NE(tva, nullptr);
    EXPECT_EQ(tva->GetAttributeByName("id"), "1");
    EXPECT_EQ(racine_->FindNode("absent"), nullptr);
    // A search stays inside the node it starts from.
    const TXmlNode* menuiseries = racine_->FindNode("menuiseries");
    // pose is a sibling of menuiseries, not a descendant, so it is not found.
    EXPECT_EQ(menuiseries->FindNode("pose"), nullptr);
}

TEST_F(Recherche, FindNodeNeRendPasLeNoeudLuiMeme) {
    const TXmlNode* premiere = racine_->FindNode("menuiserie");
    ASSERT_NE(premiere, nullptr);
    EXPECT_EQ(premiere->GetAttributeByName("id"), "m1");
    // Starting from m1, the search skips m1 itself and finds its nested child.
    const TXmlNode* interieure = premiere->FindNode("menuiserie");
    ASSERT_NE(interieure, nullptr);
    EXPECT_EQ(interieure->GetAttributeByName("id"), "imbriquee");
}

TEST_F(Recherche, NodesByNameEnfantsDirectsSeulement) {
    TXmlNodeList liste;
    // The list is filled first to show that NodesByName empties it before adding results.
    liste.Ajouter(racine_);
    racine_->FindNode("menuiseries")->NodesByName("menuiserie", &liste);
    // m1 and MENUISERIE both match, the latter despite its case, but the nested imbriquee is a
    // grandchild and is not listed.
    ASSERT_EQ(liste.Nombre(), 2);
    EXPECT_EQ(liste.Element(0)->GetAttributeByName("id"), "m1");
    EXPECT_EQ(liste.Element(1)->GetAttributeByName("id"), "m2");
    racine_->NodesByName("menuiserie", &liste);
    EXPECT_EQ(liste.Nombre(), 0);
    // A null list must be accepted without crashing.
    racine_->NodesByName("pose", nullptr);
}

TEST(DocumentXml, ConstructeurAvecRacine) {
    TDocumentXml document("Kelvra");
    ASSERT_NE(document.GetRoot(), nullptr);
    EXPECT_EQ(document.GetRoot()->Nom(), "Kelvra");
    // A root name given to the constructor yields a windows-1252 declaration.
    EXPECT_EQ(document.TexteXml(), "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<Kelvra></Kelvra>\n");
    document.ReadFromString("<autre/>");
    // Reading replaces everything, the declaration included, since this input has none.
    EXPECT_EQ(document.TexteXml(), "<autre></autre>\n");
}

TEST(DocumentXml, ConstructionParProgramme) {
    TDocumentXml document("Kelvra");
    TXmlNode& pose = document.GetRoot()->AjouterElement("pose");
    // The raw value is stored; & and quotes are escaped only when writing, as the expected text
    // shows.
    pose.AjouterAttribut("libelle", "A & \"B\"");
    pose.AjouterEnfant(TTypeNoeudXml::Commentaire, " note ");
    // The root's value is written right after its opening tag, before its children.
    document.GetRoot()->DefinirValeur("v");
    EXPECT_EQ(pose.GetAttributeByName("LIBELLE"), "A & \"B\"");
    EXPECT_EQ(pose.NombreAttributs(), 1);
    EXPECT_EQ(document.GetRoot()->NombreEnfants(), 1);
    EXPECT_EQ(document.GetRoot()->Enfant(0), &pose);
    EXPECT_EQ(pose.Parent(), document.GetRoot());
    EXPECT_EQ(pose.Document(), &document);
    EXPECT_EQ(document.TexteXml(),
              "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
              "<Kelvra>v<pose libelle=\"A &amp; &quot;B&quot;\"><!-- note --></pose></Kelvra>\n");
}

// Recursion over a deep tree would overflow the stack: parsing, searching,
// writing and destroying must all stay flat.
TEST(DocumentXml, ImbricationProfonde) {
    constexpr int kProfondeur = 100000;
    std::string texte;
    // Each level adds 3 bytes of opening tag and 4 of closing tag, so the text is about 700000
    // bytes.
    for (int i = 0; i < kProfondeur; ++i) texte += "<n>";
    texte += "<fin/>";
    for (int i = 0; i < kProfondeur; ++i) texte += "</n>";
    // Kept on the heap and reset by hand so the deep tree is destroyed inside the test body.
    auto document = std::make_unique<TDocumentXml>();
    document->ReadFromString(texte);
    EXPECT_NE(document->GetRoot()->FindNode("fin"), nullptr);
    EXPECT_EQ(document->GetRoot()->FindNode("absent"), nullptr);
    // Identical to the input plus a newline: every n has a child and keeps its end tag, and fin
    // stays self-closing.
    EXPECT_EQ(document->TexteXml(), texte + "\n");
    document.reset();

    std::string ouvert;
    for (int i = 0; i < kProfondeur; ++i) ouvert += "<n>";
    TDocumentXml incomplet;
    // Unclosed tags at full depth must end in EXml, not a crash.
    EXPECT_THROW(incomplet.ReadFromString(ouvert), EXml);
}

}  // namespace
