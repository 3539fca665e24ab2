#pragma once
// The joinery items of the quote, in the host's order.
#include "model/TListeProprietaire.h"
#include "model/TMenuiserie.h"

#include <string>

class TPose;
class TTva;

class TMenuiseries : public TListeProprietaire<TMenuiserie> {
public:
    TMenuiseries() = default;
    ~TMenuiseries() override = default;

    // Sums over the items of their tariffs' sums.
    double TotalHT() const;
    double TotalTVA() const;
    double TotalTTC() const;
    double TotalQuincaillerieHT() const;
    // Number of tariffs over all items.
    int NombreTarifs() const;

    void AffecterTva(const TTva& tva);
    void AffecterPose(const TPose& pose);

    // <menuiseries>..</menuiseries>, or <menuiseries/> when empty.
    std::string ToXml() const;
    void AjouterXml(std::string& sortie) const;
};
