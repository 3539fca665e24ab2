/*
 * Checks the output writer: TexteFichierSortie turns the items, the global hardware and the pose
 * and delivery data into the bytes of the file, and EcrireFichierSortie writes them to a path and,
 * given a prefix, also to prefix + ".sortie.xml". The expected bytes come from a literal, from the
 * same model passed through each part's ToXml and the XML layer, or from reading the written file
 * back with LireFichierEntree. DevisRiche fills every field with texts that need escaping or lie
 * outside ASCII. The file tests run in a temporary folder under the French locale and check that a
 * failed write leaves the previous file in place.
 */
#include "exchange/EcrivainSortie.h"

#include "FormulaireEnregistreur.h"
#include "common/Chemins.h"
#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "common/Regional.h"
#include "exchange/LecteurEntree.h"
#include "model/TMenuiseries.h"
#include "model/TPoseLivraison.h"
#include "model/TQuincailleries.h"
#include "xml/TDocumentXml.h"

#include "support/DisquePlein.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTemporaryDir>

#include <filesystem>
#include <vector>

namespace {

// The locale decides the decimal separator of every price written, as in "0,00".
const QLocale kFrancais(QLocale::French, QLocale::France);
const QLocale kAnglais(QLocale::English, QLocale::UnitedStates);

// A quote with everything the file carries, and texts that test the
// escaping and the encoding.
struct DevisRiche {
    DevisRiche() {
        pose.Id = "3";
        pose.Libelle = "Pose en rénovation";
        pose.CodeExport = "PR";
        pose.Tva.TypeTva = 1;
        pose.Tva.Libelle = "TVA 20 %";
        pose.Tva.Valeur = 20.0;
        pose.ChoixLivraison = true;
        pose.PrixLivraison = 50.0;
        pose.CodeExportLivraison = "LIV";
        pose.ChoixLivraisonManutention = true;
        pose.PrixLivraisonManutention = 30.5;
        // Written to the hundredth, 99.999 becomes "100,00", and it reads back as 100.0.
        pose.PrixLivraisonCompliquee = 99.999;
        // A code with angle brackets, which must be escaped inside an attribute.
        pose.CodeExportLivraisonAutorisation = "A<U>T";

        TQuincaillerie& joint = globales.Ajouter();
        joint.Id = "G1";
        joint.Libelle = "Joint d'étanchéité";
        joint.TarifVente = 5.0;
        joint.Quantite = 1.5;
        joint.Secable = 1;

        for (int i = 0; i < 2; ++i) {
            TMenuiserie& m = menuiseries.Ajouter();
            m.Code = "F" + std::to_string(i + 1);
            // The first label holds every character XML escapes in an attribute. In the second,
            // the arrow has no Windows-1252 form and is written as a character reference, while Œ
            // has one.
            m.Libelle = i == 0 ? "Fenêtre \"2 vantaux\" & volet 'roulant' <PVC>" : "Porte → garage Œil";
            // "&amp;" here is literal text, so it is written escaped again, as &amp;amp;, while
            // the line break and the tab stay raw.
            m.Description = "ligne 1\nligne 2\tavec tabulation &amp; déjà";
            m.Quantite = i + 1;
            m.Pose.Id = "3";
            m.Pose.Libelle = "Pose en rénovation";
            m.Pose.Tva.TypeTva = 2;
            m.Pose.Tva.Libelle = "TVA 10 %";
            m.Pose.Tva.Valeur = 10.0;
            m.Proprietes.Ajouter(std::make_unique<TPropriete>("Hauteur", "1250"));
            m.Proprietes.Ajouter(std::make_unique<TPropriete>("côté", "gauche"));
            for (int t = 0; t < 2; ++t) {
                TTarif& tarif = m.Tarifs.Ajouter();
                tarif.Id = std::to_string(10 + t);
                tarif.Libelle = "Pose fenêtre " + std::to_string(t);
                tarif.Prix = 185.0 + t;
                tarif.CodeExport = "PF";
                tarif.PoseurId = "P00" + std::to_string(t + 1);
                tarif.PoseurNom = "Menuiserie Dupont & fils";
                tarif.PoseurPrix = 150.25;
                tarif.Tva.TypeTva = 2;
                tarif.Tva.Libelle = "TVA 10 %";
                tarif.Tva.Valeur = 10.0;
                // Only the first tariff includes its hardware, hence quincaillerie_incluse="0" for
                // the second.
                tarif.QuincaillerieIncluse = t == 0;
                TQuincaillerie& q = tarif.Quincailleries.Ajouter();
                q.Id = "Q" + std::to_string(t);
                q.Libelle = "Paumelle laquée";
                q.Libelle2 = "lot de 2";
                q.TarifVente = 12.5;
                q.TarifAchat = 8.0;
                q.NbPieces = 2.0;
                q.NbPiecesMl = 1.0;
                q.Quantite = 2.0;
                q.CodeExport = "QP";
            }
        }
        // The third, empty item is written with empty lists such as <tarifs/>.
        menuiseries.Ajouter();  // an item without anything
    }

