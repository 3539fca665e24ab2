/*
 * Sums a list of tariffs. Each tariff adds its price and, when its hardware is included, its
 * hardware list's totals. Also gives one VAT rate to every tariff.
 */
#include "model/TTarifs.h"

#include "model/AttributsXml.h"

double TTarifs::TotalHT() const {
    double total = 0.0;
    for (const TTarif& tarif : Elements()) {
        total += tarif.Prix;
        if (tarif.QuincaillerieIncluse) total += tarif.Quincailleries.TotalHT();
    }
    return total;
}

double TTarifs::TotalTVA() const {
    double total = 0.0;
    for (const TTarif& tarif : Elements()) {
        // The tariff's own VAT uses its Tva rate, but its hardware's VAT uses the hardware list's
        // TauxTva, so the two rates may differ.
        total += tarif.MontantTVA();
        if (tarif.QuincaillerieIncluse) total += tarif.Quincailleries.TotalTVA();
    }
    return total;
}

double TTarifs::TotalTTC() const {
    double total = 0.0;
    for (const TTarif& tarif : Elements()) {
        total += tarif.PrixTTC();
        if (tarif.QuincaillerieIncluse) total += tarif.Quincailleries.TotalTTC();
    }
    return total;
}

double TTarifs::TotalQuincaillerieHT() const {
    double total = 0.0;
    for (const TTarif& tarif : Elements())
        if (tarif.QuincaillerieIncluse) total += tarif.Quincailleries.TotalHT();
    return total;
}

void TTarifs::AffecterTva(const TTva& tva) {
    // Does what TTarif::AffecterTva does for each element; an empty list is left unchanged.
    for (TTarif& tarif : Elements()) tarif.Tva.Assign(tva);
}

std::string TTarifs::ToXml() const { return AttributsXml::ElementSeul(*this); }

void TTarifs::AjouterXml(std::string& sortie) const { AjouterConteneurXml(sortie, "tarifs"); }
