#pragma once
// "Détail des quincailleries": one hardware list of the quote (a tariff
// line's, or the quote's own) edited in place, with the quantities computed
// from the heights and widths of the items given. The rules live in
// TDetailQuincailleries; this window shows them.
#include "pricing/DetailQuincailleries.h"

#include <QDialog>

#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QTableView;
class TDatabase;
class TMenuiserie;
class TMenuiseries;
class TModeCalculQuantite;
class TModeleGrilleQuincailleries;
class TQuincailleries;

class TFicheQuincaillerieDetail : public QDialog {
    Q_OBJECT
public:
    // Reads the catalogue of the data module's base.
    explicit TFicheQuincaillerieDetail(QWidget* proprietaire = nullptr);
    TFicheQuincaillerieDetail(TDatabase& base, QWidget* proprietaire);
    ~TFicheQuincaillerieDetail() override;

    // Both before showing; neither list is owned.
    void DefinirMenuiseries(std::vector<const TMenuiserie*> menuiseries);
    void DefinirMenuiseries(const TMenuiseries& menuiseries);
    void DefinirQuincailleries(TQuincailleries& quincailleries);

    QLabel* lblHauteur;
    QLabel* lblLargeur;
    QPushButton* btnRecalculer;
    QPushButton* btnAjouter;
    QPushButton* btnSupprimer;
    QPushButton* btnFermer;
    QTableView* sgListe;
    QLabel* lblTotalHt;
    QLabel* lblTotalTva;
    QLabel* lblTotalTtc;
    TModeCalculQuantite* mode;

    void FormActivate();
    void btnRecalculerClick();
    void btnAjouterClick();
    void btnSupprimerClick();
    void btnFermerClick() { reject(); }

protected:
    void showEvent(QShowEvent* evenement) override;
    void done(int resultat) override;  // FormClose: typed quantities stored

private:
    void Afficher();
    void Reprendre();
    // A quantity being typed reaches the state before a command runs.
    void ValiderSaisie();

    TDatabase& base_;
    std::vector<const TMenuiserie*> menuiseries_;
    TQuincailleries* quincailleries_ = nullptr;
    TQuincailleries* vide_;  // the list shown until one is given
    std::unique_ptr<TDetailQuincailleries> detail_;
    TModeleGrilleQuincailleries* modele_ = nullptr;
    bool active_ = false;
};
