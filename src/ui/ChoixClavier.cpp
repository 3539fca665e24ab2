/*
 * Binds Return and Enter to an action on a list view, through shortcuts that fire only while that
 * view has focus.
 */
#include "ui/ChoixClavier.h"

#include <QAbstractItemView>
#include <QShortcut>

void ChoisirParEntree(QAbstractItemView* liste, std::function<void()> choisir) {
    for (const QKeySequence& touche : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto* raccourci = new QShortcut(touche, liste);
        raccourci->setContext(Qt::WidgetShortcut);
        QObject::connect(raccourci, &QShortcut::activated, liste, choisir);
    }
}
