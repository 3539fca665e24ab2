/*
 * Lists the installers returned by ListePoseurs for DMPose->Kelvra in six columns and returns the
 * chosen one's key in idPoseur. The list is filled once, in the constructor. A mouse release on
 * the list's viewport and Enter both call lvListeClick. That method accepts the dialog with the
 * selected row's key, or shows a message when no row is selected. Besides the list, only a close
 * button is offered.
 */
#include "quote/TFichePoseurChoix.h"

#include "data/datamodule.h"
#include "ui/ChoixClavier.h"
#include "quote/Composants.h"
#include "pricing/References.h"
#include "ui/Dialogues.h"
#include "ui/ObjectCode.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <array>

TFichePoseurChoix::TFichePoseurChoix(QWidget* proprietaire) : QDialog(proprietaire) {
    setObjectName("FichePoseurChoix");
    setWindowTitle("Choix du poseur");
    resize(801, 548);

    lvListe = CreerListeRapport(this, "Poseurs", this);
    lvListe->setHeaderLabels({"Code", "Nom", "Rue1", "Rue2", "Cp", "Ville"});
    // The six widths match the six header labels by index, so a new column needs an entry in both.
    const std::array<int, 6> largeurs = {60, 150, 150, 150, 50, 170};
    for (int i = 0; i < 6; ++i) lvListe->setColumnWidth(i, largeurs[static_cast<std::size_t>(i)]);

    btnFermer = CreerBoutonFermer(this);
    ChoisirParEntree(lvListe, [this] { lvListeClick(); });

    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(btnFermer);
    auto* mise = new QVBoxLayout(this);
    mise->addWidget(lvListe, 1);
    mise->addLayout(boutons);

    RemplirListe();
}

TFichePoseurChoix::~TFichePoseurChoix() { ViderListe(lvListe); }

// A click anywhere on the list chooses, once the view has moved its selection.
bool TFichePoseurChoix::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == lvListe->viewport() && evenement->type() == QEvent::MouseButtonRelease) {
        lvListeClick();
        // Returning false lets the view still process the release after the choice is made.
        return false;
    }
    return QDialog::eventFilter(objet, evenement);
}

void TFichePoseurChoix::RemplirListe() {
    ViderListe(lvListe);
    for (const TLignePoseur& poseur : ListePoseurs(DMPose->Kelvra)) {
        auto* element = new QTreeWidgetItem(lvListe);
        // These are pointers to the six fields in header order, so one loop fills every column.
        const std::array<const std::string*, 6> colonnes = {&poseur.Code, &poseur.Nom,  &poseur.Rue1,
                                                            &poseur.Rue2, &poseur.Cp,   &poseur.Ville};
        for (int i = 0; i < 6; ++i) element->setText(i, QString::fromStdString(*colonnes[static_cast<std::size_t>(i)]));
        AttacherCode(element, poseur.IdPoseur);
    }
}

void TFichePoseurChoix::lvListeClick() {
    const QList<QTreeWidgetItem*> selection = lvListe->selectedItems();
    if (selection.isEmpty()) {
        Dialogues::Message("Veuillez sélectionner un poseur", this);
        return;
    }
    // idPoseur is written only here, so closing without a choice leaves it as the caller set it.
    idPoseur = CodeElement(selection.front());
    accept();
}
