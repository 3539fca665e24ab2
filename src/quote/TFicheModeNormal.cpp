/*
 * The quote editing window in normal mode. Construire builds the window with its two list models
 * already in place. On the first show, a queued FormActivate fills the VAT combos, reads the quote
 * through the session and selects its first item. After that, each click or edit goes to the
 * session (TSessionDevis), and the window redraws the affected labels, rows and totals. The
 * session and the delivery code call back into the window through Message, Question, Debut…/Fin…
 * and Definir…, which forward to the models and widgets. Two flags tie this together:
 * selectionParCode_ and changementLignes_ keep selections made by code, or row moves during a
 * change, from being taken as the user's choice.
 */
#include "quote/TFicheModeNormal.h"

#include "common/Chemins.h"
#include "common/Regional.h"
#include "data/datamodule.h"
#include "hardware/TFicheQuincaillerieDetail.h"
#include "model/TMenuiserie.h"
#include "pricing/ActualisationPrix.h"
#include "pricing/PrixPoseur.h"
#include "pricing/Totaux.h"
#include "quote/Composants.h"
#include "quote/EditionQuotidienne.h"
#include "quote/Glyphes.h"
#include "quote/ModelesDevis.h"
#include "quote/TFichePoseChoix.h"
#include "quote/TFichePoseurChoix.h"
#include "quote/TFicheTarifChoix.h"
#include "ui/ComboTva.h"
#include "ui/Dialogues.h"
#include "ui/ObjectCode.h"
#include "ui/TApplication.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// QString::fromStdString reads the bytes as UTF-8.
QString Q(const std::string& texte) { return QString::fromStdString(texte); }
// Every amount label goes through this, so its format comes from Regional::DeuxDecimales;
// Montant(0.0) is the value shown when there is nothing to total.
QString Montant(double valeur) { return Q(Regional::DeuxDecimales(valeur)); }

// Sets the object name and returns the same pointer with its own type, so a widget can be created,
// named and stored in one expression. edtLivraisonChange reads these names back.
template <class W>
W* Nommer(W* widget, const char* nom) {
    widget->setObjectName(nom);
    return widget;
}

// A plain framed panel: StyledPanel frame, no layout of its own.
QFrame* Panneau(QWidget* parent, const char* nom) {
    auto* panneau = Nommer(new QFrame(parent), nom);
    panneau->setFrameShape(QFrame::StyledPanel);
    return panneau;
}

// A square button `cote` pixels wide, 40 by default and 41 for btnActualiser, with a 24×24 icon.
// The tooltip and the accessible name share one text, so a screen reader says what the hint shows.
QToolButton* BoutonGlyphe(QWidget* parent, const char* nom, Glyphe glyphe, const char* conseil, int cote = 40) {
    auto* bouton = Nommer(new QToolButton(parent), nom);
    bouton->setIcon(IconeGlyphe(glyphe));
    bouton->setIconSize(QSize(24, 24));
    bouton->setFixedSize(cote, cote);
    bouton->setToolTip(QString::fromUtf8(conseil));
    bouton->setAccessibleName(QString::fromUtf8(conseil));
    return bouton;
}

// A value label under its caption, in a grid: caption in column `colonne`,
// value right-aligned in the next one.
QLabel* Valeur(QGridLayout* grille, int ligne, int colonne, const char* legende, const char* nom, bool gras = true) {
    // This is null for a grid not yet on a widget (menuiserie's totals, the bottom globals). In
    // that case Qt reparents both labels when the grid is installed.
    QWidget* parent = grille->parentWidget();
    auto* titre = new QLabel(QString::fromUtf8(legende), parent);
    auto* valeur = Nommer(new TLabelMontant(Montant(0.0), parent), nom);
    // The caption is trimmed, so the leading spaces that indent "dont Quincailleries HT" are not
    // read aloud.
    valeur->setAccessibleDescription(titre->text().trimmed());
    // The caption and the value get the same bold font, so a pair never mixes weights.
    if (gras) {
        QFont police = valeur->font();
        police.setBold(true);
        titre->setFont(police);
        valeur->setFont(police);
    }
    grille->addWidget(titre, ligne, colonne);
    grille->addWidget(valeur, ligne, colonne + 1);
    return valeur;
}

// A flat, read-only table: whole rows are selected, one at a time, with no tree decoration. Its
// delegate draws the drift colours and the selection.
QTreeView* ListeRapport(QWidget* parent, const char* nom, const char* accessible) {
    auto* liste = Nommer(new QTreeView(parent), nom);
    liste->setAccessibleName(QString::fromUtf8(accessible));
    liste->setRootIsDecorated(false);
    liste->setUniformRowHeights(true);
    liste->setItemsExpandable(false);
    liste->setAllColumnsShowFocus(true);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->setItemDelegate(new TDelegueDerive(liste));
    return liste;
}

// A strip of icons with no selection and no scroll bars. Its 80-pixel height holds one row of the
// 74-pixel grid.
QListWidget* ListeIcone(QWidget* parent, const char* nom, const char* accessible) {
    auto* liste = Nommer(new QListWidget(parent), nom);
    liste->setAccessibleName(QString::fromUtf8(accessible));
    liste->setViewMode(QListView::IconMode);
    liste->setIconSize(QSize(32, 32));
    liste->setGridSize(QSize(112, 74));
    liste->setWordWrap(true);
    liste->setMovement(QListView::Static);
    liste->setFixedHeight(80);
    liste->setSelectionMode(QAbstractItemView::NoSelection);
    liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return liste;
}

// The widths as given, widened where the caption would be cut.
void LargeursColonnes(QTreeView* liste, std::initializer_list<int> largeurs) {
    // The header captions come from the model, so the model must be set before this is called.
    // Example: a width of 30 for a caption 40 pixels wide gives max(30, 40 + 12) = 52.
    int colonne = 0;
    for (int largeur : largeurs) {
        const QString titre = liste->model()->headerData(colonne, Qt::Horizontal, Qt::DisplayRole).toString();
        // The 12 pixels are the header's padding around the caption text.
        liste->setColumnWidth(colonne, std::max(largeur, liste->header()->fontMetrics().horizontalAdvance(titre) + 12));
        ++colonne;
    }
}

// Selects the VAT entry of that type, or none when the list has no such type.
void SelectionnerTva(QComboBox* combo, int typeTva) {
    // Codes are compared as decimal text: type 5 matches only the code "5".
    const std::string code = std::to_string(typeTva);
    for (int i = 0; i < combo->count(); ++i)
        if (GetCodeCombo(combo, i) == code) return combo->setCurrentIndex(i);
    // With no match, the combo is left blank rather than showing another rate.
    combo->setCurrentIndex(-1);
}

// This is whatever Regional::LireEntier makes of the current entry's code, including when no entry
// is selected. The callers apply a change only when it yields a value.
std::optional<int> TypeTvaChoisi(const QComboBox* combo) {
    return Regional::LireEntier(GetCodeCombo(combo, combo->currentIndex()));
}

