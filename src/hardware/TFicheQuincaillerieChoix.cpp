/*
 * A dialog to pick a catalogue article by searching its labels, next to a quantity-calculation
 * mode. The constructor builds the form and runs a first search. btnRechercherClick loads
 * catalogue_ again from base_, and LancerRecherche filters that in-memory copy by the two label
 * boxes, capped at kMaximumLignes. A double-click on a row stores its key in idChoisi_ and accepts
 * the dialog, unless the mode has no side. Any close runs done, which empties the result list and
 * the loaded catalogue.
 */
#include "hardware/TFicheQuincaillerieChoix.h"

#include "common/Regional.h"
#include "data/datamodule.h"
#include "hardware/ModelesQuincailleries.h"
#include "hardware/TModeCalculQuantite.h"
#include "pricing/CatalogueQuincaillerie.h"
#include "ui/ChoixClavier.h"
#include "ui/Dialogues.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeView>
#include <QVBoxLayout>

// Delegates to the other constructor with the shared database DMPose->Kelvra; the second
// constructor takes the base from its caller.
TFicheQuincaillerieChoix::TFicheQuincaillerieChoix(QWidget* proprietaire)
    : TFicheQuincaillerieChoix(DMPose->Kelvra, proprietaire) {}

TFicheQuincaillerieChoix::TFicheQuincaillerieChoix(TDatabase& base, QWidget* proprietaire)
    : QDialog(proprietaire), base_(base) {
    setObjectName("FicheQuincaillerieChoix");
    setWindowTitle(QString::fromUtf8("Choix de la Quincaillerie"));
    resize(900, 560);

    auto* recherche = new QGroupBox(this);
    recherche->setObjectName("pnlRecherche");
    auto* labelLibelle = new QLabel(QString::fromUtf8("Libellé :*"), recherche);
    auto* labelLibelle2 = new QLabel(QString::fromUtf8("Libellé 2 :"), recherche);
    edtLibelle = new QLineEdit(recherche);
    edtLibelle->setObjectName("edtLibelle");
    edtLibelle2 = new QLineEdit(recherche);
    edtLibelle2->setObjectName("edtLibelle2");
    for (QLineEdit* edit : {edtLibelle, edtLibelle2}) edit->setMaxLength(100);
    labelLibelle->setBuddy(edtLibelle);
    labelLibelle2->setBuddy(edtLibelle2);
    btnRechercher = new QPushButton(QString::fromUtf8("Rechercher"), recherche);
    btnRechercher->setObjectName("btnRechercher");
    auto* grille = new QGridLayout(recherche);
    grille->addWidget(labelLibelle, 0, 0);
    grille->addWidget(edtLibelle, 0, 1);
    grille->addWidget(labelLibelle2, 1, 0);
    grille->addWidget(edtLibelle2, 1, 1);
    grille->addWidget(btnRechercher, 0, 2, 2, 1, Qt::AlignVCenter);
    grille->setColumnStretch(1, 1);
    grille->setRowStretch(2, 1);

    mode = new TModeCalculQuantite(this);

    modele_ = new TModeleRechercheQuincailleries(this);
    lvListe = new QTreeView(this);
    lvListe->setObjectName("lvListe");
    lvListe->setAccessibleName(QString::fromUtf8("Articles trouvés"));
    lvListe->setModel(modele_);
    lvListe->setRootIsDecorated(false);
    lvListe->setItemsExpandable(false);
    lvListe->setUniformRowHeights(true);
    lvListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvListe->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvListe->setSelectionMode(QAbstractItemView::SingleSelection);
    lvListe->setAlternatingRowColors(true);
    // Widths follow the Colonne order Libelle, Libelle2, PrixVente, PrixMetre, Secable: five
    // entries for NombreColonnes = 5.
    const int largeurs[] = {380, 250, 75, 60, 60};
    for (int c = 0; c < TModeleRechercheQuincailleries::NombreColonnes; ++c) lvListe->setColumnWidth(c, largeurs[c]);
    // Without last-section stretch, every column keeps the width set above.
    lvListe->header()->setStretchLastSection(false);

    // Shows kMaximumLignes in its text and stays hidden until a search is cut short.
    lblLimite = new QLabel(QString::fromUtf8("Seuls les %1 premiers articles trouvés sont affichés : précisez la "
                                             "recherche.")
                               .arg(kMaximumLignes),
                           this);
    lblLimite->setObjectName("lblLimite");
    lblLimite->setVisible(false);
    btnFermer = new QPushButton(QString::fromUtf8("Fermer"), this);
    btnFermer->setObjectName("btnFermer");

    auto* haut = new QHBoxLayout;
    haut->addWidget(recherche, 1);
    haut->addWidget(mode->gbMode);
    auto* bas = new QHBoxLayout;
    bas->addWidget(lblLimite, 1);
    bas->addStretch();
    bas->addWidget(btnFermer);
    auto* mise = new QVBoxLayout(this);
    mise->addLayout(haut);
    mise->addWidget(lvListe, 1);
    mise->addLayout(bas);

    connect(btnRechercher, &QPushButton::clicked, this, &TFicheQuincaillerieChoix::btnRechercherClick);
    connect(edtLibelle, &QLineEdit::textChanged, this, &TFicheQuincaillerieChoix::edtLibelleChange);
    connect(edtLibelle2, &QLineEdit::textChanged, this, &TFicheQuincaillerieChoix::edtLibelle2Change);
    connect(lvListe, &QTreeView::doubleClicked, this, &TFicheQuincaillerieChoix::lvListeDblClick);
    ChoisirParEntree(lvListe, [this] { lvListeDblClick(); });
    connect(btnFermer, &QPushButton::clicked, this, &TFicheQuincaillerieChoix::btnFermerClick);

    // The first search runs with both label boxes empty, so the list opens already filled.
    btnRechercherClick();
}

