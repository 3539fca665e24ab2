#pragma once
// The progress shown by the exports and the import: a progress bar
// ("pbExportation") and a green tick ("imgYes", 32 x 32) shown when the work
// has finished.
#include "common/ChampCsv.h"

#include <QElapsedTimer>
#include <QWidget>

#include <functional>
#include <string>

class QLabel;
class QProgressBar;
class TChoixRepertoire;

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

    // One export or import of `nomFichier` in the folder of `repertoire`:
    // the folder choice (`messageSansRepertoire` when none is chosen), the
    // bar reset, `travail` with the path and this bar as its follower, then
    // the tick; a failure is shown in a message and leaves the tick hidden.
    // False when nothing was done or the work failed.
    bool Executer(TChoixRepertoire* repertoire, const std::string& nomFichier,
                  const std::string& messageSansRepertoire,
                  const std::function<void(const std::string& chemin, const TSuiviExport& suivi)>& travail);

    QProgressBar* pbExportation;
    QLabel* imgYes;

private:
    QElapsedTimer depuisAffichage_;
};

// The green tick (drawn, so that it needs no file).
QPixmap CocheVerte(int cote);