// The entries come from DMPose->rxTva and are sorted on their displayed text. The combo is left
// blank until a line or an item selects its own type.
void ChargerTvaTriee(QComboBox* combo) {
    ChargerComboTva(combo, DMPose->rxTva);
    combo->model()->sort(0);
    combo->setCurrentIndex(-1);
}

}  // namespace

// The models exist before Construire because it attaches them to the lists. edition_ is created
// only after the widgets exist.
TFicheModeNormal::TFicheModeNormal(QWidget* proprietaire, const std::string& repertoire)
    : QDialog(proprietaire), session_(*DMPose, *this) {
    modeleMenuiseries_ = new TModeleMenuiseries(session_, this);
    modeleLignes_ = new TModeleLignes(session_, this);
    Construire();
    edition_ = new TEditionQuotidienne(*this);

    // The directory is used as a prefix, so a given directory must end with a separator: "C:/x/"
    // gives "C:/x/Xml/".
    repertoireXml_ = (repertoire.empty() ? RepertoireExecutable() : repertoire) + "Xml/";
    prefixeArchive_ = PrefixeArchive(repertoireXml_);

    // The globals labels are reset here, apart from the other totals that Valeur already set to
    // zero.
    for (QLabel* label : {lblQuincailleriesGlobalesHt, lblQuincailleriesGlobalesTva, lblQuincailleriesGlobalesTtc})
        label->setText(Montant(0.0));
    // The window starts on the item list, and the button is labelled for the description view.
    lvListe->show();
    memoDescription->hide();
    AfficherBoutonMode();
}

TFicheModeNormal::~TFicheModeNormal() = default;

