#pragma once
// "Choix du tarif": the general tariffs of a pose whose category fits an
// item, or all of them with "Sans filtrage"; a double-click on a row chooses
// it.
#include <QDialog>

#include <string>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QTreeWidget;
class TMenuiserie;

class TFicheTarifChoix : public QDialog {
    Q_OBJECT
public:
    explicit TFicheTarifChoix(QWidget* proprietaire = nullptr);
    ~TFicheTarifChoix() override;

    // In: the item, the tariff to preselect (empty: none), the pose listed.
    const TMenuiserie* menuiserie = nullptr;
    std::string idTarif;
    std::string idPose;
    // Out, on OK (with idTarif).
    std::string libelleTarif;
    double prixTarif = 0.0;

    QFrame* pnlDimensions;
    QLabel* lblPerimetre;
    QLabel* lblHauteur;
    QLabel* lblLargeur;
    QLabel* lblVantail;
    QTreeWidget* lvListe;
    QCheckBox* cbSansFiltrage;
    QPushButton* btnFermer;

    // Runs each time the dialog is shown or gets the focus back from a
    // message: the item's dimensions, then the list.
    void FormActivate();
    void RemplirListe();
    void cbSansFiltrageClick();
    void lvListeDblClick();

protected:
    void showEvent(QShowEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    int hauteur_ = 0, largeur_ = 0, vantail_ = 0;
    long long perimetre_ = 0;  // two dimensions near the 32-bit limit do not wrap around
};
