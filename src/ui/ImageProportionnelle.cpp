/*
 * Loads picture files and shows them scaled to fit a widget without distortion. ChargerImage reads
 * the bytes and lets Qt decode them, CreerLogo builds the logo widget from such a file, and the
 * widget repaints whenever setPixmap gives it a new picture.
 */
#include "ui/ImageProportionnelle.h"

#include "common/Erreur.h"
#include "common/FichierAtomique.h"

#include <QPainter>

TImageProportionnelle::TImageProportionnelle(QWidget* parent) : QWidget(parent) {}

void TImageProportionnelle::setPixmap(const QPixmap& image) {
    image_ = image;
    update();
}

void TImageProportionnelle::paintEvent(QPaintEvent*) {
    if (image_.isNull()) return;
    QPainter peintre(this);
    peintre.setRenderHint(QPainter::SmoothPixmapTransform);
    // A 900 x 500 picture in a 450 x 300 widget scales to 450 x 250 and is drawn 25 pixels from
    // the top.
    const QSize taille = image_.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect cadre(QPoint((width() - taille.width()) / 2, (height() - taille.height()) / 2), taille);
    peintre.drawPixmap(cadre, image_);
}

// The file is read by its path's own bytes, so that a folder named in
// another encoding than UTF-8 is found.
QPixmap ChargerImage(const std::string& chemin) {
    QPixmap image;
    std::string octets;
    try {
        octets = LireFichier(chemin);
    } catch (const EFichier&) {
        // A read failure is raised again with the image's own message, so both failures show the
        // same text.
        throw EFichier("Impossible de charger l'image " + chemin);
    }
    // No format is given, so Qt guesses it from the data's header; data it cannot decode raises
    // the same error.
    if (!image.loadFromData(reinterpret_cast<const uchar*>(octets.data()), static_cast<uint>(octets.size())))
        throw EFichier("Impossible de charger l'image " + chemin);
    return image;
}

TImageProportionnelle* CreerLogo(QWidget* parent, const std::string& repertoire) {
    auto* logo = new TImageProportionnelle(parent);
    logo->setObjectName("imgLogo");
    logo->setMinimumSize(450, 250);
    // The directory is joined without a separator, so `repertoire` must end with one.
    logo->setPixmap(ChargerImage(repertoire + "Kelvra.bmp"));
    return logo;
}

void FondBlanc(QWidget* fenetre) {
    // Without auto-fill, the widget would not paint the palette's Window colour behind its
    // children.
    fenetre->setAutoFillBackground(true);
    QPalette fond = fenetre->palette();
    fond.setColor(QPalette::Window, Qt::white);
    fenetre->setPalette(fond);
}
