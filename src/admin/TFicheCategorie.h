#pragma once
// The category edit form with its constraint list, and the constraint
// dialog it opens. The constraint list is a working copy: nothing reaches the
// database before Valider, which writes the category and its constraints
// together.
#include "admin/Categories.h"
#include "admin/TFicheEdition.h"

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

class TFicheCategorie : public TFicheEdition {
    Q_OBJECT
public:
    explicit TFicheCategorie(QWidget* proprietaire = nullptr);

    QLabel* lblCategorieType;
    QComboBox* cmbCategorieType;
    QLabel* lblCategorieLibelle;
    QLineEdit* edtCategorieLibelle;
    QLabel* lblCategorieAffichee;
    QWidget* pnlContraintes;
    QLabel* lblcontraintes;
    QPushButton* btnContraintesAjouter;
    QPushButton* btnModifier;
    QPushButton* btnContraintesSupprimer;
    QTreeWidget* lvContraintes;
    QPushButton* btnValider;
    QPushButton* btnFermer;

    void btnContraintesAjouterClick();
    void btnModifierClick();
    void btnContraintesSupprimerClick();
    void btnValiderClick();

protected:
    void FormShow() override;
    void done(int resultat) override;

private:
    void AfficherApercu();
    void AjouterElement(const TContrainteSaisie& contrainte);
    static void RemplirElement(QTreeWidgetItem* element, const TContrainteSaisie& contrainte);

    std::vector<std::string> clesLues_;  // constraints stored when the form was shown
};

class TFicheContrainte : public QDialog {
    Q_OBJECT
public:
    explicit TFicheContrainte(QWidget* proprietaire = nullptr);

    QLabel* lblOperande;
    QComboBox* cmbOperande;
    QLabel* lblOperateur;
    QComboBox* cmbOperateur;
    QLabel* lblValeur;
    QLineEdit* edtValeur;
    QPushButton* btnValider;
    QPushButton* btnFermer;

    // Set before showing (key, operand key, operator, value); read back after
    // OK (operand key and label, operator, value).
    void DefinirContrainte(const TContrainteSaisie& contrainte) { contrainte_ = contrainte; }
    const TContrainteSaisie& Contrainte() const { return contrainte_; }

    void btnValiderClick();

protected:
    void showEvent(QShowEvent* evenement) override;
    void done(int resultat) override;

private:
    TContrainteSaisie contrainte_;
    bool montree_ = false;
};
