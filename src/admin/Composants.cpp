/*
 * Builds the standard controls of the administration windows: each is created with the given
 * parent and carries the object name passed in. LigneValiderFermer makes its two buttons through
 * CreerBouton and places them at the right of a new row.
 */
#include "admin/Composants.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QPushButton* CreerBouton(QWidget* parent, const char* nom, const char* legende, QStyle::StandardPixmap image,
                         int largeur, int hauteur) {
    auto* bouton = new QPushButton(parent->style()->standardIcon(image), QString::fromUtf8(legende), parent);
    bouton->setObjectName(nom);
    bouton->setMinimumSize(largeur, hauteur);
    bouton->setIconSize(QSize(24, 24));
    // Off, so that Enter does not press whichever button has the focus; only the button made
    // default answers it.
    bouton->setAutoDefault(false);
    return bouton;
}

QLabel* CreerEtiquette(QWidget* parent, const char* nom, const char* texte, QWidget* controle) {
    auto* etiquette = new QLabel(QString::fromUtf8(texte), parent);
    etiquette->setObjectName(nom);
    if (controle) {
        etiquette->setBuddy(controle);
        // The control's accessible name is the label's own text, trimmed.
        controle->setAccessibleName(etiquette->text().trimmed());
    }
    return etiquette;
}

QLineEdit* CreerEdit(QWidget* parent, const char* nom, int largeur, int longueur) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(nom);
    edit->setMinimumWidth(largeur);
    // Zero or a negative length keeps QLineEdit's own limit.
    if (longueur > 0) edit->setMaxLength(longueur);
    return edit;
}

QComboBox* CreerCombo(QWidget* parent, const char* nom, int largeur) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(nom);
    combo->setMinimumWidth(largeur);
    return combo;
}

QHBoxLayout* LigneValiderFermer(QWidget* fiche, QPushButton*& valider, QPushButton*& fermer) {
    valider = CreerBouton(fiche, "btnValider", "Valider", QStyle::SP_DialogApplyButton, 100, 32);
    fermer = CreerBouton(fiche, "btnFermer", "Fermer", QStyle::SP_DialogCloseButton, 100, 32);
    // Enter validates, Escape closes as Fermer does.
    valider->setDefault(true);
    auto* ligne = new QHBoxLayout;
    // The stretch comes first so that both buttons sit against the right edge.
    ligne->addStretch();
    ligne->addWidget(valider);
    ligne->addWidget(fermer);
    return ligne;
}