// This only builds the widgets and connects them: no session data is read here. That is done in
// FormActivate.
void TFicheModeNormal::Construire() {
    setObjectName("FicheModeNormal");
    setWindowTitle("Kelvra ");
    resize(905, 700);
    // A single pose icon, at index 0. Both pose strips use it, and ChoisirPose hands it to the
    // chooser.
    imgListe = {IconePose()};
    QFont gras = font();
    gras.setBold(true);

    // --- Top band: the quote's pose, its delivery options, the totals --------
    pnlPose2 = Panneau(this, "pnlPose2");
    lvPose = ListeIcone(pnlPose2, "lvPose", "Pose du devis");
    // The quote's one pose entry. Its text is set later through DefinirLibellePose.
    new QListWidgetItem(imgListe.value(0), QString(), lvPose);
    connect(lvPose, &QListWidget::itemClicked, this, [this] { lvPoseClick(); });

    pnlLivraison = Panneau(pnlPose2, "pnlLivraison");
    auto* livraison = new QGridLayout(pnlLivraison);
    // The name arrays and the member arrays below follow kOptionsLivraison index by index.
    const char* nomsCases[] = {"cbLivraison", "cbLivraisonCompliquee", "cbLivraisonAutorisation", "cbLivraisonManutention"};
    const char* nomsEdits[] = {"edtLivraison", "edtLivraisonCompliquee", "edtLivraisonAutorisation",
                               "edtLivraisonManutention"};
    // Pointers to the members let the loop store each created widget in its own field.
    QCheckBox** cases[] = {&cbLivraison, &cbLivraisonCompliquee, &cbLivraisonAutorisation, &cbLivraisonManutention};
    QLineEdit** edits[] = {&edtLivraison, &edtLivraisonCompliquee, &edtLivraisonAutorisation, &edtLivraisonManutention};
    for (std::size_t i = 0; i < kOptionsLivraison.size(); ++i) {
        const OptionLivraison option = kOptionsLivraison[i];
        auto* caseOption = Nommer(new QCheckBox(Q(Livraison::Libelle(option)), pnlLivraison), nomsCases[i]);
        auto* edit = Nommer(new QLineEdit(pnlLivraison), nomsEdits[i]);
        edit->setAlignment(Qt::AlignRight);
        // Wide enough for "000000,00" plus a 10-pixel margin.
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance("000000,00") + 10);
        edit->setAccessibleName(caseOption->text());
        *cases[i] = caseOption;
        *edits[i] = edit;
        livraison->addWidget(caseOption, static_cast<int>(i), 0);
        livraison->addWidget(edit, static_cast<int>(i), 1);
        // `option` is captured by value, so each row's handlers know which delivery option they
        // belong to.
        connect(caseOption, &QCheckBox::toggled, this, [this, option] { cbLivraisonClick(option); });
        connect(edit, &QLineEdit::textChanged, this, [this, option] { edtLivraisonChange(option); });
    }
    lblTva = Nommer(new QLabel("TVA :", pnlLivraison), "lblTva");
    lblTvaValeur = Nommer(new QLabel(Montant(0.0), pnlLivraison), "lblTvaValeur");
    lblTvaValeur->setAccessibleDescription("TVA");
    cbPriseDeCote = Nommer(new QCheckBox("Prise de côte", pnlLivraison), "cbPriseDeCote");
    // Checked by default. Reading the quote can change it through DefinirPriseDeCote.
    cbPriseDeCote->setChecked(true);
    auto* tva = new QHBoxLayout;
    tva->addWidget(lblTva);
    tva->addWidget(lblTvaValeur);
    tva->addStretch();
    tva->addWidget(cbPriseDeCote);
    // Row 4 is the one below the four option rows.
    livraison->addLayout(tva, 4, 0, 1, 2);

    Panel1 = Panneau(pnlPose2, "Panel1");
    auto* totaux = new QGridLayout(Panel1);
    totaux->setVerticalSpacing(2);
    lblTotalLivraisonHt = Valeur(totaux, 0, 0, "Total Livraison HT: ", "lblTotalLivraisonHt");
    lblTotalMenuiseriesHt = Valeur(totaux, 1, 0, "Total Menuiserie(s) HT: ", "lblTotalMenuiseriesHt");
    // The leading spaces indent this as a part of the items total; unlike its neighbours, it is
    // not bold.
    lblTotalQuincailleriesHt = Valeur(totaux, 2, 0, "     dont Quincailleries HT: ", "lblTotalQuincailleriesHt", false);
    lblTotalQuincailleriesGlobalesHt =
        Valeur(totaux, 3, 0, "Total Quincaillerie(s) globale(s) HT: ", "lblTotalQuincailleriesGlobalesHt");
    lblTotalHt = Valeur(totaux, 4, 0, "Total HT : ", "lblTotalHt");
    lblTotalTva = Valeur(totaux, 5, 0, "Total TVA : ", "lblTotalTva");
    lblTotalTtc = Valeur(totaux, 6, 0, "Total TTC : ", "lblTotalTtc");

    auto* haut = new QHBoxLayout(pnlPose2);
    haut->setContentsMargins(4, 4, 4, 4);
    livraison->setContentsMargins(6, 4, 6, 4);
    totaux->setContentsMargins(6, 4, 6, 4);
    haut->addWidget(lvPose);
    haut->addWidget(pnlLivraison, 1);
    haut->addWidget(Panel1);
    // The strip is 116 pixels wide: one 112-pixel grid cell plus the frame.
    lvPose->setFixedWidth(116);

    // --- Middle band: the items, then the selected item ---------------------
    pnlPose = Panneau(this, "pnlPose");
    btnPrecedent = Nommer(new QPushButton("<", pnlPose), "btnPrecedent");
    btnSuivant = Nommer(new QPushButton(">", pnlPose), "btnSuivant");
    btnPrecedent->setAccessibleName("Menuiserie précédente");
    btnSuivant->setAccessibleName("Menuiserie suivante");
    // Both start disabled. MajBoutonsNavigation enables them once edition_ reports a neighbour.
    btnPrecedent->setEnabled(false);
    btnSuivant->setEnabled(false);
    btnPrecedent->setFixedWidth(36);
    btnSuivant->setFixedWidth(36);
    btnMode = Nommer(new QPushButton(pnlPose), "btnMode");
    lvListe = ListeRapport(pnlPose, "lvListe", "Menuiseries");
    lvListe->setModel(modeleMenuiseries_);
    LargeursColonnes(lvListe, {210, 30, 50, 50, 30});
    // Every column stays in sight at the window's first size; the label
    // gives up some of its width when the window is narrow and takes a wider
    // window's room.
    const int libelleMini = 130;
    // Example with unwidened columns: the header length 210+30+50+50+30 = 370, less 210 for the
    // label, plus 130, gives 290. The frame and a scroll bar are added on top of that.
    lvListe->setMinimumWidth(lvListe->header()->length() - lvListe->columnWidth(0) + libelleMini +
                             2 * lvListe->frameWidth() + lvListe->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    lvListe->header()->setStretchLastSection(false);
    // Only the label column takes or gives up width when the window is resized.
    lvListe->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    memoDescription = Nommer(new QPlainTextEdit(pnlPose), "memoDescription");
    memoDescription->setReadOnly(true);
    // The scroll bar always stays on, so the text does not reflow when it would appear.
    memoDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memoDescription->setAccessibleName("Description de la menuiserie");
    auto* navigation = new QHBoxLayout;
    navigation->addWidget(btnPrecedent);
    navigation->addWidget(btnSuivant);
    navigation->addWidget(btnMode, 1);
    auto* gauche = new QVBoxLayout;
    gauche->addLayout(navigation);
    gauche->addWidget(lvListe, 1);
    gauche->addWidget(memoDescription, 1);

    pnlCategories = Panneau(pnlPose, "pnlCategories");
    auto* menuiserie = new QGridLayout;
    auto* legendeTva = new QLabel("TVA de la menuiserie :", pnlCategories);
    cbTvaMenuiserie = Nommer(new QComboBox(pnlCategories), "cbTvaMenuiserie");
    cbTvaMenuiserie->setMinimumWidth(cbTvaMenuiserie->fontMetrics().horizontalAdvance("TVA 5,5 %") + 40);
    legendeTva->setBuddy(cbTvaMenuiserie);
    lblTvaMenuiserie = Nommer(new QLabel(pnlCategories), "lblTvaMenuiserie");
    lblTvaMenuiserie->setMinimumWidth(lblTvaMenuiserie->fontMetrics().horizontalAdvance("00,00"));
    lblTvaMenuiserie->setAccessibleDescription(legendeTva->text());
    auto* legendePose = new QLabel("Pose par défaut de la menuiserie :", pnlCategories);
    legendePose->setWordWrap(true);  // on two lines beside the icon when the panel is narrow
    lvPoseMenuiserie = ListeIcone(pnlCategories, "lvPoseMenuiserie", "Pose par défaut de la menuiserie");
    // Icon beside its caption: the item panel is narrower than the top band.
    lvPoseMenuiserie->setViewMode(QListView::ListMode);
    // Clears the 112×74 grid that ListeIcone set for icon mode.
    lvPoseMenuiserie->setGridSize(QSize());
    lvPoseMenuiserie->setFixedHeight(44);
    new QListWidgetItem(imgListe.value(0), QString(), lvPoseMenuiserie);
    connect(lvPoseMenuiserie, &QListWidget::itemClicked, this, [this] { lvPoseMenuiserieClick(); });
    menuiserie->addWidget(legendeTva, 0, 0);
    auto* tvaMenuiserie = new QHBoxLayout;
    tvaMenuiserie->addWidget(cbTvaMenuiserie);
    tvaMenuiserie->addWidget(lblTvaMenuiserie);
    tvaMenuiserie->addStretch();
    menuiserie->addLayout(tvaMenuiserie, 0, 1);
    menuiserie->addWidget(legendePose, 1, 0);
    menuiserie->addWidget(lvPoseMenuiserie, 1, 1);
    auto* totauxMenuiserie = new QGridLayout;
    totauxMenuiserie->setVerticalSpacing(2);
    lblTotalMenuiserieHt = Valeur(totauxMenuiserie, 0, 0, "Total Menuiserie HT:", "lblTotalMenuiserieHt", false);
    lblTotalMenuiserieTva = Valeur(totauxMenuiserie, 1, 0, "Total Menuiserie TVA:", "lblTotalMenuiserieTva", false);
    lblTotalMenuiserieTtc = Valeur(totauxMenuiserie, 2, 0, "Total Menuiserie TTC:", "lblTotalMenuiserieTtc", false);
    // The item totals span both rows of column 2.
    menuiserie->addLayout(totauxMenuiserie, 0, 2, 2, 1);
    menuiserie->setColumnStretch(1, 1);
    menuiserie->setHorizontalSpacing(4);

    btnAjouter = BoutonGlyphe(pnlCategories, "btnAjouter", Glyphe::Ajouter, "Ajouter");
    btnDupliquer = BoutonGlyphe(pnlCategories, "btnDupliquer", Glyphe::Dupliquer, "Dupliquer");
    btnModifier = BoutonGlyphe(pnlCategories, "btnModifier", Glyphe::Modifier, "Modifier");
    btnSupprimer = BoutonGlyphe(pnlCategories, "btnSupprimer", Glyphe::Supprimer, "Supprimer");
    btnSupprimerTout = BoutonGlyphe(pnlCategories, "btnSupprimerTout", Glyphe::SupprimerTout, "Supprimer toutes les lignes");
    // One pixel larger than the other buttons.
    btnActualiser = BoutonGlyphe(pnlCategories, "btnActualiser", Glyphe::Actualiser, "Actualiser les tarifs", 41);
    auto* boutons = new QHBoxLayout;
    for (QToolButton* bouton : {btnAjouter, btnDupliquer, btnModifier, btnSupprimer, btnSupprimerTout}) boutons->addWidget(bouton);
    boutons->addStretch();
    boutons->addWidget(btnActualiser);

    lvCategorie = ListeRapport(pnlCategories, "lvCategorie", "Tarifs de pose");
    // Its rows are the lines of the current item, as given by the session.
    lvCategorie->setModel(modeleLignes_);
    LargeursColonnes(lvCategorie, {250, 50, 50, 50});
    lvCategorie->header()->setStretchLastSection(false);
    lvCategorie->header()->setSectionResizeMode(0, QHeaderView::Stretch);

    pnlCategorieInfos = Panneau(pnlCategories, "pnlCategorieInfos");
    auto* infos = new QGridLayout(pnlCategorieInfos);
    auto* legendePoseur = new QLabel("Poseur :", pnlCategorieInfos);
    edtPoseur = Nommer(new QLineEdit(pnlCategorieInfos), "edtPoseur");
    edtPoseur->setReadOnly(true);
    // The field is read-only; the filter turns a click on it into the installer chooser (see
    // eventFilter).
    edtPoseur->installEventFilter(this);
    // A name longer than the field shows its beginning, and whole in the hint.
    connect(edtPoseur, &QLineEdit::textChanged, edtPoseur, [this](const QString& nom) {
        edtPoseur->setCursorPosition(0);
        edtPoseur->setToolTip(nom);
    });
    legendePoseur->setBuddy(edtPoseur);
    btnPoseur = Nommer(new QToolButton(pnlCategorieInfos), "btnPoseur");
    btnPoseur->setText("...");
    btnPoseur->setAccessibleName("Choisir le poseur");
    auto* legendeTvaTarif = new QLabel("TVA :", pnlCategorieInfos);
    cmbTVA = Nommer(new QComboBox(pnlCategorieInfos), "cmbTVA");
    legendeTvaTarif->setBuddy(cmbTVA);
    lblTarifTvaValeur = Nommer(new QLabel(Montant(0.0), pnlCategorieInfos), "lblTarifTvaValeur");
    lblTarifTvaValeur->setAccessibleDescription("TVA du tarif de pose");
    infos->addWidget(legendePoseur, 0, 0);
    infos->addWidget(edtPoseur, 0, 1);
    infos->addWidget(btnPoseur, 0, 2);
    infos->addWidget(legendeTvaTarif, 1, 0);
    infos->addWidget(cmbTVA, 1, 1);
    infos->addWidget(lblTarifTvaValeur, 1, 2);
    pnlQuincaillerie = Panneau(pnlCategorieInfos, "pnlQuincaillerie");
    cbQuincaillerie = Nommer(new QCheckBox("Quincaillerie", pnlQuincaillerie), "cbQuincaillerie");
    btnQuincaillerie = BoutonGlyphe(pnlQuincaillerie, "btnQuincaillerie", Glyphe::Quincaillerie, "Modifier");
    btnQuincaillerie->setAccessibleName("Modifier la quincaillerie");
    auto* quincaillerie = new QGridLayout(pnlQuincaillerie);
    quincaillerie->setVerticalSpacing(2);
    quincaillerie->addWidget(cbQuincaillerie, 0, 0);
    // The button fills rows 1 and 2 under the checkbox, beside the three amounts.
    quincaillerie->addWidget(btnQuincaillerie, 1, 0, 2, 1, Qt::AlignLeft);
    lblQuincaillerieHt = Valeur(quincaillerie, 0, 1, "Total HT : ", "lblQuincaillerieHt", false);
    lblQuincaillerieTva = Valeur(quincaillerie, 1, 1, "Total TVA : ", "lblQuincaillerieTva", false);
    lblQuincaillerieTtc = Valeur(quincaillerie, 2, 1, "Total TTC : ", "lblQuincaillerieTtc", false);
    // The hardware panel spans both info rows in column 3.
    infos->addWidget(pnlQuincaillerie, 0, 3, 2, 1);
    infos->setColumnStretch(1, 1);

    auto* categories = new QVBoxLayout(pnlCategories);
    categories->setContentsMargins(6, 6, 6, 6);
    categories->addLayout(menuiserie);
    categories->addLayout(boutons);
    categories->addWidget(lvCategorie, 1);
    categories->addWidget(pnlCategorieInfos);

    auto* milieu = new QHBoxLayout(pnlPose);
    milieu->setContentsMargins(4, 4, 4, 4);
    // The list gets 5 parts of the width and the item panel 8.
    milieu->addLayout(gauche, 5);
    milieu->addWidget(pnlCategories, 8);

    // --- Bottom: the quote's own hardware, Valider, Fermer ------------------
    btnValider = Nommer(new QPushButton("Valider", this), "btnValider");
    // With auto-default off, pressing Enter in a field does not press Valider.
    btnValider->setAutoDefault(false);
    btnQuincailleriesGlobales = BoutonGlyphe(this, "btnQuincailleriesGlobales", Glyphe::Quincaillerie, "Modifier");
    btnQuincailleriesGlobales->setAccessibleName("Modifier la quincaillerie globale");
    btnFermer = Nommer(new QPushButton("Fermer", this), "btnFermer");
    btnFermer->setEnabled(false);
    btnFermer->setAutoDefault(false);
    auto* globales = new QGridLayout;
    globales->setVerticalSpacing(0);
    globales->setHorizontalSpacing(14);
    auto* titreGlobales = new QLabel("Quincaillerie(s) globale(s) ", this);
    titreGlobales->setFont(gras);
    lblQuincailleriesGlobalesHt = Valeur(globales, 0, 0, "Total HT : ", "lblQuincailleriesGlobalesHt", false);
    lblQuincailleriesGlobalesTva = Valeur(globales, 0, 2, "Total TVA : ", "lblQuincailleriesGlobalesTva", false);
    lblQuincailleriesGlobalesTtc = Valeur(globales, 0, 4, "Total TTC : ", "lblQuincailleriesGlobalesTtc", false);
    auto* bas = new QHBoxLayout;
    bas->addWidget(btnQuincailleriesGlobales);
    bas->addWidget(titreGlobales);
    bas->addLayout(globales);
    bas->addStretch();
    bas->addWidget(btnValider);
    bas->addWidget(btnFermer);

    // From top to bottom: delivery and totals, the items (which take the extra height), then the
    // bottom bar.
    auto* mise = new QVBoxLayout(this);
    mise->setContentsMargins(6, 6, 6, 6);
    mise->addWidget(pnlPose2);
    mise->addWidget(pnlPose, 1);
    mise->addLayout(bas);

    // --- Signals --------------------------------------------------------------
    connect(lvListe->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& courant) {
        // SelectionnerMenuiserie calls lvListeChange itself after selecting, so the signal is
        // ignored then to avoid a second refresh.
        if (!selectionParCode_) lvListeChange(courant.row());
    });
    connect(lvCategorie->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& courant) {
                // While changementLignes_ is above zero, rows are being inserted, removed or
                // replaced. The current row Qt moves during that is not the user's choice.
                if (!selectionParCode_ && changementLignes_ == 0) lvCategorieChange(courant.row());
            });
    connect(btnPrecedent, &QPushButton::clicked, this, [this] { btnPrecedentClick(); });
    connect(btnFermer, &QPushButton::clicked, this, [this] { btnPrecedentClick(); });
    connect(btnSuivant, &QPushButton::clicked, this, [this] { btnSuivantClick(); });
    connect(btnMode, &QPushButton::clicked, this, [this] { btnModeClick(); });
    connect(btnAjouter, &QToolButton::clicked, this, [this] { btnAjouterClick(); });
    connect(btnDupliquer, &QToolButton::clicked, this, [this] { btnDupliquerClick(); });
    connect(btnModifier, &QToolButton::clicked, this, [this] { btnModifierClick(); });
    connect(btnSupprimer, &QToolButton::clicked, this, [this] { btnSupprimerClick(); });
    connect(btnSupprimerTout, &QToolButton::clicked, this, [this] { btnSupprimerToutClick(); });
    connect(btnValider, &QPushButton::clicked, this, [this] { btnValiderClick(); });
    connect(btnQuincaillerie, &QToolButton::clicked, this, [this] { btnQuincaillerieClick(); });
    connect(btnQuincailleriesGlobales, &QToolButton::clicked, this, [this] { btnQuincailleriesGlobalesClick(); });
    connect(cbQuincaillerie, &QCheckBox::toggled, this, [this] { cbQuincaillerieClick(); });
    connect(btnPoseur, &QToolButton::clicked, this, [this] { btnPoseurClick(); });
    connect(btnActualiser, &QToolButton::clicked, this, [this] { btnActualiserClick(); });
    // `activated` fires only for a user's choice, not for SelectionnerTva's setCurrentIndex, so
    // showing a VAT never writes it back.
    connect(cmbTVA, &QComboBox::activated, this, [this] { cmbTVAChange(); });
    connect(cbTvaMenuiserie, &QComboBox::activated, this, [this] { cbTvaMenuiserieChange(); });
}

