/*
 * Implements the category edit form and its constraint dialog. FormShow loads the category through
 * Categories::Lire into the type combo, the label and the constraint list. The list buttons then
 * edit that list in memory through TFicheContrainte, and each row carries the stored constraint
 * key when it has one. Valider gathers every row and passes them, with the keys read at show time,
 * to Categories::Enregistrer, which returns the category's key. The preview label follows both the
 * combo and the label edit.
 */
#include "admin/TFicheCategorie.h"

#include "admin/Composants.h"
#include "common/Regional.h"
#include "data/datamodule.h"
#include "ui/Dialogues.h"
#include "ui/ObjectCode.h"

#include <QCollator>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Column positions of the constraint list; kIdOperande holds the operand key and is hidden from
// view.
enum Colonne { kOperande, kIdOperande, kOperateur, kValeur };

std::string Texte(const QLineEdit* edit) { return edit->text().toStdString(); }

// A constraint of the list, kept in the order a reader expects of the
// operands' labels: "écartement" before "Hauteur", whatever the accents and
// the case.
class TElementContrainte : public QTreeWidgetItem {
public:
    // Compares the column the tree currently sorts on, or the operand label when the item is not
    // yet in a tree, using the regional collation without case, so accented labels fall where a
    // reader expects them.
    bool operator<(const QTreeWidgetItem& autre) const override {
        const int colonne = treeWidget() ? treeWidget()->sortColumn() : kOperande;
        QCollator ordre(Regional::Locale());
        ordre.setCaseSensitivity(Qt::CaseInsensitive);
        return ordre.compare(text(colonne), autre.text(colonne)) < 0;
    }
};

}  // namespace

