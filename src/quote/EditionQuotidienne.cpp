/*
 * Grafts daily-pricing tools onto an already built TFicheModeNormal: it creates extra widgets,
 * finds the box layouts that hold existing controls and inserts the new widgets there, then wires
 * shortcuts and the tab order. Recording starts only with Activer(), which reads the minimum
 * margin, passes it to both models and clears the history; until then Action() hands out actions
 * with no history. Undo and redo get a saved selection back from the history, and Restaurer()
 * refreshes the controls from the session with signals blocked and restauration_ set, so the
 * window's handlers record nothing. AppliquerFiltre() keeps visibles_ in step with lvListe's
 * hidden rows, and Precedente/Suivante step through those indices.
 */
#include "quote/EditionQuotidienne.h"

#include "common/Regional.h"
#include "model/TPoseLivraison.h"
#include "pricing/Marge.h"
#include "ui/ChoixClavier.h"
#include "quote/MarqueMarge.h"
#include "quote/ModelesDevis.h"
#include "quote/TFicheModeNormal.h"
#include "ui/Dialogues.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>

#include <array>

namespace {

QString Q(const std::string& texte) { return QString::fromStdString(texte); }

// The box layout, under `racine`, that holds `widget` directly.
QBoxLayout* LayoutDe(QLayout* racine, QWidget* widget) {
    if (!racine) return nullptr;
    if (auto* boite = qobject_cast<QBoxLayout*>(racine); boite && boite->indexOf(widget) >= 0) return boite;
    // Widget and spacer items have a null layout(), which the first line turns into nullptr, so
    // only nested layouts are searched.
    for (int i = 0; i < racine->count(); ++i)
        if (QBoxLayout* trouve = LayoutDe(racine->itemAt(i)->layout(), widget)) return trouve;
    return nullptr;
}

QBoxLayout* LayoutDe(QWidget* widget) {
    // Tries each ancestor's layout, starting with the nearest; when none holds the widget the
    // callers insert nothing.
    for (QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget())
        if (QBoxLayout* trouve = LayoutDe(parent->layout(), widget)) return trouve;
    return nullptr;
}

QToolButton* BoutonHistorique(QWidget* parent, const char* nom, const char* theme, QStyle::StandardPixmap secours,
                              const char* conseil) {
    auto* bouton = new QToolButton(parent);
    bouton->setObjectName(nom);
    // The desktop theme's icon is used when the theme has one; otherwise the style's standard
    // arrow is used.
    bouton->setIcon(QIcon::fromTheme(theme, QApplication::style()->standardIcon(secours)));
    bouton->setIconSize(QSize(24, 24));
    bouton->setFixedSize(40, 40);
    bouton->setAccessibleName(QString::fromUtf8(conseil));
    // The button starts disabled; MajBoutonsHistorique enables it once the history has a step.
    bouton->setEnabled(false);
    return bouton;
}

// A shortcut of the window that clicks `bouton` when it can be clicked.
void Raccourci(QWidget* portee, const QKeySequence& touches, QAbstractButton* bouton,
               Qt::ShortcutContext contexte = Qt::WindowShortcut) {
    auto* raccourci = new QShortcut(touches, portee);
    raccourci->setContext(contexte);
    QObject::connect(raccourci, &QShortcut::activated, bouton, [bouton] {
        // Checking visibility against the window stops the shortcut from clicking a hidden button;
        // click() emits the same signals as a mouse click.
        if (bouton->isEnabled() && bouton->isVisibleTo(bouton->window())) bouton->click();
    });
}

// The hint of a button followed by its keys: "Ajouter (Inser)".
void Conseil(QAbstractButton* bouton, const QString& conseil, const char* touches) {
    bouton->setToolTip(conseil + " (" + QString::fromUtf8(touches) + ")");
}

}  // namespace

TEditionQuotidienne::TEditionQuotidienne(TFicheModeNormal& fiche)
    : QObject(&fiche),
      fiche_(fiche),
      historique_(fiche.Session().poseLivraison, fiche.Session().menuiseries, fiche.Session().quincailleriesGlobales) {
    // The order matters: ConstruireClavier and OrdreTabulation use edtFiltre, btnAnnuler and
    // btnRetablir, which the earlier steps create.
    ConstruireFiltre();
    ConstruireHistorique();
    ConstruireMarge();
    ConstruireClavier();
    OrdreTabulation();
    // Each change of the history refreshes the enabled state of the undo and redo buttons.
    historique_.DefinirSurChangement([this] { MajBoutonsHistorique(); });
}

