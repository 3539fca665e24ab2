/*
 * Tests LireFichierEntree, which parses a recovery XML file into the items, the global hardware
 * list, the pose and delivery settings, and a form. The fixture writes raw bytes into a temporary
 * folder, reads them under French settings and keeps the results in its members for checking. The
 * tests cover the search rules for each element, number and flag conversion by locale, which
 * hardware each tariff takes, and the order of calls on the form. They also cover what stays after
 * a failure and when the archive copy named from a prefix is written.
 */
#include "exchange/LecteurEntree.h"

#include "FormulaireEnregistreur.h"
#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "common/Regional.h"
#include "model/TMenuiseries.h"
#include "model/TPoseLivraison.h"
#include "model/TQuincailleries.h"
#include "xml/TXmlNode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLocale>
#include <QTemporaryDir>

#include <filesystem>

using ::testing::ElementsAre;

namespace {

// Under French settings a decimal comma is read; the English locale is used by the conversion
// cases to show that a point is then the separator.
const QLocale kFrancais(QLocale::French, QLocale::France);
const QLocale kAnglais(QLocale::English, QLocale::UnitedStates);

class LecteurEntree : public ::testing::Test {
protected:
    // Writes `contenu` (Windows-1252 bytes) as the recovery file and reads it.
    void Lire(const std::string& contenu, const std::string& prefixe = {}) {
        // Written through the atomic writer so the reader sees the complete file.
        EcrireFichierAtomique(Chemin(), contenu);
        // When the prefix is not empty, tests expect the archive copy at the prefix followed by
        // ".entree.xml". Results accumulate in the fixture's members.
        LireFichierEntree(Chemin(), prefixe, menuiseries_, globales_, pose_, formulaire_);
    }
    std::string Chemin() const { return dossier_.filePath("devis.xml").toStdString(); }
    // A prefix inside the temporary folder, so the archive copy is removed with it.
    std::string Prefixe() const { return dossier_.filePath("20261207_094501").toStdString(); }
    const TMenuiserie& Menuiserie(int i) const { return menuiseries_.Element(i); }

