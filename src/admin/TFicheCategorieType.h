/*
 * Declares the category type edit form on top of TFicheEdition. Its controls are public members,
 * btnValiderClick is the save handler, and FormShow and done are overridden from the base dialog.
 */
#pragma once
// The category type edit form: label, the host's model code, keywords.
#include "admin/TFicheEdition.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFicheCategorieType : public TFicheEdition {
    Q_OBJECT
public:
    explicit TFicheCategorieType(QWidget* proprietaire = nullptr);

    QLabel* lblCategorieLibelle;
    QLineEdit* edtLibelle;
    QLabel* lblCodeZorvatek;
    QComboBox* cmbCategorieType;
    QLabel* lblMotsClefs;
    QLineEdit* edtMotsClefs;
    QPushButton* btnValider;
    QPushButton* btnFermer;

    void btnValiderClick();

protected:
    void FormShow() override;
    void done(int resultat) override;
};