// The dimensions mode is simply any mode that is not the perimeter.
bool TFicheQuincaillerieChoix::ModeDimensions() const { return !mode->Mode().Perimetre; }
int TFicheQuincaillerieChoix::NbHauteurs() const { return mode->Mode().NbHauteurs(); }
int TFicheQuincaillerieChoix::NbLargeurs() const { return mode->Mode().NbLargeurs(); }

// The wait cursor covers only the load. The scope guard restores it even if Charger throws, and
// the inner block ends before filtering starts.
void TFicheQuincaillerieChoix::btnRechercherClick() {
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const auto retablir = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
        catalogue_.Charger(base_);
    }
    LancerRecherche();
}

// Filters the catalogue already in memory without reading the database; tronque comes back true
// when the filter stopped at kMaximumLignes.
void TFicheQuincaillerieChoix::LancerRecherche() {
    bool tronque = false;
    modele_->Remplacer(catalogue_.Filtrer(edtLibelle->text().toStdString(), edtLibelle2->text().toStdString(),
                                          kMaximumLignes, &tronque));
    lblLimite->setVisible(tronque);
    // Makes the first row current, so a keyboard choice has a row at once.
    if (modele_->rowCount() > 0) lvListe->setCurrentIndex(modele_->index(0, 0));
}

void TFicheQuincaillerieChoix::lvListeDblClick() {
    // Checked before the selection: with a mode that has no side, any choice is refused with
    // kMessageChoixSansCote.
    if (mode->Mode().AucunCote()) {
        Dialogues::Message(kMessageChoixSansCote, this);
        return;
    }
    // With single selection there is at most one selected row; with none, nothing happens.
    const QModelIndexList choisis = lvListe->selectionModel()->selectedRows();
    if (choisis.isEmpty()) return;
    const std::string id = modele_->Id(choisis.first().row());
    // An empty key means the row lies outside the model's rows.
    if (id.empty()) return;
    idChoisi_ = id;
    accept();
}

// Runs on accept and on reject alike, freeing the result rows and the loaded catalogue; idChoisi_
// is kept for the caller to read.
void TFicheQuincaillerieChoix::done(int resultat) {
    modele_->Vider();
    catalogue_.Vider();
    QDialog::done(resultat);
}
