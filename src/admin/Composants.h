#pragma once
// The controls of the administration windows, each named after its
// component (object name = member name) so that tests and assistive
// technology find them.
#include <QStyle>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// A picture button of the given minimum size.
QPushButton* CreerBouton(QWidget* parent, const char* nom, const char* legende, QStyle::StandardPixmap image,
                         int largeur, int hauteur);
// A caption label naming `controle` for screen readers.
QLabel* CreerEtiquette(QWidget* parent, const char* nom, const char* texte, QWidget* controle);
// An edit of at most `longueur` characters (0: no limit).
QLineEdit* CreerEdit(QWidget* parent, const char* nom, int largeur, int longueur = 0);
// A drop-down list (no free text).
QComboBox* CreerCombo(QWidget* parent, const char* nom, int largeur);
// The buttons "Valider" and "Fermer" of an edit form, on the right of a row.
QHBoxLayout* LigneValiderFermer(QWidget* fiche, QPushButton*& valider, QPushButton*& fermer);
