/*
 * Computes a tariff's VAT and total from its own rate, and writes the tariff as a tarif element
 * holding its installer, rate and hardware.
 */
#include "model/TTarif.h"

#include "model/AttributsXml.h"

// Taxes Prix only; PoseurPrix and the hardware are not included. For example, 20 % of 150 gives
// 30.
double TTarif::MontantTVA() const { return Tva.Valeur * 0.01 * Prix; }

double TTarif::PrixTTC() const { return Prix + MontantTVA(); }

void TTarif::AffecterTva(const TTva& tva) { Tva.Assign(tva); }

std::string TTarif::ToXml() const { return AttributsXml::ElementSeul(*this); }

void TTarif::AjouterXml(std::string& sortie) const {
    sortie += "<tarif";
    AttributsXml::Texte(sortie, "id", Id);
    AttributsXml::Texte(sortie, "libelle", Libelle);
    AttributsXml::DeuxDecimales(sortie, "prix", Prix);
    AttributsXml::Booleen(sortie, "quincaillerie_incluse", QuincaillerieIncluse);
    AttributsXml::Texte(sortie, "code_export", CodeExport);
    // Ends the tarif opening tag, so that poseur, tva and quincailleries become its children.
    sortie += "><poseur";
    AttributsXml::Texte(sortie, "id", PoseurId);
    AttributsXml::Texte(sortie, "nom", PoseurNom);
    AttributsXml::DeuxDecimales(sortie, "prix", PoseurPrix);
    sortie += "/>";
    Tva.AjouterXml(sortie);
    Quincailleries.AjouterXml(sortie);
    sortie += "</tarif>";
}