void TFicheModeNormal::DefinirFichierConfiguration(const std::string& chemin) { cheminConfiguration_ = chemin; }

// FormActivate and btnValiderClick read and write this path, so it must be set before the window
// is shown.
void TFicheModeNormal::DefinirFichierRecuperation(const std::string& chemin) { cheminRecuperation_ = chemin; }

// --- Activation and closing ---------------------------------------------------

void TFicheModeNormal::showEvent(QShowEvent* evenement) {
    QDialog::showEvent(evenement);
    // After the window is on screen and its modal loop runs, so that the
    // dialogs of the activation open above it and an error can close it.
    if (premiereActivation_) QMetaObject::invokeMethod(this, [this] { FormActivate(); }, Qt::QueuedConnection);
}

// Runs once, on the first show. VAT lists, reading, pose, tariffs, first item, then edition_
// activation. Any exception closes the window.
void TFicheModeNormal::FormActivate() {
    // A queued call can arrive after the window was closed, or on a later show.
    if (!premiereActivation_ || ferme_) return;
    try {
        // The combos are filled before reading, so selections made during reading find their
        // entries.
        ChargerTvaTriee(cmbTVA);
        ChargerTvaTriee(cbTvaMenuiserie);
        // Checked before reading, which can set it back through DefinirCaseLivraison. The toggle
        // already goes through cbLivraisonClick.
        cbLivraison->setChecked(true);
        session_.Lire(cheminRecuperation_, prefixeArchive_, *this);
        // The item rows are taken anew from what Lire loaded.
        modeleMenuiseries_->Reinitialiser();
        bool poseDemandee = false;
        // A quote with no pose Id makes the user choose one at once.
        if (session_.poseLivraison.Id.empty()) {
            lvPoseClick();
            poseDemandee = true;
        }
        session_.ProposerTarifs();
        // Selecting the first item also fills its panel, lines and totals.
        if (session_.menuiseries.Nombre() > 0) SelectionnerMenuiserie(0);
        MajBoutonsNavigation();
        // Only a pose chosen here, just now, is applied to the quote's lines.
        if (poseDemandee && !session_.poseLivraison.Id.empty()) {
            session_.AppliquerPoseDevis();
            // The lines took the pose's VAT: their amounts and the totals anew.
            if (session_.MenuiserieCourante()) AfficherMenuiserie();
        }
        edition_->Activer();
        // Cleared only after loading succeeded. Until then, AfficherAvantQuestion does not redraw
        // the half-filled panels.
        premiereActivation_ = false;
    } catch (...) {
        // Shown, then the window closes without writing: the host's file
        // stays as it was.
        AfficherExceptionCourante();
        reject();
    }
}

