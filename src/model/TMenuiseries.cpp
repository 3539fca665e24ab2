/*
 * Adds up over the owned items. Each total walks the items through Elements, starting from 0.0, so
 * an empty list gives 0. The assignment methods pass the same VAT rate or installation type to
 * every item. The XML uses the shared container form, in which each item writes its own element.
 */
#include "model/TMenuiseries.h"

#include "model/AttributsXml.h"

double TMenuiseries::TotalHT() const {
    double total = 0.0;
    for (const TMenuiserie& menuiserie : Elements()) total += menuiserie.Tarifs.TotalHT();
    return total;
}

double TMenuiseries::TotalTVA() const {
    double total = 0.0;
    for (const TMenuiserie& menuiserie : Elements()) total += menuiserie.Tarifs.TotalTVA();
    return total;
}

double TMenuiseries::TotalTTC() const {
    double total = 0.0;
    // This sums each item's Tarifs.TotalTTC, not TotalHT() + TotalTVA() of each item as
    // TMenuiserie::TotalTTC does.
    for (const TMenuiserie& menuiserie : Elements()) total += menuiserie.Tarifs.TotalTTC();
    return total;
}

double TMenuiseries::TotalQuincaillerieHT() const {
    double total = 0.0;
    for (const TMenuiserie& menuiserie : Elements())
        total += menuiserie.Tarifs.TotalQuincaillerieHT();
    return total;
}

int TMenuiseries::NombreTarifs() const {
    int nombre = 0;
    // This counts tariffs, not items: two items with three tariffs each give 6.
    for (const TMenuiserie& menuiserie : Elements()) nombre += menuiserie.Tarifs.Nombre();
    return nombre;
}

void TMenuiseries::AffecterTva(const TTva& tva) {
    for (TMenuiserie& menuiserie : Elements()) menuiserie.AffecterTva(tva);
}

void TMenuiseries::AffecterPose(const TPose& pose) {
    // Every item gets the same id, label, export code and VAT from `pose`.
    for (TMenuiserie& menuiserie : Elements()) menuiserie.AffecterPose(pose);
}

std::string TMenuiseries::ToXml() const { return AttributsXml::ElementSeul(*this); }

void TMenuiseries::AjouterXml(std::string& sortie) const { AjouterConteneurXml(sortie, "menuiseries"); }
