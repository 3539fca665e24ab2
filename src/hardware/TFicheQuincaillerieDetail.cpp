/*
 * Shows one hardware list in an editable grid, with the dimension totals and the amount totals
 * below it. The rules sit in a TDetailQuincailleries, and TModeleGrilleQuincailleries presents it
 * to the grid. Each call to DefinirMenuiseries or DefinirQuincailleries builds a new detail and
 * hands it to the model. The first show calls Activer and then Afficher, which reloads the model
 * and rewrites every label. Each command, and the closing, first commits an open cell editor, so a
 * quantity still being typed reaches the detail before the command runs.
 */
#include "hardware/TFicheQuincaillerieDetail.h"

#include "common/Regional.h"
#include "data/datamodule.h"
#include "hardware/ModelesQuincailleries.h"
#include "hardware/TFicheQuincaillerieChoix.h"
#include "hardware/TModeCalculQuantite.h"
#include "model/TMenuiseries.h"
#include "model/TQuincailleries.h"
#include "ui/Dialogues.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Builds a push button with a UTF-8 caption and an object name, parented to the window.
QPushButton* Bouton(QWidget* parent, const char* nom, const char* legende) {
    auto* bouton = new QPushButton(QString::fromUtf8(legende), parent);
    bouton->setObjectName(nom);
    return bouton;
}

// A value label right-aligned, named, described by its caption.
QLabel* Valeur(QWidget* parent, const char* nom, const char* texte, QLabel* legende) {
    auto* valeur = new QLabel(QString::fromUtf8(texte), parent);
    valeur->setObjectName(nom);
    valeur->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    valeur->setMinimumWidth(80);
    // The description is copied from the caption's text, so the caption must already exist and
    // carry its final text when this is called.
    valeur->setAccessibleDescription(legende->text());
    return valeur;
}

// A plain caption label with no object name, used both for captions and for unit labels such as
// "mm".
QLabel* Legende(QWidget* parent, const char* texte) { return new QLabel(QString::fromUtf8(texte), parent); }

// The grid, able to hand over the text of an open editor at once.
class TGrille : public QTableView {
public:
    using QTableView::QTableView;
    // Does nothing unless a cell is being edited. Otherwise the editor's text is committed to the
    // model first and the editor is then closed with no move to another cell; closing it first
    // would lose what was typed.
    void ValiderSaisie() {
        if (state() != EditingState) return;
        if (QWidget* editeur = indexWidget(currentIndex())) {
            commitData(editeur);
            closeEditor(editeur, QAbstractItemDelegate::NoHint);
        }
    }
};

}  // namespace

// Delegates to the main constructor with the data module's base.
TFicheQuincaillerieDetail::TFicheQuincaillerieDetail(QWidget* proprietaire)
    : TFicheQuincaillerieDetail(DMPose->Kelvra, proprietaire) {}