// --- Construction -------------------------------------------------------------

void TEditionQuotidienne::ConstruireFiltre() {
    QWidget* parent = fiche_.lvListe->parentWidget();
    auto* legende = new QLabel("Filtre :", parent);
    edtFiltre = new QLineEdit(parent);
    edtFiltre->setObjectName("edtFiltre");
    edtFiltre->setPlaceholderText("Libellé ou code de la menuiserie");
    edtFiltre->setClearButtonEnabled(true);
    edtFiltre->setAccessibleName("Filtre des menuiseries");
    legende->setBuddy(edtFiltre);
    lblFiltre = new QLabel(parent);
    lblFiltre->setObjectName("lblFiltre");
    auto* ligne = new QHBoxLayout;
    ligne->addWidget(legende);
    ligne->addWidget(edtFiltre, 1);
    ligne->addWidget(lblFiltre);
    // The row is inserted at lvListe's own index, so it sits just above the list and the list
    // moves down one slot; if no box layout holds the list, the widgets exist but are not laid
    // out.
    if (QBoxLayout* layout = LayoutDe(fiche_.lvListe)) layout->insertLayout(layout->indexOf(fiche_.lvListe), ligne);
    // Each keystroke filters again at once.
    connect(edtFiltre, &QLineEdit::textChanged, this, [this] { edtFiltreChange(); });
}

void TEditionQuotidienne::ConstruireHistorique() {
    QWidget* parent = fiche_.btnSupprimerTout->parentWidget();
    btnAnnuler = BoutonHistorique(parent, "btnAnnuler", "edit-undo", QStyle::SP_ArrowBack, "Annuler");
    btnRetablir = BoutonHistorique(parent, "btnRetablir", "edit-redo", QStyle::SP_ArrowForward, "Rétablir");
    if (QBoxLayout* layout = LayoutDe(fiche_.btnSupprimerTout)) {
        // Result: btnSupprimerTout, a 12 px spacing, btnAnnuler, btnRetablir. For example, with
        // btnSupprimerTout at index 3, the spacing goes to 4 and the buttons to 5 and 6.
        const int apres = layout->indexOf(fiche_.btnSupprimerTout) + 1;
        layout->insertSpacing(apres, 12);
        layout->insertWidget(apres + 1, btnAnnuler);
        layout->insertWidget(apres + 2, btnRetablir);
    }
    connect(btnAnnuler, &QToolButton::clicked, this, [this] { Annuler(); });
    connect(btnRetablir, &QToolButton::clicked, this, [this] { Retablir(); });
}

void TEditionQuotidienne::ConstruireMarge() {
    // Column kColonneMarge of the lines and column 0 of the items carry the under-minimum icon,
    // which TDelegueIcone draws before the text.
    fiche_.lvCategorie->setColumnWidth(MarqueMarge::kColonneMarge, MarqueMarge::kLargeurColonne);
    fiche_.lvCategorie->setItemDelegateForColumn(MarqueMarge::kColonneMarge, new TDelegueIcone(fiche_.lvCategorie));
    fiche_.lvListe->setItemDelegateForColumn(0, new TDelegueIcone(fiche_.lvListe));

    auto* grille = qobject_cast<QGridLayout*>(fiche_.Panel1->layout());
    // Each call adds a row at the bottom of Panel1's grid, with the caption in column 0 and the
    // right-aligned value in column 1; the accessible description is the caption without its
    // trailing spaces. Without a grid, the labels exist but are not placed.
    auto valeur = [&](const char* legende, const char* nom, QLabel*& label) {
        auto* titre = new QLabel(QString::fromUtf8(legende), fiche_.Panel1);
        label = new QLabel(fiche_.Panel1);
        label->setObjectName(nom);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setAccessibleDescription(titre->text().trimmed());
        if (grille) {
            const int ligne = grille->rowCount();
            grille->addWidget(titre, ligne, 0);
            grille->addWidget(label, ligne, 1);
        }
    };
    valeur("Marge HT : ", "lblMargeHt", lblMargeHt);
    valeur("Taux de marge : ", "lblMargeTaux", lblMargeTaux);
    valeur("Lignes sous la marge mini : ", "lblLignesSousMinimum", lblLignesSousMinimum);
    // Shown at once, with no minimum yet, since margeMini_ is only read in Activer.
    AfficherMarge();
}

