/*
 * Edits a pose. The constructor lays out the header fields and one grid row per entry of
 * Supplements(), keeping each row's edits both in montants_ and codes_ and in the named members.
 * The VAT combo is filled from DMPose->rxTva, sorted and left with no current item. On first show,
 * FormShow loads the row of cle_ through Poses::Lire and falls back to VAT code "1". Validating
 * checks the label, every amount and the VAT before Poses::Enregistrer saves under cle_.
 */
#include "admin/TFichePose.h"

#include "admin/Composants.h"
#include "common/Regional.h"
#include "data/datamodule.h"
#include "ui/ComboTva.h"
#include "ui/Dialogues.h"
#include "ui/ObjectCode.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFichePose::TFichePose(QWidget* proprietaire) : TFicheEdition(proprietaire) {
    setWindowTitle(QString::fromUtf8("Gestion des poses"));
    edtLibelle = CreerEdit(this, "edtLibelle", 345, 50);
    lblLibelle = CreerEtiquette(this, "lblLibelle", "Libellé :", edtLibelle);
    edtCodeExport = CreerEdit(this, "edtCodeExport", 160, 50);
    lblCodeExport = CreerEtiquette(this, "lblCodeExport", "Code Export:", edtCodeExport);
    cmbTVA = CreerCombo(this, "cmbTVA", 145);
    lblTva = CreerEtiquette(this, "lblTva", "Tva :", cmbTVA);
    lblTvaTaux = new QLabel("%", this);
    lblTvaTaux->setObjectName("lblTvaTaux");
    lblTvaTaux->setMinimumWidth(58);
    lblTvaTaux->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTvaTaux->setAccessibleDescription("Taux de TVA");

    pnlLivraison = new QWidget(this);
    pnlLivraison->setObjectName("pnlLivraison");
    auto* grille = new QGridLayout(pnlLivraison);
    grille->addWidget(new QLabel("Prix", pnlLivraison), 0, 1);
    grille->addWidget(new QLabel("Code Export", pnlLivraison), 0, 2);
    // Maps each surcharge row to the addresses of its two named members. The rows must stay in the
    // order of Supplements().
    QLineEdit** champs[kNbSupplements][2] = {{&edtLivraison, &edtLivraisonCodeExport},
                                              {&edtLivraisonCompliquee, &edtLivraisonCompliqueeCodeExport},
                                              {&edtAutorisation, &edtAutorisationCodeExport},
                                              {&edtManutention, &edtManutentionCodeExport}};
    for (int i = 0; i < kNbSupplements; ++i) {
        const TLigneSupplement& ligne = Supplements()[static_cast<std::size_t>(i)];
        // The chained assignment stores one edit in both the named member and montants_. The code
        // edit below is stored the same way in codes_.
        QLineEdit* montant = *champs[i][0] = montants_[static_cast<std::size_t>(i)] =
            CreerEdit(pnlLivraison, ligne.EditMontant, 75);
        // A new row starts every amount at 0.
        montant->setText("0");
        montant->setMaximumWidth(110);
        QLineEdit* code = *champs[i][1] = codes_[static_cast<std::size_t>(i)] =
            CreerEdit(pnlLivraison, ligne.EditCode, 240, 50);
        QLabel* etiquette = CreerEtiquette(pnlLivraison, "", ligne.Libelle, montant);
        // The code edit has no label of its own, so its accessible name is built as the row's
        // label followed by " - Code Export".
        code->setAccessibleName(etiquette->text() + " - Code Export");
        grille->addWidget(etiquette, i + 1, 0);
        grille->addWidget(montant, i + 1, 1);
        grille->addWidget(code, i + 1, 2);
    }
    // Only the export code column takes the extra width.
    grille->setColumnStretch(2, 1);

    auto* entete = new QGridLayout;
    entete->addWidget(lblLibelle, 0, 0);
    entete->addWidget(edtLibelle, 0, 1, 1, 3);
    entete->addWidget(lblCodeExport, 1, 0);
    entete->addWidget(edtCodeExport, 1, 1);
    entete->addWidget(lblTva, 2, 0);
    auto* tva = new QHBoxLayout;
    tva->addWidget(cmbTVA);
    tva->addWidget(lblTvaTaux);
    tva->addStretch();
    entete->addLayout(tva, 2, 1, 1, 3);
    entete->setColumnStretch(3, 1);
    auto* mise = new QVBoxLayout(this);
    mise->addLayout(entete);
    mise->addWidget(pnlLivraison);
    mise->addStretch();
    mise->addLayout(LigneValiderFermer(this, btnValider, btnFermer));
    resize(738, 330);

    ChargerComboTva(cmbTVA, DMPose->rxTva);
    // After sorting, the current index is cleared so that FormShow can tell whether the loaded row
    // chose a VAT.
    cmbTVA->model()->sort(0);
    cmbTVA->setCurrentIndex(-1);

    // Every change of VAT selection refreshes the rate label.
    connect(cmbTVA, &QComboBox::currentIndexChanged, this, &TFichePose::AfficherTaux);
    connect(btnValider, &QPushButton::clicked, this, &TFichePose::btnValiderClick);
    connect(btnFermer, &QPushButton::clicked, this, &QDialog::reject);
}