void TFicheModeNormal::done(int resultat) {
    // An accept always goes through. Any other close (reject, the close box) passes only when the
    // window is already closed or edition_ accepts the closing.
    if (resultat != Accepted && !ferme_ && !edition_->FermetureAcceptee()) return;
    // FormClose empties the session before the base class ends the dialog.
    FormClose();
    QDialog::done(resultat);
}

void TFicheModeNormal::FormClose() {
    // Guarded because done and FormActivate's error path can both reach it.
    if (ferme_) return;
    ferme_ = true;
    // The item is deselected before the list is emptied, so no current item points into a cleared
    // list. The model is then reset to zero rows.
    session_.SelectionnerMenuiserie(-1);
    session_.menuiseries.Vider();
    modeleMenuiseries_->Reinitialiser();
    session_.quincailleriesGlobales.Vider();
}

void TFicheModeNormal::keyPressEvent(QKeyEvent* evenement) {
    // Escape would close the window and lose the quote's changes.
    if (evenement->key() == Qt::Key_Escape) return evenement->ignore();
    QDialog::keyPressEvent(evenement);
}

bool TFicheModeNormal::eventFilter(QObject* objet, QEvent* evenement) {
    // The event is not consumed: the field still gets its normal release handling.
    if (objet == edtPoseur && evenement->type() == QEvent::MouseButtonRelease) edtPoseurClick();
    return QDialog::eventFilter(objet, evenement);
}

void TFicheModeNormal::btnValiderClick() {
    // The quote is written before accepting. If Ecrire throws, accept is not reached and the
    // window stays open.
    session_.Ecrire(cheminRecuperation_, prefixeArchive_, cbPriseDeCote->isChecked());
    accept();
}

// --- Navigation -----------------------------------------------------------------

void TFicheModeNormal::SelectionnerMenuiserie(int ligne) {
    // The flag is held only around the view change, then lvListeChange is called once by hand.
    // This also covers -1, where clearing may emit nothing, and a row that was already current.
    selectionParCode_ = true;
    if (ligne >= 0)
        lvListe->setCurrentIndex(modeleMenuiseries_->index(ligne, 0));
    else
        lvListe->selectionModel()->clear();
    selectionParCode_ = false;
    lvListeChange(ligne);
}

// Same pattern for the lines: one explicit lvCategorieChange, whatever the view emits.
void TFicheModeNormal::SelectionnerLigne(int ligne) {
    selectionParCode_ = true;
    if (ligne >= 0)
        lvCategorie->setCurrentIndex(modeleLignes_->index(ligne, 0));
    else
        lvCategorie->selectionModel()->clear();
    selectionParCode_ = false;
    lvCategorieChange(ligne);
}

void TFicheModeNormal::lvListeChange(int ligne) {
    // The session moves first. With no current item (for example -1), the panel keeps what it
    // showed.
    session_.SelectionnerMenuiserie(ligne);
    MajBoutonsNavigation();
    if (session_.MenuiserieCourante()) AfficherMenuiserie();
}

void TFicheModeNormal::MajBoutonsNavigation() {
    // Each button is enabled exactly when edition_ has an item on that side.
    btnPrecedent->setEnabled(edition_->Precedente().has_value());
    btnSuivant->setEnabled(edition_->Suivante().has_value());
}

