/*
 * Drives one progress bar and a tick label through a long export or import. Executer is the usual
 * entry point: it asks the folder widget for the file's path, resets the bar with Commencer, runs
 * the work with a callback that sets the bar's maximum and one that advances it by a step, then
 * shows the tick through Terminer once the work returns. Avancer lets the event loop run at most
 * once every 40 ms, measured by the timer that Commencer starts, so the bar repaints during a long
 * loop on the GUI thread.
 */
#include "ui/AffichageProgression.h"

#include "common/Erreur.h"
#include "ui/ChoixRepertoire.h"
#include "ui/Dialogues.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>

namespace {

// Minimum gap between two event-loop passes in Avancer: a 2-second loop of 100,000 steps lets the
// window repaint at most about 50 times instead of 100,000.
constexpr int kIntervalleAffichageMs = 40;

}  // namespace

// Draws a green disc inset by one pixel, with a white tick whose stroke is an eighth of the side;
// for cote 32 the pen is 4 wide and the tick runs through (8.64, 16.64), (14.08, 22.08) and
// (23.68, 10.88).
QPixmap CocheVerte(int cote) {
    QPixmap image(cote, cote);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(QColor(0x2E, 0xA0, 0x43));
    peintre.drawEllipse(QRectF(1, 1, cote - 2, cote - 2));
    QPen trait(Qt::white, cote / 8.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    peintre.setPen(trait);
    QPainterPath coche;
    coche.moveTo(cote * 0.27, cote * 0.52);
    coche.lineTo(cote * 0.44, cote * 0.69);
    coche.lineTo(cote * 0.74, cote * 0.34);
    peintre.drawPath(coche);
    return image;
}

TAffichageProgression::TAffichageProgression(QWidget* parent) : QWidget(parent) {
    pbExportation = new QProgressBar(this);
    pbExportation->setObjectName("pbExportation");
    pbExportation->setAccessibleName("Progression");
    pbExportation->setRange(0, 1);
    pbExportation->setValue(0);
    imgYes = new QLabel(this);
    imgYes->setObjectName("imgYes");
    imgYes->setFixedSize(32, 32);
    imgYes->setPixmap(CocheVerte(32));
    imgYes->setAccessibleName("Terminé");
    auto* mise = new QHBoxLayout(this);
    mise->setContentsMargins(0, 0, 0, 0);
    mise->addWidget(pbExportation, 1);
    mise->addWidget(imgYes);
    // The tick keeps its room while hidden, so the bar does not jump.
    QSizePolicy politique = imgYes->sizePolicy();
    politique.setRetainSizeWhenHidden(true);
    imgYes->setSizePolicy(politique);
    imgYes->hide();
}

void TAffichageProgression::Commencer() {
    imgYes->hide();
    // The maximum is reset too, so a previous run's total does not carry over before the work
    // calls DefinirMaximum.
    pbExportation->setRange(0, 1);
    pbExportation->setValue(0);
    depuisAffichage_.start();
}

// A bar of 0 out of 0 would turn into a busy indicator: an empty export keeps 1.
void TAffichageProgression::DefinirMaximum(int maximum) { pbExportation->setMaximum(maximum > 0 ? maximum : 1); }

void TAffichageProgression::Avancer() {
    pbExportation->setValue(pbExportation->value() + 1);
    // The value always moves, but events are handled only when the timer is invalid (Avancer
    // called before any Commencer) or when 40 ms have passed since the last pass.
    if (depuisAffichage_.isValid() && depuisAffichage_.elapsed() < kIntervalleAffichageMs) return;
    // Clicks and keys made meanwhile are not handled in this pass; restarting the timer afterwards
    // measures the next 40 ms from the end of this pass.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    depuisAffichage_.start();
}

void TAffichageProgression::Terminer() { imgYes->show(); }

bool TAffichageProgression::Executer(
    TChoixRepertoire* repertoire, const std::string& nomFichier, const std::string& messageSansRepertoire,
    const std::function<void(const std::string& chemin, const TSuiviExport& suivi)>& travail) {
    const std::string chemin = repertoire->CheminFichier(nomFichier, messageSansRepertoire);
    // An empty path means no folder was chosen and CheminFichier has already shown its message;
    // the bar is left untouched.
    if (chemin.empty()) return false;
    Commencer();
    try {
        // The work gets the path and a TSuiviExport built from two callbacks bound to this widget:
        // one sets the maximum, the other advances one step.
        travail(chemin, {[this](int total) { DefinirMaximum(total); }, [this] { Avancer(); }});
    } catch (const EKelvra& e) {
        // Only EKelvra failures are caught and shown; any other exception passes to the caller
        // with the tick still hidden.
        Dialogues::Message(e.what(), window());
        return false;
    }
    Terminer();
    return true;
}
