#pragma once
// The pose edit form: label, export code, VAT and the four delivery
// surcharges with their export codes.
#include "admin/PosesEtTypes.h"
#include "admin/TFicheEdition.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class TFichePose : public TFicheEdition {
    Q_OBJECT
public:
    explicit TFichePose(QWidget* proprietaire = nullptr);

    QLabel* lblLibelle;
    QLineEdit* edtLibelle;
    QLabel* lblCodeExport;
    QLineEdit* edtCodeExport;
    QLabel* lblTva;
    QComboBox* cmbTVA;
    QLabel* lblTvaTaux;
    QWidget* pnlLivraison;
    QLineEdit* edtLivraison;
    QLineEdit* edtLivraisonCodeExport;
    QLineEdit* edtLivraisonCompliquee;
    QLineEdit* edtLivraisonCompliqueeCodeExport;
    QLineEdit* edtAutorisation;
    QLineEdit* edtAutorisationCodeExport;
    QLineEdit* edtManutention;
    QLineEdit* edtManutentionCodeExport;
    QPushButton* btnValider;
    QPushButton* btnFermer;

    void btnValiderClick();
    // Shows the rate of the selected VAT.
    void AfficherTaux();

protected:
    void FormShow() override;
    void done(int resultat) override;

private:
    // The surcharge rows' edits, in the order of Supplements().
    std::array<QLineEdit*, kNbSupplements> montants_;
    std::array<QLineEdit*, kNbSupplements> codes_;
};
