/*
 * Connects the delivery check boxes and amount edits to the quote's pose and delivery model. Each
 * option's flag, price and export code are reached through the member pointers in that option's
 * description. The box and edit handlers keep the boxes consistent through IControlesLivraison,
 * then copy the result into the model and redisplay the totals.
 */
#include "pricing/Livraison.h"

#include "common/MessageUtilisateur.h"
#include "common/Regional.h"
#include "model/TPoseLivraison.h"

namespace Livraison {

bool& Choix(TPoseLivraison& pose, OptionLivraison option) { return pose.*DescriptionLivraison(option).Choix; }

double& Prix(TPoseLivraison& pose, OptionLivraison option) { return pose.*DescriptionLivraison(option).Prix; }

std::string& CodeExport(TPoseLivraison& pose, OptionLivraison option) {
    return pose.*DescriptionLivraison(option).CodeExport;
}

std::string Libelle(OptionLivraison option) { return DescriptionLivraison(option).Libelle; }

std::string MessageMontantIncorrect(OptionLivraison option) {
    return DescriptionLivraison(option).MessageMontantIncorrect;
}

void CaseCliquee(TPoseLivraison& pose, IControlesLivraison& controles, OptionLivraison option) {
    if (option == OptionLivraison::Livraison) {
        // Only clearing "Livraison" cascades. Each Cocher(false) on a surcharge that was ticked
        // reruns CaseCliquee for that surcharge. There the box is now clear, so the else-branch
        // does nothing and the surcharge's flag is set to false.
        if (!controles.EstCochee(OptionLivraison::Livraison)) {
            for (OptionLivraison surcharge : kOptionsLivraison)
                if (surcharge != OptionLivraison::Livraison) controles.Cocher(surcharge, false);
        }
    } else if (controles.EstCochee(option)) {
        // Ticking a surcharge ticks "Livraison" first. The nested handler sees "Livraison"
        // checked, clears nothing and stores its flag before this call stores the surcharge's.
        controles.Cocher(OptionLivraison::Livraison, true);
    }
    Choix(pose, option) = controles.EstCochee(option);
    controles.AfficherTotaux();
}

void MontantModifie(TPoseLivraison& pose, IControlesLivraison& controles, OptionLivraison option,
                    std::string_view texte) {
    // Unreadable text is mapped to -1, so one comparison refuses both unreadable text and a typed
    // -1.
    const double valeur = Regional::LireReel(texte).value_or(-1.0);
    if (valeur != -1.0) {
        Prix(pose, option) = valeur;
        controles.AfficherTotaux();
        return;
    }
    MessageUtilisateur::Afficher(MessageMontantIncorrect(option));
    controles.RemettreFocusMontant(option);
}

}  // namespace Livraison