TFicheQuincaillerieDetail::TFicheQuincaillerieDetail(TDatabase& base, QWidget* proprietaire)
    : QDialog(proprietaire), base_(base), vide_(new TQuincailleries(20.0)) {
    setObjectName("FicheQuincaillerieDetail");
    setWindowTitle(QString::fromUtf8("Détail des quincailleries"));
    resize(900, 520);

    // Created first so that its group box exists when it is placed in the top row of the layout
    // further down.
    mode = new TModeCalculQuantite(this);

    auto* dimensions = new QGroupBox(this);
    dimensions->setObjectName("gbDimensions");
    auto* legendeHauteur = Legende(dimensions, "Hauteur :");
    auto* legendeLargeur = Legende(dimensions, "Largeur :");
    lblHauteur = Valeur(dimensions, "lblHauteur", "0", legendeHauteur);
    lblLargeur = Valeur(dimensions, "lblLargeur", "0", legendeLargeur);
    auto* grilleDimensions = new QGridLayout(dimensions);
    grilleDimensions->addWidget(legendeHauteur, 0, 0);
    grilleDimensions->addWidget(lblHauteur, 0, 1);
    grilleDimensions->addWidget(Legende(dimensions, "mm"), 0, 2);
    grilleDimensions->addWidget(legendeLargeur, 1, 0);
    grilleDimensions->addWidget(lblLargeur, 1, 1);
    grilleDimensions->addWidget(Legende(dimensions, "mm"), 1, 2);
    grilleDimensions->setRowStretch(2, 1);

    btnRecalculer = Bouton(this, "btnRecalculer", "Recalculer la quantité");
    btnAjouter = Bouton(this, "btnAjouter", "Ajouter");
    btnSupprimer = Bouton(this, "btnSupprimer", "Supprimer");
    btnFermer = Bouton(this, "btnFermer", "Fermer");
    auto* boutons = new QVBoxLayout;
    for (QPushButton* b : {btnRecalculer, btnAjouter, btnSupprimer}) boutons->addWidget(b);
    boutons->addStretch(1);

    // A first detail on the empty list, with menuiseries_ still empty, so the grid has a model
    // from the start; Reprendre replaces it later.
    detail_ = std::make_unique<TDetailQuincailleries>(base_, menuiseries_, *vide_);
    detail_->RemplirGrille();
    modele_ = new TModeleGrilleQuincailleries(*detail_, this);
    sgListe = new TGrille(this);
    sgListe->setObjectName("sgListe");
    sgListe->setAccessibleName(QString::fromUtf8("Quincailleries"));
    sgListe->setModel(modele_);
    sgListe->verticalHeader()->setVisible(false);
    sgListe->setSelectionMode(QAbstractItemView::ContiguousSelection);
    sgListe->setSelectionBehavior(QAbstractItemView::SelectItems);
    sgListe->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    sgListe->setWordWrap(false);
    // The widths of the original screen, widened where a heading would be cut.
    const int largeurs[] = {479, 233, 64, 64};
    sgListe->horizontalHeader()->setHighlightSections(false);
    // Each column gets the larger of its fixed width and its heading's size hint. The array has
    // four entries, so NombreColonnes must not exceed four.
    for (int c = 0; c < TDetailQuincailleries::NombreColonnes; ++c)
        sgListe->setColumnWidth(c, std::max(largeurs[c], sgListe->horizontalHeader()->sectionSizeHint(c)));
    // Rows are the font's height plus 6 pixels, whatever the style's default row height is.
    sgListe->verticalHeader()->setDefaultSectionSize(sgListe->fontMetrics().height() + 6);

    auto* totaux = new QGridLayout;
    const char* legendes[] = {"Total HT:", "Total TVA:", "Total TTC:"};
    const char* noms[] = {"lblTotalHt", "lblTotalTva", "lblTotalTtc"};
    // Pointers to the three label members, so that the loop can create and store each label in
    // turn.
    QLabel** valeurs[] = {&lblTotalHt, &lblTotalTva, &lblTotalTtc};
    for (int i = 0; i < 3; ++i) {
        auto* legende = Legende(this, legendes[i]);
        legende->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        *valeurs[i] = Valeur(this, noms[i], "0,00", legende);
        totaux->addWidget(legende, i, 0);
        totaux->addWidget(*valeurs[i], i, 1);
    }

    auto* haut = new QHBoxLayout;
    haut->addWidget(mode->gbMode);
    haut->addWidget(dimensions);
    haut->addStretch(1);
    haut->addLayout(boutons);
    auto* bas = new QHBoxLayout;
    bas->addStretch(1);
    bas->addLayout(totaux);
    bas->addSpacing(24);
    bas->addWidget(btnFermer, 0, Qt::AlignBottom);
    auto* mise = new QVBoxLayout(this);
    mise->addLayout(haut);
    mise->addWidget(sgListe, 1);
    mise->addLayout(bas);

    connect(btnRecalculer, &QPushButton::clicked, this, &TFicheQuincaillerieDetail::btnRecalculerClick);
    connect(btnAjouter, &QPushButton::clicked, this, &TFicheQuincaillerieDetail::btnAjouterClick);
    connect(btnSupprimer, &QPushButton::clicked, this, &TFicheQuincaillerieDetail::btnSupprimerClick);
    connect(btnFermer, &QPushButton::clicked, this, &TFicheQuincaillerieDetail::btnFermerClick);
}

TFicheQuincaillerieDetail::~TFicheQuincaillerieDetail() { delete vide_; }

// The list is taken by value and moved in, then Reprendre rebuilds the detail on it at once.
void TFicheQuincaillerieDetail::DefinirMenuiseries(std::vector<const TMenuiserie*> menuiseries) {
    menuiseries_ = std::move(menuiseries);
    Reprendre();
}

// Only addresses of the elements are kept, so the TMenuiseries must outlive this window and keep
// its elements in place.
void TFicheQuincaillerieDetail::DefinirMenuiseries(const TMenuiseries& menuiseries) {
    std::vector<const TMenuiserie*> liste;
    for (const TMenuiserie& menuiserie : menuiseries.Elements()) liste.push_back(&menuiserie);
    DefinirMenuiseries(std::move(liste));
}