    // Declared first, so French settings are in place before the other members are built and while
    // every test runs.
    Regional::LocaleTemporaire locale_{kFrancais};
    QTemporaryDir dossier_;
    TMenuiseries menuiseries_;
    TQuincailleries globales_{20.0};
    TPoseLivraison pose_;
    FormulaireEnregistreur formulaire_;
};

// A complete file as the module writes it: declared Latin-1 with accented bytes, decimal commas,
// one global hardware article, and one item whose tariff has a fitter, its own VAT and its own
// hardware.
constexpr const char* kFichierModule =
    "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n"
    "<Kelvra><pose id=\"3\" libelle=\"Pose en r\xE9novation\" code_export=\"PR\">"
    "<livraison choix=\"1\" prix=\"50,00\" code_export=\"LIV\"/>"
    "<livraison_compliquee choix=\"0\" prix=\"20,00\" code_export=\"LC\"/>"
    "<livraison_autorisation choix=\"0\" prix=\"0,00\" code_export=\"\"/>"
    "<livraison_manutention choix=\"1\" prix=\"30,00\" code_export=\"MAN\"/>"
    "<tva type_tva=\"1\" libelle=\"TVA 20 %\" valeur=\"20,00\"/></pose>"
    "<cotes choix=\"0\"/>"
    "<global><quincailleries><quincaillerie id=\"G1\" libelle=\"Joint\" libelle2=\"\" tarif_vente=\"5,00\" "
    "tarif_achat=\"2,00\" nb_pieces=\"1,00\" nb_pieces_ml=\"2,50\" quantite=\"6,00\" secable=\"1\" "
    "code_export=\"J\"/></quincailleries></global>"
    "<menuiseries><menuiserie code=\"F1\" libelle=\"Fen\xEAtre A &amp; B\" description=\"2 vantaux\" quantite=\"2\">"
    "<pose id=\"3\" libelle=\"Pose en r\xE9novation\" code_export=\"PR\"><tva type_tva=\"2\" libelle=\"TVA 10 %\" "
    "valeur=\"10,00\"/></pose>"
    "<proprietes><propriete id=\"Hauteur\" valeur=\"1250\"/><propriete id=\"LARGEUR\" valeur=\"1200\"/>"
    "<propriete id=\"quantite\" valeur=\"1\"/></proprietes>"
    "<tarifs><tarif id=\"12\" libelle=\"Pose fen\xEAtre\" prix=\"185,00\" quincaillerie_incluse=\"0\" code_export=\"PF\">"
    "<poseur id=\"P001\" nom=\"Dupont\" prix=\"150,00\"/><tva type_tva=\"2\" libelle=\"TVA 10 %\" valeur=\"10,00\"/>"
    "<quincailleries><quincaillerie id=\"Q1\" libelle=\"Paumelle\" libelle2=\"x2\" tarif_vente=\"12,50\" "
    "tarif_achat=\"8,00\" nb_pieces=\"2,00\" nb_pieces_ml=\"1,00\" quantite=\"2,00\" secable=\"0\" "
    "code_export=\"QP\"/></quincailleries></tarif></tarifs></menuiserie></menuiseries></Kelvra>\n";

TEST_F(LecteurEntree, FichierEcritParLeModule) {
    Lire(kFichierModule);
    EXPECT_EQ(pose_.Id, "3");
    // The file's single-byte accented characters come back as UTF-8 text, so they compare with the
    // literal here.
    EXPECT_EQ(pose_.Libelle, "Pose en rénovation");
    EXPECT_EQ(pose_.CodeExport, "PR");
    EXPECT_EQ(pose_.Tva.TypeTva, 1);
    EXPECT_EQ(pose_.Tva.Libelle, "TVA 20 %");
    // "20,00" is read with the French comma as 20.0.
    EXPECT_EQ(pose_.Tva.Valeur, 20.0);
    EXPECT_TRUE(pose_.ChoixLivraison);
    EXPECT_EQ(pose_.PrixLivraison, 50.0);
    EXPECT_EQ(pose_.CodeExportLivraison, "LIV");
    EXPECT_FALSE(pose_.ChoixLivraisonCompliquee);
    EXPECT_EQ(pose_.PrixLivraisonCompliquee, 20.0);
    EXPECT_TRUE(pose_.ChoixLivraisonManutention);
    EXPECT_EQ(pose_.CodeExportLivraisonManutention, "MAN");

    ASSERT_EQ(globales_.Nombre(), 1);
    const TQuincaillerie& joint = globales_.Element(0);
    EXPECT_EQ(joint.Id, "G1");
    // "2,50" gives 2.5.
    EXPECT_EQ(joint.NbPiecesMl, 2.5);
    EXPECT_EQ(joint.Quantite, 6.0);
    EXPECT_EQ(joint.Secable, 1);

    ASSERT_EQ(menuiseries_.Nombre(), 1);
    const TMenuiserie& fenetre = Menuiserie(0);
    EXPECT_EQ(fenetre.Libelle, "Fenêtre A & B");
    EXPECT_EQ(fenetre.Quantite, 2);
    EXPECT_EQ(fenetre.Pose.Tva.TypeTva, 2);
    // The property id is stored upper-cased ("Hauteur" becomes "HAUTEUR"), and a lookup by
    // "hauteur" still finds it.
    EXPECT_EQ(fenetre.Proprietes.Element(0).Id(), "HAUTEUR");
    EXPECT_EQ(fenetre.Proprietes.ValeurPropriete("hauteur"), "1250");
    ASSERT_EQ(fenetre.Tarifs.Nombre(), 1);
    const TTarif& tarif = fenetre.Tarifs.Element(0);
    EXPECT_EQ(tarif.Libelle, "Pose fenêtre");
    EXPECT_EQ(tarif.Prix, 185.0);
    EXPECT_FALSE(tarif.QuincaillerieIncluse);
    EXPECT_EQ(tarif.PoseurId, "P001");
    EXPECT_EQ(tarif.PoseurNom, "Dupont");
    EXPECT_EQ(tarif.PoseurPrix, 150.0);
    EXPECT_EQ(tarif.Tva.Valeur, 10.0);
    ASSERT_EQ(tarif.Quincailleries.Nombre(), 1);
    EXPECT_EQ(tarif.Quincailleries.Element(0).Libelle2, "x2");
    EXPECT_EQ(tarif.Quincailleries.Element(0).Secable, 0);

    // The form is filled in a fixed order: pose label, VAT text as written in the file, the four
    // delivery boxes, the four amounts (the empty-code option still gets "0,00"), the dimension
    // option, the global hardware, then one line per item. Here the line's columns are the
    // quantity property 1, the height 1250, the width 1200 and an empty fourth column.
    EXPECT_THAT(formulaire_.appels,
                ElementsAre("pose Pose en rénovation", "tva 20,00", "case 0 1", "case 1 0", "case 2 0", "case 3 1",
                            "montant 0 50,00", "montant 1 20,00", "montant 2 0,00", "montant 3 30,00", "cotes 0",
                            "globales", "ligne Fenêtre A & B|1|1250|1200|"));
}

// The global pose, its VAT and the delivery options are the first elements
// of those names anywhere; items are the direct children of the first
// "menuiseries" only.
TEST_F(LecteurEntree, RegleDeRecherche) {
    // The pose with id 7 lies inside the first item but is the first pose element in the document,
    // so it becomes the global pose. The livraison inside M2 is likewise the first of its name.
    // The menuiserie nested in M1 and the one under groupe are not direct children of menuiseries,
    // so only M1 and the upper-case MENUISERIE are read; element names are matched regardless of
    // case.
    Lire("<Devis><menuiseries>"
         "<menuiserie libelle=\"M1\"><pose id=\"7\" libelle=\"Neuf\"><tva type_tva=\"3\" valeur=\"5,5\"/></pose>"
         "<menuiserie libelle=\"imbriquee\"/></menuiserie>"
         "<groupe><menuiserie libelle=\"petite-fille\"/></groupe>"
         "<MENUISERIE libelle=\"M2\"><livraison choix=\"1\" prix=\"9,00\"/></MENUISERIE>"
         "</menuiseries></Devis>");
    EXPECT_EQ(pose_.Id, "7");
    EXPECT_EQ(pose_.Libelle, "Neuf");
    EXPECT_EQ(pose_.Tva.TypeTva, 3);
    EXPECT_EQ(pose_.Tva.Valeur, 5.5);
    EXPECT_TRUE(pose_.ChoixLivraison);
    EXPECT_EQ(pose_.PrixLivraison, 9.0);
    ASSERT_EQ(menuiseries_.Nombre(), 2);
    EXPECT_EQ(Menuiserie(0).Libelle, "M1");
    EXPECT_EQ(Menuiserie(1).Libelle, "M2");
    // The item also keeps its own copy of the pose.
    EXPECT_EQ(Menuiserie(0).Pose.Id, "7");
}

TEST_F(LecteurEntree, TvaChercheeDansToutLeDocument) {
    Lire("<Kelvra><pose id=\"1\" libelle=\"P\"/><menuiseries><menuiserie><pose id=\"1\">"
         "<tva type_tva=\"2\" libelle=\"TVA 10 %\" valeur=\"10,00\"/></pose></menuiserie></menuiseries></Kelvra>");
    // The global pose has no tva child, yet the first tva element anywhere, here the one inside
    // the item's pose, is taken.
    EXPECT_EQ(pose_.Tva.TypeTva, 2);
    EXPECT_EQ(pose_.Tva.Libelle, "TVA 10 %");
}

TEST_F(LecteurEntree, DevisNeufSansPoseNiOptions) {
    Lire("<Kelvra><menuiseries><menuiserie libelle=\"Volet\" quantite=\"2.5\"><proprietes>"
         "<propriete id=\"Vantail\" valeur=\"1\"/></proprietes></menuiserie></menuiseries>"
         "<livraison choix=\"1\" prix=\"9,00\"/><global><quincaillerie id=\"hors-liste\"/></global></Kelvra>");
    EXPECT_EQ(pose_.Id, "");
    EXPECT_EQ(pose_.Tva.TypeTva, -1);
    EXPECT_FALSE(pose_.ChoixLivraison);  // no pose: no option is read
    // A quincaillerie placed directly under global, without a quincailleries wrapper, is not read.
    EXPECT_EQ(globales_.Nombre(), 0);
    ASSERT_EQ(menuiseries_.Nombre(), 1);
    // "2.5" is not a whole number, so the quantity becomes 0 instead of throwing.
    EXPECT_EQ(Menuiserie(0).Quantite, 0);
    EXPECT_EQ(Menuiserie(0).Tarifs.Nombre(), 0);
    // With no pose, the form gets no pose, VAT, delivery or dimension call. The global hardware
    // call and the item line still come, here with a "Vantail" property filling the fourth column.
    EXPECT_THAT(formulaire_.appels, ElementsAre("globales", "ligne Volet||||1"));
}

// One conversion case: whether it runs under French settings, the tariff's attributes as raw text,
// and the expected price and included-hardware flag.
struct CasConversion {
    const char* nom;
    bool francais;
    const char* attribut;  // of the tariff
    double prix;
    bool incluse;
};

class ConversionTarif : public LecteurEntree, public ::testing::WithParamInterface<CasConversion> {};

TEST_P(ConversionTarif, AttributsDuTarif) {
    // Overrides the fixture's French settings for this case only.
    Regional::LocaleTemporaire locale(GetParam().francais ? kFrancais : kAnglais);
    // The attributes are pasted raw into the tarif tag, so cases may use single quotes.
    Lire(std::string("<K><menuiseries><menuiserie><tarifs><tarif ") + GetParam().attribut +
         "/></tarifs></menuiserie></menuiseries></K>");
    const TTarif& tarif = Menuiserie(0).Tarifs.Element(0);
    EXPECT_EQ(tarif.Prix, GetParam().prix);
    EXPECT_EQ(tarif.QuincaillerieIncluse, GetParam().incluse);
}

// Only the current locale's decimal separator is accepted, and a wrong one gives 0 with no error.
// Exponent notation is read ("1,5E2" gives 150). The flag is true only for exactly "1", not "true"
// or " 1". A negative price is kept.
INSTANTIATE_TEST_SUITE_P(
    Exchange, ConversionTarif,
    ::testing::Values(CasConversion{"VirguleEnFrancais", true, "prix=\"12,50\" quincaillerie_incluse=\"1\"", 12.5, true},
                      CasConversion{"PointEnFrancais", true, "prix=\"12.50\"", 0.0, false},
                      CasConversion{"PointEnAnglais", false, "prix='12.50' quincaillerie_incluse='1'", 12.5, true},
                      CasConversion{"VirguleEnAnglais", false, "prix=\"12,50\"", 0.0, false},
                      CasConversion{"Exposant", true, "prix=\"1,5E2\"", 150.0, false},
                      CasConversion{"DrapeauTrue", true, "quincaillerie_incluse=\"true\"", 0.0, false},
                      CasConversion{"DrapeauAvecBlanc", true, "quincaillerie_incluse=\" 1\"", 0.0, false},
                      CasConversion{"Negatif", true, "prix=\"-5\"", -5.0, false}),
    [](const auto& cas) { return std::string(cas.param.nom); });

// Each tariff takes the hardware of its own element; one without takes the
// hardware given directly in the item, if any.
TEST_F(LecteurEntree, QuincailleriesDeChaqueTarif) {
    // Tariff 2 has no hardware of its own and takes the item's M. The second item has no direct
    // hardware, so tariff 4 stays empty while tariff 5 keeps its E.
    Lire("<K><menuiseries>"
         "<menuiserie><quincailleries><quincaillerie id=\"M\"/></quincailleries><tarifs>"
         "<tarif id=\"1\"><quincailleries><quincaillerie id=\"A1\"/><quincaillerie id=\"A2\"/></quincailleries></tarif>"
         "<tarif id=\"2\"/>"
         "<tarif id=\"3\"><quincailleries><quincaillerie id=\"C\"/></quincailleries></tarif>"
         "</tarifs></menuiserie>"
         "<menuiserie><tarifs><tarif id=\"4\"/><tarif id=\"5\"><quincailleries><quincaillerie id=\"E\"/>"
         "</quincailleries></tarif></tarifs></menuiserie>"
         "</menuiseries></K>");
    // Each id is followed by a space, so an empty list gives an empty string.
    auto ids = [](const TTarif& tarif) {
        std::string texte;
        for (const TQuincaillerie& q : tarif.Quincailleries.Elements()) texte += q.Id + " ";
        return texte;
    };
    const TTarifs& premiers = Menuiserie(0).Tarifs;
    EXPECT_EQ(ids(premiers.Element(0)), "A1 A2 ");
    EXPECT_EQ(ids(premiers.Element(1)), "M ");
    EXPECT_EQ(ids(premiers.Element(2)), "C ");
    EXPECT_EQ(ids(Menuiserie(1).Tarifs.Element(0)), "");
    EXPECT_EQ(ids(Menuiserie(1).Tarifs.Element(1)), "E ");
}

// The VAT type must be an integer; the archive copy is already written.
TEST_F(LecteurEntree, TypeTvaInvalideApresLArchive) {
    // M1 is read in full before M2's tariff reaches the empty VAT type that throws.
    const std::string contenu =
        "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<Kelvra>\n  <pose id=\"1\"><tva type_tva=\"1\"/></pose>\n"
        "  <menuiseries>\n    <menuiserie libelle=\"M1\"/>\n"
        "    <menuiserie libelle=\"M2\"><tarifs><tarif><tva type_tva=\"\"/></tarif></tarifs></menuiserie>\n"
        "  </menuiseries>\n</Kelvra>\n";
    try {
        Lire(contenu, Prefixe());
        FAIL() << "aucune erreur";
    } catch (const EConversion& e) {
        // The empty type_tva is rejected as an integer, unlike the price and quantity conversions,
        // which fall back to 0.
        EXPECT_STREQ(e.what(), "'' n'est pas une valeur entière correcte");
    }
    // The copy is written even though the read then fails. It is written out again rather than
    // copied byte for byte: the whitespace between elements is gone, while the declaration and the
    // content stay.
    EXPECT_EQ(LireFichier(Prefixe() + ".entree.xml"),
              "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<Kelvra><pose id=\"1\"><tva type_tva=\"1\"/></pose>"
              "<menuiseries><menuiserie libelle=\"M1\"/><menuiserie libelle=\"M2\"><tarifs><tarif>"
              "<tva type_tva=\"\"/></tarif></tarifs></menuiserie></menuiseries></Kelvra>\n");
    ASSERT_EQ(menuiseries_.Nombre(), 1);  // what was read before stays
    EXPECT_EQ(Menuiserie(0).Libelle, "M1");
}

TEST_F(LecteurEntree, ArchiveDUnFichierMalForme) {
    // A file that fails XML parsing throws EXml and leaves no archive copy, so the copy is written
    // only once the XML parses.
    EXPECT_THROW(Lire("<Kelvra><menuiseries>", Prefixe()), EXml);
    EXPECT_FALSE(std::filesystem::exists(Prefixe() + ".entree.xml"));
    // A missing input file throws EFichier.
    EXPECT_THROW(LireFichierEntree(Chemin() + ".absent", {}, menuiseries_, globales_, pose_, formulaire_), EFichier);
}

TEST_F(LecteurEntree, DossierDArchiveAbsent) {
    // Writing the copy into a folder that does not exist throws EFichier. Since neither the items
    // nor the form were touched, the copy is written before either is filled.
    EXPECT_THROW(Lire(kFichierModule, Prefixe() + "/absent/x"), EFichier);
    EXPECT_EQ(menuiseries_.Nombre(), 0);
    EXPECT_TRUE(formulaire_.appels.empty());
}

}  // namespace

