/*
 * The edit dialog of one catalogue article. The caller sets IdQuincaillerieEdite and Duplication
 * before the dialog shows. On the first show, FormActivate fills the boxes from the stored
 * article. For a duplicate it marks the label as a copy and clears the key, so the save inserts a
 * new article. btnValiderClick reads every box and runs the checks in order. It stops at the first
 * refusal; otherwise it stores the article through CatalogueQuincaillerie and accepts.
 */
#include "hardware/TFicheQuincaillerie.h"

#include "common/Regional.h"
#include "data/datamodule.h"
#include "hardware/CatalogueQuincaillerie.h"
#include "ui/Dialogues.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// A longueurMax of 0 or less leaves the QLineEdit default maximum length in place.
QLineEdit* Edit(QWidget* parent, const char* nom, int longueurMax = 0) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(nom);
    if (longueurMax > 0) edit->setMaxLength(longueurMax);
    return edit;
}

// A number box as validation reads it: -1 when it is not a number.
double Nombre(const QLineEdit* edit) { return Regional::LireReel(edit->text().toStdString()).value_or(-1.0); }

// Formats a stored number for its box when an article is loaded.
QString Texte(double valeur) { return QString::fromStdString(Regional::General(valeur)); }

}  // namespace

TFicheQuincaillerie::TFicheQuincaillerie(QWidget* proprietaire) : QDialog(proprietaire) {
    setObjectName("FicheQuincaillerie");
    setWindowTitle("Gestion de la quincaillerie");
    resize(560, 300);

    // Text boxes take at most 100 characters; the number boxes keep the default limit.
    edtLibelle = Edit(this, "edtLibelle", 100);
    edtLibelle2 = Edit(this, "edtLibelle2", 100);
    edtCodeExport = Edit(this, "edtCodeExport", 100);
    edtTarifVente = Edit(this, "edtTarifVente");
    edtTarifAchat = Edit(this, "edtTarifAchat");
    edtNbPieces = Edit(this, "edtNbPieces");
    edtNbPiecesML = Edit(this, "edtNbPiecesML");
    // The numbers start at "0", so a new article passes the number checks unless a box is changed.
    for (QLineEdit* nombre : {edtTarifVente, edtTarifAchat, edtNbPieces, edtNbPiecesML}) {
        nombre->setText("0");
        nombre->setAlignment(Qt::AlignRight);
    }
    cbSecable = new QCheckBox("La quincaillerie est sécable", this);
    cbSecable->setObjectName("cbSecable");

    auto* libelles = new QFormLayout;
    libelles->addRow("Libellé :", edtLibelle);
    libelles->addRow("Libellé 2:", edtLibelle2);

    auto* pnlNombres = new QGroupBox(this);
    pnlNombres->setObjectName("pnlNombres");
    auto* grille = new QGridLayout(pnlNombres);
    // Each title sits in row 0 above its box in row 1, in columns 0 to 3; the check box spans all
    // four columns in row 2.
    const std::pair<const char*, QLineEdit*> nombres[] = {
        {"Tarif vente", edtTarifVente}, {"Tarif Achat", edtTarifAchat},
        {"Nb Pièces", edtNbPieces},     {"Nb Pièces ML", edtNbPiecesML}};
    int colonne = 0;
    for (const auto& [titre, edit] : nombres) {
        auto* label = new QLabel(titre, pnlNombres);
        label->setBuddy(edit);
        grille->addWidget(label, 0, colonne);
        grille->addWidget(edit, 1, colonne++);
    }
    grille->addWidget(cbSecable, 2, 0, 1, 4);

    auto* code = new QFormLayout;
    code->addRow("Code Export :", edtCodeExport);
    // addRow with a text creates its own QLabel. This loop finds each such label and ties it to
    // the field of its row, as the number grid does for its labels.
    for (QFormLayout* formulaire : {libelles, code})
        for (int i = 0; i < formulaire->rowCount(); ++i)
            if (auto* label = qobject_cast<QLabel*>(formulaire->itemAt(i, QFormLayout::LabelRole)->widget()))
                label->setBuddy(formulaire->itemAt(i, QFormLayout::FieldRole)->widget());

    btnValider = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), "Valider", this);
    btnValider->setObjectName("btnValider");
    btnFermer = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), "Fermer", this);
    btnFermer->setObjectName("btnFermer");
    // As the default button, Valider runs the checks when Enter is pressed in a box.
    btnValider->setDefault(true);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(btnValider);
    boutons->addWidget(btnFermer);

    auto* mise = new QVBoxLayout(this);
    mise->addLayout(libelles);
    mise->addWidget(pnlNombres);
    mise->addLayout(code);
    mise->addStretch();
    mise->addLayout(boutons);

    connect(btnValider, &QPushButton::clicked, this, &TFicheQuincaillerie::btnValiderClick);
    // Fermer rejects the dialog without storing anything.
    connect(btnFermer, &QPushButton::clicked, this, &QDialog::reject);
}

