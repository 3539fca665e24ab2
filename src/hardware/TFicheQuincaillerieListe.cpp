/*
 * Lists the hardware catalogue of the data module's base in a read-only view with one row per
 * article, selected one row at a time. Ajouter, Dupliquer and Modifier open a TFicheQuincaillerie
 * modally; Supprimer asks for confirmation and deletes through CatalogueQuincaillerie. After every
 * one of these commands, ChargerListe reads the whole catalogue again, so the list, its count in
 * the title and the selection start over from the first row. Export and import run through the
 * progress display, with the folder taken from deExporter.
 */
#include "hardware/TFicheQuincaillerieListe.h"

#include "common/Erreur.h"
#include "data/datamodule.h"
#include "hardware/CatalogueQuincaillerie.h"
#include "hardware/ModeleQuincaillerie.h"
#include "hardware/TFicheQuincaillerie.h"
#include "ui/AffichageProgression.h"
#include "ui/ChoixRepertoire.h"
#include "ui/Dialogues.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

QPushButton* Bouton(QWidget* parent, const char* nom, const char* texte, QStyle::StandardPixmap icone) {
    // The icon comes from the parent's current style, and every button gets the same minimum size
    // of 125 by 49.
    auto* bouton = new QPushButton(parent->style()->standardIcon(icone), texte, parent);
    bouton->setObjectName(nom);
    bouton->setMinimumSize(125, 49);
    return bouton;
}

}  // namespace

TFicheQuincaillerieListe::TFicheQuincaillerieListe(QWidget* proprietaire) : QDialog(proprietaire) {
    setObjectName("FicheQuincaillerieListe");
    resize(1090, 560);

    modele_ = new TModeleQuincaillerie(this);
    lvListe = new QTreeView(this);
    lvListe->setObjectName("lvListe");
    lvListe->setAccessibleName("Quincailleries");
    // A flat list with no tree decoration: whole rows are selected, at most one at a time, and
    // nothing is edited in place.
    lvListe->setRootIsDecorated(false);
    lvListe->setItemsExpandable(false);
    lvListe->setUniformRowHeights(true);
    lvListe->setAllColumnsShowFocus(true);
    lvListe->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvListe->setSelectionMode(QAbstractItemView::SingleSelection);
    lvListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvListe->setModel(modele_);
    // Each column width comes from the model's static Largeur for that column.
    for (int colonne = 0; colonne < modele_->columnCount(); ++colonne)
        lvListe->setColumnWidth(colonne, TModeleQuincaillerie::Largeur(colonne));

    btnAjouter = Bouton(this, "btnAjouter", "Ajouter", QStyle::SP_FileDialogNewFolder);
    btnDupliquer = Bouton(this, "btnDupliquer", "Dupliquer", QStyle::SP_FileDialogContentsView);
    btnModifier = Bouton(this, "btnModifier", "Modifier", QStyle::SP_FileDialogDetailedView);
    btnSupprimer = Bouton(this, "btnSupprimer", "Supprimer", QStyle::SP_TrashIcon);
    btnFermer = Bouton(this, "btnFermer", "Fermer", QStyle::SP_DialogCloseButton);
    btnExporter = Bouton(this, "btnExporter", "Exporter", QStyle::SP_DialogSaveButton);
    btnImporter = Bouton(this, "btnImporter", "Importer", QStyle::SP_DialogOpenButton);
    deExporter = new TChoixRepertoire(this);
    deExporter->setObjectName("deExporter");
    deExporter->edtRepertoire->setAccessibleName("Répertoire d'exportation et d'importation");
    progression = new TAffichageProgression(this);
    progression->setObjectName("progression");

    auto* boutons = new QVBoxLayout;
    for (QPushButton* bouton : {btnAjouter, btnDupliquer, btnModifier, btnSupprimer}) boutons->addWidget(bouton);
    boutons->addStretch();
    boutons->addWidget(btnFermer);

    auto* echange = new QHBoxLayout;
    echange->addWidget(deExporter, 2);
    echange->addWidget(btnExporter);
    echange->addWidget(btnImporter);
    echange->addWidget(progression, 1);

    auto* mise = new QGridLayout(this);
    mise->addWidget(lvListe, 0, 0);
    mise->addLayout(boutons, 0, 1);
    mise->addLayout(echange, 1, 0, 1, 2);
    mise->setColumnStretch(0, 1);

    connect(btnAjouter, &QPushButton::clicked, this, &TFicheQuincaillerieListe::btnAjouterClick);
    connect(btnDupliquer, &QPushButton::clicked, this, &TFicheQuincaillerieListe::btnDupliquerClick);
    connect(btnModifier, &QPushButton::clicked, this, &TFicheQuincaillerieListe::btnModifierClick);
    connect(btnSupprimer, &QPushButton::clicked, this, &TFicheQuincaillerieListe::btnSupprimerClick);
    // Fermer accepts the dialog instead of rejecting it.
    connect(btnFermer, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnExporter, &QPushButton::clicked, this, &TFicheQuincaillerieListe::btnExporterClick);
    connect(btnImporter, &QPushButton::clicked, this, &TFicheQuincaillerieListe::btnImporterClick);
    // A double-click on a row runs the same command as Modifier, on the selected row.
    connect(lvListe, &QTreeView::doubleClicked, this, &TFicheQuincaillerieListe::btnModifierClick);

    ChargerListe();
}

