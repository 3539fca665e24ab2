/*
 * Builds small widgets shared by the normal-mode dialogs: a close button wired to the dialog's
 * reject, a read-only single-row tree list whose viewport clicks go through the caller's event
 * filter, and an amount label that sizes itself to its text. TLabelMontant measures its text with
 * font metrics, elides it when the layout still gives less room, and in that case shows the whole
 * amount as a tooltip, but only if no tooltip was set.
 */
#include "quote/Composants.h"

#include <QDialog>
#include <QHelpEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>
#include <QTreeWidget>

#include <algorithm>

QPushButton* CreerBoutonFermer(QDialog* fenetre) {
    auto* bouton = new QPushButton("Fermer", fenetre);
    bouton->setObjectName("btnFermer");
    // Without auto-default, Return pressed while the button has focus does not close the dialog; a
    // click calls reject, so exec() returns Rejected.
    bouton->setAutoDefault(false);
    QObject::connect(bouton, &QPushButton::clicked, fenetre, &QDialog::reject);
    return bouton;
}

QTreeWidget* CreerListeRapport(QWidget* parent, const char* accessible, QWidget* filtre) {
    auto* liste = new QTreeWidget(parent);
    liste->setObjectName("lvListe");
    liste->setAccessibleName(QString::fromUtf8(accessible));
    liste->setRootIsDecorated(false);
    liste->setUniformRowHeights(true);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->setSortingEnabled(false);
    // The filter goes on the viewport, not the tree, because the rows' mouse events land on the
    // viewport.
    liste->viewport()->installEventFilter(filtre);
    return liste;
}

TLabelMontant::TLabelMontant(const QString& texte, QWidget* parent) : QLabel(texte, parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

int TLabelMontant::LargeurTexte() const { return fontMetrics().horizontalAdvance(text()); }

QSize TLabelMontant::minimumSizeHint() const {
    QSize taille = QLabel::minimumSizeHint();
    // The margins are whatever QLabel's own hint adds beyond the text width. Example: text 40 px,
    // QLabel hint 46, so the margins are 6 and the width is clamp(40, 60, cap) + 6 = 66.
    const int marges = taille.width() - LargeurTexte();
    const int plafond = fontMetrics().horizontalAdvance(QStringLiteral("000000000000,00"));
    taille.setWidth(std::clamp(LargeurTexte(), 60, std::max(60, plafond)) + std::max(0, marges));
    return taille;
}

QSize TLabelMontant::sizeHint() const { return minimumSizeHint(); }

// event() and paintEvent() both branch on this test.
bool TLabelMontant::Raccourci() const { return contentsRect().width() < LargeurTexte(); }

bool TLabelMontant::event(QEvent* evenement) {
    // A tooltip set by the caller wins; the automatic one appears only for elided text.
    if (evenement->type() == QEvent::ToolTip && toolTip().isEmpty() && Raccourci()) {
        QToolTip::showText(static_cast<QHelpEvent*>(evenement)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(evenement);
}

void TLabelMontant::paintEvent(QPaintEvent* evenement) {
    // Elided text is drawn by hand with the label's alignment and foreground colour, so it lines
    // up as the full text would.
    if (!Raccourci()) return QLabel::paintEvent(evenement);
    QPainter peintre(this);
    const QRect zone = contentsRect();
    peintre.setPen(palette().color(foregroundRole()));
    peintre.drawText(zone, static_cast<int>(alignment()), fontMetrics().elidedText(text(), Qt::ElideRight, zone.width()));
}