    TMenuiseries menuiseries;
    TQuincailleries globales{20.0};
    TPoseLivraison pose;
};

// The text as the writer is described: each root's element text, parsed
// and saved by the XML layer.
std::string ParAnalyseEtEnregistrement(const DevisRiche& devis, bool priseDeCote) {
    // The same parts as the writer emits, joined by hand and saved through TDocumentXml, give the
    // reference bytes.
    const std::string texte = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Kelvra>" + devis.pose.ToXml() +
                              "<cotes choix=\"" + (priseDeCote ? "1" : "0") + "\"/><global>" +
                              devis.globales.ToXml() + "</global>" + devis.menuiseries.ToXml() + "</Kelvra>";
    TDocumentXml document;
    document.ReadFromString(texte);
    return document.Octets();
}

TEST(EcrivainSortie, ModeleVide) {
    Regional::LocaleTemporaire locale(kFrancais);
    TMenuiseries menuiseries;
    TQuincailleries globales(20.0);
    TPoseLivraison pose;
    // An empty model still writes every delivery element, with zero prices and a TVA type of -1.
    EXPECT_EQ(TexteFichierSortie(menuiseries, globales, pose, false),
              "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n"
              "<Kelvra><pose id=\"\" libelle=\"\" code_export=\"\">"
              "<livraison choix=\"0\" prix=\"0,00\" code_export=\"\"/>"
              "<livraison_compliquee choix=\"0\" prix=\"0,00\" code_export=\"\"/>"
              "<livraison_autorisation choix=\"0\" prix=\"0,00\" code_export=\"\"/>"
              "<livraison_manutention choix=\"0\" prix=\"0,00\" code_export=\"\"/>"
              "<tva type_tva=\"-1\" libelle=\"\" valeur=\"0,00\"/></pose>"
              "<cotes choix=\"0\"/><global><quincailleries/></global><menuiseries/></Kelvra>\n");
}

TEST(EcrivainSortie, MemeOctetsQueParLeDocument) {
    const DevisRiche devis;
    // Both locales and both dimension choices must match the reference.
    for (const QLocale& l : {kFrancais, kAnglais}) {
        Regional::LocaleTemporaire locale(l);
        for (bool priseDeCote : {false, true})
            EXPECT_EQ(TexteFichierSortie(devis.menuiseries, devis.globales, devis.pose, priseDeCote),
                      ParAnalyseEtEnregistrement(devis, priseDeCote));
    }
}

TEST(EcrivainSortie, EchappementEtOctetsWindows1252) {
    Regional::LocaleTemporaire locale(kFrancais);
    const DevisRiche devis;
    const std::string octets = TexteFichierSortie(devis.menuiseries, devis.globales, devis.pose, true);
    for (const char* attendu :
         {"libelle=\"Fen\xEAtre &quot;2 vantaux&quot; &amp; volet &apos;roulant&apos; &lt;PVC&gt;\"",
          "libelle=\"Porte &#8594; garage \x8Cil\"", "description=\"ligne 1\nligne 2\tavec tabulation &amp;amp; d\xE9j\xE0\"",
          "prix=\"100,00\"", "id=\"C\xD4T\xC9\"", "<tarifs/>", "quincaillerie_incluse=\"0\""})
        EXPECT_NE(octets.find(attendu), std::string::npos) << attendu;
    // The accented letters are written as single bytes.
    EXPECT_EQ(octets.find("\xC3"), std::string::npos);  // no UTF-8 left
    // Two lines: the declaration and the root element (a line break inside a
    // value being the only other one).
    EXPECT_EQ(std::count(octets.begin(), octets.end(), '\n'), 4);
}

// What the module writes, read back, gives the same quote.
TEST(EcrivainSortie, AllerRetour) {
    Regional::LocaleTemporaire locale(kFrancais);
    QTemporaryDir dossier;
    const std::string chemin = dossier.filePath("devis.xml").toStdString();
    const DevisRiche devis;
    // An empty prefix is passed as the archive prefix.
    EcrireFichierSortie(chemin, {}, devis.menuiseries, devis.globales, devis.pose, true);

    TMenuiseries menuiseries;
    TQuincailleries globales(20.0);
    TPoseLivraison pose;
    FormulaireEnregistreur formulaire;
    LireFichierEntree(chemin, {}, menuiseries, globales, pose, formulaire);

    // Written again from what was read: the same bytes, so every value came
    // back (prices to the hundredth).
    EXPECT_EQ(TexteFichierSortie(menuiseries, globales, pose, true),
              TexteFichierSortie(devis.menuiseries, devis.globales, devis.pose, true));
    ASSERT_EQ(menuiseries.Nombre(), 3);
    EXPECT_EQ(menuiseries.Element(1).Libelle, "Porte → garage Œil");
    EXPECT_EQ(menuiseries.Element(0).Description, "ligne 1\nligne 2\tavec tabulation &amp; déjà");
    // The property name is found without regard to case, accented letters included.
    EXPECT_EQ(menuiseries.Element(0).Proprietes.ValeurPropriete("CÔTÉ"), "gauche");
    EXPECT_FALSE(menuiseries.Element(0).Tarifs.Element(1).QuincaillerieIncluse);
    EXPECT_EQ(menuiseries.Element(0).Tarifs.Element(1).Quincailleries.Element(0).Id, "Q1");
    EXPECT_EQ(pose.PrixLivraisonCompliquee, 100.0);
    EXPECT_EQ(globales.Element(0).Libelle, "Joint d'étanchéité");
    // Reading announces the pose to the form first.
    EXPECT_EQ(formulaire.appels.front(), "pose Pose en rénovation");
}

// Members are built in their declared order, so the French locale is in force before DevisRiche
// fills its prices.
class EcritureFichiers : public ::testing::Test {
protected:
    std::string Chemin(const char* nom) const { return dossier_.filePath(nom).toStdString(); }
    void Ecrire(const std::string& prefixe) {
        // Always writes devis.xml in the temporary folder, with the dimension choice set.
        EcrireFichierSortie(Chemin("devis.xml"), prefixe, devis_.menuiseries, devis_.globales, devis_.pose, true);
    }

