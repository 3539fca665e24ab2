/*
 * Builds a list window from the TDescriptionListe chosen by genre: its columns, its optional
 * buttons and its rows read through LireListe. Adding, duplicating and modifying all go through
 * Editer. Editer asks the subclass's CreerEdition for a form, hands it the row key and the
 * duplicate flag, runs it modally, destroys it and reloads the list. Deleting asks for
 * confirmation, calls SupprimerLigne and reloads. Each row's key is stored on its item by
 * AttacherCode and read back by CodeElement.
 */
#include "admin/TFicheListe.h"

#include "admin/Composants.h"
#include "admin/TFicheCategorie.h"
#include "admin/TFicheCategorieType.h"
#include "admin/TFichePose.h"
#include "data/datamodule.h"
#include "ui/Dialogues.h"
#include "ui/ObjectCode.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TFicheListe::TFicheListe(TGenreListe genre, QWidget* proprietaire)
    : QDialog(proprietaire), description_(DescriptionListe(genre)) {
    setWindowTitle(QString::fromUtf8(description_.Titre));

    lvListe = new QTreeWidget(this);
    lvListe->setObjectName("lvListe");
    lvListe->setRootIsDecorated(false);
    lvListe->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvListe->setSelectionMode(QAbstractItemView::SingleSelection);
    lvListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvListe->setAccessibleName(windowTitle());
    QStringList titres;
    for (const TColonneListe& colonne : description_.Colonnes) titres << QString::fromUtf8(colonne.Titre);
    lvListe->setHeaderLabels(titres);
    int largeur = 0;
    // Each column gets its width, and the widths are summed so the window can be sized to the
    // columns. Right-aligned columns also align their header.
    for (int i = 0; i < static_cast<int>(description_.Colonnes.size()); ++i) {
        const TColonneListe& colonne = description_.Colonnes[static_cast<std::size_t>(i)];
        lvListe->setColumnWidth(i, colonne.Largeur);
        largeur += colonne.Largeur;
        if (colonne.ADroite) lvListe->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (!description_.SelectionToujoursVisible) {
        // The selection is shown only while the list has the focus.
        QPalette palette = lvListe->palette();
        palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Inactive, QPalette::Base));
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         palette.color(QPalette::Inactive, QPalette::Text));
        lvListe->setPalette(palette);
    }

    auto* boutons = new QHBoxLayout;
    // Each button is created, wired to its member slot and added to the button row, in the order
    // of the calls below.
    auto ajouter = [&](const char* nom, const char* legende, QStyle::StandardPixmap image, void (TFicheListe::*clic)()) {
        QPushButton* bouton = CreerBouton(this, nom, legende, image, 125, 49);
        connect(bouton, &QPushButton::clicked, this, clic);
        boutons->addWidget(bouton);
        return bouton;
    };
    if (description_.Ajout)
        btnAjouter = ajouter("btnAjouter", "Ajouter", QStyle::SP_FileDialogNewFolder, &TFicheListe::btnAjouterClick);
    // A button exists only when its description holds a "no selection" message. The same message
    // is shown by Selection when the user clicks the button with no row selected.
    if (description_.SansSelectionDuplication)
        btnDupliquer =
            ajouter("btnDupliquer", "Dupliquer", QStyle::SP_FileLinkIcon, &TFicheListe::btnDupliquerClick);
    if (description_.SansSelectionModification)
        btnModifier =
            ajouter("btnModifier", "Modifier", QStyle::SP_FileDialogDetailedView, &TFicheListe::btnModifierClick);
    if (description_.SansSelectionSuppression)
        btnSupprimer = ajouter("btnSupprimer", "Supprimer", QStyle::SP_TrashIcon, &TFicheListe::btnSupprimerClick);
    boutons->addStretch();
    btnFermer = CreerBouton(this, "btnFermer", "Fermer", QStyle::SP_DialogCloseButton, 125, 49);
    connect(btnFermer, &QPushButton::clicked, this, &QDialog::reject);
    boutons->addWidget(btnFermer);

    auto* mise = new QVBoxLayout(this);
    mise->addWidget(lvListe, 1);
    mise->addLayout(boutons);
    const int nbBoutons = boutons->count() - 1;  // less the stretch
    // With three optional buttons plus Fermer, the row holds 4 buttons and a stretch, so nbBoutons
    // is 4. The width is then the larger of the column total plus 60 and 4 × 131 + 60 = 584.
    resize(std::max(largeur + 60, nbBoutons * 131 + 60), 480);

    Charger();
}

