/*
 * Builds a dialog that shows the source installation type and installer as fixed labels and the
 * target as two combo boxes, then copies the source's prices onto the target chosen. The
 * constructor fills both combos from the database through Remplir, which also writes the source's
 * name into its label when the source id appears among the items listed. On Valider the combo ids
 * are read again, Tarifs::RefusCopie may refuse them with a message, and a confirmation naming
 * both selections comes before Tarifs::CopierTarifs. The dialog stays open after a copy, so
 * another target can be chosen.
 */
#include "tariffs/TFicheCopieTarifs.h"

#include "data/datamodule.h"
#include "tariffs/Tarifs.h"
#include "ui/Dialogues.h"
#include "ui/ObjectCode.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Fills `combo` with `elements`, the one of id `source` also naming the
// source in `etiquette`; selects the first and returns its id.
std::string Remplir(QComboBox* combo, const std::vector<TElementListe>& elements, const std::string& source,
                    QLabel* etiquette) {
    // Each element goes into the combo with its id as its code; a source id absent from the list
    // leaves the label's text as it was.
    for (const auto& element : elements) {
        AjouterCode(combo, element.Libelle, element.Id);
        if (element.Id == source) etiquette->setText(QString::fromStdString(element.Libelle));
    }
    // Selecting the first item makes the returned id match what the combo shows; with an empty
    // list nothing is selected.
    if (combo->count() > 0) combo->setCurrentIndex(0);
    return GetCodeCombo(combo, combo->currentIndex());
}

}  // namespace

TFicheCopieTarifs::TFicheCopieTarifs(QWidget* proprietaire, std::string idPoseSource, std::string idPoseurSource)
    : QDialog(proprietaire), IdPoseSource(std::move(idPoseSource)), IdPoseurSource(std::move(idPoseurSource)) {
    setObjectName("FicheCopieTarifs");
    setWindowTitle("Copie des tarifs");

    lblPose = new QLabel(this);
    lblPose->setObjectName("lblPose");
    lblPoseur = new QLabel(this);
    lblPoseur->setObjectName("lblPoseur");
    cmbPose = new QComboBox(this);
    cmbPose->setObjectName("cmbPose");
    cmbPoseur = new QComboBox(this);
    cmbPoseur->setObjectName("cmbPoseur");
    lblSuccess = new QLabel(this);
    lblSuccess->setObjectName("lblSuccess");
    QFont gras = lblSuccess->font();
    gras.setBold(true);
    lblSuccess->setFont(gras);
    btnValider = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), "Valider", this);
    btnValider->setObjectName("btnValider");
    btnFermer = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), "Fermer", this);
    btnFermer->setObjectName("btnFermer");
    // The source labels are bold like the success message, to set them apart from the target
    // combos.
    for (QLabel* source : {lblPose, lblPoseur}) source->setFont(gras);

    auto* grille = new QGridLayout;
    // Each row puts a caption in column 0, the buddy of the field placed in column 1.
    auto ligne = [&](int rang, const char* titre, QWidget* champ) {
        auto* label = new QLabel(titre, this);
        label->setBuddy(champ);
        grille->addWidget(label, rang, 0);
        grille->addWidget(champ, rang, 1);
    };
    ligne(0, "Pose :", lblPose);
    ligne(1, "Poseur :", lblPoseur);
    auto* vers = new QLabel("vers", this);
    vers->setObjectName("labelVers");
    // "vers" spans both columns, between the source rows 0 and 1 and the target rows 3 and 4.
    grille->addWidget(vers, 2, 0, 1, 2, Qt::AlignCenter);
    ligne(3, "Pose :", cmbPose);
    ligne(4, "Poseur :", cmbPoseur);
    grille->setColumnStretch(1, 1);
    lblPose->setAccessibleDescription("Pose source");
    lblPoseur->setAccessibleDescription("Poseur source");
    cmbPose->setAccessibleDescription("Pose de destination");
    cmbPoseur->setAccessibleDescription("Poseur de destination");

    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(btnValider);
    boutons->addWidget(btnFermer);
    auto* mise = new QVBoxLayout(this);
    mise->addLayout(grille);
    mise->addWidget(lblSuccess);
    mise->addLayout(boutons);
    // The dialog keeps its layout's size hint, so it grows when lblSuccess gets its text.
    mise->setSizeConstraint(QLayout::SetFixedSize);

    // The general tariff's name is set before the installers are listed; an installer listed with
    // the same id would overwrite it in Remplir.
    if (IdPoseurSource == kIdTarifGeneral) lblPoseur->setText(kTarifGeneral);
    // The target ids start as the first item of each combo; btnValiderClick reads them again
    // anyway.
    IdPoseCible = Remplir(cmbPose, Tarifs::Poses(DMPose->Kelvra), IdPoseSource, lblPose);
    IdPoseurCible = Remplir(cmbPoseur, Tarifs::Poseurs(DMPose->Kelvra), IdPoseurSource, lblPoseur);

    connect(btnValider, &QPushButton::clicked, this, &TFicheCopieTarifs::btnValiderClick);
    connect(btnFermer, &QPushButton::clicked, this, &QDialog::reject);
}

void TFicheCopieTarifs::btnValiderClick() {
    // Cleared first so that a refusal or a cancelled question does not leave an earlier success
    // message on show.
    lblSuccess->clear();
    // Read again because nothing keeps these fields in step with the combos once the user changes
    // them.
    IdPoseCible = GetCodeCombo(cmbPose, cmbPose->currentIndex());
    IdPoseurCible = GetCodeCombo(cmbPoseur, cmbPoseur->currentIndex());
    // An empty string means the copy is allowed; otherwise it is the message shown to the user.
    const std::string refus = Tarifs::RefusCopie(IdPoseSource, IdPoseurSource, IdPoseCible, IdPoseurCible);
    if (!refus.empty()) {
        Dialogues::Message(refus, this);
        return;
    }
    // The question quotes the texts shown to the user, not the ids.
    auto texte = [](const QLabel* l) { return l->text().toStdString(); };
    auto choix = [](const QComboBox* c) { return c->currentText().toStdString(); };
    const std::string question = "Voulez-vous vraiment copier les données du tarif ?\n\tPose : " + texte(lblPose) +
                                 "\n\tPoseur : " + texte(lblPoseur) + "\nvers \n\tPose : " + choix(cmbPose) +
                                 "\n\tPoseur : " + choix(cmbPoseur) + "\n";
    // Answering no leaves the database untouched and the dialog open.
    if (!Dialogues::Question(question, this, Dialogues::Icone::Information)) return;
    // CopierTarifs runs RefusCopie again itself and throws EKelvra on a refusal; no exception is
    // caught here.
    Tarifs::CopierTarifs(DMPose->Kelvra, IdPoseSource, IdPoseurSource, IdPoseCible, IdPoseurCible);
    lblSuccess->setText("Vos tarifs ont été correctement copiés.");
}