TFicheCategorie::TFicheCategorie(QWidget* proprietaire) : TFicheEdition(proprietaire) {
    setWindowTitle(QString::fromUtf8("Gestion des catégories"));
    cmbCategorieType = CreerCombo(this, "cmbCategorieType", 401);
    lblCategorieType = CreerEtiquette(this, "lblCategorieType", "Type de catégorie :", cmbCategorieType);
    edtCategorieLibelle = CreerEdit(this, "edtCategorieLibelle", 401, 100);
    lblCategorieLibelle = CreerEtiquette(this, "lblCategorieLibelle", "Libellé :", edtCategorieLibelle);
    lblCategorieAffichee = new QLabel(this);
    lblCategorieAffichee->setObjectName("lblCategorieAffichee");
    lblCategorieAffichee->setMinimumWidth(401);
    lblCategorieAffichee->setWordWrap(true);
    lblCategorieAffichee->setAccessibleDescription(QString::fromUtf8("Libellé affiché"));
    QFont gras = lblCategorieAffichee->font();
    gras.setBold(true);
    lblCategorieAffichee->setFont(gras);

    pnlContraintes = new QWidget(this);
    pnlContraintes->setObjectName("pnlContraintes");
    lvContraintes = new QTreeWidget(pnlContraintes);
    lvContraintes->setObjectName("lvContraintes");
    lvContraintes->setRootIsDecorated(false);
    lvContraintes->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvContraintes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvContraintes->setHeaderLabels({"Operande", "IdOperande", QString::fromUtf8("Opérateur"), "Valeur"});
    lvContraintes->setColumnWidth(kOperande, 150);
    lvContraintes->setColumnHidden(kIdOperande, true);
    lvContraintes->setColumnWidth(kOperateur, 100);
    lvContraintes->setColumnWidth(kValeur, 100);
    lvContraintes->headerItem()->setTextAlignment(kOperateur, Qt::AlignCenter);
    lvContraintes->headerItem()->setTextAlignment(kValeur, Qt::AlignRight | Qt::AlignVCenter);
    // Always in the order of the operands' labels; the header does not re-sort.
    lvContraintes->setSortingEnabled(true);
    lvContraintes->sortByColumn(kOperande, Qt::AscendingOrder);
    // With unclickable sections the user cannot change the sort column that operator< reads.
    lvContraintes->header()->setSectionsClickable(false);
    lvContraintes->header()->setSortIndicatorShown(false);
    lblcontraintes = CreerEtiquette(pnlContraintes, "lblcontraintes", "Contraintes :", lvContraintes);
    btnContraintesAjouter =
        CreerBouton(pnlContraintes, "btnContraintesAjouter", "Ajouter", QStyle::SP_FileDialogNewFolder, 90, 30);
    btnModifier = CreerBouton(pnlContraintes, "btnModifier", "Modifier", QStyle::SP_FileDialogDetailedView, 90, 30);
    btnContraintesSupprimer =
        CreerBouton(pnlContraintes, "btnContraintesSupprimer", "Supprimer", QStyle::SP_TrashIcon, 90, 30);
    auto* haut = new QHBoxLayout;
    haut->addWidget(lblcontraintes);
    haut->addStretch();
    haut->addWidget(btnContraintesAjouter);
    haut->addWidget(btnModifier);
    haut->addWidget(btnContraintesSupprimer);
    auto* panneau = new QVBoxLayout(pnlContraintes);
    panneau->setContentsMargins(0, 0, 0, 0);
    panneau->addLayout(haut);
    panneau->addWidget(lvContraintes, 1);

    auto* formulaire = new QFormLayout;
    formulaire->setRowWrapPolicy(QFormLayout::WrapAllRows);
    formulaire->addRow(lblCategorieType, cmbCategorieType);
    formulaire->addRow(lblCategorieLibelle, edtCategorieLibelle);
    formulaire->addRow(lblCategorieAffichee);
    auto* mise = new QVBoxLayout(this);
    mise->addLayout(formulaire);
    mise->addWidget(pnlContraintes, 1);
    mise->addLayout(LigneValiderFermer(this, btnValider, btnFermer));
    resize(441, 440);

    // This entry carries -1, which AfficherApercu leaves out of the preview.
    AjouterCode(cmbCategorieType, "<Aucun type de catégorie>", "-1");
    for (const TChoix& type : Categories::Types(DMPose->Kelvra)) AjouterCode(cmbCategorieType, type.Libelle, type.Code);
    // Nothing is chosen until FormShow selects the stored type, or the -1 entry for a new
    // category.
    cmbCategorieType->setCurrentIndex(-1);

    // Both the combo and the edit refresh the preview on every change.
    connect(cmbCategorieType, &QComboBox::currentIndexChanged, this, &TFicheCategorie::AfficherApercu);
    connect(edtCategorieLibelle, &QLineEdit::textChanged, this, &TFicheCategorie::AfficherApercu);
    connect(btnContraintesAjouter, &QPushButton::clicked, this, &TFicheCategorie::btnContraintesAjouterClick);
    connect(btnModifier, &QPushButton::clicked, this, &TFicheCategorie::btnModifierClick);
    connect(btnContraintesSupprimer, &QPushButton::clicked, this, &TFicheCategorie::btnContraintesSupprimerClick);
    connect(btnValider, &QPushButton::clicked, this, &TFicheCategorie::btnValiderClick);
    connect(btnFermer, &QPushButton::clicked, this, &QDialog::reject);
}

// With a key, loads the category. When Trouvee is false the type and label stay empty, though any
// constraints returned are still listed. In duplication the label gets " - copie" and the key is
// cleared at the end, so Valider saves under no key.
void TFicheCategorie::FormShow() {
    if (!cle_.empty()) {
        const TCategorieLue lue = Categories::Lire(DMPose->Kelvra, cle_);
        if (lue.Trouvee) {
            SelectionnerCode(cmbCategorieType, lue.IdCategorieType);
            edtCategorieLibelle->setText(QString::fromStdString(lue.Libelle + (duplication_ ? " - copie" : "")));
        }
        // Each constraint is copied by value, so its key can be cleared without changing lue.
        for (TContrainteSaisie contrainte : lue.Contraintes) {
            // A duplicate stores every constraint anew for the copy.
            if (duplication_) contrainte.Cle.clear();
            else clesLues_.push_back(contrainte.Cle);
            AjouterElement(contrainte);
        }
    } else {
        // A new category starts on the -1 entry rather than on no selection.
        SelectionnerCode(cmbCategorieType, "-1");
    }
    // Called directly so that the preview is set even when no signal fired, for example with a
    // stored empty label.
    AfficherApercu();
    // The key is cleared only after the read, because Lire needs the source category's key.
    if (duplication_) cle_.clear();
}

// Prefixes the type's name only when a real type is chosen. With type "Porte" and label "vitrée"
// it shows "Porte vitrée"; with -1 or no selection it shows only the label.
void TFicheCategorie::AfficherApercu() {
    const std::string code = GetCodeCombo(cmbCategorieType, cmbCategorieType->currentIndex());
    QString apercu = edtCategorieLibelle->text();
    if (!code.empty() && code != "-1") apercu = cmbCategorieType->currentText() + " " + apercu;
    lblCategorieAffichee->setText(apercu);
}

