#pragma once
// "Choix de la Quincaillerie": finds an article of the catalogue by its two
// labels (the list follows every keystroke) and chooses it by double-click
// or Return on the list, with the way its quantity is to be computed. The
// hardware detail reads IdChoisi, NbHauteurs and NbLargeurs once it is
// closed.
#include "pricing/CatalogueQuincaillerie.h"

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class TDatabase;
class TModeCalculQuantite;
class TModeleRechercheQuincailleries;

class TFicheQuincaillerieChoix : public QDialog {
    Q_OBJECT
public:
    // Rows shown at most; a search that finds more says so.
    static constexpr int kMaximumLignes = 1000;

    // Opens on the whole catalogue of the data module's base, read once:
    // the keystrokes search what was read, "Rechercher" reads it again.
    explicit TFicheQuincaillerieChoix(QWidget* proprietaire = nullptr);
    TFicheQuincaillerieChoix(TDatabase& base, QWidget* proprietaire);

    const std::string& IdChoisi() const { return idChoisi_; }
    bool ModeDimensions() const;
    int NbHauteurs() const;
    int NbLargeurs() const;

    QLineEdit* edtLibelle;
    QLineEdit* edtLibelle2;
    QPushButton* btnRechercher;
    QTreeView* lvListe;
    QLabel* lblLimite;
    QPushButton* btnFermer;
    TModeCalculQuantite* mode;

    void LancerRecherche();
    void btnRechercherClick();
    void edtLibelleChange() { LancerRecherche(); }
    void edtLibelle2Change() { LancerRecherche(); }
    void lvListeDblClick();
    void btnFermerClick() { reject(); }

protected:
    void done(int resultat) override;  // FormClose: the list is emptied

private:
    TDatabase& base_;
    TModeleRechercheQuincailleries* modele_;
    CatalogueQuincaillerie::TRecherche catalogue_;
    std::string idChoisi_;
};
