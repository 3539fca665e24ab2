/*
 * Walks kDescriptionsLivraison through member pointers, so the total and the XML both cover the
 * four options in the list's order.
 */
#include "model/TPoseLivraison.h"

#include "model/AttributsXml.h"

double TPoseLivraison::TotalLivraison() const {
    double total = 0.0;
    for (const auto& d : kDescriptionsLivraison)
        if (this->*d.Choix) total += this->*d.Prix;
    return total;
}

std::string TPoseLivraison::ToXml() const { return AttributsXml::ElementSeul(*this); }

void TPoseLivraison::AjouterXml(std::string& sortie) const {
    AjouterDebutXml(sortie);
    // Every option is written, chosen or not, with its price in the user's decimal format.
    for (const auto& d : kDescriptionsLivraison) {
        sortie += '<';
        sortie += d.Element;
        AttributsXml::Booleen(sortie, "choix", this->*d.Choix);
        AttributsXml::DeuxDecimales(sortie, "prix", this->*d.Prix);
        AttributsXml::Texte(sortie, "code_export", this->*d.CodeExport);
        sortie += "/>";
    }
    // The VAT element comes after the four options, as the last child before </pose>.
    Tva.AjouterXml(sortie);
    sortie += "</pose>";
}
