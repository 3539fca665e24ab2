#pragma once
// The window of normal mode: one quote, read from the host's recovery file,
// priced item by item and written back on "Valider". The quote and every
// command live in the windowless session (pricing/SessionDevis.h); the
// handlers here read the controls, open the dialogs, call the session and
// show what it returns.
#include "exchange/FormulaireEntree.h"
#include "pricing/Livraison.h"
#include "pricing/SessionDevis.h"
#include "ui/Dialogues.h"

#include <QDialog>
#include <QIcon>
#include <QList>

#include <array>
#include <memory>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QTreeView;
class TEditionQuotidienne;
class TModeleLignes;
class TModeleMenuiseries;

class TFicheModeNormal : public QDialog, public IVueDevis, public IFormulaireEntree, public IControlesLivraison {
    Q_OBJECT
public:
    // `repertoire`: the executable's folder with its trailing separator
    // (empty: the running executable's). The archive folder Xml/ is made there.
    explicit TFicheModeNormal(QWidget* proprietaire = nullptr, const std::string& repertoire = {});
    ~TFicheModeNormal() override;

    void DefinirFichierConfiguration(const std::string& chemin);
    void DefinirFichierRecuperation(const std::string& chemin);

    const std::string& cheminConfiguration() const { return cheminConfiguration_; }
    const std::string& cheminRecuperation() const { return cheminRecuperation_; }
    const std::string& repertoireXml() const { return repertoireXml_; }
    const std::string& prefixeArchive() const { return prefixeArchive_; }
    bool premiereActivation() const { return premiereActivation_; }

    TSessionDevis& Session() { return session_; }
    // Margin, filter, keyboard, undo and the close question (EditionQuotidienne.h).
    TEditionQuotidienne& Edition() { return *edition_; }

    // --- Components -------------------------------------------------------
    QFrame* pnlPose2;
    QFrame* pnlLivraison;
    QListWidget* lvPose;
    QCheckBox* cbLivraison;
    QCheckBox* cbLivraisonCompliquee;
    QCheckBox* cbLivraisonAutorisation;
    QCheckBox* cbLivraisonManutention;
    QLineEdit* edtLivraison;
    QLineEdit* edtLivraisonCompliquee;
    QLineEdit* edtLivraisonAutorisation;
    QLineEdit* edtLivraisonManutention;
    QLabel* lblTva;
    QLabel* lblTvaValeur;
    QCheckBox* cbPriseDeCote;
    QFrame* Panel1;
    QLabel* lblTotalLivraisonHt;
    QLabel* lblTotalMenuiseriesHt;
    QLabel* lblTotalQuincailleriesHt;
    QLabel* lblTotalQuincailleriesGlobalesHt;
    QLabel* lblTotalHt;
    QLabel* lblTotalTva;
    QLabel* lblTotalTtc;

    QFrame* pnlPose;
    QPushButton* btnPrecedent;
    QPushButton* btnSuivant;
    QPushButton* btnMode;
    QTreeView* lvListe;
    QPlainTextEdit* memoDescription;

    QFrame* pnlCategories;
    QComboBox* cbTvaMenuiserie;
    QLabel* lblTvaMenuiserie;
    QListWidget* lvPoseMenuiserie;
    QLabel* lblTotalMenuiserieHt;
    QLabel* lblTotalMenuiserieTva;
    QLabel* lblTotalMenuiserieTtc;
    QToolButton* btnAjouter;
    QToolButton* btnDupliquer;
    QToolButton* btnModifier;
    QToolButton* btnSupprimer;
    QToolButton* btnSupprimerTout;
    QTreeView* lvCategorie;
    QFrame* pnlCategorieInfos;
    QLineEdit* edtPoseur;
    QToolButton* btnPoseur;
    QComboBox* cmbTVA;
    QLabel* lblTarifTvaValeur;
    QFrame* pnlQuincaillerie;
    QCheckBox* cbQuincaillerie;
    QToolButton* btnQuincaillerie;
    QLabel* lblQuincaillerieHt;
    QLabel* lblQuincaillerieTva;
    QLabel* lblQuincaillerieTtc;
    QToolButton* btnActualiser;

    QPushButton* btnValider;
    QToolButton* btnQuincailleriesGlobales;
    QLabel* lblQuincailleriesGlobalesHt;
    QLabel* lblQuincailleriesGlobalesTva;
    QLabel* lblQuincailleriesGlobalesTtc;
    QPushButton* btnFermer;
    QList<QIcon> imgListe;