void TFicheQuincaillerieDetail::DefinirQuincailleries(TQuincailleries& quincailleries) {
    quincailleries_ = &quincailleries;
    Reprendre();
}

// The new detail is built and filled, handed to the model, and only then moved into detail_. The
// old detail is therefore destroyed only after the model no longer refers to it. With no list
// given, it works on vide_.
void TFicheQuincaillerieDetail::Reprendre() {
    auto detail = std::make_unique<TDetailQuincailleries>(base_, menuiseries_,
                                                          quincailleries_ ? *quincailleries_ : *vide_);
    detail->RemplirGrille();
    modele_->Definir(*detail);
    detail_ = std::move(detail);
}

// Activates only on the first show. active_ is never reset, so hiding and showing the window again
// does not call Activer a second time.
void TFicheQuincaillerieDetail::showEvent(QShowEvent* evenement) {
    QDialog::showEvent(evenement);
    if (!active_) {
        active_ = true;
        FormActivate();
    }
}

void TFicheQuincaillerieDetail::FormActivate() {
    detail_->Activer();
    Afficher();
}

void TFicheQuincaillerieDetail::Afficher() {
    // The quantity cell of the same row stays the current one.
    const int ligne = sgListe->currentIndex().isValid() ? sgListe->currentIndex().row() : 0;
    modele_->Recharger();
    sgListe->setCurrentIndex(
        modele_->index(std::min(ligne, modele_->rowCount() - 1), TDetailQuincailleries::Quantite));
    lblHauteur->setText(QString::number(detail_->TotalHauteurs()));
    lblLargeur->setText(QString::number(detail_->TotalLargeurs()));
    const TMontants& totaux = detail_->Totaux();
    // The three amounts are written with two decimals through Regional::DeuxDecimales.
    lblTotalHt->setText(QString::fromStdString(Regional::DeuxDecimales(totaux.HT)));
    lblTotalTva->setText(QString::fromStdString(Regional::DeuxDecimales(totaux.TVA)));
    lblTotalTtc->setText(QString::fromStdString(Regional::DeuxDecimales(totaux.TTC)));
}

void TFicheQuincaillerieDetail::ValiderSaisie() {
    // This cast holds only because sgListe is created as a TGrille in the constructor; creating
    // another view type there would break it.
    static_cast<TGrille*>(sgListe)->ValiderSaisie();
}

void TFicheQuincaillerieDetail::btnRecalculerClick() {
    ValiderSaisie();
    // The detail is refreshed before any message is shown, so the grid already holds the
    // recalculated quantities behind the message box.
    const auto message = detail_->Recalculer(mode->Mode());
    Afficher();
    if (message) Dialogues::Message(*message, this);
}

void TFicheQuincaillerieDetail::btnAjouterClick() {
    ValiderSaisie();
    // The typed quantities are stored before the choice window opens on the same base.
    detail_->EnregistrerQuantites();
    TFicheQuincaillerieChoix choix(base_, this);
    Dialogues::MontrerModal(choix);
    // Ajouter is called whatever the choice window's result, with IdChoisi, NbHauteurs and
    // NbLargeurs as they stand when it closes.
    detail_->Ajouter(choix.IdChoisi(), choix.NbHauteurs(), choix.NbLargeurs());
    Afficher();
}

void TFicheQuincaillerieDetail::btnSupprimerClick() {
    ValiderSaisie();
    int premiere = -1, derniere = -1;
    // The selection is contiguous, so the lowest and highest selected rows bound it. For cells
    // selected in rows 3 and 4, premiere is 3 and derniere is 4. With no selection, the current
    // cell's row is used alone.
    for (const QModelIndex& index : sgListe->selectionModel()->selectedIndexes()) {
        premiere = premiere < 0 ? index.row() : std::min(premiere, index.row());
        derniere = std::max(derniere, index.row());
    }
    if (premiere < 0 && sgListe->currentIndex().isValid()) premiere = derniere = sgListe->currentIndex().row();
    detail_->Supprimer(premiere, derniere);  // rows from -1 to -1: none
    Afficher();
}

// Every way of closing goes through here, including Fermer through reject. The open editor is
// committed and the detail closed before the dialog itself ends.
void TFicheQuincaillerieDetail::done(int resultat) {
    ValiderSaisie();
    detail_->Fermer();
    QDialog::done(resultat);
}
