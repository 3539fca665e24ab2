// The choice dialogs from the keyboard: Return on the list chooses as a
// double-click does, Escape closes as "Fermer" does.
#include "FicheEssai.h"
#include "model/TMenuiserie.h"
#include "quote/TFichePoseChoix.h"
#include "quote/TFichePoseurChoix.h"
#include "quote/TFicheTarifChoix.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

// The dialog it owns, its list view, and a reader for the value it chose.
struct Dialogue {
    std::unique_ptr<QDialog> fenetre;
    QAbstractItemView* liste;
    std::function<std::string()> choix;
};

// Shows the dialog active, its list focused on row `ligne`, and presses `touche` there.
int Presser(Dialogue& d, int ligne, Qt::Key touche) {
    d.fenetre->show();
    // The window has to be active for the key event to reach the focused list.
    QApplication::setActiveWindow(d.fenetre.get());
    d.liste->setFocus();
    d.liste->setCurrentIndex(d.liste->model()->index(ligne, 0));
    QTest::keyClick(d.liste, touche);
    // Accepted or Rejected, depending on what the key did to the dialog.
    return d.fenetre->result();
}

TEST(ChoixClavier, EntreeChoisitEchapFerme) {
    FicheEssai essai;
    TMenuiserie menuiserie;
    AjouterProprietes(menuiserie, "ZORVATEK_LIBELLE_CODE=10100;LARGEUR=800");
    struct Cas {
        const char* nom;
        std::function<Dialogue()> creer;
        int ligne;
        std::string choix;
    };
    const Cas cas[] = {
        {"tarif",
         [&] {
             auto fiche = std::make_unique<TFicheTarifChoix>();
             fiche->menuiserie = &menuiserie;
             fiche->idPose = "1";
             auto* f = fiche.get();
             // The reader holds a raw pointer to the dialog, which stays valid while the Dialogue
             // owns it.
             return Dialogue{std::move(fiche), f->lvListe, [f] { return f->idTarif + " " + f->libelleTarif; }};
         },
         0, "1 Fenêtre petite"},
        {"pose",
         [] {
             auto fiche = std::make_unique<TFichePoseChoix>();
             // The pose list is filled explicitly, while the installer dialog below has rows as
             // soon as it is built.
             fiche->RemplirListe();
             auto* f = fiche.get();
             return Dialogue{std::move(fiche), f->lvListe, [f] { return f->idPose; }};
         },
         2, "3"},
        {"poseur",
         [] {
             auto fiche = std::make_unique<TFichePoseurChoix>();
             auto* f = fiche.get();
             return Dialogue{std::move(fiche), f->lvListe, [f] { return f->idPoseur; }};
         },
         1, "2"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // A fresh dialog for each key, so the result from Return does not carry over into the
        // Escape check.
        Dialogue entree = c.creer();
        EXPECT_EQ(Presser(entree, c.ligne, Qt::Key_Return), QDialog::Accepted);
        EXPECT_EQ(entree.choix(), c.choix);
        Dialogue echap = c.creer();
        EXPECT_EQ(Presser(echap, c.ligne, Qt::Key_Escape), QDialog::Rejected);
        // Escape hides the dialog as well as rejecting it.
        EXPECT_FALSE(echap.fenetre->isVisible());
    }
}

}  // namespace
