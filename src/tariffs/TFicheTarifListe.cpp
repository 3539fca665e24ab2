/*
 * Shows, for the installation type and installer chosen in two combos, one grid row per category
 * with its price, and writes typed prices back to the database. The current selection lives in
 * four string fields that ChargerGrille, EnregistrerGrille and the export read; a change of combo,
 * Valider and closing each call EnregistrerGrille first, and a failed save keeps both the grid and
 * the selection. Each cell stores an id under kRoleId: the category id in the first column, the
 * tariff row id, empty for an unpriced category, in the second. The copy opens TFicheCopieTarifs
 * on the current selection.
 */
#include "tariffs/TFicheTarifListe.h"

#include "common/Erreur.h"
#include "common/Regional.h"
#include "data/datamodule.h"
#include "tariffs/TFicheCopieTarifs.h"
#include "tariffs/Tarifs.h"
#include "ui/AffichageProgression.h"
#include "ui/ChoixRepertoire.h"
#include "ui/Dialogues.h"
#include "ui/ObjectCode.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The id a grid cell carries.
constexpr int kRoleId = Qt::UserRole;

// Every button of the dialog shares a 40-pixel minimum height.
QPushButton* Bouton(QWidget* parent, const char* nom, const char* texte, QStyle::StandardPixmap icone) {
    auto* bouton = new QPushButton(parent->style()->standardIcon(icone), texte, parent);
    bouton->setObjectName(nom);
    bouton->setMinimumHeight(40);
    return bouton;
}

// A missing cell reads as an empty text, which Tarifs takes as no price.
std::string Texte(const QTableWidgetItem* cellule) {
    return cellule ? cellule->text().toStdString() : std::string();
}

// A missing cell or a cell without id gives an empty id, which Tarifs treats as no existing row.
std::string Id(const QTableWidgetItem* cellule) {
    return cellule ? cellule->data(kRoleId).toString().toStdString() : std::string();
}

}  // namespace