void TFicheQuincaillerieListe::ChargerListe() {
    // The model's content is replaced by a fresh read of the catalogue; the previous rows are
    // dropped.
    modele_->Remplacer(CatalogueQuincaillerie::LireArticles(DMPose->Kelvra));
    const int n = modele_->rowCount();
    // The title gives the count with no number for 0, the singular for 1 and the plural from 2 up.
    if (n == 0) setWindowTitle("Liste de la quincaillerie");
    else if (n == 1) setWindowTitle("Liste de la quincaillerie : 1 enregistrement");
    else setWindowTitle(QString("Liste de la quincaillerie : %1 enregistrements").arg(n));
    // The first row becomes current and selected, so Modifier works at once. On an empty list
    // nothing is selected and LigneSelectionnee returns -1.
    if (n > 0) {
        const QModelIndex premier = modele_->index(0, 0);
        lvListe->selectionModel()->setCurrentIndex(
            premier, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        lvListe->scrollTo(premier);
    }
}

int TFicheQuincaillerieListe::LigneSelectionnee() const {
    const QModelIndexList lignes = lvListe->selectionModel()->selectedRows();
    // Under single selection this is the only selected row, if there is one.
    return lignes.isEmpty() ? -1 : lignes.first().row();
}

void TFicheQuincaillerieListe::Editer(const std::string& idQuincaillerie, bool duplication) {
    // The editing window lives on the stack for the length of the modal run. Its id and
    // duplication flag are set before FormActivate, which is called explicitly before it is shown.
    TFicheQuincaillerie fiche(this);
    fiche.SetIdQuincaillerieEdite(idQuincaillerie);
    fiche.SetDuplication(duplication);
    fiche.FormActivate();
    Dialogues::MontrerModal(fiche);
}

void TFicheQuincaillerieListe::btnAjouterClick() {
    // An empty id opens the editing window for a new article. The list is reloaded afterwards,
    // whatever was done in it.
    Editer("", false);
    ChargerListe();
}

void TFicheQuincaillerieListe::EditerSelection(const std::string& action, bool duplication) {
    const int ligne = LigneSelectionnee();
    if (ligne < 0) {
        // The action word completes the sentence; for "duplication" the text ends with "effectuer
        // une duplication.".
        Dialogues::Message("Vous devez sélectionner une quincaillerie pour effectuer une " + action + ".", this);
        return;
    }
    // The article's id is read from the model before the editing window opens, and the list is
    // reloaded after it closes.
    Editer(modele_->Article(ligne).IdQuincaillerie, duplication);
    ChargerListe();
}

void TFicheQuincaillerieListe::btnDupliquerClick() { EditerSelection("duplication", true); }

void TFicheQuincaillerieListe::btnModifierClick() { EditerSelection("modification", false); }

void TFicheQuincaillerieListe::btnSupprimerClick() {
    const int ligne = LigneSelectionnee();
    if (ligne < 0) {
        Dialogues::Message("Vous devez sélectionner une quincaillerie pour effectuer une suppression.", this);
        return;
    }
    const TArticle& article = modele_->Article(ligne);
    if (!Dialogues::Question("Etes-vous sûr de vouloir supprimer cette quincaillerie : " + article.CodeExport + " ?",
                             this))
        return;
    // The id is copied because article refers into the model, whose content ChargerListe replaces
    // below.
    const std::string id = article.IdQuincaillerie;
    // A failed delete shows the id; the list is reloaded in either case.
    if (!CatalogueQuincaillerie::SupprimerArticle(DMPose->Kelvra, id))
        Dialogues::Message("La suppression de la quincaillerie (" + id + ") n'a pas réussi.", this);
    ChargerListe();
}

void TFicheQuincaillerieListe::btnExporterClick() {
    // Passes the folder chooser, the export file name, the text that asks for a folder, and the
    // work to run with the chosen path. The progress tracker is handed on to Exporter.
    progression->Executer(deExporter, CatalogueQuincaillerie::kFichierExport,
                          "Veuillez sélectionner un répertoire avant d'exporter.",
                          [](const std::string& chemin, const TSuiviExport& suivi) {
                              CatalogueQuincaillerie::Exporter(DMPose->Kelvra, chemin, suivi);
                          });
}

void TFicheQuincaillerieListe::btnImporterClick() {
    // The import ignores the progress tracker; Executer's result is kept for the reload test
    // below.
    const bool fait = progression->Executer(deExporter, CatalogueQuincaillerie::kFichierImport,
                                            "Veuillez sélectionner un répertoire avant d'importer.",
                                            [](const std::string& chemin, const TSuiviExport&) {
                                                CatalogueQuincaillerie::Importer(DMPose->Kelvra, chemin);
                                            });
    // After the choice of folder, the list is refilled whether the import
    // went through or not.
    if (fait || !deExporter->Repertoire().empty()) ChargerListe();
}
