#include "quote/Composants.h"

#include <QDialog>
#include <QPushButton>
#include <QTreeWidget>

QPushButton* CreerBoutonFermer(QDialog* fenetre) {
    auto* bouton = new QPushButton("Fermer", fenetre);
    bouton->setObjectName("btnFermer");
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
    liste->viewport()->installEventFilter(filtre);
    return liste;
}
