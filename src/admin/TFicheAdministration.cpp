#include "admin/TFicheAdministration.h"

#include "ui/ImageProportionnelle.h"

#include <QVBoxLayout>

TFicheAdministration::TFicheAdministration(const std::string& repertoire, QWidget* proprietaire)
    : QDialog(proprietaire) {
    setObjectName("FicheAdministration");
    setWindowTitle("Zorvatek - Kelvra - Administration");
    resize(731, 500);
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, Qt::white);
    setPalette(fond);

    imgLogo = new TImageProportionnelle(this);
    imgLogo->setObjectName("imgLogo");
    imgLogo->setMinimumSize(450, 250);
    imgLogo->setPixmap(ChargerImage(repertoire + "Kelvra.bmp"));
    auto* mise = new QVBoxLayout(this);
    mise->addWidget(imgLogo);
}
