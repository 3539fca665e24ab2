/*
 * Paints the window's button glyphs and the pose icon by hand with QPainter on transparent square
 * pixmaps, so no image files are needed. IconeGlyphe draws on a 24 px canvas with rounded
 * antialiased strokes in three fixed colours: green for adding and refreshing, red for removing,
 * and blue for editing and copying. IconePose draws a 32 px framed window split into four panes.
 */
#include "quote/Glyphes.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

QPixmap Toile(int cote) {
    QPixmap image(cote, cote);
    // A new QPixmap has undefined content, so it is cleared to transparent; only the drawn strokes
    // end up opaque.
    image.fill(Qt::transparent);
    return image;
}

}  // namespace

QIcon IconeGlyphe(Glyphe glyphe) {
    QPixmap image = Toile(24);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor bleu(0, 102, 153), rouge(190, 30, 30), vert(30, 130, 60);
    // Every glyph sets its pen through this helper; the round cap softens the line ends.
    auto trait = [&](const QColor& c, qreal largeur) { p.setPen(QPen(c, largeur, Qt::SolidLine, Qt::RoundCap)); };
    switch (glyphe) {
        case Glyphe::Ajouter:
            trait(vert, 3.5);
            p.drawLine(12, 4, 12, 20);
            p.drawLine(4, 12, 20, 12);
            break;
        case Glyphe::Dupliquer:
            trait(bleu, 2);
            p.drawRect(3, 3, 12, 12);
            // The white fill hides the back square's lines under the front one, so the two squares
            // look stacked.
            p.fillRect(9, 9, 12, 12, Qt::white);
            p.drawRect(9, 9, 12, 12);
            break;
        case Glyphe::Modifier: {
            trait(bleu, 3);
            p.drawLine(5, 19, 18, 6);
            trait(QColor(120, 120, 120), 1.5);
            p.drawLine(3, 21, 7, 20);
            break;
        }
        case Glyphe::Supprimer:
            trait(rouge, 3.5);
            p.drawLine(4, 12, 20, 12);
            break;
        case Glyphe::SupprimerTout:
            trait(rouge, 3);
            p.drawLine(5, 5, 19, 19);
            p.drawLine(19, 5, 5, 19);
            break;
        case Glyphe::Actualiser: {
            trait(vert, 2.5);
            // Qt angles are in sixteenths of a degree: the arc starts at 60° and sweeps 280°,
            // which leaves an 80° gap at the upper right, where the arrowhead sits.
            p.drawArc(QRectF(4, 4, 16, 16), 60 * 16, 280 * 16);
            QPainterPath fleche;
            fleche.moveTo(16, 2);
            fleche.lineTo(21, 7);
            fleche.lineTo(14, 9);
            fleche.closeSubpath();
            p.fillPath(fleche, vert);
            break;
        }
        case Glyphe::Quincaillerie:
            trait(QColor(90, 90, 90), 2);
            p.drawEllipse(QRectF(3, 3, 9, 9));
            p.drawLine(11, 11, 20, 20);
            p.drawLine(14, 18, 18, 14);
            break;
    }
    return QIcon(image);
}

QIcon IconePose() {
    QPixmap image = Toile(32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(4, 2, 24, 28), QColor(235, 240, 245));
    p.setPen(QPen(QColor(0, 102, 153), 2.5));
    p.drawRect(QRect(4, 2, 24, 28));
    p.setPen(QPen(QColor(0, 102, 153), 1.5));
    // The frame is split at 16 px both ways into four panes.
    p.drawLine(16, 2, 16, 30);
    p.drawLine(4, 16, 28, 16);
    return QIcon(image);
}