// The base handler runs first. The charge_ flag in FormActivate keeps a later show from loading
// again over typed values.
void TFicheQuincaillerie::showEvent(QShowEvent* evenement) {
    QDialog::showEvent(evenement);
    FormActivate();
}

void TFicheQuincaillerie::FormActivate() {
    // Runs once only, whether the first call comes from showEvent or from a test.
    if (charge_) return;
    charge_ = true;
    if (!IdQuincaillerieEdite.empty()) {
        // When the key matches no row, the boxes keep their defaults.
        if (auto article = CatalogueQuincaillerie::LireArticle(DMPose->Kelvra, IdQuincaillerieEdite)) {
            // For a duplicate the label is marked, e.g. "Vis 4x40" becomes "Vis 4x40 - copie".
            edtLibelle->setText(QString::fromStdString(article->Libelle + (Duplication ? " - copie" : "")));
            edtLibelle2->setText(QString::fromStdString(article->Libelle2));
            edtCodeExport->setText(QString::fromStdString(article->CodeExport));
            edtTarifVente->setText(Texte(article->TarifVente));
            edtTarifAchat->setText(Texte(article->TarifAchat));
            edtNbPieces->setText(Texte(article->NbPieces));
            edtNbPiecesML->setText(Texte(article->NbPiecesML));
            cbSecable->setChecked(article->Secable);
        }
    }
    // The key is cleared after the read that needs it, so saving a duplicate inserts a new article
    // instead of updating the source.
    if (Duplication) IdQuincaillerieEdite.clear();
}

void TFicheQuincaillerie::btnValiderClick() {
    TArticle article;
    // An empty key makes EnregistrerArticle insert; any other key makes it update that row.
    article.IdQuincaillerie = IdQuincaillerieEdite;
    article.Libelle = edtLibelle->text().toStdString();
    article.Libelle2 = edtLibelle2->text().toStdString();
    article.CodeExport = edtCodeExport->text().toStdString();
    article.TarifVente = Nombre(edtTarifVente);
    article.TarifAchat = Nombre(edtTarifAchat);
    article.NbPieces = Nombre(edtNbPieces);
    article.NbPiecesML = Nombre(edtNbPiecesML);
    article.Secable = cbSecable->isChecked();

    // Checks run in table order and the first refusal ends validation. The label check has no box
    // to focus.
    const struct {
        bool refuse;
        const char* message;
        QLineEdit* edit;
    } controles[] = {
        {article.Libelle.empty(), "Veuillez renseinger le libellé.", nullptr},
        {article.TarifAchat < 0, "Veuillez renseigner/corriger le tarif d'achat.", edtTarifAchat},
        {article.TarifVente < 0, "Veuillez renseigner/corriger le tarif de vente.", edtTarifVente},
        {article.NbPieces < 0, "Veuillez renseigner/corriger le nombre de pièces.", edtNbPieces},
        {article.NbPiecesML < 0, "Veuillez renseigner/corriger le nombre de pièces ML.", edtNbPiecesML},
    };
    for (const auto& controle : controles) {
        if (!controle.refuse) continue;
        Dialogues::Message(controle.message, this);
        if (controle.edit) controle.edit->setFocus();
        return;
    }
    // When the edited article no longer exists, EnregistrerArticle raises EKelvra. It is not
    // caught here, so accept is skipped and the dialog stays open.
    CatalogueQuincaillerie::EnregistrerArticle(DMPose->Kelvra, article);
    accept();
}