TFicheTarifListe::TFicheTarifListe(QWidget* proprietaire) : QDialog(proprietaire) {
    setObjectName("FicheTarifListe");
    setWindowTitle("Liste des tarifs");
    resize(880, 600);

    cmbPose = new QComboBox(this);
    cmbPose->setObjectName("cmbPose");
    cmbPoseur = new QComboBox(this);
    cmbPoseur->setObjectName("cmbPoseur");
    for (QComboBox* combo : {cmbPose, cmbPoseur}) combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    // No rows at first; ChargerGrille sets the row count from the categories.
    sgListe = new QTableWidget(0, 2, this);
    sgListe->setObjectName("sgListe");
    sgListe->setAccessibleName("Tarifs");
    sgListe->setHorizontalHeaderLabels({"Catégorie", "Prix"});
    sgListe->verticalHeader()->hide();
    // Rows are the font's height plus 8 pixels tall.
    sgListe->verticalHeader()->setDefaultSectionSize(sgListe->fontMetrics().height() + 8);
    sgListe->setWordWrap(false);
    sgListe->setSelectionMode(QAbstractItemView::SingleSelection);
    sgListe->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Typing in a price cell starts editing it at once; category cells cannot be edited because
    // ChargerGrille leaves them only enabled.
    sgListe->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Column 0 stretches over the 755 set here; the price column keeps 64 pixels until the user
    // resizes it, since the last section does not stretch.
    sgListe->setColumnWidth(0, 755);
    sgListe->setColumnWidth(1, 64);
    sgListe->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    sgListe->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Interactive);
    sgListe->horizontalHeader()->setStretchLastSection(false);

    btnValider = Bouton(this, "btnValider", "Valider", QStyle::SP_DialogApplyButton);
    btnExporter = Bouton(this, "btnExporter", "Exporter", QStyle::SP_DialogSaveButton);
    btnCopieTarif = Bouton(this, "btnCopieTarif", "Copie des tarifs", QStyle::SP_FileDialogContentsView);
    btnFermer = Bouton(this, "btnFermer", "Fermer", QStyle::SP_DialogCloseButton);
    deExporter = new TChoixRepertoire(this);
    deExporter->setObjectName("deExporter");
    deExporter->edtRepertoire->setAccessibleName("Répertoire d'exportation");
    progression = new TAffichageProgression(this);
    progression->setObjectName("progression");

    auto* selection = new QHBoxLayout;
    auto* labelPose = new QLabel("Pose :", this);
    labelPose->setBuddy(cmbPose);
    auto* labelPoseur = new QLabel("Général / poseur :", this);
    labelPoseur->setBuddy(cmbPoseur);
    selection->addWidget(labelPose);
    selection->addWidget(cmbPose, 1);
    selection->addSpacing(16);
    selection->addWidget(labelPoseur);
    selection->addWidget(cmbPoseur, 1);

    auto* export_ = new QHBoxLayout;
    export_->addWidget(btnExporter);
    export_->addWidget(deExporter, 2);
    export_->addWidget(progression, 1);

    auto* boutons = new QHBoxLayout;
    boutons->addWidget(btnValider);
    boutons->addWidget(btnCopieTarif);
    boutons->addStretch();
    boutons->addWidget(btnFermer);

    auto* mise = new QVBoxLayout(this);
    mise->addLayout(selection);
    mise->addWidget(sgListe, 1);
    mise->addLayout(export_);
    mise->addLayout(boutons);

    // Installation types come ordered by label; the first is selected and becomes the current
    // selection.
    for (const auto& pose : Tarifs::Poses(DMPose->Kelvra)) AjouterCode(cmbPose, pose.Libelle, pose.Id);
    if (cmbPose->count() > 0) cmbPose->setCurrentIndex(0);
    IdPoseCourant = GetCodeCombo(cmbPose, cmbPose->currentIndex());
    LibellePoseCourant = cmbPose->currentText().toStdString();
    // The general tariff is the first installer entry, added before the database's installers, and
    // is the one selected at the start.
    AjouterCode(cmbPoseur, kTarifGeneral, kIdTarifGeneral);
    for (const auto& poseur : Tarifs::Poseurs(DMPose->Kelvra)) AjouterCode(cmbPoseur, poseur.Libelle, poseur.Id);
    SelectionnerCode(cmbPoseur, kIdTarifGeneral);
    IdPoseurCourant = kIdTarifGeneral;
    NomPoseurCourant = kTarifGeneral;

    // activated fires only on a choice by the user, not on SelectionnerCode, so restoring the
    // combos after a failed save does not call ChangerSelection again.
    connect(cmbPose, &QComboBox::activated, this, &TFicheTarifListe::cmbPoseChange);
    connect(cmbPoseur, &QComboBox::activated, this, &TFicheTarifListe::cmbPoseurChange);
    connect(btnValider, &QPushButton::clicked, this, &TFicheTarifListe::btnValiderClick);
    connect(btnExporter, &QPushButton::clicked, this, &TFicheTarifListe::btnExporterClick);
    connect(btnCopieTarif, &QPushButton::clicked, this, &TFicheTarifListe::btnCopieTarifClick);
    // Fermer goes through accept and thus through done, which saves first.
    connect(btnFermer, &QPushButton::clicked, this, &QDialog::accept);

    // Loaded without saving, since nothing has been typed yet.
    ChargerGrille();
}

TSelectionTarif TFicheTarifListe::Selection() const {
    return {IdPoseCourant, LibellePoseCourant, IdPoseurCourant, NomPoseurCourant};
}

void TFicheTarifListe::ChargerGrille() {
    const auto lignes = Tarifs::ChargerGrille(DMPose->Kelvra, IdPoseCourant, IdPoseurCourant);
    // Emptying first deletes every previous item, so no cell of the former selection survives in
    // the new rows.
    sgListe->setRowCount(0);
    sgListe->setRowCount(static_cast<int>(lignes.size()));
    int rang = 0;
    for (const TLigneTarif& ligne : lignes) {
        auto* categorie = new QTableWidgetItem(QString::fromStdString(ligne.Libelle()));
        categorie->setData(kRoleId, QString::fromStdString(ligne.IdCategorie));
        // Not editable and not selectable, so the category texts and ids sent back to Tarifs stay
        // as loaded.
        categorie->setFlags(Qt::ItemIsEnabled);  // only prices can be selected and typed
        // A category without a price shows an empty cell rather than 0.
        auto* prix = new QTableWidgetItem(
            ligne.Prix ? QString::fromStdString(Regional::General(*ligne.Prix)) : QString());
        prix->setData(kRoleId, QString::fromStdString(ligne.IdTarif));
        prix->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sgListe->setItem(rang, 0, categorie);
        sgListe->setItem(rang, 1, prix);
        ++rang;
    }
}

