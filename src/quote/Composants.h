#pragma once
// Controls shared by the dialogs of normal mode.
class QDialog;
class QPushButton;
class QTreeWidget;
class QWidget;

// "Fermer": closes its dialog with the result Cancel.
QPushButton* CreerBoutonFermer(QDialog* fenetre);

// A read-only report list of whole rows, at most one selected, in the
// order the rows are added; its clicks reach `filtre` (the dialog).
QTreeWidget* CreerListeRapport(QWidget* parent, const char* accessible, QWidget* filtre);
