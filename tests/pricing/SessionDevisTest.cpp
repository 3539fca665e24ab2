/*
 * Tests TSessionDevis, the session that edits a quote, against a quote file and a database built
 * by BaseDevis, with a recording view in place of the user interface. Each test reads a quote
 * through session.Lire, then selects an item and a line before it runs a command. Refusals come
 * back as messages on the view, and list updates come back as "remplacement", "ajout",
 * "suppression" or "ligne" entries with their row. The session's questions are answered from a
 * preset queue, so each VAT case fixes both the answers and the order the questions must come in.
 * A French locale is held for the fixture's lifetime, so amounts are formatted with a decimal
 * comma.
 */
#include "pricing/SessionDevis.h"

#include "BaseDevis.h"
#include "common/MessageUtilisateur.h"
#include "common/Regional.h"
#include "pricing/FormulaireSansFenetre.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLocale>

#include <deque>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace MessagesDevis;

namespace {

// Records what the session says and the list changes it announces; answers
// the questions from a queue (a question without answer fails the test).
class VueEnregistreuse : public IVueDevis {
public:
    void Message(const std::string& texte) override { journal.push_back("message: " + texte); }
    // The question is logged before it is answered, so tests can check the order; an empty queue
    // flags the failure and returns false, so the session goes on down its "no" path.
    bool Question(const std::string& texte) override {
        journal.push_back("question: " + texte);
        if (reponses.empty()) {
            ADD_FAILURE() << "question sans réponse : " << texte;
            return false;
        }
        const bool oui = reponses.front();
        reponses.pop_front();
        return oui;
    }
    // These four hooks only log the change with its row index, which lets a test compare the exact
    // sequence announced to the list.
    void DebutRemplacementLignes() override { changements.push_back("remplacement"); }
    void DebutAjoutLigne(int ligne) override { changements.push_back("ajout " + std::to_string(ligne)); }
    void DebutSuppressionLigne(int ligne) override { changements.push_back("suppression " + std::to_string(ligne)); }
    void LigneModifiee(int ligne) override { changements.push_back("ligne " + std::to_string(ligne)); }

    std::vector<std::string> journal;
    std::vector<std::string> changements;
    std::deque<bool> reponses;
};

// Five lines whose ids repeat (1, 2, 3, 1, 2), all with VAT type 2; only L1 has an installer, an
// export code and hardware, and only L1 has quincaillerie_incluse set to 0.
const std::string kTarifs =
    "<tarifs>"
    "<tarif id=\"1\" libelle=\"L1\" prix=\"100\" quincaillerie_incluse=\"0\" code_export=\"E\">"
    "<poseur id=\"1\" nom=\"Dupré\" prix=\"90\"/><tva type_tva=\"2\" libelle=\"TVA 10 %\" valeur=\"10\"/>"
    "<quincailleries><quincaillerie id=\"7\" libelle=\"Joint\" tarif_vente=\"5\" quantite=\"6\"/></quincailleries>"
    "</tarif>"
    "<tarif id=\"2\" libelle=\"L2\" prix=\"150\" quincaillerie_incluse=\"1\"><tva type_tva=\"2\" libelle=\"TVA 10 %\" valeur=\"10\"/></tarif>"
    "<tarif id=\"3\" libelle=\"L3\" prix=\"80\" quincaillerie_incluse=\"1\"><tva type_tva=\"2\" libelle=\"TVA 10 %\" valeur=\"10\"/></tarif>"
    "<tarif id=\"1\" libelle=\"L4\" prix=\"100\" quincaillerie_incluse=\"1\"><tva type_tva=\"2\" libelle=\"TVA 10 %\" valeur=\"10\"/></tarif>"
    "<tarif id=\"2\" libelle=\"L5\" prix=\"150\" quincaillerie_incluse=\"1\"><tva type_tva=\"2\" libelle=\"TVA 10 %\" valeur=\"10\"/></tarif>"
    "</tarifs>";

// An item-level pose with id 2 and VAT type 2, the same type that every line in kTarifs carries.
const std::string kPoseMenuiserie =
    "<pose id=\"2\" libelle=\"Dépose totale\" code_export=\"DEPOSE\"><tva type_tva=\"2\" libelle=\"TVA 10 %\" valeur=\"10\"/></pose>";

class Session : public ::testing::Test {
protected:
    // Writes the quote XML to devis.xml in the test base and reads it into the fixture's session,
    // with the headless form taking the delivery fields; the pose argument defaults to empty.
    void Lire(const std::string& menuiseries, const std::string& pose = {}) {
        session.Lire(base.Ecrire("devis.xml", DevisXml(menuiseries, pose)), {}, formulaire);
    }
    // Item 0 with five lines L1..L5 (VAT type 2, as its pose), line 0 selected.
    void CinqLignes() {
        Lire(MenuiserieXml("A", "LARGEUR=800", kPoseMenuiserie + kTarifs) + MenuiserieXml("B", "LARGEUR=900"));
        session.SelectionnerMenuiserie(0);
        session.SelectionnerLigne(0);
        // Clearing here leaves only the changes announced after the setup's reading and selection.
        vue.changements.clear();
    }
    std::vector<std::string> Libelles() {
        std::vector<std::string> libelles;
        for (const TTarif& t : session.MenuiserieCourante()->Tarifs.Elements()) libelles.push_back(t.Libelle);
        return libelles;
    }

