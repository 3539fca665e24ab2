#pragma once
// The installation type of the whole quote, with its four delivery options
// (delivery, difficult delivery, road-use permit, handling), each chosen or
// not, with a price and the host's export code.
#include "model/TPose.h"

#include <string>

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
