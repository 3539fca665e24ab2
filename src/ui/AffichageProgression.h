#pragma once
// The progress shown by the exports and the import: a progress bar
// ("pbExportation") and a green tick ("imgYes", 32 x 32) shown when the work
// has finished.
#include <QElapsedTimer>
#include <QWidget>

class QLabel;
class QProgressBar;

class TAffichageProgression : public QWidget {
public:
    explicit TAffichageProgression(QWidget* parent = nullptr);

    // Hides the tick; the bar goes to 0 out of 1.
    void Commencer();
    void DefinirMaximum(int maximum);
    // One step. The window repaints now and then (not at every one of
    // 100,000 lines), without taking the user's clicks meanwhile.
    void Avancer();
    // Shows the tick.
    void Terminer();

    QProgressBar* pbExportation;
    QLabel* imgYes;

private:
    QElapsedTimer depuisAffichage_;
};

// The green tick (drawn, so that it needs no file).
QPixmap CocheVerte(int cote);
