#pragma once
// The installation tariffs attached to one joinery item.
#include "model/TListeProprietaire.h"
#include "model/TTarif.h"

#include <string>

class TTarifs : public TListeProprietaire<TTarif> {
public:
    TTarifs() = default;
    ~TTarifs() override = default;

    // Each sum counts a tariff's hardware only when it is included.
    double TotalHT() const;
    double TotalTVA() const;
    double TotalTTC() const;
    double TotalQuincaillerieHT() const;

    // Gives every tariff the rate `tva`.
    void AffecterTva(const TTva& tva);

    // <tarifs>..</tarifs>, or <tarifs/> when empty.
    std::string ToXml() const;
    void AjouterXml(std::string& sortie) const;
};
