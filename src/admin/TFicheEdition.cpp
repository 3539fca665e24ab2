/*
 * The montree_ flag makes FormShow run on the first show only, so later shows do not reload the
 * row.
 */
#include "admin/TFicheEdition.h"

void TFicheEdition::showEvent(QShowEvent* evenement) {
    QDialog::showEvent(evenement);
    if (montree_) return;
    montree_ = true;
    FormShow();
}
