#pragma once
// The controls of the normal-mode window that reading the recovery file
// fills. The window implements this; so does the headless form of the
// command-line tool, which must end in the same state as the window.
#include "model/TPoseLivraison.h"

#include <array>
#include <string>

class IFormulaireEntree {
public:
    virtual ~IFormulaireEntree() = default;

    // Caption of the first (only) row of lvPose: the quote's pose label.
    virtual void DefinirLibellePose(const std::string& libelle) = 0;
    // Text of lblTvaValeur: the rate of the quote pose's VAT.
    virtual void DefinirTvaValeur(const std::string& texte) = 0;
    // Sets a delivery check box. As on screen, a box whose state changes
    // runs its click handler, which may change the model and other boxes.
    virtual void DefinirCaseLivraison(OptionLivraison option, bool cochee) = 0;
    // Sets the text of a delivery amount edit. A text that differs from the
    // current one runs the edit's change handler.
    virtual void DefinirMontantLivraison(OptionLivraison option, const std::string& texte) = 0;
    // The "Prise de côte" check box.
    virtual void DefinirPriseDeCote(bool cochee) = 0;
    // Shows the totals of the quote's own hardware.
    virtual void AfficherQuincailleriesGlobales() = 0;
    // Appends a row to lvListe: the item's label, then its quantity, height,
    // width and leaves as its properties give them.
    virtual void AjouterLigneMenuiserie(const std::string& libelle, const std::array<std::string, 4>& colonnes) = 0;
};
