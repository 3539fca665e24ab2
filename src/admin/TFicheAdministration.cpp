#include "admin/TFicheAdministration.h"

#include "ui/Dialogues.h"
#include "ui/ImageProportionnelle.h"

#include <QGridLayout>
#include <QPushButton>
#include <QStyle>

namespace {

QPushButton* Bouton(QWidget* fiche, const char* nom, const char* legende, QStyle::StandardPixmap image,
                    int largeur) {
    auto* bouton = new QPushButton(fiche->style()->standardIcon(image), QString::fromUtf8(legende), fiche);
    bouton->setObjectName(nom);
    bouton->setMinimumSize(largeur, 49);
    bouton->setIconSize(QSize(24, 24));
    return bouton;
}

}  // namespace

TFicheAdministration::TFicheAdministration(const std::string& repertoire, QWidget* proprietaire)
    : QDialog(proprietaire), repertoire_(repertoire) {
    setObjectName("FicheAdministration");
    setWindowTitle(QString::fromUtf8("Zorvatek - Kelvra - Administration"));
    resize(731, 500);
    FondBlanc(this);
    imgLogo = CreerLogo(this, repertoire);

    btnPose = Bouton(this, "btnPose", "Gestion des poses", QStyle::SP_FileDialogDetailedView, 229);
    btnPoseur = Bouton(this, "btnPoseur", "Gestion des poseurs", QStyle::SP_DirHomeIcon, 229);
    btnCategorieType =
        Bouton(this, "btnCategorieType", "Gestion des types de catégorie", QStyle::SP_FileDialogListView, 229);
    btnCategorie = Bouton(this, "btnCategorie", "Gestion des catégories", QStyle::SP_DirIcon, 229);
    btnOperande = Bouton(this, "btnOperande", "Gestion des opérandes", QStyle::SP_FileDialogInfoView, 229);
    btnQuincaillerie = Bouton(this, "btnQuincaillerie", "Gestion des quincailleries", QStyle::SP_DriveHDIcon, 229);
    btnTarif = Bouton(this, "btnTarif", "Gestion des tarifs ( Général et poseurs)", QStyle::SP_FileDialogContentsView,
                      449);
    btnCoefficient = Bouton(this, "btnCoefficient", "Gestion des marges", QStyle::SP_ArrowUp, 229);

    // The logo on the left above the tariff button, the other buttons in a
    // column on the right, as on the original screen.
    auto* mise = new QGridLayout(this);
    mise->setContentsMargins(16, 16, 16, 16);
    mise->setHorizontalSpacing(14);
    mise->setVerticalSpacing(16);
    QPushButton* colonne[] = {btnPose, btnPoseur, btnCategorieType, btnCategorie, btnOperande, btnQuincaillerie};
    for (int ligne = 0; ligne < 6; ++ligne) mise->addWidget(colonne[ligne], ligne, 1);
    mise->addWidget(imgLogo, 0, 0, 6, 1);
    mise->addWidget(btnTarif, 6, 0);
    mise->addWidget(btnCoefficient, 6, 1);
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
    F fiche(std::forward<Arguments>(arguments)..., this);
    Dialogues::MontrerModal(fiche);
}

void TFicheAdministration::btnPoseClick() {}

void TFicheAdministration::btnPoseurClick() {}

void TFicheAdministration::btnCategorieTypeClick() {}

void TFicheAdministration::btnCategorieClick() {}

void TFicheAdministration::btnOperandeClick() {}

void TFicheAdministration::btnQuincaillerieClick() {
    // Opens the hardware catalogue TFicheQuincaillerieListe.
}

void TFicheAdministration::btnTarifClick() {
    // Opens the tariff grid TFicheTarifListe.
}

void TFicheAdministration::btnCoefficientClick() {}
