/*
 * Checks the exact XML text written by the model's ToXml methods. The tests cover element and
 * attribute order, the defaults of empty objects, two-decimal amounts with the locale's separator,
 * escaping of special characters, and appending to an existing string. The fixture puts the French
 * locale in force for each test, so amounts read like "0,00" unless a test sets another locale.
 */
#include "common/Regional.h"
#include "model/TMenuiseries.h"
#include "model/TPoseLivraison.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <string>

namespace {

// French writes a decimal comma and US English a decimal point. These objects outlive every
// CasNombre that refers to them.
const QLocale kFrancais(QLocale::French, QLocale::France);
const QLocale kAnglais(QLocale::English, QLocale::UnitedStates);

class ToXml : public ::testing::Test {
protected:
    // Every test starts under the French locale through this member. That is why the expected
    // strings hold "0,00".
    Regional::LocaleTemporaire locale_{kFrancais};
};

// A default pose still writes all four delivery options, always in the order livraison,
// compliquée, autorisation, manutention, each with choice 0 and price 0,00. The VAT type -1 is the
// unset value.
TEST_F(ToXml, PoseLivraisonVide) {
    EXPECT_EQ(TPoseLivraison().ToXml(),
              "<pose id=\"\" libelle=\"\" code_export=\"\">"
              "<livraison choix=\"0\" prix=\"0,00\" code_export=\"\"/>"
              "<livraison_compliquee choix=\"0\" prix=\"0,00\" code_export=\"\"/>"
              "<livraison_autorisation choix=\"0\" prix=\"0,00\" code_export=\"\"/>"
              "<livraison_manutention choix=\"0\" prix=\"0,00\" code_export=\"\"/>"
              "<tva type_tva=\"-1\" libelle=\"\" valeur=\"0,00\"/>"
              "</pose>");
}

// Options come out in the same fixed order whichever are set. A price is written even when its
// choice is 0, as the manutention line with 12,00 shows.
TEST_F(ToXml, PoseLivraisonRemplieDansLOrdreDesOptions) {
    TPoseLivraison pose;
    pose.Id = "3";
    pose.Libelle = "Neuf";
    pose.CodeExport = "NF";
    pose.ChoixLivraisonCompliquee = true;
    pose.PrixLivraisonCompliquee = 45.5;
    pose.CodeExportLivraisonCompliquee = "LC";
    pose.PrixLivraisonManutention = 12.0;
    pose.CodeExportLivraisonManutention = "MA";
    pose.Tva.TypeTva = 1;
    pose.Tva.Libelle = "Normale";
    pose.Tva.Valeur = 20.0;
    EXPECT_EQ(pose.ToXml(),
              "<pose id=\"3\" libelle=\"Neuf\" code_export=\"NF\">"
              "<livraison choix=\"0\" prix=\"0,00\" code_export=\"\"/>"
              "<livraison_compliquee choix=\"1\" prix=\"45,50\" code_export=\"LC\"/>"
              "<livraison_autorisation choix=\"0\" prix=\"0,00\" code_export=\"\"/>"
              "<livraison_manutention choix=\"0\" prix=\"12,00\" code_export=\"MA\"/>"
              "<tva type_tva=\"1\" libelle=\"Normale\" valeur=\"20,00\"/>"
              "</pose>");
    // Seen as its TPose part, the same object gives the item form.
    EXPECT_EQ(static_cast<const TPose&>(pose).ToXml(),
              "<pose id=\"3\" libelle=\"Neuf\" code_export=\"NF\">"
              "<tva type_tva=\"1\" libelle=\"Normale\" valeur=\"20,00\"/></pose>");
}

// A tariff writes its poseur, then tva, then the hardware list. Each article carries all ten
// attributes, and the empty libelle2 is still written.
TEST_F(ToXml, TarifAvecPoseurTvaEtQuincaillerie) {
    TTarif tarif;
    tarif.Id = "17";
    tarif.Libelle = "Fenêtre PVC";
    tarif.Prix = 120.0;
    tarif.CodeExport = "F-PVC";
    tarif.PoseurId = "12";
    tarif.PoseurNom = "Martin";
    tarif.PoseurPrix = 95.5;
    tarif.Tva.TypeTva = 0;
    tarif.Tva.Libelle = "TVA 10";
    tarif.Tva.Valeur = 10.0;
    // Booleans are written as 0 or 1.
    tarif.QuincaillerieIncluse = false;
    TQuincaillerie& article = tarif.Quincailleries.Ajouter();
    article.Id = "Q1";
    article.Libelle = "Joint";
    article.Libelle2 = "";
    article.TarifVente = 8.0;
    article.TarifAchat = 5.25;
    article.NbPieces = 1.0;
    article.NbPiecesMl = 2.0;
    article.Quantite = 1.5;
    article.Secable = 1;
    article.CodeExport = "J";
    EXPECT_EQ(tarif.ToXml(),
              "<tarif id=\"17\" libelle=\"Fenêtre PVC\" prix=\"120,00\" quincaillerie_incluse=\"0\" "
              "code_export=\"F-PVC\">"
              "<poseur id=\"12\" nom=\"Martin\" prix=\"95,50\"/>"
              "<tva type_tva=\"0\" libelle=\"TVA 10\" valeur=\"10,00\"/>"
              "<quincailleries>"
              "<quincaillerie id=\"Q1\" libelle=\"Joint\" libelle2=\"\" tarif_vente=\"8,00\" "
              "tarif_achat=\"5,25\" nb_pieces=\"1,00\" nb_pieces_ml=\"2,00\" quantite=\"1,50\" "
              "secable=\"1\" code_export=\"J\"/>"
              "</quincailleries>"
              "</tarif>");
}

// An empty list self-closes. A negative quantity is written as it stands. An item with no pose
// data still carries a pose holding only its tva, and the empty property and tariff lists
// self-close.
TEST_F(ToXml, MenuiserieSansTarifNiPropriete) {
    TMenuiseries menuiseries;
    EXPECT_EQ(menuiseries.ToXml(), "<menuiseries/>");
    TMenuiserie& menuiserie = menuiseries.Ajouter();
    menuiserie.Code = "M1";
    menuiserie.Quantite = -2;
    EXPECT_EQ(menuiseries.ToXml(),
              "<menuiseries><menuiserie code=\"M1\" libelle=\"\" description=\"\" quantite=\"-2\">"
              "<pose id=\"\" libelle=\"\" code_export=\"\">"
              "<tva type_tva=\"-1\" libelle=\"\" valeur=\"0,00\"/></pose>"
              "<proprietes/><tarifs/></menuiserie></menuiseries>");

    // The property name "Hauteur" comes out as "HAUTEUR". A new tariff writes
    // quincaillerie_incluse="1". Only fragments are searched, because the middle of the tariff is
    // covered elsewhere.
    menuiserie.Proprietes.Ajouter(std::make_unique<TPropriete>("Hauteur", "800"));
    menuiserie.Tarifs.Ajouter();
    const std::string xml = menuiserie.ToXml();
    EXPECT_NE(xml.find("<proprietes><propriete id=\"HAUTEUR\" valeur=\"800\"/></proprietes>"
                       "<tarifs><tarif id=\"\" libelle=\"\" prix=\"0,00\" quincaillerie_incluse=\"1\""),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<quincailleries/></tarif></tarifs></menuiserie>"), std::string::npos) << xml;
}

// Quotes, ampersands, apostrophes and angle brackets become entities. Text that is already escaped
// is escaped again (&amp; gives &amp;amp;), a newline stays raw, and accented UTF-8 characters
// pass through untouched.
TEST_F(ToXml, TextesEchappesEtAccentsIntacts) {
    TMenuiserie menuiserie;
    menuiserie.Libelle = "Porte \"Cœur\" & fils 'L<1>'";
    menuiserie.Description = "déjà &amp; ligne\nsuivante";
    menuiserie.Code = "çàèéô";
    const std::string xml = menuiserie.ToXml();
    // Only the opening tag is compared. The first '>' is its end because the '>' inside the label
    // has been escaped to &gt;.
    EXPECT_EQ(xml.substr(0, xml.find('>') + 1),
              "<menuiserie code=\"çàèéô\" "
              "libelle=\"Porte &quot;Cœur&quot; &amp; fils &apos;L&lt;1&gt;&apos;\" "
              "description=\"déjà &amp;amp; ligne\nsuivante\" quantite=\"0\">");
}

// Holds a reference to one of the file-level locales rather than a copy.
struct CasNombre {
    const QLocale& locale;
    double valeur;
    const char* texte;
};

// The cases cover rounding to two decimals (99.999 gives 100,00 and 1234.567 gives 1234,57), a
// kept minus sign and the absence of any thousands separator in both locales.
TEST_F(ToXml, MontantsEnDeuxDecimalesSelonLaLocale) {
    const CasNombre cas[] = {
        {kFrancais, 99.999, "100,00"},  {kFrancais, -5.0, "-5,00"},    {kFrancais, 0.0, "0,00"},
        {kFrancais, 1234.567, "1234,57"}, {kFrancais, 1234567.5, "1234567,50"},
        {kAnglais, 12.5, "12.50"},      {kAnglais, 1234567.5, "1234567.50"},
    };
    for (const auto& c : cas) {
        // Puts this row's locale in force over the fixture's French one.
        Regional::LocaleTemporaire locale(c.locale);
        TTva tva;
        tva.Valeur = c.valeur;
        EXPECT_EQ(tva.ToXml(), std::string("<tva type_tva=\"-1\" libelle=\"\" valeur=\"") + c.texte + "\"/>")
            << c.valeur;
    }
}

// AjouterXml keeps what the string already holds and appends the same text that ToXml returns.
TEST_F(ToXml, AjouterXmlAjouteALaSuite) {
    TQuincailleries liste;
    liste.Ajouter().Id = "A";
    std::string sortie = "<global>";
    liste.AjouterXml(sortie);
    sortie += "</global>";
    EXPECT_EQ(sortie, "<global>" + liste.ToXml() + "</global>");
    // An rfind starting at 0 that returns 0 means the output begins with this prefix.
    EXPECT_EQ(sortie.rfind("<global><quincailleries><quincaillerie id=\"A\" ", 0), 0u);
}

}  // namespace
