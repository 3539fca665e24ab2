#pragma once
// A list of hardware article lines (the whole quote's or one tariff's), with
// the VAT rate applied to the whole list.
#include "model/TListeProprietaire.h"
#include "model/TQuincaillerie.h"

#include <string>
#include <string_view>

class TQuincailleries : public TListeProprietaire<TQuincaillerie> {
public:
    // Every list of the quote is made with 20 %.
    explicit TQuincailleries(double tauxTva = 20.0) : TauxTva(tauxTva) {}
    ~TQuincailleries() override = default;

    // First article whose Id equals `id` exactly (case counts); nullptr if none.
    TQuincaillerie* Chercher(std::string_view id);
    const TQuincaillerie* Chercher(std::string_view id) const;

    double TotalHT() const;   // sum of sale price x quantity
    double TotalTVA() const;  // TauxTva % of TotalHT
    double TotalTTC() const;  // TotalHT + TotalTVA

    // <quincailleries>..</quincailleries>, or <quincailleries/> when empty.
    std::string ToXml() const;
    void AjouterXml(std::string& sortie) const;

    double TauxTva;  // percent
};
