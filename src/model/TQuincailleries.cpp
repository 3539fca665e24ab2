/*
 * Keeps a list of hardware lines and sums it. The pre-VAT total is sale price times quantity over
 * all lines, and the VAT and all-in totals are derived from it with the list's own rate.
 */
#include "model/TQuincailleries.h"

#include "model/AttributsXml.h"

#include <utility>

const TQuincaillerie* TQuincailleries::Chercher(std::string_view id) const {
    for (const TQuincaillerie& article : Elements())
        if (article.Id == id) return &article;
    return nullptr;
}

TQuincaillerie* TQuincailleries::Chercher(std::string_view id) {
    return const_cast<TQuincaillerie*>(std::as_const(*this).Chercher(id));
}

double TQuincailleries::TotalHT() const {
    double total = 0.0;
    // For example, a sale price of 12.5 with quantity 2 adds 25. An empty list gives 0.
    for (const TQuincaillerie& article : Elements()) total += article.TarifVente * article.Quantite;
    return total;
}

double TQuincailleries::TotalTVA() const { return TauxTva * 0.01 * TotalHT(); }

double TQuincailleries::TotalTTC() const { return TotalHT() + TotalTVA(); }

std::string TQuincailleries::ToXml() const { return AttributsXml::ElementSeul(*this); }

void TQuincailleries::AjouterXml(std::string& sortie) const { AjouterConteneurXml(sortie, "quincailleries"); }