void TFichePose::FormShow() {
    // With an empty key, or a key Poses::Lire does not find, the controls keep the constructor's
    // defaults.
    if (!cle_.empty()) {
        if (const auto pose = Poses::Lire(DMPose->Kelvra, cle_)) {
            edtLibelle->setText(QString::fromStdString(pose->Libelle));
            edtCodeExport->setText(QString::fromStdString(pose->CodeExport));
            for (std::size_t i = 0; i < kNbSupplements; ++i) {
                montants_[i]->setText(QString::fromStdString(Regional::General(pose->Montants[i])));
                codes_[i]->setText(QString::fromStdString(pose->CodesExport[i]));
            }
            // The VAT is selected by its code, the decimal text of TypeTva.
            SelectionnerCode(cmbTVA, std::to_string(pose->TypeTva));
        }
    }
    // When nothing got selected (a new row, or a type absent from the combo), VAT code "1" is
    // chosen.
    if (cmbTVA->currentIndex() < 0) SelectionnerCode(cmbTVA, "1");
    AfficherTaux();
}

void TFichePose::AfficherTaux() {
    // The current item's code is read as an integer. Without an item or a numeric code, the label
    // shows "%" alone; otherwise it shows the rate to two decimals followed by " %".
    const auto type = Regional::LireEntier(GetCodeCombo(cmbTVA, cmbTVA->currentIndex()));
    lblTvaTaux->setText(type ? QString::fromStdString(Regional::DeuxDecimales(DMPose->GetValeurTva(*type)) + " %")
                             : QString("%"));
}

void TFichePose::btnValiderClick() {
    TPoseSaisie pose;
    pose.Libelle = edtLibelle->text().toStdString();
    if (pose.Libelle.empty()) {
        Dialogues::Message("Veuillez renseigner le libellé.", this);
        return;
    }
    pose.CodeExport = edtCodeExport->text().toStdString();
    for (std::size_t i = 0; i < kNbSupplements; ++i) {
        // Unreadable text becomes -1, so it fails the same check as a negative amount. Zero is
        // accepted. Checking stops at the first bad row, which gets the focus and its own message
        // from Supplements().
        pose.Montants[i] = Regional::LireReel(montants_[i]->text().toStdString()).value_or(-1);
        if (pose.Montants[i] < 0) {
            Dialogues::Message(Supplements()[i].Message, this);
            montants_[i]->setFocus();
            return;
        }
        pose.CodesExport[i] = codes_[i]->text().toStdString();
    }
    // A VAT must be selected; the combo's current code must read as an integer.
    const auto type = Regional::LireEntier(GetCodeCombo(cmbTVA, cmbTVA->currentIndex()));
    if (!type) {
        Dialogues::Message("Veuillez choisir une TVA.", this);
        cmbTVA->setFocus();
        return;
    }
    pose.TypeTva = *type;
    // Saved under cle_ as the list set it, which is empty for an added row.
    Poses::Enregistrer(DMPose->Kelvra, cle_, pose);
    accept();
}

void TFichePose::done(int resultat) {
    // The combo is emptied before the dialog closes.
    ViderCombo(cmbTVA);
    TFicheEdition::done(resultat);
}
