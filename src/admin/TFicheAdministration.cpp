#include "admin/TFicheAdministration.h"

#include "ui/ImageProportionnelle.h"

#include <QVBoxLayout>

TFicheAdministration::TFicheAdministration(const std::string& repertoire, QWidget* proprietaire)
    : QDialog(proprietaire) {
    setObjectName("FicheAdministration");
    setWindowTitle("Zorvatek - Kelvra - Administration");
    resize(731, 500);
    FondBlanc(this);
    imgLogo = CreerLogo(this, repertoire);
    auto* mise = new QVBoxLayout(this);
    mise->addWidget(imgLogo);
}