// The items shown by the filter only.
void TFicheModeNormal::btnPrecedentClick() {
    if (const std::optional<int> index = edition_->Precedente()) SelectionnerMenuiserie(*index);
}

void TFicheModeNormal::btnSuivantClick() {
    if (const std::optional<int> index = edition_->Suivante()) SelectionnerMenuiserie(*index);
}

void TFicheModeNormal::btnModeClick() {
    // `liste` is true while the list is visible; the click swaps it with the description.
    const bool liste = !lvListe->isHidden();
    memoDescription->setVisible(liste);
    lvListe->setVisible(!liste);
    AfficherBoutonMode();
}

void TFicheModeNormal::AfficherBoutonMode() {
    // The text names the view the next click will show.
    btnMode->setText(!lvListe->isHidden() ? "Voir la description de la menuiserie" : "Voir la liste des menuiseries");
}

void TFicheModeNormal::AfficherMenuiserie() {
    TMenuiserie* menuiserie = session_.MenuiserieCourante();
    if (!menuiserie) return;
    // The old line is dropped and the item totals zeroed. SelectionnerLigne then refills them
    // through lvCategorieChange and AfficherTarif.
    session_.SelectionnerLigne(-1);
    for (QLabel* label : {lblTotalMenuiserieHt, lblTotalMenuiserieTva, lblTotalMenuiserieTtc}) label->setText(Montant(0.0));
    memoDescription->setPlainText(Q(menuiserie->Description));
    AfficherPoseMenuiserie();
    // An item with no tariff lines selects -1: the info panel is disabled and its amounts stay at
    // zero.
    SelectionnerLigne(menuiserie->Tarifs.EstVide() ? -1 : 0);
}

void TFicheModeNormal::AfficherPoseMenuiserie() {
    const TMenuiserie* menuiserie = session_.MenuiserieCourante();
    if (!menuiserie) return;
    lvPoseMenuiserie->item(0)->setText(Q(menuiserie->Pose.Libelle));
    SelectionnerTva(cbTvaMenuiserie, menuiserie->Pose.Tva.TypeTva);
    // The item's rate, formatted by Regional::General.
    lblTvaMenuiserie->setText(Q(Regional::General(menuiserie->Pose.Tva.Valeur)));
}

void TFicheModeNormal::lvCategorieChange(int ligne) {
    edtPoseur->clear();
    session_.SelectionnerLigne(ligne);
    AfficherTarif();
}

// Fills the line's panel, then the line's hardware, item and quote totals, in that order. Each
// reads the session's current selection.
void TFicheModeNormal::AfficherTarif() {
    // Cleared here as well, so a line without an installer shows an empty field rather than the
    // previous line's name.
    edtPoseur->clear();
    for (QLabel* label : {lblQuincaillerieHt, lblQuincaillerieTva, lblQuincaillerieTtc}) label->setText(Montant(0.0));
    const TTarif* tarif = session_.TarifCourant();
    // With no current line, the panel stays visible but cannot be used.
    pnlCategorieInfos->setEnabled(tarif != nullptr);
    if (tarif) {
        if (!tarif->PoseurId.empty()) edtPoseur->setText(Q(NomPoseur(DMPose->Kelvra, tarif->PoseurId)));
        cbQuincaillerie->setChecked(tarif->QuincaillerieIncluse);
        SelectionnerTva(cmbTVA, tarif->Tva.TypeTva);
        lblTarifTvaValeur->setText(Montant(tarif->Tva.Valeur));
    }
    AfficherQuincaillerieTarif();
    AfficherTotauxMenuiserie();
    AfficherTotaux();
}

// --- Tariff lines -------------------------------------------------------------------

void TFicheModeNormal::RepeindreLignes() {
    // The current line is scrolled into view, then the rows are repainted at once, so amounts and
    // drift colours show without waiting for an update.
    if (lvCategorie->currentIndex().isValid()) lvCategorie->scrollTo(lvCategorie->currentIndex());
    lvCategorie->viewport()->repaint();
}

void TFicheModeNormal::btnAjouterClick() {
    // `action` is never used, but it lives until the handler returns, spanning every step below.
    const auto action = edition_->Action();
    if (!session_.ExigerMenuiserie()) return;
    TFicheTarifChoix fiche(this);
    fiche.menuiserie = session_.MenuiserieCourante();
    // An empty Id tells the chooser that a new line is being added.
    fiche.idTarif.clear();
    // When the item's pose still has to be chosen, the user is asked first, so the chooser gets
    // that pose's Id.
    if (session_.PoseMenuiserieAChoisir()) lvPoseMenuiserieClick();
    fiche.idPose = session_.MenuiserieCourante()->Pose.Id;
    if (Dialogues::MontrerModal(fiche) != QDialog::Accepted) return;
    // The session returns the new line's row, which becomes current and fills the panel.
    SelectionnerLigne(session_.AjouterLigne(fiche.idTarif, fiche.libelleTarif, fiche.prixTarif));
    RepeindreLignes();
}

void TFicheModeNormal::btnDupliquerClick() {
    const auto action = edition_->Action();
    // No value means nothing was duplicated, and the selection stays as it was.
    const std::optional<int> ligne = session_.DupliquerLigne();
    if (!ligne) return;
    SelectionnerLigne(*ligne);
    RepeindreLignes();
}

void TFicheModeNormal::btnModifierClick() {
    const auto action = edition_->Action();
    if (!session_.ExigerLigneAModifier()) return;
    TFicheTarifChoix fiche(this);
    fiche.menuiserie = session_.MenuiserieCourante();
    // Read without a null check, only after ExigerLigneAModifier agreed.
    fiche.idTarif = session_.TarifCourant()->Id;
    fiche.idPose = session_.MenuiserieCourante()->Pose.Id;
    if (Dialogues::MontrerModal(fiche) != QDialog::Accepted) return;
    // The line keeps its row, so no reselection happens; the totals are therefore redrawn here.
    session_.ModifierLigne(fiche.idTarif, fiche.libelleTarif, fiche.prixTarif);
    RepeindreLignes();
    AfficherTotauxMenuiserie();
    AfficherTotaux();
}

void TFicheModeNormal::btnSupprimerClick() {
    const auto action = edition_->Action();
    // The session gives the row to select after the removal, or nothing when no line was removed.
    const std::optional<int> suivante = session_.SupprimerLigne();
    if (!suivante) return;
    SelectionnerLigne(*suivante);
    RepeindreLignes();
}

void TFicheModeNormal::btnSupprimerToutClick() {
    const auto action = edition_->Action();
    if (!session_.ExigerMenuiserie()) return;
    session_.SupprimerToutesLignes();
    // With no lines left, -1 disables the info panel and zeroes its amounts.
    SelectionnerLigne(-1);
}

void TFicheModeNormal::cbQuincaillerieClick() {
    const auto action = edition_->Action();
    session_.DefinirQuincaillerieIncluse(cbQuincaillerie->isChecked());
    LigneCouranteModifiee();
    AfficherTotauxMenuiserie();
    AfficherTotaux();
}

