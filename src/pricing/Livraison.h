#pragma once
// The delivery options of the quote on the normal-mode window: a check box
// and an amount edit per option. The rules live here, once, for the window
// and for the headless form of the command-line tool.
//
// The three surcharges depend on the delivery: ticking one ticks
// "Livraison", clearing "Livraison" clears them. The model follows the
// boxes: each box's handler copies its state into the option's flag. An
// amount edit's handler takes every text that reads as a number other than
// -1; anything else shows the option's message and keeps the amount.
#include "exchange/FormulaireEntree.h"

#include <string>
#include <string_view>

class TPoseLivraison;

// The boxes and edits as the rules see them.
class IControlesLivraison {
public:
    virtual ~IControlesLivraison() = default;
    virtual bool EstCochee(OptionLivraison option) const = 0;
    // Sets a box. When its state changes the box must run its click handler
    // (Livraison::CaseCliquee), as a check box on screen does.
    virtual void Cocher(OptionLivraison option, bool cochee) = 0;
    // After a refused amount: the focus goes back into that edit.
    virtual void RemettreFocusMontant(OptionLivraison /*option*/) {}
    // The model changed: the quote totals are to be shown again.
    virtual void AfficherTotaux() {}
};

namespace Livraison {

bool& Choix(TPoseLivraison& pose, OptionLivraison option);
double& Prix(TPoseLivraison& pose, OptionLivraison option);
std::string& CodeExport(TPoseLivraison& pose, OptionLivraison option);

// The captions of the four boxes.
std::string Libelle(OptionLivraison option);
// The message shown when an amount edit holds no valid amount.
std::string MessageMontantIncorrect(OptionLivraison option);

// The click handler of the option's box (cbLivraisonClick and its twins),
// run after the box changed state.
void CaseCliquee(TPoseLivraison& pose, IControlesLivraison& controles, OptionLivraison option);

// The change handler of the option's amount edit (edtLivraisonChange and
// its twins), run at every change of its text.
void MontantModifie(TPoseLivraison& pose, IControlesLivraison& controles, OptionLivraison option,
                    std::string_view texte);

}  // namespace Livraison
