/*
 * Builds the quantity-mode controls as children of the window it is given, which also owns the
 * object itself. Mode gathers the radio buttons and the four boxes into a TModeCalcul. The toggled
 * signals keep the dimension panel and the sketch's sides in step with them. Every initial state
 * is set before the signals are connected, so no slot runs during construction; the panel is
 * hidden explicitly instead.
 */
#include "hardware/TModeCalculQuantite.h"

#include <QCheckBox>
#include <QFrame>
#include <QPalette>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Sets the object name and returns the same pointer with its own type, so a widget can be created
// and named in one expression.
template <class W>
W* Nommer(W* widget, const char* nom) {
    widget->setObjectName(nom);
    return widget;
}

QCheckBox* Case(QWidget* parent, const char* nom, const char* legende) {
    auto* c = Nommer(new QCheckBox(QString::fromUtf8(legende), parent), nom);
    // Boxes start ticked, which matches the sketch's sides, since those start visible.
    c->setChecked(true);
    return c;
}

// The sketch: a small rectangle whose four sides are bevels of their own.
class TCroquis : public QWidget {
public:
    // The sketch is fixed at 72 by 52 pixels, and each side is a 3-pixel bar.
    static constexpr int kLargeur = 72;
    static constexpr int kHauteur = 52;
    static constexpr int kEpaisseur = 3;

    explicit TCroquis(QWidget* parent) : QWidget(parent) {
        setObjectName("croquisDimensions");
        setFixedSize(kLargeur, kHauteur);
    }
    // A borderless frame filled with the palette's text colour shows as a solid bar. Its geometry
    // is absolute inside the sketch, with no layout.
    QFrame* Cote(const char* nom, const QRect& place) {
        auto* cote = Nommer(new QFrame(this), nom);
        cote->setFrameShape(QFrame::NoFrame);
        cote->setAutoFillBackground(true);
        cote->setBackgroundRole(QPalette::WindowText);
        cote->setGeometry(place);
        return cote;
    }
};

}  // namespace

TModeCalculQuantite::TModeCalculQuantite(QWidget* fiche) : QObject(fiche) {
    gbMode = Nommer(new QGroupBox(QString::fromUtf8("Mode de calcul de la quantité"), fiche), "gbMode");
    rbPerimetre = Nommer(new QRadioButton(QString::fromUtf8("Périmètre"), gbMode), "rbPerimetre");
    rbDimensions = Nommer(new QRadioButton(QString::fromUtf8("x Hauteur(s) / (x) Largeur(s)"), gbMode), "rbDimensions");
    rbPerimetre->setChecked(true);

    pnlDimensions = Nommer(new QWidget(gbMode), "pnlDimensions");
    cbHauteur1 = Case(pnlDimensions, "cbHauteur1", "1ère Hauteur");
    cbHauteur2 = Case(pnlDimensions, "cbHauteur2", "2èrme Hauteur");
    cbLargeur1 = Case(pnlDimensions, "cbLargeur1", "1ère Largeur");
    cbLargeur2 = Case(pnlDimensions, "cbLargeur2", "2ème Largeur");
    auto* croquis = new TCroquis(pnlDimensions);
    // With l 72, h 52 and e 3, the right side starts at x 69 and the bottom side at y 49; the bars
    // overlap at the corners.
    const int l = TCroquis::kLargeur, h = TCroquis::kHauteur, e = TCroquis::kEpaisseur;
    bvlHauteur1 = croquis->Cote("bvlHauteur1", QRect(0, 0, e, h));
    bvlHauteur2 = croquis->Cote("bvlHauteur2", QRect(l - e, 0, e, h));
    bvlLargeur1 = croquis->Cote("bvlLargeur1", QRect(0, 0, l, e));
    bvlLargeur2 = croquis->Cote("bvlLargeur2", QRect(0, h - e, l, e));

    // The widths above and below the sketch, the heights on its sides.
    auto* grille = new QGridLayout(pnlDimensions);
    grille->setContentsMargins(0, 0, 0, 0);
    grille->addWidget(cbLargeur1, 0, 1, Qt::AlignHCenter);
    grille->addWidget(cbHauteur1, 1, 0, Qt::AlignRight | Qt::AlignVCenter);
    grille->addWidget(croquis, 1, 1, Qt::AlignCenter);
    grille->addWidget(cbHauteur2, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
    grille->addWidget(cbLargeur2, 2, 1, Qt::AlignHCenter);

    auto* mise = new QVBoxLayout(gbMode);
    mise->addWidget(rbPerimetre);
    mise->addWidget(rbDimensions);
    mise->addWidget(pnlDimensions);
    mise->addStretch(1);
    pnlDimensions->setVisible(false);

    // Both radio slots read rbDimensions, so whichever button emits toggled, the panel's
    // visibility comes out the same.
    connect(rbPerimetre, &QRadioButton::toggled, this, &TModeCalculQuantite::rbPerimetreClick);
    connect(rbDimensions, &QRadioButton::toggled, this, &TModeCalculQuantite::rbDimensionsClick);
    connect(cbHauteur1, &QCheckBox::toggled, this, &TModeCalculQuantite::cbHauteur1Click);
    connect(cbHauteur2, &QCheckBox::toggled, this, &TModeCalculQuantite::cbHauteur2Click);
    connect(cbLargeur1, &QCheckBox::toggled, this, &TModeCalculQuantite::cbLargeur1Click);
    connect(cbLargeur2, &QCheckBox::toggled, this, &TModeCalculQuantite::cbLargeur2Click);
}

TModeCalcul TModeCalculQuantite::Mode() const {
    // The values are given in the order perimeter, first height, second height, first width,
    // second width, which must follow the order TModeCalcul expects.
    return {rbPerimetre->isChecked(), cbHauteur1->isChecked(), cbHauteur2->isChecked(), cbLargeur1->isChecked(),
            cbLargeur2->isChecked()};
}

void TModeCalculQuantite::rbPerimetreClick() { pnlDimensions->setVisible(rbDimensions->isChecked()); }
void TModeCalculQuantite::rbDimensionsClick() { pnlDimensions->setVisible(rbDimensions->isChecked()); }
void TModeCalculQuantite::cbHauteur1Click() { bvlHauteur1->setVisible(cbHauteur1->isChecked()); }
void TModeCalculQuantite::cbHauteur2Click() { bvlHauteur2->setVisible(cbHauteur2->isChecked()); }
void TModeCalculQuantite::cbLargeur1Click() { bvlLargeur1->setVisible(cbLargeur1->isChecked()); }
void TModeCalculQuantite::cbLargeur2Click() { bvlLargeur2->setVisible(cbLargeur2->isChecked()); }
