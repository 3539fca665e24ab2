/*
 * Edit form for a category type: a label, a model of the host chosen from a combo, and keywords.
 * TypesCategorie::Lire fills them when the form shows, and TypesCategorie::Enregistrer writes them
 * on Valider. Duplication appends " - copie" to the label and clears the key, so Enregistrer
 * inserts a new type.
 */
#include "admin/TFicheCategorieType.h"

#include "admin/Composants.h"
#include "admin/PosesEtTypes.h"
#include "data/datamodule.h"
#include "ui/Dialogues.h"
#include "ui/ObjectCode.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFicheCategorieType::TFicheCategorieType(QWidget* proprietaire) : TFicheEdition(proprietaire) {
    setWindowTitle(QString::fromUtf8("Gestion des types de catégorie"));
    edtLibelle = CreerEdit(this, "edtLibelle", 345, 100);
    lblCategorieLibelle = CreerEtiquette(this, "lblCategorieLibelle", "Libellé :", edtLibelle);
    cmbCategorieType = CreerCombo(this, "cmbCategorieType", 241);
    lblCodeZorvatek = CreerEtiquette(this, "lblCodeZorvatek", "Code Zorvatek : ", cmbCategorieType);
    edtMotsClefs = CreerEdit(this, "edtMotsClefs", 241, 100);
    lblMotsClefs = CreerEtiquette(this, "lblMotsClefs", "Mots Clefs :", edtMotsClefs);

    auto* formulaire = new QFormLayout;
    formulaire->setRowWrapPolicy(QFormLayout::WrapAllRows);
    formulaire->addRow(lblCategorieLibelle, edtLibelle);
    formulaire->addRow(lblCodeZorvatek, cmbCategorieType);
    formulaire->addRow(lblMotsClefs, edtMotsClefs);
    auto* mise = new QVBoxLayout(this);
    mise->addLayout(formulaire);
    mise->addStretch();
    mise->addLayout(LigneValiderFermer(this, btnValider, btnFermer));
    resize(385, 230);

    // "<Aucun>" carries "00000", the code stored when no model is chosen.
    AjouterCode(cmbCategorieType, "<Aucun>", "00000");
    for (const TChoix& modele : TypesCategorie::Modeles(DMPose->Kelvra))
        AjouterCode(cmbCategorieType, modele.Libelle, modele.Code);
    // Left unselected: FormShow picks the stored model, and a new type has no selection until the
    // user picks one.
    cmbCategorieType->setCurrentIndex(-1);

    connect(btnValider, &QPushButton::clicked, this, &TFicheCategorieType::btnValiderClick);
    connect(btnFermer, &QPushButton::clicked, this, &QDialog::reject);
}

void TFicheCategorieType::FormShow() {
    if (!cle_.empty()) {
        // When no single row has the key, the fields stay empty. Because cle_ is not empty,
        // Enregistrer still updates on Valider.
        if (const auto type = TypesCategorie::Lire(DMPose->Kelvra, cle_)) {
            edtLibelle->setText(QString::fromStdString(type->Libelle + (duplication_ ? " - copie" : "")));
            SelectionnerCode(cmbCategorieType, type->Modele);
            edtMotsClefs->setText(QString::fromStdString(type->MotsClefs));
        }
    }
    if (duplication_) cle_.clear();
}

// Only the label is required; the model code and the keywords are saved as they stand.
void TFicheCategorieType::btnValiderClick() {
    const TTypeCategorie type{edtLibelle->text().toStdString(),
                              GetCodeCombo(cmbCategorieType, cmbCategorieType->currentIndex()),
                              edtMotsClefs->text().toStdString()};
    if (type.Libelle.empty()) {
        Dialogues::Message("Veuillez renseigner le libellé.", this);
        return;
    }
    TypesCategorie::Enregistrer(DMPose->Kelvra, cle_, type);
    accept();
}

// Empties the model combo when the form closes.
void TFicheCategorieType::done(int resultat) {
    ViderCombo(cmbCategorieType);
    TFicheEdition::done(resultat);
}