// Sets texts and alignment only. The key is attached separately, so a row refilled by Modifier
// keeps its key.
void TFicheCategorie::RemplirElement(QTreeWidgetItem* element, const TContrainteSaisie& contrainte) {
    element->setText(kOperande, QString::fromStdString(contrainte.Operande));
    element->setText(kIdOperande, QString::fromStdString(contrainte.IdOperande));
    element->setText(kOperateur, QString::fromStdString(contrainte.Operateur));
    element->setText(kValeur, QString::fromStdString(contrainte.Valeur));
    element->setTextAlignment(kOperateur, Qt::AlignCenter);
    element->setTextAlignment(kValeur, Qt::AlignRight | Qt::AlignVCenter);
}

void TFicheCategorie::AjouterElement(const TContrainteSaisie& contrainte) {
    auto* element = new TElementContrainte;
    RemplirElement(element, contrainte);
    // A row added through Ajouter has no key, so none is attached.
    if (!contrainte.Cle.empty()) AttacherCode(element, contrainte.Cle);
    // Because sorting is enabled, the tree places the new row by operator< as soon as it is added.
    lvContraintes->addTopLevelItem(element);
}

// A constraint reaches the list only when the dialog is accepted; Fermer leaves the list
// unchanged.
void TFicheCategorie::btnContraintesAjouterClick() {
    TFicheContrainte dialogue(this);
    if (Dialogues::MontrerModal(dialogue) == QDialog::Accepted) AjouterElement(dialogue.Contrainte());
}

void TFicheCategorie::btnModifierClick() {
    QTreeWidgetItem* element = lvContraintes->currentItem();
    // A current item can remain after the selection is cleared, so both conditions are checked.
    if (!element || !element->isSelected()) {
        Dialogues::Message("Vous devez sélectionner une contrainte pour effectuer une modification.", this);
        return;
    }
    TFicheContrainte dialogue(this);
    // The dialog receives the row's key, operand key, operator and value. The operand label is
    // left empty because the dialog reselects the operand by its key.
    dialogue.DefinirContrainte({CodeElement(element), element->text(kIdOperande).toStdString(), {},
                                element->text(kOperateur).toStdString(), element->text(kValeur).toStdString()});
    // The texts are rewritten in place, and the row keeps its attached key.
    if (Dialogues::MontrerModal(dialogue) == QDialog::Accepted) RemplirElement(element, dialogue.Contrainte());
}

void TFicheCategorie::btnContraintesSupprimerClick() {
    QTreeWidgetItem* element = lvContraintes->currentItem();
    if (!element || !element->isSelected()) {
        Dialogues::Message("Vous devez sélectionner une contrainte pour effectuer une suppression.", this);
        return;
    }
    if (Dialogues::Question(
            "Etes-vous sûr de vouloir supprimer cette contrainte : " + element->text(kOperande).toStdString() + " ?",
            this))
        delete element;
}

// Refuses only when no type code is selected and the label is empty.
void TFicheCategorie::btnValiderClick() {
    const std::string type = GetCodeCombo(cmbCategorieType, cmbCategorieType->currentIndex());
    const std::string libelle = Texte(edtCategorieLibelle);
    if (type.empty() && libelle.empty()) {
        Dialogues::Message("Veuillez choisir un type de catégorie ou renseigner le libellé.", this);
        return;
    }
    std::vector<TContrainteSaisie> contraintes;
    // Rows are read in display order, so the constraints reach Enregistrer sorted by operand
    // label.
    for (int i = 0; i < lvContraintes->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* element = lvContraintes->topLevelItem(i);
        contraintes.push_back({CodeElement(element), element->text(kIdOperande).toStdString(),
                               element->text(kOperande).toStdString(), element->text(kOperateur).toStdString(),
                               element->text(kValeur).toStdString()});
    }
    // Enregistrer receives the keys read at show time together with the current rows, and the key
    // it returns is kept in cle_.
    cle_ = Categories::Enregistrer(DMPose->Kelvra, cle_, libelle, type, clesLues_, contraintes);
    accept();
}

