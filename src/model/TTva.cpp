/*
 * Holds one VAT rate, lets another rate's three fields be copied into it, and writes it as a
 * single tva element with two-decimal rate.
 */
#include "model/TTva.h"

#include "model/AttributsXml.h"

void TTva::Assign(const TTva& autre) {
    TypeTva = autre.TypeTva;
    Libelle = autre.Libelle;
    Valeur = autre.Valeur;
}

std::string TTva::ToXml() const { return AttributsXml::ElementSeul(*this); }

void TTva::AjouterXml(std::string& sortie) const {
    sortie += "<tva";
    AttributsXml::Entier(sortie, "type_tva", TypeTva);
    AttributsXml::Texte(sortie, "libelle", Libelle);
    AttributsXml::DeuxDecimales(sortie, "valeur", Valeur);
    sortie += "/>";
}
