/*
 * Edits the minimum margin, one text field. The INI path is derived once from the executable's
 * folder by CheminParametresModule. The field is filled from ParamMarge::LireMini when the dialog
 * is built. Validating checks the text with MiniValide before EcrireMini writes it and the dialog
 * is accepted.
 */
#include "admin/TFicheParamMarge.h"

#include "admin/Composants.h"
#include "admin/ParamMarge.h"
#include "pricing/Marge.h"
#include "ui/Dialogues.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFicheParamMarge::TFicheParamMarge(const std::string& repertoire, QWidget* proprietaire)
    : QDialog(proprietaire), cheminIni_(CheminParametresModule(repertoire)) {
    setWindowTitle(QString::fromUtf8("Paramétrage des marges"));
    edtMargeMini = CreerEdit(this, "edtMargeMini", 105);
    lbllMargeMini = CreerEtiquette(this, "lbllMargeMini", "Marge Mini : ", edtMargeMini);
    Label3 = new QLabel("%", this);
    Label3->setObjectName("Label3");

    auto* ligne = new QHBoxLayout;
    ligne->addWidget(lbllMargeMini);
    ligne->addWidget(edtMargeMini, 1);
    ligne->addWidget(Label3);
    auto* mise = new QVBoxLayout(this);
    mise->addLayout(ligne);
    mise->addStretch();
    mise->addLayout(LigneValiderFermer(this, btnValider, btnFermer));
    resize(307, 120);

    // The stored value is read only here, at construction, not on each show.
    edtMargeMini->setText(QString::fromStdString(ParamMarge::LireMini(cheminIni_)));

    connect(btnValider, &QPushButton::clicked, this, &TFicheParamMarge::btnValiderClick);
    connect(btnFermer, &QPushButton::clicked, this, &QDialog::reject);
}

void TFicheParamMarge::btnValiderClick() {
    const std::string texte = edtMargeMini->text().toStdString();
    // Invalid text leaves the INI file untouched and keeps the dialog open for correction.
    if (!ParamMarge::MiniValide(texte)) {
        Dialogues::Message("La marge mini est mal renseignée.", this);
        return;
    }
    ParamMarge::EcrireMini(cheminIni_, texte);
    accept();
}