void TEditionQuotidienne::ConstruireClavier() {
    TFicheModeNormal& f = fiche_;
    Raccourci(&f, Qt::Key_Insert, f.btnAjouter);
    Raccourci(&f, Qt::Key_Delete, f.btnSupprimer);
    Raccourci(&f, QKeySequence(Qt::CTRL | Qt::Key_D), f.btnDupliquer);
    Raccourci(&f, Qt::Key_F2, f.btnModifier);
    // Return and Enter are bound only on lvCategorie, as widget shortcuts, so these keys keep
    // their usual effect in the other controls.
    Raccourci(f.lvCategorie, Qt::Key_Return, f.btnModifier, Qt::WidgetShortcut);
    Raccourci(f.lvCategorie, Qt::Key_Enter, f.btnModifier, Qt::WidgetShortcut);
    Raccourci(&f, Qt::Key_F5, f.btnActualiser);
    Raccourci(&f, Qt::Key_PageUp, f.btnPrecedent);
    Raccourci(&f, Qt::Key_PageDown, f.btnSuivant);
    Raccourci(&f, QKeySequence(Qt::CTRL | Qt::Key_Return), f.btnValider);
    Raccourci(&f, QKeySequence(Qt::CTRL | Qt::Key_Enter), f.btnValider);
    Raccourci(&f, QKeySequence(Qt::CTRL | Qt::Key_Z), btnAnnuler);
    Raccourci(&f, QKeySequence(Qt::CTRL | Qt::Key_Y), btnRetablir);

    // The first five keep the tooltip already on the button and append the keys; the other five
    // get a new text.
    Conseil(f.btnAjouter, f.btnAjouter->toolTip(), "Inser");
    Conseil(f.btnSupprimer, f.btnSupprimer->toolTip(), "Suppr");
    Conseil(f.btnDupliquer, f.btnDupliquer->toolTip(), "Ctrl+D");
    Conseil(f.btnModifier, f.btnModifier->toolTip(), "F2 ou Entrée");
    Conseil(f.btnActualiser, f.btnActualiser->toolTip(), "F5");
    Conseil(f.btnPrecedent, "Menuiserie précédente", "Page préc.");
    Conseil(f.btnSuivant, "Menuiserie suivante", "Page suiv.");
    Conseil(f.btnValider, "Valider", "Ctrl+Entrée");
    Conseil(btnAnnuler, "Annuler la dernière modification", "Ctrl+Z");
    Conseil(btnRetablir, "Rétablir la modification annulée", "Ctrl+Y");
}

void TEditionQuotidienne::OrdreTabulation() {
    TFicheModeNormal& f = fiche_;
    // From top to bottom, left to right, as the window reads.
    const std::vector<QWidget*> ordre = {
        f.lvPose,          f.cbLivraison,           f.edtLivraison,       f.cbLivraisonCompliquee,
        f.edtLivraisonCompliquee, f.cbLivraisonAutorisation, f.edtLivraisonAutorisation,
        f.cbLivraisonManutention, f.edtLivraisonManutention, f.cbPriseDeCote,
        f.btnPrecedent,    f.btnSuivant,            f.btnMode,            edtFiltre,
        f.lvListe,         f.memoDescription,       f.cbTvaMenuiserie,    f.lvPoseMenuiserie,
        f.btnAjouter,      f.btnDupliquer,          f.btnModifier,        f.btnSupprimer,
        f.btnSupprimerTout, btnAnnuler,             btnRetablir,          f.btnActualiser,
        f.lvCategorie,     f.edtPoseur,             f.btnPoseur,          f.cmbTVA,
        f.cbQuincaillerie, f.btnQuincaillerie,      f.btnQuincailleriesGlobales, f.btnValider,
    };
    // StrongFocus lets Tab stop on the two pose views.
    for (QWidget* w : {f.lvPose, f.lvPoseMenuiserie}) w->setFocusPolicy(Qt::StrongFocus);
    // Reached by Tab, the two poses open their choice with Return as with a click.
    ChoisirParEntree(f.lvPose, [&f] { f.lvPoseClick(); });
    ChoisirParEntree(f.lvPoseMenuiserie, [&f] { f.lvPoseMenuiserieClick(); });
    // Each setTabOrder(a, b) puts b right after a, so walking neighbouring pairs builds the whole
    // chain.
    for (std::size_t i = 1; i < ordre.size(); ++i) QWidget::setTabOrder(ordre[i - 1], ordre[i]);
}

// --- Activation, margin -----------------------------------------------------------

