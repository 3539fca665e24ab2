// Undo and redo over the commands of the quote session, each as the window
// runs it for one user action (its questions answered, its cascades), with
// the recovery file written before, after, after undo and after redo.
#include "pricing/HistoriqueDevis.h"

#include "BaseDevis.h"
#include "common/Regional.h"
#include "pricing/ActualisationPrix.h"
#include "pricing/DetailQuincailleries.h"
#include "pricing/FormulaireSansFenetre.h"
#include "pricing/Livraison.h"
#include "pricing/PrixPoseur.h"
#include "pricing/SessionDevis.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

// Test double for IVueDevis that records every message and question in journal. Question answers
// from the reponses queue in order. When the queue is empty it flags a test failure and answers
// No, so a command that asks more questions than its case planned fails instead of going on with a
// guessed answer.
class VueReponses : public IVueDevis {
public:
    void Message(const std::string& texte) override { journal.push_back("message: " + texte); }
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
    std::vector<std::string> journal;
    std::deque<bool> reponses;
};

// VAT element of type 2 shared by the item poses and lines below. The VAT cases switch to type 3,
// so every element they touch visibly changes in the written file.
const std::string kTva10 = "<tva type_tva=\"2\" libelle=\"TVA 10 %\" valeur=\"10\"/>";

// Item A (pose 2, three lines, the first with installer and hardware), item
// B (pose 2, one line without installer), item C (no line).
const std::string kMenuiseries =
    MenuiserieXml("A", "LARGEUR=800;HAUTEUR=1000",
                  "<pose id=\"2\" libelle=\"Dépose totale\" code_export=\"DEPOSE\">" + kTva10 + "</pose><tarifs>"
                  "<tarif id=\"1\" libelle=\"L1\" prix=\"100\" quincaillerie_incluse=\"0\">"
                  "<poseur id=\"1\" nom=\"Dupré\" prix=\"90\"/>" + kTva10 +
                  "<quincailleries><quincaillerie id=\"7\" libelle=\"Joint\" tarif_vente=\"5\" tarif_achat=\"2\" "
                  "quantite=\"6\"/></quincailleries></tarif>"
                  "<tarif id=\"2\" libelle=\"L2\" prix=\"150\">" + kTva10 + "</tarif>"
                  "<tarif id=\"3\" libelle=\"L3\" prix=\"80\">" + kTva10 + "</tarif></tarifs>") +
    MenuiserieXml("B", "LARGEUR=1500",
                  "<pose id=\"2\" libelle=\"Dépose totale\" code_export=\"DEPOSE\">" + kTva10 + "</pose><tarifs>"
                  "<tarif id=\"4\" libelle=\"L4\" prix=\"120\">" + kTva10 + "</tarif></tarifs>") +
    MenuiserieXml("C", "LARGEUR=600");

// Members are built in declaration order, and each one relies on those above it. The locale comes
// first, then the database and the view. The session is built from the database data and the view.
// The form is bound to the session's pose and delivery, and the history is bound to the session's
// pose, items and global hardware. Reordering these members would hand references to objects not
// yet built.
class HistoriqueSession : public ::testing::Test {
public:
    void SetUp() override {
        // Writes a quote with items A, B and C into the test database and reads it back. The
        // quote-level pose is 1, with delivery ticked at 50 and VAT 20.
        session.Lire(base.Ecrire("devis.xml", DevisXml(kMenuiseries,
                                                       "<pose id=\"1\" libelle=\"Pose en neuf\" code_export=\"NEUF\">"
                                                       "<livraison choix=\"1\" prix=\"50\"/>"
                                                       "<tva type_tva=\"1\" libelle=\"TVA 20 %\" valeur=\"20\"/></pose>")),
                     {}, formulaire);
        session.SelectionnerMenuiserie(0);
        session.SelectionnerLigne(0);
    }

    // The recovery file as "Valider" would write it now.
    std::string Fichier() {
        const std::string chemin = base.Chemin("sortie.xml");
        // The file is written through the session and read back as text, so undo and redo are
        // checked on the whole file, byte for byte.
        session.Ecrire(chemin, {}, true);
        return base.Lire("sortie.xml");
    }

    // The pair of current item and line indexes, as Debut, Fin, Annuler and Retablir take and
    // return it.
    TSelectionDevis Selection() const { return {session.IndexMenuiserie(), session.IndexLigne()}; }

    // French locale, so amounts such as "75,5" are parsed with a decimal comma.
    Regional::LocaleTemporaire locale{QLocale(QLocale::French, QLocale::France)};
    BaseDevis base;
    VueReponses vue;
    TSessionDevis session{base.Donnees(), vue};
    TFormulaireSansFenetre formulaire{session.poseLivraison};
    THistoriqueDevis historique{session.poseLivraison, session.menuiseries, session.quincailleriesGlobales};
};

