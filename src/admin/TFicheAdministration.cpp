/*
 * Builds the administration hub: eight buttons placed beside the logo, each wired to a handler
 * that opens one reference-data window through Ouvrir. Only the margins window receives the
 * executable's folder; every other window gets nothing but the hub as owner. Each window is a
 * local object of Ouvrir, so it lives only while its modal loop runs.
 */
#include "admin/TFicheAdministration.h"

#include "admin/Composants.h"
#include "admin/TFicheListe.h"
#include "admin/TFicheParamMarge.h"
#include "hardware/TFicheQuincaillerieListe.h"
#include "tariffs/TFicheTarifListe.h"
#include "ui/Dialogues.h"
#include "ui/ImageProportionnelle.h"

#include <QGridLayout>
#include <QPushButton>
#include <QStyle>

TFicheAdministration::TFicheAdministration(const std::string& repertoire, QWidget* proprietaire)
    : QDialog(proprietaire), repertoire_(repertoire) {
    setObjectName("FicheAdministration");
    setWindowTitle(QString::fromUtf8("Zorvatek - Kelvra - Administration"));
    resize(731, 500);
    FondBlanc(this);
    imgLogo = CreerLogo(this, repertoire);

    btnPose = CreerBouton(this, "btnPose", "Gestion des poses", QStyle::SP_FileDialogDetailedView, 229, 49);
    btnPoseur = CreerBouton(this, "btnPoseur", "Gestion des poseurs", QStyle::SP_DirHomeIcon, 229, 49);
    btnCategorieType =
        CreerBouton(this, "btnCategorieType", "Gestion des types de catégorie", QStyle::SP_FileDialogListView, 229, 49);
    btnCategorie = CreerBouton(this, "btnCategorie", "Gestion des catégories", QStyle::SP_DirIcon, 229, 49);
    btnOperande = CreerBouton(this, "btnOperande", "Gestion des opérandes", QStyle::SP_FileDialogInfoView, 229, 49);
    btnQuincaillerie = CreerBouton(this, "btnQuincaillerie", "Gestion des quincailleries", QStyle::SP_DriveHDIcon, 229, 49);
    btnTarif = CreerBouton(this, "btnTarif", "Gestion des tarifs ( Général et poseurs)", QStyle::SP_FileDialogContentsView, 449, 49);
    btnCoefficient = CreerBouton(this, "btnCoefficient", "Gestion des marges", QStyle::SP_ArrowUp, 229, 49);

    // The logo on the left above the tariff button, the other buttons in a
    // column on the right, as on the original screen.
    auto* mise = new QGridLayout(this);
    mise->setContentsMargins(16, 16, 16, 16);
    mise->setHorizontalSpacing(14);
    mise->setVerticalSpacing(16);
    QPushButton* colonne[] = {btnPose, btnPoseur, btnCategorieType, btnCategorie, btnOperande, btnQuincaillerie};
    // The six buttons of the array take rows 0 to 5 of column 1 in array order; the loop bound 6
    // must match the array's size.
    for (int ligne = 0; ligne < 6; ++ligne) mise->addWidget(colonne[ligne], ligne, 1);
    // The logo spans those six rows in column 0, so the wider tariff button (449) sits below it in
    // row 6, beside the margins button.
    mise->addWidget(imgLogo, 0, 0, 6, 1);
    mise->addWidget(btnTarif, 6, 0);
    mise->addWidget(btnCoefficient, 6, 1);
    // Only column 0 stretches, so extra width goes to the logo and the tariff button while the
    // right-hand column keeps its width.
    mise->setColumnStretch(0, 1);

    connect(btnPose, &QPushButton::clicked, this, &TFicheAdministration::btnPoseClick);
    connect(btnPoseur, &QPushButton::clicked, this, &TFicheAdministration::btnPoseurClick);
    connect(btnCategorieType, &QPushButton::clicked, this, &TFicheAdministration::btnCategorieTypeClick);
    connect(btnCategorie, &QPushButton::clicked, this, &TFicheAdministration::btnCategorieClick);
    connect(btnOperande, &QPushButton::clicked, this, &TFicheAdministration::btnOperandeClick);
    connect(btnQuincaillerie, &QPushButton::clicked, this, &TFicheAdministration::btnQuincaillerieClick);
    connect(btnTarif, &QPushButton::clicked, this, &TFicheAdministration::btnTarifClick);
    connect(btnCoefficient, &QPushButton::clicked, this, &TFicheAdministration::btnCoefficientClick);
}

template <class F, class... Arguments>
void TFicheAdministration::Ouvrir(Arguments&&... arguments) {
    // The owner is passed after the forwarded arguments, so F's constructor must take its own
    // arguments first and its parent last, e.g. TFicheParamMarge(repertoire_, this).
    F fiche(std::forward<Arguments>(arguments)..., this);
    // When MontrerModal returns, the window goes out of scope and is destroyed, so nothing it
    // holds outlives the click.
    Dialogues::MontrerModal(fiche);
}

void TFicheAdministration::btnPoseClick() { Ouvrir<TFichePoseListe>(); }

void TFicheAdministration::btnPoseurClick() { Ouvrir<TFichePoseurListe>(); }

void TFicheAdministration::btnCategorieTypeClick() { Ouvrir<TFicheCategorieTypeListe>(); }

void TFicheAdministration::btnCategorieClick() { Ouvrir<TFicheCategorieListe>(); }

void TFicheAdministration::btnOperandeClick() { Ouvrir<TFicheOperandeListe>(); }

void TFicheAdministration::btnQuincaillerieClick() { Ouvrir<TFicheQuincaillerieListe>(); }

void TFicheAdministration::btnTarifClick() { Ouvrir<TFicheTarifListe>(); }

// The margins window is the only one handed the folder, where the module's own INI file lives.
void TFicheAdministration::btnCoefficientClick() { Ouvrir<TFicheParamMarge>(repertoire_); }