void TEditionQuotidienne::Activer() {
    std::string repertoire = fiche_.repertoireXml();
    // The minimum margin is read from the folder above the XML one: "/devis/Xml/" becomes
    // "/devis/". A path shorter than four characters is used as is.
    if (repertoire.size() >= 4) repertoire.resize(repertoire.size() - 4);  // without "Xml/"
    margeMini_ = LireMargeMini(repertoire);
    fiche_.ModeleMenuiseries()->DefinirMargeMini(margeMini_);
    fiche_.ModeleLignes()->DefinirMargeMini(margeMini_);
    // The pose-price box is compared separately in FermetureAcceptee, so its state at activation
    // is kept here.
    priseDeCoteInitiale_ = fiche_.cbPriseDeCote->isChecked();
    // The history restarts from the quote as loaded; actif_ is set only after that, so Action()
    // starts recording from this point.
    historique_.Oublier();
    actif_ = true;
    AppliquerFiltre();
    AfficherMarge();
    // Both lists are repainted so that marks computed against the new minimum show.
    fiche_.lvListe->viewport()->update();
    fiche_.lvCategorie->viewport()->update();
}

void TEditionQuotidienne::AfficherMarge() {
    // Recomputed over every item on each call; the rate label is empty when there is no rate, and
    // the count turns red as soon as one line is under the minimum.
    const TMargeDevis marge = CalculerMargeDevis(fiche_.Session().menuiseries, margeMini_);
    lblMargeHt->setText(Q(Regional::DeuxDecimales(marge.Marge.Montant)));
    lblMargeTaux->setText(marge.Marge.Taux ? Q(TexteTaux(marge.Marge.Taux) + " %") : QString());
    lblLignesSousMinimum->setText(QString::number(marge.SousMinimum.size()));
    lblLignesSousMinimum->setToolTip(margeMini_ ? Q(TexteMargeSousMinimum(*margeMini_)) : "Pas de marge mini");
    const QColor couleur = marge.SousMinimum.empty() ? QColor(Qt::black) : QColor(Qt::red);
    lblLignesSousMinimum->setStyleSheet("color: " + couleur.name());
}

// --- Undo and redo -------------------------------------------------------------------

TSelectionDevis TEditionQuotidienne::Selection() const {
    return {fiche_.Session().IndexMenuiserie(), fiche_.Session().IndexLigne()};
}

TActionDevis TEditionQuotidienne::Action(std::string fusion) {
    // The history is passed only while active and not restoring; otherwise the action gets nullptr
    // and records nothing. The selection is passed as a callback, not as a value.
    return TActionDevis(actif_ && !restauration_ ? &historique_ : nullptr, [this] { return Selection(); },
                        std::move(fusion));
}

void TEditionQuotidienne::MajBoutonsHistorique() {
    btnAnnuler->setEnabled(historique_.PeutAnnuler());
    btnRetablir->setEnabled(historique_.PeutRetablir());
}

void TEditionQuotidienne::Annuler() {
    // Ignored before activation and during a restore, so a shortcut hit during Restaurer cannot
    // start a second step.
    if (!actif_ || restauration_) return;
    // An empty optional means there is nothing to undo, and the window stays as it is.
    if (const std::optional<TSelectionDevis> selection = historique_.Annuler()) Restaurer(*selection);
}

void TEditionQuotidienne::Retablir() {
    if (!actif_ || restauration_) return;
    if (const std::optional<TSelectionDevis> selection = historique_.Retablir()) Restaurer(*selection);
}