    // Declared first, so the French locale is in place before the other members are built and is
    // restored only after they are destroyed, since members are destroyed in reverse order.
    Regional::LocaleTemporaire locale{QLocale(QLocale::French, QLocale::France)};
    BaseDevis base;
    VueEnregistreuse vue;
    // Must follow base and vue, because its constructor takes their data and reference and members
    // are initialised in declaration order.
    TSessionDevis session{base.Donnees(), vue};
    // Bound to session.poseLivraison, so it has to be declared after session.
    TFormulaireSansFenetre formulaire{session.poseLivraison};
};

TEST_F(Session, CommandesSansMenuiserieOuSansLigne) {
    // With no item, each of the five commands, including SupprimerToutesLignes, which returns
    // nothing, posts the same no-item message.
    Lire({});
    EXPECT_FALSE(session.ExigerMenuiserie());
    EXPECT_FALSE(session.DupliquerLigne());
    EXPECT_FALSE(session.ExigerLigneAModifier());
    EXPECT_FALSE(session.SupprimerLigne());
    session.SupprimerToutesLignes();
    EXPECT_THAT(vue.journal, ElementsAre("message: " + kPasDeMenuiserie, "message: " + kPasDeMenuiserie,
                                         "message: " + kPasDeMenuiserie, "message: " + kPasDeMenuiserie,
                                         "message: " + kPasDeMenuiserie));

    vue.journal.clear();
    CinqLignes();
    // -1 means no line is selected; deletion reports it with the negative-index message, unlike
    // the wording the other two commands use.
    session.SelectionnerLigne(-1);
    EXPECT_FALSE(session.DupliquerLigne());
    EXPECT_FALSE(session.ExigerLigneAModifier());
    EXPECT_FALSE(session.SupprimerLigne());
    EXPECT_THAT(vue.journal, ElementsAre("message: " + kDupliquerSansLigne, "message: " + kModifierSansLigne,
                                         "message: " + kSupprimerIndexNegatif));
    EXPECT_EQ(session.MenuiserieCourante()->Tarifs.Nombre(), 5);
    // The refusals leave all five lines in place and announce nothing.
    EXPECT_THAT(vue.changements, IsEmpty());
}

// The row to delete, the row SupprimerLigne should return for selection, and the labels that
// should remain.
struct CasSuppression {
    int ligne;
    int aSelectionner;
    std::vector<std::string> reste;
};

TEST_F(Session, SuppressionSelectionneLaBonneLigne) {
    // Deleting row 2 of 5 returns 1, the row before it; deleting row 0 returns 0, the row that
    // moved up; deleting the last row, 4, returns 3.
    const CasSuppression cas[] = {
        {2, 1, {"L1", "L2", "L4", "L5"}},  // line 3 of 5: line 2
        {0, 0, {"L2", "L3", "L4", "L5"}},  // line 1: the new line 1
        {4, 3, {"L1", "L2", "L3", "L4"}},
    };
    for (const auto& c : cas) {
        // A fresh session for each case, so every deletion starts from all five lines; the shared
        // view's changes are cleared so each case sees only its own.
        TSessionDevis autre(base.Donnees(), vue);
        vue.changements.clear();
        TFormulaireSansFenetre f(autre.poseLivraison);
        autre.Lire(base.Ecrire("devis.xml", DevisXml(MenuiserieXml("A", "", kTarifs))), {}, f);
        autre.SelectionnerMenuiserie(0);
        autre.SelectionnerLigne(c.ligne);
        EXPECT_EQ(autre.SupprimerLigne(), c.aSelectionner) << c.ligne;
        // No line is current after the deletion, even though a row to select is returned;
        // selecting it is left to the caller.
        EXPECT_EQ(autre.TarifCourant(), nullptr);
        std::vector<std::string> reste;
        for (const TTarif& t : autre.MenuiserieCourante()->Tarifs.Elements()) reste.push_back(t.Libelle);
        EXPECT_EQ(reste, c.reste) << c.ligne;
        // A deletion announces a replacement, then the index of the removed row.
        EXPECT_THAT(vue.changements, ElementsAre("remplacement", "suppression " + std::to_string(c.ligne)));
    }
    // A quote whose only item has a single line.
    Lire(MenuiserieXml("Seule", "", "<tarifs><tarif id=\"1\" libelle=\"L\" prix=\"1\"/></tarifs>"));
    session.SelectionnerMenuiserie(0);
    session.SelectionnerLigne(0);
    EXPECT_EQ(session.SupprimerLigne(), -1);  // the only line: nothing to select
}

TEST_F(Session, DupliquerCopieTout) {
    CinqLignes();
    // The copy is appended after the five lines, at index 5, and only that addition is announced.
    EXPECT_EQ(session.DupliquerLigne(), 5);
    EXPECT_THAT(vue.changements, ElementsAre("ajout 5"));
    const TTarif& source = session.MenuiserieCourante()->Tarifs.Element(0);
    const TTarif& copie = session.MenuiserieCourante()->Tarifs.Element(5);
    EXPECT_EQ(copie.Id, "1");
    EXPECT_EQ(copie.Libelle, "L1");
    EXPECT_EQ(copie.PoseurNom, "Dupré");
    EXPECT_DOUBLE_EQ(copie.PoseurPrix, 90.0);
    EXPECT_EQ(copie.CodeExport, "E");
    EXPECT_EQ(copie.Tva.TypeTva, 2);
    ASSERT_EQ(copie.Quincailleries.Nombre(), 1);
    // Different addresses show that the hardware list is copied element by element, not shared
    // with the source.
    EXPECT_NE(&copie.Quincailleries.Element(0), &source.Quincailleries.Element(0));
    EXPECT_DOUBLE_EQ(copie.Quincailleries.Element(0).Quantite, 6.0);
    // The source's hardware was not included; the copy's is.
    EXPECT_FALSE(source.QuincaillerieIncluse);
    EXPECT_TRUE(copie.QuincaillerieIncluse);
}

TEST_F(Session, AjouterEtModifier) {
    CinqLignes();
    // AjouterLigne takes an id, a label and a price; the new line takes its export code and VAT
    // from the item's pose and has its hardware included.
    EXPECT_EQ(session.AjouterLigne("2", "Fenêtre grande", 150), 5);
    const TTarif& nouveau = session.MenuiserieCourante()->Tarifs.Element(5);
    EXPECT_EQ(nouveau.CodeExport, "DEPOSE");  // the item pose's
    EXPECT_EQ(nouveau.Tva.TypeTva, 2);
    EXPECT_TRUE(nouveau.QuincaillerieIncluse);

    session.SelectionnerLigne(0);
    EXPECT_TRUE(session.ExigerLigneAModifier());
    // The export code is also reset from the item's pose, so L1's own "E" becomes "DEPOSE".
    session.ModifierLigne("3", "Volet roulant", 80);
    const TTarif& modifie = session.MenuiserieCourante()->Tarifs.Element(0);
    EXPECT_EQ(modifie.Libelle, "Volet roulant");
    EXPECT_DOUBLE_EQ(modifie.Prix, 80.0);
    EXPECT_EQ(modifie.CodeExport, "DEPOSE");
    EXPECT_EQ(modifie.PoseurNom, "Dupré");  // installer, VAT, hardware stay
    EXPECT_EQ(modifie.Tva.TypeTva, 2);
    EXPECT_EQ(modifie.Quincailleries.Nombre(), 1);
    // Only the addition and the change to row 0 are announced; selecting the line and
    // ExigerLigneAModifier add no entries.
    EXPECT_THAT(vue.changements, ElementsAre("ajout 5", "ligne 0"));

    session.SupprimerToutesLignes();
    EXPECT_EQ(session.MenuiserieCourante()->Tarifs.Nombre(), 0);
    // Clearing all lines also resets the line index to -1.
    EXPECT_EQ(session.IndexLigne(), -1);
}

struct CasTva {
    const char* nom;
    int typeLigne;
    std::deque<bool> reponses;
    std::vector<std::string> questions;
    int typeMenuiserie;
    std::vector<int> typesLignes;
};

TEST_F(Session, QuestionsDeTvaDansLeurOrdre) {
    const CasTva cas[] = {
        {"oui puis oui", 1, {true, true}, {kTvaLigneVersMenuiserie, kTvaMenuiserieVersLignes}, 1, {1, 1, 1, 1, 1}},
        {"oui puis non", 1, {true, false}, {kTvaLigneVersMenuiserie, kTvaMenuiserieVersLignes}, 1, {1, 2, 2, 2, 2}},
        {"non", 3, {false}, {kTvaLigneVersMenuiserie}, 2, {3, 2, 2, 2, 2}},
        {"la TVA de la menuiserie", 2, {}, {}, 2, {2, 2, 2, 2, 2}},
        {"un type absent de la table", 7, {}, {kTvaLigneVersMenuiserie}, 2, {2, 2, 2, 2, 2}},
    };
    for (const auto& c : cas) {
        TSessionDevis autre(base.Donnees(), vue);
        TFormulaireSansFenetre f(autre.poseLivraison);
        autre.Lire(base.Ecrire("devis.xml", DevisXml(MenuiserieXml("A", "", kPoseMenuiserie + kTarifs))), {}, f);
        autre.SelectionnerMenuiserie(0);
        autre.SelectionnerLigne(0);
        vue.journal.clear();
        vue.reponses = c.reponses;
        // The type-7 case lists no answers but expects a question, so a no is queued here;
        // otherwise the recording view would flag an unanswered question.
        if (c.typeLigne == 7) vue.reponses = {false};
        autre.ChangerTvaLigne(c.typeLigne);
        std::vector<std::string> questions;
        // Every journal entry is cut as a question, so any message logged would make the
        // comparison fail.
        for (const auto& ligne : vue.journal) questions.push_back(ligne.substr(std::string("question: ").size()));
        EXPECT_EQ(questions, c.questions) << c.nom;
        EXPECT_EQ(autre.MenuiserieCourante()->Pose.Tva.TypeTva, c.typeMenuiserie) << c.nom;
        std::vector<int> types;
        for (const TTarif& t : autre.MenuiserieCourante()->Tarifs.Elements()) types.push_back(t.Tva.TypeTva);
        EXPECT_EQ(types, c.typesLignes) << c.nom;
    }
}

// An item whose VAT type has no entry in the host's rates: nothing to compare
// with, so no question about the item.
TEST_F(Session, TvaDeMenuiserieInconnue) {
    Lire(MenuiserieXml("A", "",
                       "<pose id=\"3\" libelle=\"Pose hors TVA\"><tva type_tva=\"9\" libelle=\"?\" valeur=\"0\"/></pose>"
                       "<tarifs><tarif id=\"1\" libelle=\"L\" prix=\"100\"/></tarifs>"));
    session.SelectionnerMenuiserie(0);
    session.SelectionnerLigne(0);
    // The item's type 9 has no rate, so the line takes type 1 without any question and the item
    // keeps 9.
    session.ChangerTvaLigne(1);
    EXPECT_THAT(vue.journal, IsEmpty());
    EXPECT_EQ(session.TarifCourant()->Tva.TypeTva, 1);
    EXPECT_EQ(session.MenuiserieCourante()->Pose.Tva.TypeTva, 9);
    // The item's own VAT: a change with lines asks about them.
    vue.reponses = {true};
    // With lines present, changing the item's own VAT asks about the lines; after a yes, the
    // current line takes the value the base holds for type 3.
    session.ChangerTvaMenuiserie(3);
    EXPECT_THAT(vue.journal, ElementsAre("question: " + kTvaMenuiserieVersLignes));
    EXPECT_DOUBLE_EQ(session.TarifCourant()->Tva.Valeur, 5.5);
}

TEST_F(Session, ChangerLaPoseDuDevis) {
    // A quote-level pose 1 with delivery and both surcharges chosen, and VAT type 1.
    Lire(MenuiserieXml("A", "", kTarifs) + MenuiserieXml("B", ""),
         "<pose id=\"1\" libelle=\"Pose en neuf\"><livraison choix=\"1\" prix=\"50\"/>"
         "<livraison_compliquee choix=\"1\" prix=\"90\"/><livraison_manutention choix=\"1\" prix=\"30\"/>"
         "<tva type_tva=\"1\" libelle=\"TVA 20 %\" valeur=\"20\"/></pose>");
    ASSERT_TRUE(session.poseLivraison.ChoixLivraisonCompliquee);
    EXPECT_FALSE(session.ChangerPoseDevis("1", formulaire));  // the pose in place: nothing

    // Switching to pose 2 reloads the label, export code, VAT and delivery prices from the base
    // row, keeps delivery chosen, and refreshes the form.
    EXPECT_TRUE(session.ChangerPoseDevis("2", formulaire));
    const TPoseLivraison& pose = session.poseLivraison;
    EXPECT_EQ(pose.Libelle, "Dépose totale");
    EXPECT_EQ(pose.CodeExport, "DEPOSE");
    EXPECT_EQ(pose.Tva.TypeTva, 2);
    EXPECT_DOUBLE_EQ(pose.PrixLivraison, 70.0);
    EXPECT_DOUBLE_EQ(pose.PrixLivraisonManutention, 40.0);
    EXPECT_EQ(pose.CodeExportLivraisonAutorisation, "AUT-D");
    EXPECT_TRUE(pose.ChoixLivraison);
    // The surcharges are cleared, flags and boxes.
    EXPECT_FALSE(pose.ChoixLivraisonCompliquee);
    EXPECT_FALSE(pose.ChoixLivraisonManutention);
    EXPECT_FALSE(formulaire.EstCochee(OptionLivraison::LivraisonCompliquee));
    EXPECT_EQ(formulaire.TexteMontant(OptionLivraison::Livraison), "70,00");
    // The complicated-delivery amount is still shown while its box is unchecked.
    EXPECT_EQ(formulaire.TexteMontant(OptionLivraison::LivraisonCompliquee), "120,00");
    EXPECT_EQ(formulaire.TvaValeur(), "10,00");
    EXPECT_EQ(formulaire.LibellePose(), "Dépose totale");
    // The quote's new pose is pushed down to every item, including its pose id and VAT type, and
    // the new VAT value reaches each line.
    for (const TMenuiserie& m : session.menuiseries.Elements()) {
        EXPECT_EQ(m.Pose.Id, "2");
        EXPECT_EQ(m.Pose.Tva.TypeTva, 2);
        for (const TTarif& t : m.Tarifs.Elements()) EXPECT_DOUBLE_EQ(t.Tva.Valeur, 10.0);
    }

    // A key no row has: the key changes, the delivery amount is 0, the rest stays.
    EXPECT_TRUE(session.ChangerPoseDevis("42", formulaire));
    EXPECT_EQ(pose.Id, "42");
    EXPECT_EQ(pose.Libelle, "Dépose totale");
    EXPECT_DOUBLE_EQ(pose.PrixLivraison, 0.0);
    // This amount stays at the 120 loaded from pose 2, while plain delivery falls to 0.
    EXPECT_DOUBLE_EQ(pose.PrixLivraisonCompliquee, 120.0);
    EXPECT_EQ(formulaire.TexteMontant(OptionLivraison::Livraison), "0,00");
}

// A failed reading of the base leaves the quote as it was.
TEST_F(Session, ErreurDeLaBaseSansChangement) {
    CinqLignes();
    // Dropping the table makes the next pose lookup in the base throw.
    base.Sql("DROP TABLE Pose");
    // (The item's pose element is the first of the file: the quote's too.)
    EXPECT_ANY_THROW(session.ChangerPoseDevis("1", formulaire));
    EXPECT_EQ(session.poseLivraison.Id, "2");
    EXPECT_ANY_THROW(session.ChangerPoseMenuiserie("1"));
    EXPECT_EQ(session.MenuiserieCourante()->Pose.Id, "2");
    // Both failures happen before any list update, so no change is announced.
    EXPECT_THAT(vue.changements, IsEmpty());
}

TEST_F(Session, ChangerLaPoseDeLaMenuiserie) {
    CinqLignes();
    // Item 0 was read with a pose, so none has to be chosen.
    EXPECT_FALSE(session.PoseMenuiserieAChoisir());
    // Changing the item's pose copies the label, export code and VAT onto the item and the VAT
    // type onto every line, and each row is announced in order.
    EXPECT_TRUE(session.ChangerPoseMenuiserie("1"));
    const TMenuiserie& m = *session.MenuiserieCourante();
    EXPECT_EQ(m.Pose.Libelle, "Pose en neuf");
    EXPECT_EQ(m.Pose.CodeExport, "NEUF");
    EXPECT_EQ(m.Pose.Tva.TypeTva, 1);
    for (const TTarif& t : m.Tarifs.Elements()) EXPECT_EQ(t.Tva.TypeTva, 1);
    EXPECT_THAT(Libelles(), ElementsAre("L1", "L2", "L3", "L4", "L5"));  // lines stay
    EXPECT_THAT(vue.changements, ElementsAre("ligne 0", "ligne 1", "ligne 2", "ligne 3", "ligne 4"));
    // A pose whose VAT type the host does not have: the item keeps its VAT.
    EXPECT_TRUE(session.ChangerPoseMenuiserie("3"));
    EXPECT_EQ(m.Pose.Libelle, "Pose hors TVA");
    EXPECT_EQ(m.Pose.Tva.TypeTva, 1);

    // Item B was read without a pose element.
    session.SelectionnerMenuiserie(1);
    EXPECT_TRUE(session.PoseMenuiserieAChoisir());  // no pose
}

}  // namespace