void TFicheModeNormal::LigneCouranteModifiee() {
    // Redraws the rows of the current line and the current item, whose amounts and colour can
    // follow the change.
    if (session_.IndexLigne() >= 0) LigneModifiee(session_.IndexLigne());
    if (session_.IndexMenuiserie() >= 0) MenuiserieModifiee(session_.IndexMenuiserie());
}

void TFicheModeNormal::MargesModifiees() {
    // Every item row, but only the lines of the current item, since those are the only lines on
    // screen.
    for (int i = 0; i < session_.menuiseries.Nombre(); ++i) MenuiserieModifiee(i);
    if (const TMenuiserie* menuiserie = session_.MenuiserieCourante())
        for (int ligne = 0; ligne < menuiserie->Tarifs.Nombre(); ++ligne) LigneModifiee(ligne);
}

// --- Installer, price refresh and hardware ---------------------------------------------

void TFicheModeNormal::btnQuincaillerieClick() {
    const auto action = edition_->Action();
    TTarif* tarif = session_.TarifCourant();
    // Without a current line there is no hardware to edit.
    if (!tarif) return;
    TFicheQuincaillerieDetail fiche(session_.Donnees().Kelvra, this);
    // Only the current item is offered to the hardware dialog.
    fiche.DefinirMenuiseries({session_.MenuiserieCourante()});
    fiche.DefinirQuincailleries(tarif->Quincailleries);
    // The rows and totals below are redrawn whatever the dialog returns.
    Dialogues::MontrerModal(fiche);
    LigneCouranteModifiee();
    AfficherQuincaillerieTarif();
    AfficherTotauxMenuiserie();
    AfficherTotaux();
}

void TFicheModeNormal::btnQuincailleriesGlobalesClick() {
    const auto action = edition_->Action();
    TFicheQuincaillerieDetail fiche(session_.Donnees().Kelvra, this);
    // The quote-wide hardware is edited against every item of the quote.
    fiche.DefinirMenuiseries(session_.menuiseries);
    fiche.DefinirQuincailleries(session_.quincailleriesGlobales);
    Dialogues::MontrerModal(fiche);
    AfficherQuincailleriesGlobales();
    AfficherTotaux();
}

void TFicheModeNormal::btnPoseurClick() {
    const auto action = edition_->Action();
    TTarif* tarif = session_.TarifCourant();
    if (!tarif) return;
    TFichePoseurChoix fiche(this);
    // A cancel or an empty choice leaves the line as it was.
    if (Dialogues::MontrerModal(fiche) != QDialog::Accepted || fiche.idPoseur.empty()) return;
    // Each question AffecterPoseur asks is preceded by a refresh and shows the chosen installer's
    // name, so it reads against the current window.
    const auto demander = [this, &fiche](const std::string& question) {
        AfficherAvantQuestion();
        edtPoseur->setText(Q(NomPoseur(session_.Donnees().Kelvra, fiche.idPoseur)));  // the installer just chosen
        return Dialogues::Question(question, this);
    };
    // The field ends with the name AffecterPoseur returns.
    edtPoseur->setText(
        Q(AffecterPoseur(session_.Donnees().Kelvra, session_.menuiseries, *tarif, fiche.idPoseur, demander)));
    // All items are redrawn because assigning an installer can change the rows of more than the
    // current line.
    MargesModifiees();
    AfficherTotaux();
}

void TFicheModeNormal::edtPoseurClick() { btnPoseurClick(); }

void TFicheModeNormal::btnActualiserClick() {
    const auto action = edition_->Action();
    // Nothing is refreshed unless the user confirms.
    if (!Demander(kQuestionActualiser, Dialogues::Icone::Information)) return;
    ActualiserTarifs(session_.Donnees().Kelvra, session_.menuiseries, session_.quincailleriesGlobales);
    MargesModifiees();
    // Item rows can change colour after the prices are refreshed.
    lvListe->viewport()->repaint();
    RepeindreLignes();
    AfficherQuincaillerieTarif();
    AfficherQuincailleriesGlobales();
    AfficherTotauxMenuiserie();
    AfficherTotaux();
}

// --- Poses and VAT -------------------------------------------------------------------

std::optional<std::string> TFicheModeNormal::ChoisirPose(const std::string& idPose) {
    // The chooser opens on the current pose. The chosen Id is returned, or nothing when the
    // chooser is cancelled.
    TFichePoseChoix fiche(this);
    fiche.idPose = idPose;
    fiche.DefinirImages(imgListe);
    fiche.RemplirListe();
    if (Dialogues::MontrerModal(fiche) != QDialog::Accepted) return std::nullopt;
    return fiche.idPose;
}

void TFicheModeNormal::lvPoseClick() {
    const auto action = edition_->Action();
    const std::optional<std::string> idPose = ChoisirPose(session_.poseLivraison.Id);
    // Stops on cancel or when the session refuses the pose; otherwise the totals and the current
    // item are redrawn.
    if (!idPose || !session_.ChangerPoseDevis(*idPose, *this)) return;
    AfficherTotaux();
    if (session_.MenuiserieCourante()) AfficherMenuiserie();
}

void TFicheModeNormal::lvPoseMenuiserieClick() {
    const auto action = edition_->Action();
    if (!session_.ExigerMenuiserie()) return;
    const std::optional<std::string> idPose = ChoisirPose(session_.MenuiserieCourante()->Pose.Id);
    // Stops without a current item, on cancel, or when the session refuses.
    if (!idPose || !session_.ChangerPoseMenuiserie(*idPose)) return;
    AfficherPoseMenuiserie();
    AfficherTarif();
}

void TFicheModeNormal::cmbTVAChange() {
    const auto action = edition_->Action();
    // With no readable type, nothing changes. The redraw still puts the combo back on the line's
    // own VAT.
    if (const std::optional<int> type = TypeTvaChoisi(cmbTVA)) session_.ChangerTvaLigne(*type);
    AfficherPoseMenuiserie();
    AfficherTarif();
}

void TFicheModeNormal::cbTvaMenuiserieChange() {
    const auto action = edition_->Action();
    // Same for the item's VAT: the redraw below shows what the session now holds.
    if (const std::optional<int> type = TypeTvaChoisi(cbTvaMenuiserie)) session_.ChangerTvaMenuiserie(*type);
    AfficherPoseMenuiserie();
    AfficherTarif();
}

// --- Delivery -------------------------------------------------------------------------

QCheckBox* TFicheModeNormal::CaseLivraison(OptionLivraison option) const {
    // Manutention, and any value outside the four named cases, fall through to the last checkbox.
    switch (option) {
        case OptionLivraison::Livraison: return cbLivraison;
        case OptionLivraison::LivraisonCompliquee: return cbLivraisonCompliquee;
        case OptionLivraison::LivraisonAutorisation: return cbLivraisonAutorisation;
        case OptionLivraison::LivraisonManutention: break;
    }
    return cbLivraisonManutention;
}

