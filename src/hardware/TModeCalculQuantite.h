#pragma once
// The group "Mode de calcul de la quantité" shared by the hardware detail
// and the hardware choice: perimeter or chosen heights and widths, the
// panel of the four sides with its sketch (a rectangle whose sides show
// which ones are counted). Each window holds one and names its components
// after it.
#include "pricing/DetailQuincailleries.h"

#include <QObject>

class QCheckBox;
class QFrame;
class QGroupBox;
class QRadioButton;
class QWidget;

class TModeCalculQuantite : public QObject {
    Q_OBJECT
public:
    // Builds the controls as children of `fiche`: perimeter selected, the
    // panel hidden, the four boxes ticked.
    explicit TModeCalculQuantite(QWidget* fiche);

    TModeCalcul Mode() const;

    QGroupBox* gbMode;
    QRadioButton* rbPerimetre;
    QRadioButton* rbDimensions;
    QWidget* pnlDimensions;
    QCheckBox* cbHauteur1;
    QCheckBox* cbHauteur2;
    QCheckBox* cbLargeur1;
    QCheckBox* cbLargeur2;
    QFrame* bvlHauteur1;  // left side
    QFrame* bvlHauteur2;  // right side
    QFrame* bvlLargeur1;  // top side
    QFrame* bvlLargeur2;  // bottom side

    // The panel is shown exactly while the dimensions are chosen.
    void rbPerimetreClick();
    void rbDimensionsClick();
    // Each side of the sketch is shown exactly while its box is ticked.
    void cbHauteur1Click();
    void cbHauteur2Click();
    void cbLargeur1Click();
    void cbLargeur2Click();
};
