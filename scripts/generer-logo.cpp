// Draws the module's logo, demo/Kelvra.bmp (450 x 250, 24-bit BMP).
// Build and run once by hand when the logo changes:
//   g++ -std=c++20 -fPIC scripts/generer-logo.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/generer-logo
//   QT_QPA_PLATFORM=offscreen /tmp/generer-logo demo/Kelvra.bmp
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QImage image(450, 250, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // A window frame with two leaves, in the module's blue.
    const QColor bleu(24, 78, 140), clair(120, 170, 220);
    QLinearGradient ciel(0, 40, 0, 210);
    ciel.setColorAt(0, QColor(215, 232, 248));
    ciel.setColorAt(1, QColor(245, 250, 255));
    p.setPen(QPen(bleu, 8));
    p.setBrush(ciel);
    p.drawRoundedRect(QRectF(30, 40, 130, 170), 6, 6);
    p.drawLine(QPointF(95, 40), QPointF(95, 210));
    p.setPen(QPen(clair, 3));
    p.drawLine(QPointF(45, 150), QPointF(80, 70));
    p.drawLine(QPointF(110, 150), QPointF(145, 70));
    p.setPen(QPen(bleu, 5));
    p.drawLine(QPointF(86, 118), QPointF(86, 138));
    p.drawLine(QPointF(104, 118), QPointF(104, 138));

    QFont titre("DejaVu Sans", 54, QFont::Bold);
    p.setFont(titre);
    p.setPen(bleu);
    p.drawText(QRectF(180, 55, 260, 90), Qt::AlignLeft | Qt::AlignVCenter, "Kelvra");
    QFont sous("DejaVu Sans", 15);
    p.setFont(sous);
    p.setPen(QColor(70, 70, 70));
    p.drawText(QRectF(184, 140, 260, 30), Qt::AlignLeft | Qt::AlignVCenter, "Pose de menuiseries");
    p.setPen(QPen(clair, 3));
    p.drawLine(QPointF(184, 178), QPointF(420, 178));
    p.end();
    return image.save(argv[1], "BMP") ? 0 : 1;
}