void TFicheListe::Charger() {
    ViderListe(lvListe);
    // Rows come back as cell texts in column order plus a key. A cell takes right alignment from
    // its column's ADroite flag.
    for (const TLigneListe& ligne : LireListe(DMPose->Kelvra, DMPose->rxTva, description_)) {
        auto* element = new QTreeWidgetItem(lvListe);
        for (int i = 0; i < static_cast<int>(ligne.Cellules.size()); ++i) {
            element->setText(i, QString::fromStdString(ligne.Cellules[static_cast<std::size_t>(i)]));
            if (description_.Colonnes[static_cast<std::size_t>(i)].ADroite)
                element->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
        }
        // The key travels with the item, so the row can be found again whatever text its cells
        // show.
        AttacherCode(element, ligne.Cle);
    }
    // Only lists that ask for it start with the first row current, and only when the list is not
    // empty.
    if (description_.PremiereSelectionnee && lvListe->topLevelItemCount() > 0)
        lvListe->setCurrentItem(lvListe->topLevelItem(0));
}

bool TFicheListe::Selection(const char* message, std::string& cle, std::string& legende) {
    QTreeWidgetItem* element = lvListe->currentItem();
    // A current item can exist without being selected, so both conditions must hold before a key
    // is returned.
    if (!element || !element->isSelected()) {
        Dialogues::Message(message, this);
        return false;
    }
    cle = CodeElement(element);
    // The caption is the first column's text; btnSupprimerClick uses it in the confirmation
    // question.
    legende = element->text(0).toStdString();
    return true;
}

void TFicheListe::Editer(const std::string& cle, bool duplication) {
    std::unique_ptr<TFicheEdition> fiche = CreerEdition();
    // The key and flag must be set before the modal run, because FormShow reads them when the form
    // is first shown.
    fiche->DefinirCle(cle);
    fiche->DefinirDuplication(duplication);
    Dialogues::MontrerModal(*fiche);
    // The form is destroyed before the reload. The list is reloaded whatever the form's result, so
    // a saved change shows at once.
    fiche.reset();
    Charger();
}

// An empty key opens the form on a new row.
void TFicheListe::btnAjouterClick() { Editer({}, false); }

void TFicheListe::btnDupliquerClick() {
    std::string cle, legende;
    if (Selection(description_.SansSelectionDuplication, cle, legende)) Editer(cle, true);
}

void TFicheListe::btnModifierClick() {
    std::string cle, legende;
    if (Selection(description_.SansSelectionModification, cle, legende)) Editer(cle, false);
}

void TFicheListe::btnSupprimerClick() {
    std::string cle, legende;
    if (!Selection(description_.SansSelectionSuppression, cle, legende)) return;
    if (!Dialogues::Question(MessageConfirmation(description_, legende), this)) return;
    // When SupprimerLigne fails, the message names the key. The list is reloaded after any
    // confirmed attempt, whether it succeeded or failed.
    if (!SupprimerLigne(DMPose->Kelvra, description_, cle)) Dialogues::Message(MessageEchec(description_, cle), this);
    Charger();
}

void TFicheListe::done(int resultat) {
    // The items are removed before the dialog closes.
    ViderListe(lvListe);
    QDialog::done(resultat);
}

// Each subclass only names its genre; the three that override CreerEdition also name their edit
// form.
TFicheCategorieListe::TFicheCategorieListe(QWidget* proprietaire)
    : TFicheListe(TGenreListe::Categories, proprietaire) {}

std::unique_ptr<TFicheEdition> TFicheCategorieListe::CreerEdition() { return std::make_unique<TFicheCategorie>(this); }

TFichePoseListe::TFichePoseListe(QWidget* proprietaire) : TFicheListe(TGenreListe::Poses, proprietaire) {}

std::unique_ptr<TFicheEdition> TFichePoseListe::CreerEdition() { return std::make_unique<TFichePose>(this); }

TFicheCategorieTypeListe::TFicheCategorieTypeListe(QWidget* proprietaire)
    : TFicheListe(TGenreListe::CategoriesTypes, proprietaire) {}

std::unique_ptr<TFicheEdition> TFicheCategorieTypeListe::CreerEdition() {
    return std::make_unique<TFicheCategorieType>(this);
}

TFicheOperandeListe::TFicheOperandeListe(QWidget* proprietaire) : TFicheListe(TGenreListe::Operandes, proprietaire) {}

TFichePoseurListe::TFichePoseurListe(QWidget* proprietaire) : TFicheListe(TGenreListe::Poseurs, proprietaire) {}