bool TFicheTarifListe::EnregistrerGrille() {
    // A price still being typed counts as typed: moving the current cell
    // hands the editor's text to the grid.
    if (const QModelIndex courante = sgListe->currentIndex(); courante.isValid()) {
        sgListe->setCurrentIndex(QModelIndex());
        // The same cell becomes current again, so the user keeps their place in the grid.
        sgListe->setCurrentIndex(courante);
    }
    std::vector<TSaisieTarif> saisies;
    saisies.reserve(static_cast<std::size_t>(sgListe->rowCount()));
    // One entry per row in grid order, empty prices included: Tarifs deletes the row of a price
    // that was emptied.
    for (int rang = 0; rang < sgListe->rowCount(); ++rang) {
        const QTableWidgetItem* categorie = sgListe->item(rang, 0);
        const QTableWidgetItem* prix = sgListe->item(rang, 1);
        // The tariff row id from the price cell, the category's id and label from the first cell,
        // and the text typed.
        saisies.push_back({Id(prix), Id(categorie), Texte(categorie), Texte(prix)});
    }
    try {
        Tarifs::EnregistrerGrille(DMPose->Kelvra, IdPoseCourant, IdPoseurCourant, saisies);
    } catch (const EPrixIncorrect& e) {
        Dialogues::Message(e.what(), this);
        return false;
    }
    return true;
}

void TFicheTarifListe::ChangerSelection(QComboBox* combo, std::string& id, std::string& libelle) {
    // The combo the user changed already shows the new choice; both combos are set back to the
    // selection whose prices the grid still holds.
    if (!EnregistrerGrille()) {
        SelectionnerCode(cmbPose, IdPoseCourant);
        SelectionnerCode(cmbPoseur, IdPoseurCourant);
        return;
    }
    // The fields change only after the save, so the save used the old selection. Example: the grid
    // shows pose A, the user picks B; A's prices are written under A, then IdPoseCourant becomes
    // B's id and the grid reloads.
    id = GetCodeCombo(combo, combo->currentIndex());
    // No current item gives an empty label.
    libelle = combo->currentIndex() < 0 ? std::string() : combo->currentText().toStdString();
    ChargerGrille();
}

void TFicheTarifListe::cmbPoseChange() { ChangerSelection(cmbPose, IdPoseCourant, LibellePoseCourant); }

void TFicheTarifListe::cmbPoseurChange() { ChangerSelection(cmbPoseur, IdPoseurCourant, NomPoseurCourant); }

void TFicheTarifListe::btnValiderClick() {
    // Reloading gives inserted prices their new row ids and drops the ids of deleted rows, so a
    // later save updates the right rows.
    if (EnregistrerGrille()) ChargerGrille();
}

void TFicheTarifListe::done(int resultat) {
    // Escape and the close box reach done through reject, like Fermer through accept; a failed
    // save returns without closing.
    if (!EnregistrerGrille()) return;
    QDialog::done(resultat);
}

void TFicheTarifListe::btnExporterClick() {
    // The callback exports the selection read by Selection() when it runs; Tarifs::Exporter reads
    // the prices from the database, so prices typed but not yet saved are not in the file.
    progression->Executer(deExporter, Tarifs::kFichierExport, "Veuillez sélectionner un répertoire avant d'exporter.",
                          [this](const std::string& chemin, const TSuiviExport& suivi) {
                              Tarifs::Exporter(DMPose->Kelvra, Selection(), chemin, suivi);
                          });
}

void TFicheTarifListe::btnCopieTarifClick() {
    // A modal dialog with the current selection as source; the grid is not reloaded, and
    // RefusCopie refuses a target equal to the source.
    TFicheCopieTarifs fiche(this, IdPoseCourant, IdPoseurCourant);
    Dialogues::MontrerModal(fiche);
}
