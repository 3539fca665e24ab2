#pragma once
// "Choix du poseur": the installers of the reference base, by name; a click
// on a row chooses it.
#include <QDialog>

#include <string>

class QPushButton;
class QTreeWidget;

class TFichePoseurChoix : public QDialog {
    Q_OBJECT
public:
    // The list is filled here.
    explicit TFichePoseurChoix(QWidget* proprietaire = nullptr);
    ~TFichePoseurChoix() override;

    // Out: the chosen installer (a value set before showing selects nothing).
    std::string idPoseur;

    QTreeWidget* lvListe;
    QPushButton* btnFermer;

    void RemplirListe();
    void lvListeClick();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
};