void TEditionQuotidienne::Restaurer(const TSelectionDevis& selection) {
    // restauration_ stays set for the whole refresh: Action() records nothing, and AppliquerFiltre
    // does not replace the selection the history saved.
    restauration_ = true;
    TFicheModeNormal& f = fiche_;
    TPoseLivraison& pose = f.Session().poseLivraison;
    // The controls show the model; their handlers must not run again.
    const std::array<QCheckBox*, 4> cases = {f.cbLivraison, f.cbLivraisonCompliquee, f.cbLivraisonAutorisation,
                                             f.cbLivraisonManutention};
    const std::array<QLineEdit*, 4> edits = {f.edtLivraison, f.edtLivraisonCompliquee, f.edtLivraisonAutorisation,
                                             f.edtLivraisonManutention};
    for (std::size_t i = 0; i < kDescriptionsLivraison.size(); ++i) {
        // The checkboxes and edits are paired with kDescriptionsLivraison by index; each
        // description reads its field of TPoseLivraison through a pointer to member.
        const TDescriptionLivraison& d = kDescriptionsLivraison[i];
        // The blockers live for one iteration only, so signals come back before the next pair.
        const QSignalBlocker caseBloquee(cases[i]), editBloque(edits[i]);
        cases[i]->setChecked(pose.*d.Choix);
        edits[i]->setText(Q(Regional::DeuxDecimales(pose.*d.Prix)));
    }
    f.DefinirLibellePose(pose.Libelle);
    f.DefinirTvaValeur(Regional::DeuxDecimales(pose.Tva.Valeur));

    // The item model is reset before filtering because the step may have added or removed items,
    // and AppliquerFiltre reads its row count.
    f.ModeleMenuiseries()->Reinitialiser();
    AppliquerFiltre();
    f.SelectionnerMenuiserie(selection.Menuiserie);
    // A negative line index means no line was selected.
    if (selection.Ligne >= 0) f.SelectionnerLigne(selection.Ligne);
    f.MajBoutonsNavigation();
    f.AfficherQuincailleriesGlobales();
    f.AfficherTotaux();
    // Cleared only here; any exit before this line would leave Action() recording nothing
    // afterwards.
    restauration_ = false;
}

bool TEditionQuotidienne::FermetureAcceptee() {
    if (!actif_) return true;
    // The quote counts as changed when the history reports a change or when the pose-price box
    // differs from its state at activation.
    const bool modifie = historique_.Modifie() || fiche_.cbPriseDeCote->isChecked() != priseDeCoteInitiale_;
    return !modifie || Dialogues::Question(kQuestionFermer, &fiche_);
}

// --- Filter ------------------------------------------------------------------------------

void TEditionQuotidienne::edtFiltreChange() {
    filtre_.DefinirTexte(edtFiltre->text().toStdString());
    AppliquerFiltre();
}

void TEditionQuotidienne::AppliquerFiltre() {
    const TMenuiseries& menuiseries = fiche_.Session().menuiseries;
    // The binary_search below needs these indices in ascending order.
    visibles_ = filtre_.Visibles(menuiseries);
    const int nombre = fiche_.ModeleMenuiseries()->rowCount();
    std::vector<bool> montre(static_cast<std::size_t>(nombre), false);
    // Indices at or past the model's row count are skipped, so montre is never indexed out of
    // range.
    for (int i : visibles_)
        if (i < nombre) montre[static_cast<std::size_t>(i)] = true;
    for (int i = 0; i < nombre; ++i)
        if (fiche_.lvListe->isRowHidden(i, {}) == montre[static_cast<std::size_t>(i)])
            fiche_.lvListe->setRowHidden(i, {}, !montre[static_cast<std::size_t>(i)]);
    // For example, "3 sur 12" when the filter keeps 3 of 12 items; the text is empty when the
    // filter is off.
    lblFiltre->setText(filtre_.EstActif() ? QString("%1 sur %2").arg(visibles_.size()).arg(nombre) : QString());
    // Before activation only rows are filtered; the selection and navigation are left alone.
    if (!actif_) return;
    // The current item hidden: the first one shown takes its place.
    const int courante = fiche_.Session().IndexMenuiserie();
    // No current item (index -1) counts as hidden.
    const bool cachee = courante < 0 || !std::binary_search(visibles_.begin(), visibles_.end(), courante);
    // During a restore the saved selection wins; when nothing is shown, the selection stays as it
    // is.
    if (cachee && !visibles_.empty() && !restauration_) fiche_.SelectionnerMenuiserie(visibles_.front());
    fiche_.MajBoutonsNavigation();
}

std::optional<int> TEditionQuotidienne::Precedente() const {
    const int courante = fiche_.Session().IndexMenuiserie();
    // Without a filter, the neighbours are simply index - 1 and index + 1: item 0 has no previous
    // item, and the last row (rowCount - 1) has no next one.
    if (!filtre_.EstActif()) return courante > 0 ? std::optional<int>(courante - 1) : std::nullopt;
    return TFiltreMenuiseries::Precedente(visibles_, courante);
}

std::optional<int> TEditionQuotidienne::Suivante() const {
    const int courante = fiche_.Session().IndexMenuiserie();
    if (!filtre_.EstActif())
        return courante < fiche_.ModeleMenuiseries()->rowCount() - 1 ? std::optional<int>(courante + 1) : std::nullopt;
    return TFiltreMenuiseries::Suivante(visibles_, courante);
}
