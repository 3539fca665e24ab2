#pragma once
// Controls shared by the dialogs of normal mode.
#include <QLabel>

class QDialog;
class QPushButton;
class QTreeWidget;
class QWidget;

// "Fermer": closes its dialog with the result Cancel.
QPushButton* CreerBoutonFermer(QDialog* fenetre);

// A read-only report list of whole rows, at most one selected, in the
// order the rows are added; its clicks reach `filtre` (the dialog).
QTreeWidget* CreerListeRapport(QWidget* parent, const char* accessible, QWidget* filtre);

// An amount, right-aligned. The layout never gives it less than its text
// (a clipped amount would lose its leading digits and read as another
// amount), up to the width of twelve digits and the cents; a wider amount,
// which no real quote reaches, is shortened with an ellipsis and shown whole
// in its tooltip.
class TLabelMontant : public QLabel {
    Q_OBJECT

public:
    explicit TLabelMontant(const QString& texte, QWidget* parent);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    bool Raccourci() const;

protected:
    bool event(QEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;

private:
    int LargeurTexte() const;
};