namespace {

// Each delivery option has its own element and its own fields: what the
// model writes for one comes back to that one alone.
TEST_F(LecteurEntree, ChaqueOptionDeLivraisonRelueALaSienne) {
    // Every option gets its own choice, price and code from the description table, with only the
    // authorisation option unticked, so any mix-up between two options shows as a mismatch.
    TPoseLivraison ecrite;
    double prix = 10.0;
    for (const auto& d : kDescriptionsLivraison) {
        ecrite.*d.Choix = d.Option != OptionLivraison::LivraisonAutorisation;
        ecrite.*d.Prix = prix;
        ecrite.*d.CodeExport = std::string("C") + d.Element;
        // Prices run 10, 11.5, 13 and 14.5 in table order.
        prix += 1.5;
    }
    // The model's own XML is read back inside a root element.
    Lire("<Kelvra>" + ecrite.ToXml() + "</Kelvra>");
    for (const auto& d : kDescriptionsLivraison) {
        EXPECT_EQ(pose_.*d.Choix, ecrite.*d.Choix) << d.Element;
        EXPECT_EQ(pose_.*d.Prix, ecrite.*d.Prix) << d.Element;
        EXPECT_EQ(pose_.*d.CodeExport, ecrite.*d.CodeExport) << d.Element;
    }
    // The total adds only the ticked options: 10 + 11.5 + 14.5, leaving out the authorisation's
    // 13.
    EXPECT_EQ(pose_.TotalLivraison(), 10.0 + 11.5 + 14.5);
    // A superset check, since the form also receives the other calls; amounts are shown with two
    // decimals and a comma.
    EXPECT_THAT(formulaire_.appels,
                ::testing::IsSupersetOf({"case 0 1", "case 1 1", "case 2 0", "case 3 1", "montant 0 10,00",
                                         "montant 1 11,50", "montant 2 13,00", "montant 3 14,50"}));
}

}  // namespace