QLineEdit* TFicheModeNormal::EditLivraison(OptionLivraison option) const {
    switch (option) {
        case OptionLivraison::Livraison: return edtLivraison;
        case OptionLivraison::LivraisonCompliquee: return edtLivraisonCompliquee;
        case OptionLivraison::LivraisonAutorisation: return edtLivraisonAutorisation;
        case OptionLivraison::LivraisonManutention: break;
    }
    return edtLivraisonManutention;
}

void TFicheModeNormal::cbLivraisonClick(OptionLivraison option) {
    const auto action = edition_->Action();
    // Livraison reads and sets the checkboxes back through EstCochee and Cocher on this window.
    Livraison::CaseCliquee(session_.poseLivraison, *this, option);
}

void TFicheModeNormal::edtLivraisonChange(OptionLivraison option) {
    // Unlike the other handlers, Action is given the field's object name here.
    const auto action = edition_->Action(EditLivraison(option)->objectName().toStdString());
    Livraison::MontantModifie(session_.poseLivraison, *this, option, EditLivraison(option)->text().toStdString());
}

bool TFicheModeNormal::EstCochee(OptionLivraison option) const { return CaseLivraison(option)->isChecked(); }

void TFicheModeNormal::Cocher(OptionLivraison option, bool cochee) { CaseLivraison(option)->setChecked(cochee); }

void TFicheModeNormal::RemettreFocusMontant(OptionLivraison option) { EditLivraison(option)->setFocus(); }

// --- Totals -------------------------------------------------------------------------------

void TFicheModeNormal::AfficherTotaux() {
    // Delivery, items with their included hardware, and the globals are totalled together; the
    // margin is shown afterwards.
    const TTotauxDevis totaux =
        CalculerTotauxDevis(session_.poseLivraison, session_.menuiseries, session_.quincailleriesGlobales);
    lblTotalLivraisonHt->setText(Montant(totaux.Livraison.HT));
    lblTotalMenuiseriesHt->setText(Montant(totaux.Menuiseries.HT));
    lblTotalQuincailleriesHt->setText(Montant(totaux.QuincailleriesInclusesHT));
    lblTotalQuincailleriesGlobalesHt->setText(Montant(totaux.QuincailleriesGlobales.HT));
    lblTotalHt->setText(Montant(totaux.Total.HT));
    lblTotalTva->setText(Montant(totaux.Total.TVA));
    lblTotalTtc->setText(Montant(totaux.Total.TTC));
    edition_->AfficherMarge();
}

void TFicheModeNormal::AfficherTotauxMenuiserie() {
    const TMenuiserie* menuiserie = session_.MenuiserieCourante();
    // With no current item, the three labels show zero.
    const TMontants montants = menuiserie ? CalculerTotauxMenuiserie(*menuiserie) : TMontants{};
    lblTotalMenuiserieHt->setText(Montant(montants.HT));
    lblTotalMenuiserieTva->setText(Montant(montants.TVA));
    lblTotalMenuiserieTtc->setText(Montant(montants.TTC));
}

void TFicheModeNormal::AfficherQuincaillerieTarif() {
    const TTarif* tarif = session_.TarifCourant();
    // With no current line, zero.
    const TMontants montants = tarif ? CalculerMontantsQuincailleries(tarif->Quincailleries) : TMontants{};
    lblQuincaillerieHt->setText(Montant(montants.HT));
    lblQuincaillerieTva->setText(Montant(montants.TVA));
    lblQuincaillerieTtc->setText(Montant(montants.TTC));
}

void TFicheModeNormal::AfficherQuincailleriesGlobales() {
    const TMontants montants = CalculerMontantsQuincailleries(session_.quincailleriesGlobales);
    lblQuincailleriesGlobalesHt->setText(Montant(montants.HT));
    lblQuincailleriesGlobalesTva->setText(Montant(montants.TVA));
    lblQuincailleriesGlobalesTtc->setText(Montant(montants.TTC));
}

// --- What the session and the reading ask of the window ---------------------------------

void TFicheModeNormal::Message(const std::string& texte) { Dialogues::Message(texte, this); }

// Question uses the question icon; Demander takes the icon as a parameter, for example Information
// in btnActualiserClick.
bool TFicheModeNormal::Question(const std::string& texte) { return Demander(texte, Dialogues::Icone::Question); }

bool TFicheModeNormal::Demander(const std::string& texte, Dialogues::Icone icone) {
    // The window is refreshed first, so the question is asked against the current window.
    AfficherAvantQuestion();
    return Dialogues::Question(texte, this, icone);
}

void TFicheModeNormal::AfficherAvantQuestion() {
    // A question is read against the window: the VAT just chosen for the
    // line or the item is already in its combo and rate.
    if (premiereActivation_) return;
    AfficherPoseMenuiserie();
    AfficherTarif();
}

void TFicheModeNormal::DebutRemplacementLignes() {
    // The counter rises before the model begins, and falls in the Fin… calls only after the model
    // ends. The current-row signals Qt emits in between are ignored.
    ++changementLignes_;
    modeleLignes_->DebutRemplacement();
}

void TFicheModeNormal::FinRemplacementLignes() {
    // End first, then the counter, so the change's last row move is still ignored.
    modeleLignes_->FinRemplacement();
    --changementLignes_;
}

void TFicheModeNormal::DebutAjoutLigne(int ligne) {
    ++changementLignes_;
    modeleLignes_->DebutAjout(ligne);
}

void TFicheModeNormal::FinAjoutLigne() {
    modeleLignes_->FinAjout();
    --changementLignes_;
}

void TFicheModeNormal::DebutSuppressionLigne(int ligne) {
    ++changementLignes_;
    modeleLignes_->DebutSuppression(ligne);
}

void TFicheModeNormal::FinSuppressionLigne() {
    modeleLignes_->FinSuppression();
    --changementLignes_;
}

// Asks the lines model to redraw that row.
void TFicheModeNormal::LigneModifiee(int ligne) { modeleLignes_->LigneModifiee(ligne); }

// Asks the items model to redraw that row.
void TFicheModeNormal::MenuiserieModifiee(int menuiserie) { modeleMenuiseries_->MenuiserieModifiee(menuiserie); }

void TFicheModeNormal::DefinirLibellePose(const std::string& libelle) {
    // The quote's one pose entry shows the label.
    lvPose->item(0)->setText(Q(libelle));
    // Laid out again for the caption's size, from the left edge.
    lvPose->doItemsLayout();
    // The strip has no scroll bar, so its position is set back to the start here.
    lvPose->horizontalScrollBar()->setValue(0);
}

void TFicheModeNormal::DefinirTvaValeur(const std::string& texte) { lblTvaValeur->setText(Q(texte)); }

void TFicheModeNormal::DefinirCaseLivraison(OptionLivraison option, bool cochee) { Cocher(option, cochee); }

void TFicheModeNormal::DefinirMontantLivraison(OptionLivraison option, const std::string& texte) {
    EditLivraison(option)->setText(Q(texte));
}

void TFicheModeNormal::DefinirPriseDeCote(bool cochee) { cbPriseDeCote->setChecked(cochee); }

// The item list shows the items themselves (ModelesDevis).
void TFicheModeNormal::AjouterLigneMenuiserie(const std::string&, const std::array<std::string, 4>&) {}