TEST_F(HistoriqueSession, ChaqueCommandeUneEtape) {
    using S = HistoriqueSession;
    struct Cas {
        const char* nom;
        std::deque<bool> reponses;
        // Run between Debut and Fin, as the window runs one user action.
        std::function<void(S&)> commande;
    };
    const Cas cas[] = {
        {"ajouter", {}, [](S& t) { t.session.AjouterLigne("2", "grande", 150.0); }},
        {"dupliquer", {}, [](S& t) { t.session.DupliquerLigne(); }},
        {"modifier", {}, [](S& t) { t.session.ModifierLigne("3", "autre", 80.0); }},
        {"supprimer", {}, [](S& t) { t.session.SupprimerLigne(); }},
        {"supprimer tout", {}, [](S& t) { t.session.SupprimerToutesLignes(); }},
        {"quincaillerie cochée", {}, [](S& t) { t.session.DefinirQuincaillerieIncluse(true); }},
        {"TVA de la ligne, Oui pour la menuiserie puis ses lignes", {true, true},
         [](S& t) { t.session.ChangerTvaLigne(3); }},
        {"TVA de la ligne, Non", {false}, [](S& t) { t.session.ChangerTvaLigne(3); }},
        {"TVA de la menuiserie, Oui pour ses lignes", {true}, [](S& t) { t.session.ChangerTvaMenuiserie(1); }},
        {"pose de la menuiserie", {}, [](S& t) { t.session.ChangerPoseMenuiserie("1"); }},
        {"pose du devis et toutes les menuiseries", {},
         [](S& t) { t.session.ChangerPoseDevis("2", t.formulaire); }},
        {"case de livraison cochée par une autre", {},
         [](S& t) { t.formulaire.Cocher(OptionLivraison::LivraisonManutention, true); }},
        {"livraison décochée avec ses suppléments", {},
         [](S& t) {
             // The complicated surcharge is ticked first, so unticking delivery also clears it
             // within the same step.
             t.formulaire.Cocher(OptionLivraison::LivraisonCompliquee, true);
             t.formulaire.Cocher(OptionLivraison::Livraison, false);
         }},
        {"montant de livraison", {},
         [](S& t) { Livraison::MontantModifie(t.session.poseLivraison, t.formulaire, OptionLivraison::Livraison, "75,5"); }},
        {"poseur, Oui pour les autres lignes", {true},
         [](S& t) {
             // The installer question is routed through the view, so it takes the case's queued
             // Yes.
             AffecterPoseur(t.base.Base(), t.session.menuiseries, *t.session.TarifCourant(), "2",
                            [&](const std::string& texte) { return t.vue.Question(texte); });
         }},
        {"actualiser les tarifs", {},
         [](S& t) {
             ActualiserTarifs(t.base.Base(), t.session.menuiseries, t.session.quincailleriesGlobales);
         }},
        {"quantité de quincaillerie", {},
         [](S& t) {
             // The hardware dialog opens on the current item with the current line's hardware
             // list. It sets row 0 to quantity 3 before closing.
             TDetailQuincailleries detail(t.base.Base(), {t.session.MenuiserieCourante()},
                                          t.session.TarifCourant()->Quincailleries);
             detail.Activer();
             detail.SaisirQuantite(0, "3");
             detail.Fermer();
         }},
    };
    // Changing tariff 1 in the database does not change the file yet; it only gives the refresh
    // case a price to pick up.
    base.Sql("UPDATE Tarif SET Prix = 111 WHERE IdTarif = 1");  // for the refresh
    const std::string debut = Fichier();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        vue.reponses = c.reponses;
        historique.Debut(Selection());
        c.commande(*this);
        const TSelectionDevis apres = Selection();
        // Fin must report a recorded step; otherwise the undo checks below would test nothing.
        ASSERT_TRUE(historique.Fin(apres));
        EXPECT_TRUE(vue.reponses.empty());
        const std::string modifie = Fichier();
        // Every command must change the file, or undoing it could not be told apart from doing
        // nothing.
        ASSERT_NE(modifie, debut);

        EXPECT_EQ(historique.Annuler(), (TSelectionDevis{0, 0}));
        EXPECT_EQ(Fichier(), debut);
        EXPECT_EQ(historique.Retablir(), apres);
        EXPECT_EQ(Fichier(), modifie);
        // A second undo brings the session back to the starting file. With only one step recorded,
        // nothing is then left to undo.
        historique.Annuler();
        EXPECT_FALSE(historique.PeutAnnuler());
        // The history is emptied and the selection reset, so the next case starts from the same
        // file and history as the first.
        historique.Oublier();
        session.SelectionnerMenuiserie(0);
        session.SelectionnerLigne(0);
    }
}

// A Yes to the VAT question is part of the step: one undo takes back the
// line's VAT, the item's and its other lines'.
TEST_F(HistoriqueSession, CascadeDeTvaEnUneEtape) {
    const std::string debut = Fichier();
    historique.Debut(Selection());
    session.AjouterLigne("2", "grande", 150.0);
    historique.Fin(Selection());
    const std::string ajout = Fichier();

    vue.reponses = {true, true};
    historique.Debut(Selection());
    session.ChangerTvaLigne(3);
    historique.Fin(Selection());
    // After the two Yes answers, every line of the item and the item's own pose carry VAT type 3,
    // including the line added in the first step.
    for (const TTarif& tarif : session.MenuiserieCourante()->Tarifs.Elements()) EXPECT_EQ(tarif.Tva.TypeTva, 3);
    EXPECT_EQ(session.MenuiserieCourante()->Pose.Tva.TypeTva, 3);

    // Each undo goes back exactly one step: first to the file after the add, then to the starting
    // file.
    historique.Annuler();
    EXPECT_EQ(Fichier(), ajout);
    historique.Annuler();
    EXPECT_EQ(Fichier(), debut);
}

}  // namespace
