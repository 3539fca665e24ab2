#pragma once
// The quote being edited in normal mode, without any window: the quote pose
// with its delivery options, the items, the quote's own hardware, the
// current item and line, and every command of the normal-mode window as a
// function that changes the model and tells its view what to say (messages,
// questions) and which rows changed. The window, the tests and the
// command-line tool drive this same object; dialogs stay with the window,
// which hands their answers to the commands.
//
// A command reads the reference base before it changes anything, so that a
// failed query leaves the quote as it was.
#include "model/TMenuiseries.h"
#include "model/TPoseLivraison.h"
#include "model/TQuincailleries.h"
#include "pricing/References.h"

#include <optional>
#include <string>

class IFormulaireEntree;
class TDMPose;

// What the session needs from whoever shows it. The line notifications
// concern the lines of the current item; they bracket the change as Qt's
// item models need (Debut... before, Fin... after).
class IVueDevis {
public:
    virtual ~IVueDevis() = default;
    // A plain message with OK.
    virtual void Message(const std::string& texte) = 0;
    // A Yes/No question; true for Yes.
    virtual bool Question(const std::string& texte) = 0;

    virtual void DebutRemplacementLignes() {}
    virtual void FinRemplacementLignes() {}
    virtual void DebutAjoutLigne(int /*ligne*/) {}
    virtual void FinAjoutLigne() {}
    virtual void DebutSuppressionLigne(int /*ligne*/) {}
    virtual void FinSuppressionLigne() {}
    // The caption or amounts of a line of the current item changed.
    virtual void LigneModifiee(int /*ligne*/) {}
    // An item's row may show another colour (one of its prices changed).
    virtual void MenuiserieModifiee(int /*menuiserie*/) {}
};

// The messages of the commands.
namespace MessagesDevis {
inline const std::string kPasDeMenuiserie = "Vous n'avez pas sélectionné une menuiserie";
inline const std::string kDupliquerSansLigne = "Vous devez sélectionner une tarif de pose pour effectuer une suppression.";
inline const std::string kModifierSansLigne = "Vous devez sélectionner un tarif de pose pour pouvoir le modifier.";
inline const std::string kSupprimerIndexNegatif =
    "Vous devez sélectionner un tarif de pose pour effectuer une suppression (Index < 0).";
inline const std::string kSupprimerIndexTropGrand =
    "Vous devez sélectionner un tarif de pose pour effectuer une suppression (Index >= Count).";
inline const std::string kTvaLigneVersMenuiserie =
    "Voulez-vous affecter la nouvelle TVA de ce tarif de pose à la menuiserie ?";
inline const std::string kTvaMenuiserieVersLignes =
    "Voulez-vous affecter la nouvelle TVA aux tarifs de pose de cette menuiserie ?";
}  // namespace MessagesDevis

class TSessionDevis {
public:
    TSessionDevis(TDMPose& donnees, IVueDevis& vue);
    TSessionDevis(const TSessionDevis&) = delete;
    TSessionDevis& operator=(const TSessionDevis&) = delete;

    TDMPose& Donnees() const { return donnees_; }
    IVueDevis& Vue() const { return vue_; }

    // The quote.
    TPoseLivraison poseLivraison;
    TMenuiseries menuiseries;
    TQuincailleries quincailleriesGlobales{20.0};

    // --- Reading and writing -------------------------------------------
    // Reads the recovery file into the (empty) quote and fills the form's
    // controls; archives what it read under `prefixeArchive` (none when empty).
    void Lire(const std::string& cheminRecuperation, const std::string& prefixeArchive, IFormulaireEntree& formulaire);
    // Writes the quote into the recovery file, then its archive copy.
    void Ecrire(const std::string& cheminRecuperation, const std::string& prefixeArchive, bool priseDeCote) const;
    // The automatic proposal (nothing when a line exists); lines added.
    int ProposerTarifs();
    // After the quote's pose was chosen at opening: every item takes that pose
    // and every line its VAT.
    void AppliquerPoseDevis();

    // --- Current item and line -----------------------------------------
    TMenuiserie* MenuiserieCourante();
    int IndexMenuiserie() const { return menuiserie_; }
    TTarif* TarifCourant();
    int IndexLigne() const { return ligne_; }
    // Another item is selected (-1: none); the current line is none.
    void SelectionnerMenuiserie(int index);
    // Another line of the current item is selected (-1 or out of range: none).
    void SelectionnerLigne(int index);

    // --- Tariff lines ----------------------------------------------------
    // False, after the message, when no item is selected.
    bool ExigerMenuiserie();
    // The item's pose is to be chosen before a line is added (its key sorts
    // before "1": empty, "0"...).
    bool PoseMenuiserieAChoisir();
    // Appends a line from the chosen tariff; returns its row.
    int AjouterLigne(const std::string& idTarif, const std::string& libelle, double prix);
    // Appends a copy of the current line (installer, VAT, hardware; its
    // hardware included); returns the new row, none after a message.
    std::optional<int> DupliquerLigne();
    // False, after the message, when "Modifier" has no item or no line.
    bool ExigerLigneAModifier();
    // The current line takes the chosen tariff; installer, VAT and hardware stay.
    void ModifierLigne(const std::string& idTarif, const std::string& libelle, double prix);
    // Removes the current line; returns the row to select next (-1: none),
    // none after a message.
    std::optional<int> SupprimerLigne();
    // Removes every line of the current item (message when none selected).
    void SupprimerToutesLignes();
    void DefinirQuincaillerieIncluse(bool incluse);

    // --- Poses and VAT ---------------------------------------------------
    // The quote's pose becomes `idPose` (nothing when it already is): its
    // label, export codes, VAT and delivery amounts come from the table Pose
    // (the delivery amount is 0 when no row has that key), the three
    // surcharges are cleared with their boxes, the amount edits show the new
    // amounts, and every item and line takes the pose and its VAT. Returns
    // whether the pose changed.
    bool ChangerPoseDevis(const std::string& idPose, IFormulaireEntree& formulaire);
    // The current item's pose becomes `idPose` (nothing when it already is);
    // all its lines take the item pose's VAT.
    bool ChangerPoseMenuiserie(const std::string& idPose);
    // The current line takes VAT `typeTva`; asks whether the item takes it too
    // when the item's VAT differs (and so on to its lines).
    void ChangerTvaLigne(int typeTva);
    // The current item's pose takes VAT `typeTva`; asks whether its lines
    // take it too when it changed and the item has lines.
    void ChangerTvaMenuiserie(int typeTva);
    // The VAT type the item's VAT list shows for the current item: its pose's
    // type when the VAT table holds it, else none.
    std::optional<int> TypeTvaAffiche(const TTva& tva) const;

    // --- Prices that drifted from the reference tariff -------------------
    bool LigneEnDerive(const TTarif& tarif) { return prixGeneral_.EnDerive(tarif); }
    bool MenuiserieEnDerive(int index);

private:
    void LignesCourantesModifiees();

    TDMPose& donnees_;
    IVueDevis& vue_;
    TPrixGeneral prixGeneral_;
    int menuiserie_ = -1;
    int ligne_ = -1;
};