    TModeleMenuiseries* ModeleMenuiseries() const { return modeleMenuiseries_; }
    TModeleLignes* ModeleLignes() const { return modeleLignes_; }

    // --- Handlers -----------------------------------------------------------
    void FormActivate();
    void lvListeChange(int ligne);
    void lvCategorieChange(int ligne);
    void btnPrecedentClick();
    void btnSuivantClick();
    void btnModeClick();
    void btnAjouterClick();
    void btnDupliquerClick();
    void btnModifierClick();
    void btnSupprimerClick();
    void btnSupprimerToutClick();
    void btnValiderClick();
    void btnQuincaillerieClick();
    void btnQuincailleriesGlobalesClick();
    void cbQuincaillerieClick();
    void btnPoseurClick();
    void edtPoseurClick();
    void btnActualiserClick();
    void lvPoseClick();
    void lvPoseMenuiserieClick();
    void cmbTVAChange();
    void cbTvaMenuiserieChange();
    void cbLivraisonClick(OptionLivraison option);
    void edtLivraisonChange(OptionLivraison option);

    // --- Display operations ---------------------------------------------------
    void AfficherMenuiserie();
    void AfficherTarif();
    void MajBoutonsNavigation();
    void AfficherBoutonMode();
    void AfficherTotaux() override;
    void AfficherTotauxMenuiserie();
    void AfficherQuincaillerieTarif();
    void AfficherQuincailleriesGlobales() override;

    // Every close, after "Valider" or by the close box, ends here.
    void done(int resultat) override;

    // Selects row `ligne` of a list (-1: none) and runs its change handler.
    void SelectionnerMenuiserie(int ligne);
    void SelectionnerLigne(int ligne);

    // --- What the session and the reading ask of the window -------------------
    void Message(const std::string& texte) override;
    bool Question(const std::string& texte) override;
    void DebutRemplacementLignes() override;
    void FinRemplacementLignes() override;
    void DebutAjoutLigne(int ligne) override;
    void FinAjoutLigne() override;
    void DebutSuppressionLigne(int ligne) override;
    void FinSuppressionLigne() override;
    void LigneModifiee(int ligne) override;
    void MenuiserieModifiee(int menuiserie) override;

    void DefinirLibellePose(const std::string& libelle) override;
    void DefinirTvaValeur(const std::string& texte) override;
    void DefinirCaseLivraison(OptionLivraison option, bool cochee) override;
    void DefinirMontantLivraison(OptionLivraison option, const std::string& texte) override;
    void DefinirPriseDeCote(bool cochee) override;
    void AjouterLigneMenuiserie(const std::string& libelle, const std::array<std::string, 4>& colonnes) override;

    bool EstCochee(OptionLivraison option) const override;
    void Cocher(OptionLivraison option, bool cochee) override;
    void RemettreFocusMontant(OptionLivraison option) override;

protected:
    void showEvent(QShowEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void Construire();
    void FormClose();
    QCheckBox* CaseLivraison(OptionLivraison option) const;
    QLineEdit* EditLivraison(OptionLivraison option) const;
    // The item's pose and VAT in the item panel.
    void AfficherPoseMenuiserie();
    // Runs the pose choice dialog; the chosen key, or none.
    std::optional<std::string> ChoisirPose(const std::string& idPose);
    void RepeindreLignes();
    // The margin column and marks follow a change of installer or hardware:
    // the current line's and item's rows, or every item's and the current
    // item's lines.
    void LigneCouranteModifiee();
    void MargesModifiees();
    // The window brought up to the model before a question is asked.
    void AfficherAvantQuestion();
    // A question asked against the window brought up to date.
    bool Demander(const std::string& texte, Dialogues::Icone icone);

    std::string repertoireXml_;
    std::string prefixeArchive_;
    std::string cheminConfiguration_;
    std::string cheminRecuperation_;
    bool premiereActivation_ = true;
    bool ferme_ = false;
    bool selectionParCode_ = false;
    int changementLignes_ = 0;  // > 0 while the lines' model changes

    TSessionDevis session_;
    TModeleMenuiseries* modeleMenuiseries_;
    TModeleLignes* modeleLignes_;
    TEditionQuotidienne* edition_;
};
