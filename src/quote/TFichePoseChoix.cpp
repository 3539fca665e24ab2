/*
 * Shows the poses returned by ListePoses for DMPose->Kelvra as icons with their labels, and
 * returns the chosen pose's key in idPose. The caller sets idPose, and optionally the images, then
 * calls RemplirListe before showing the dialog. A double click, the Valider button and Enter all
 * go through btnValiderClick. That method needs a selected item and then accepts the dialog.
 */
#include "quote/TFichePoseChoix.h"

#include "data/datamodule.h"
#include "ui/ChoixClavier.h"
#include "quote/Composants.h"
#include "pricing/References.h"
#include "quote/Glyphes.h"
#include "ui/Dialogues.h"
#include "ui/ObjectCode.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFichePoseChoix::TFichePoseChoix(QWidget* proprietaire) : QDialog(proprietaire) {
    setObjectName("FichePoseChoix");
    setWindowTitle("Choix de la pose");
    resize(458, 227);
    // This is the dialog's own pose icon, kept unless DefinirImages gets a non-empty list. Every
    // item uses only the first image.
    imgListe = {IconePose()};

    lvListe = new QListWidget(this);
    lvListe->setObjectName("lvListe");
    lvListe->setAccessibleName("Poses");
    lvListe->setViewMode(QListView::IconMode);
    lvListe->setIconSize(QSize(32, 32));
    lvListe->setGridSize(QSize(130, 72));
    lvListe->setWordWrap(true);
    lvListe->setResizeMode(QListView::Adjust);
    lvListe->setMovement(QListView::Static);
    lvListe->setSelectionMode(QAbstractItemView::SingleSelection);
    lvListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Double click, Valider and Enter share one handler, so the empty-selection check covers all
    // three.
    connect(lvListe, &QListWidget::itemDoubleClicked, this, [this] { btnValiderClick(); });

    btnValider = new QPushButton("Valider", this);
    btnValider->setObjectName("btnValider");
    btnValider->setDefault(true);
    connect(btnValider, &QPushButton::clicked, this, [this] { btnValiderClick(); });
    btnFermer = CreerBoutonFermer(this);
    ChoisirParEntree(lvListe, [this] { btnValiderClick(); });

    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(btnValider);
    boutons->addWidget(btnFermer);
    auto* mise = new QVBoxLayout(this);
    mise->addWidget(lvListe, 1);
    mise->addLayout(boutons);
}

TFichePoseChoix::~TFichePoseChoix() { ViderListe(lvListe); }

void TFichePoseChoix::DefinirImages(const QList<QIcon>& images) {
    if (!images.isEmpty()) imgListe = images;
}

void TFichePoseChoix::RemplirListe() {
    ViderListe(lvListe);
    for (const TLignePose& pose : ListePoses(DMPose->Kelvra)) {
        // QList::value gives an empty icon if the list is empty, instead of reading out of range.
        auto* element = new QListWidgetItem(imgListe.value(0), QString::fromStdString(pose.Libelle), lvListe);
        AttacherCode(element, pose.IdPose);
        // Only the row whose key equals idPose is made current. A non-empty idPose that matches no
        // row leaves this method selecting nothing.
        if (pose.IdPose == idPose) lvListe->setCurrentItem(element);
    }
    // An empty idPose falls back to the first row, if the list has any.
    if (idPose.empty() && lvListe->count() > 0) lvListe->setCurrentRow(0);
}

void TFichePoseChoix::btnValiderClick() {
    const QList<QListWidgetItem*> selection = lvListe->selectedItems();
    if (selection.isEmpty()) {
        Dialogues::Message("Veuillez sélectionner une pose.", this);
        return;
    }
    // The chosen key overwrites the preselected one. If the dialog is closed instead, idPose keeps
    // the value the caller gave.
    idPose = CodeElement(selection.front());
    accept();
}
