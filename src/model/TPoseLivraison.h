#pragma once
// The installation type of the whole quote, with its four delivery options
// (delivery, difficult delivery, road-use permit, handling), each chosen or
// not, with a price and the host's export code.
#include "model/TPose.h"

#include <array>
#include <string>

// The four delivery options, in the order the files and the window list them.
enum class OptionLivraison { Livraison, LivraisonCompliquee, LivraisonAutorisation, LivraisonManutention };

class TPoseLivraison : public TPose {
public:
    TPoseLivraison() = default;
    ~TPoseLivraison() override = default;

    // Sum of the prices of the chosen options.
    double TotalLivraison() const;

    // The global form: <pose ..> the four options, then <tva/> </pose>.
    std::string ToXml() const;
    void AjouterXml(std::string& sortie) const;

    bool ChoixLivraison = false;
    double PrixLivraison = 0.0;
    std::string CodeExportLivraison;

    bool ChoixLivraisonCompliquee = false;
    double PrixLivraisonCompliquee = 0.0;
    std::string CodeExportLivraisonCompliquee;

    bool ChoixLivraisonAutorisation = false;
    double PrixLivraisonAutorisation = 0.0;
    std::string CodeExportLivraisonAutorisation;

    bool ChoixLivraisonManutention = false;
    double PrixLivraisonManutention = 0.0;
    std::string CodeExportLivraisonManutention;
};

// The one list of the delivery options: everything that differs from one
// option to the next. Every loop over the options walks it.
struct TDescriptionLivraison {
    OptionLivraison Option;
    const char* Element;                  // the element of the recovery file
    const char* Libelle;                  // the caption of its check box
    const char* MessageMontantIncorrect;  // shown when its amount edit holds no valid amount
    bool TPoseLivraison::*Choix;
    double TPoseLivraison::*Prix;
    std::string TPoseLivraison::*CodeExport;
};

inline constexpr std::array<TDescriptionLivraison, 4> kDescriptionsLivraison = {{
    {OptionLivraison::Livraison, "livraison", "Livraison", "Veuillez saisir un chiffre correct pour la livraison",
     &TPoseLivraison::ChoixLivraison, &TPoseLivraison::PrixLivraison, &TPoseLivraison::CodeExportLivraison},
    {OptionLivraison::LivraisonCompliquee, "livraison_compliquee", "Livraison compliquée",
     "Veuillez saisir un chiffre correct pour la livraison compliquée", &TPoseLivraison::ChoixLivraisonCompliquee,
     &TPoseLivraison::PrixLivraisonCompliquee, &TPoseLivraison::CodeExportLivraisonCompliquee},
    {OptionLivraison::LivraisonAutorisation, "livraison_autorisation",
     "Autorisation de voirie pour chauffeur et/ou artisan", "Veuillez saisir un chiffre correct pour l'autorisation",
     &TPoseLivraison::ChoixLivraisonAutorisation, &TPoseLivraison::PrixLivraisonAutorisation,
     &TPoseLivraison::CodeExportLivraisonAutorisation},
    {OptionLivraison::LivraisonManutention, "livraison_manutention", "Manutention (étage , ...)",
     "Veuillez saisir un chiffre correct pour la manutention.", &TPoseLivraison::ChoixLivraisonManutention,
     &TPoseLivraison::PrixLivraisonManutention, &TPoseLivraison::CodeExportLivraisonManutention},
}};

// The option's entry of the list.
constexpr const TDescriptionLivraison& DescriptionLivraison(OptionLivraison option) {
    return kDescriptionsLivraison[static_cast<std::size_t>(option)];
}

// The options alone, in the list's order.
inline constexpr std::array<OptionLivraison, kDescriptionsLivraison.size()> kOptionsLivraison = [] {
    std::array<OptionLivraison, kDescriptionsLivraison.size()> options{};
    for (std::size_t i = 0; i < options.size(); ++i) options[i] = kDescriptionsLivraison[i].Option;
    return options;
}();

static_assert([] {
    for (std::size_t i = 0; i < kDescriptionsLivraison.size(); ++i)
        if (static_cast<std::size_t>(kDescriptionsLivraison[i].Option) != i) return false;
    return true;
}(), "the list of delivery options follows the order of OptionLivraison");
