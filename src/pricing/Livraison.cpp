#include "pricing/Livraison.h"

#include "common/MessageUtilisateur.h"
#include "common/Regional.h"
#include "model/TPoseLivraison.h"

#include <array>
#include <cstddef>

namespace Livraison {
namespace {

std::size_t Index(OptionLivraison option) { return static_cast<std::size_t>(option); }

}  // namespace

bool& Choix(TPoseLivraison& pose, OptionLivraison option) {
    switch (option) {
        case OptionLivraison::Livraison: return pose.ChoixLivraison;
        case OptionLivraison::LivraisonCompliquee: return pose.ChoixLivraisonCompliquee;
        case OptionLivraison::LivraisonAutorisation: return pose.ChoixLivraisonAutorisation;
        case OptionLivraison::LivraisonManutention: break;
    }
    return pose.ChoixLivraisonManutention;
}

double& Prix(TPoseLivraison& pose, OptionLivraison option) {
    switch (option) {
        case OptionLivraison::Livraison: return pose.PrixLivraison;
        case OptionLivraison::LivraisonCompliquee: return pose.PrixLivraisonCompliquee;
        case OptionLivraison::LivraisonAutorisation: return pose.PrixLivraisonAutorisation;
        case OptionLivraison::LivraisonManutention: break;
    }
    return pose.PrixLivraisonManutention;
}

std::string& CodeExport(TPoseLivraison& pose, OptionLivraison option) {
    switch (option) {
        case OptionLivraison::Livraison: return pose.CodeExportLivraison;
        case OptionLivraison::LivraisonCompliquee: return pose.CodeExportLivraisonCompliquee;
        case OptionLivraison::LivraisonAutorisation: return pose.CodeExportLivraisonAutorisation;
        case OptionLivraison::LivraisonManutention: break;
    }
    return pose.CodeExportLivraisonManutention;
}

const std::string& Libelle(OptionLivraison option) {
    static const std::array<std::string, 4> libelles = {
        "Livraison", "Livraison compliquée", "Autorisation de voirie pour chauffeur et/ou artisan",
        "Manutention (étage , ...)"};
    return libelles[Index(option)];
}

const std::string& MessageMontantIncorrect(OptionLivraison option) {
    static const std::array<std::string, 4> messages = {
        "Veuillez saisir un chiffre correct pour la livraison",
        "Veuillez saisir un chiffre correct pour la livraison compliquée",
        "Veuillez saisir un chiffre correct pour l'autorisation",
        "Veuillez saisir un chiffre correct pour la manutention."};
    return messages[Index(option)];
}

void CaseCliquee(TPoseLivraison& pose, IControlesLivraison& controles, OptionLivraison option) {
    if (option == OptionLivraison::Livraison) {
        if (!controles.EstCochee(OptionLivraison::Livraison)) {
            controles.Cocher(OptionLivraison::LivraisonCompliquee, false);
            controles.Cocher(OptionLivraison::LivraisonAutorisation, false);
            controles.Cocher(OptionLivraison::LivraisonManutention, false);
        }
    } else if (controles.EstCochee(option)) {
        controles.Cocher(OptionLivraison::Livraison, true);
    }
    Choix(pose, option) = controles.EstCochee(option);
    controles.AfficherTotaux();
}

void MontantModifie(TPoseLivraison& pose, IControlesLivraison& controles, OptionLivraison option,
                    std::string_view texte) {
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