    Regional::LocaleTemporaire locale_{kFrancais};
    QTemporaryDir dossier_;
    DevisRiche devis_;
};

TEST_F(EcritureFichiers, CopieDArchiveIdentique) {
    // A prefix in the same folder, so the copy lands beside devis.xml.
    Ecrire(Chemin("20261207_094501"));
    const std::string octets = LireFichier(Chemin("devis.xml"));
    EXPECT_EQ(octets, TexteFichierSortie(devis_.menuiseries, devis_.globales, devis_.pose, true));
    EXPECT_EQ(LireFichier(Chemin("20261207_094501.sortie.xml")), octets);
}

// A write that fails half-way (the file-size limit stands for a full disk)
// leaves the host's file as it was.
TEST_F(EcritureFichiers, EchecLaisseLeFichierIntact) {
    EcrireFichierAtomique(Chemin("devis.xml"), "contenu de l'hôte");
    // Twenty descriptions of 1000 characters each make the text far larger than the 4096-byte
    // limit below.
    for (int i = 0; i < 20; ++i) devis_.menuiseries.Ajouter().Description = std::string(1000, 'd');

    bool leve = false;
    {
        // Limits file size to 4096 bytes until the end of this block; Actif tells whether the
        // limit took hold.
        DisquePlein disque(4096);
        ASSERT_TRUE(disque.Actif());
        try {
            Ecrire({});
        } catch (const EFichier&) {
            leve = true;
        }
    }

    EXPECT_TRUE(leve);
    EXPECT_EQ(LireFichier(Chemin("devis.xml")), "contenu de l'hôte");
    // One entry only: no temporary or partial file is left next to devis.xml.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dossier_.path().toStdString()),
                            std::filesystem::directory_iterator{}),
              1);
}

// Quotes written one after another in the same second (a host pricing a
// batch): each run keeps its own copies instead of replacing the last one's.
TEST_F(EcritureFichiers, PassagesDeLaMemeSecondeGardentLeursCopies) {
    const std::string archives = Chemin("Xml") + "/";
    std::vector<std::string> prefixes;
    for (const char* libelle : {"premier", "deuxième", "troisième"}) {
        // Each call on the same folder must give a new prefix, even within the same second.
        const std::string prefixe = PrefixeArchive(archives);
        for (const std::string& autre : prefixes) EXPECT_NE(prefixe, autre);
        prefixes.push_back(prefixe);
        devis_.pose.Libelle = libelle;
        Ecrire(prefixe);
    }
    // Only the ASCII start of each label is searched, since the written file holds its accented
    // letters in Windows-1252.
    for (std::size_t i = 0; i < prefixes.size(); ++i)
        EXPECT_NE(LireFichier(prefixes[i] + ".sortie.xml").find(i == 0 ? "premier" : i == 1 ? "deuxi" : "troisi"),
                  std::string::npos)
            << prefixes[i];
}

// The copy goes to a folder that does not exist: the recovery file is
// written, the error is raised.
TEST_F(EcritureFichiers, DossierDArchiveAbsent) {
    // The missing archive folder makes the write throw EFichier.
    EXPECT_THROW(Ecrire(Chemin("Xml/20261207_094501")), EFichier);
    // The main file was still written in full before the error.
    EXPECT_EQ(LireFichier(Chemin("devis.xml")),
              TexteFichierSortie(devis_.menuiseries, devis_.globales, devis_.pose, true));
}

}  // namespace