// Empties the list and the combo when the form closes, whatever the result.
void TFicheCategorie::done(int resultat) {
    ViderListe(lvContraintes);
    ViderCombo(cmbCategorieType);
    TFicheEdition::done(resultat);
}

TFicheContrainte::TFicheContrainte(QWidget* proprietaire) : QDialog(proprietaire) {
    setWindowTitle(QString::fromUtf8("Création/modification d'une contrainte"));
    cmbOperande = CreerCombo(this, "cmbOperande", 180);
    lblOperande = CreerEtiquette(this, "lblOperande", "Opérande", cmbOperande);
    cmbOperateur = CreerCombo(this, "cmbOperateur", 124);
    lblOperateur = CreerEtiquette(this, "lblOperateur", "Opérateur", cmbOperateur);
    edtValeur = CreerEdit(this, "edtValeur", 121);
    lblValeur = CreerEtiquette(this, "lblValeur", "Valeur :", edtValeur);

    auto* grille = new QGridLayout;
    grille->addWidget(lblOperande, 0, 0);
    grille->addWidget(lblOperateur, 0, 1);
    grille->addWidget(lblValeur, 0, 2);
    grille->addWidget(cmbOperande, 1, 0);
    grille->addWidget(cmbOperateur, 1, 1);
    grille->addWidget(edtValeur, 1, 2);
    grille->setColumnStretch(0, 1);
    grille->setColumnStretch(2, 1);
    auto* mise = new QVBoxLayout(this);
    mise->addLayout(grille);
    mise->addStretch();
    mise->addLayout(LigneValiderFermer(this, btnValider, btnFermer));
    resize(505, 140);

    // The operand choices are filled once, at construction. The selection is made in showEvent,
    // after DefinirContrainte has run.
    for (const TChoix& operande : Categories::Operandes(DMPose->Kelvra))
        AjouterCode(cmbOperande, operande.Libelle, operande.Code);
    // A sorted list: "<", "<=", "=", ">", ">=".
    cmbOperateur->addItems({"<", ">", "<=", ">=", "="});
    cmbOperateur->model()->sort(0);

    connect(btnValider, &QPushButton::clicked, this, &TFicheContrainte::btnValiderClick);
    connect(btnFermer, &QPushButton::clicked, this, &QDialog::reject);
}

// The set-up runs only on the first show, because DefinirContrainte is called after construction
// but before showing.
void TFicheContrainte::showEvent(QShowEvent* evenement) {
    QDialog::showEvent(evenement);
    if (montree_) return;
    montree_ = true;
    // A constraint whose operand has since been deleted shows no operand, so
    // that Valider asks for one rather than silently taking the first.
    cmbOperande->setCurrentIndex(contrainte_.IdOperande.empty() && cmbOperande->count() > 0 ? 0 : -1);
    SelectionnerCode(cmbOperande, contrainte_.IdOperande);
    const int operateur = cmbOperateur->findText(QString::fromStdString(contrainte_.Operateur), Qt::MatchExactly);
    // An empty or unknown operator falls back to the first sorted entry, "<".
    cmbOperateur->setCurrentIndex(operateur >= 0 ? operateur : 0);
    edtValeur->setText(QString::fromStdString(contrainte_.Valeur));
}

// Checks the operand, then the operator, then the value, stopping at the first one missing. Only
// then does it copy the choices into contrainte_, leaving its key as set by DefinirContrainte.
void TFicheContrainte::btnValiderClick() {
    if (cmbOperande->currentIndex() < 0) {
        Dialogues::Message("Veuillez sélectionner une opérande", this);
        return;
    }
    if (cmbOperateur->currentIndex() < 0) {
        Dialogues::Message("Veuillez sélectionner un opérateur", this);
        return;
    }
    // Any non-empty text is accepted as the value.
    if (edtValeur->text().isEmpty()) {
        Dialogues::Message("Veuillez renseigner une valeur", this);
        return;
    }
    contrainte_.IdOperande = GetCodeCombo(cmbOperande, cmbOperande->currentIndex());
    contrainte_.Operande = cmbOperande->currentText().toStdString();
    contrainte_.Operateur = cmbOperateur->currentText().toStdString();
    contrainte_.Valeur = edtValeur->text().toStdString();
    accept();
}

// Empties the operand combo when the dialog closes.
void TFicheContrainte::done(int resultat) {
    ViderCombo(cmbOperande);
    QDialog::done(resultat);
}
