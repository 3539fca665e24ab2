/*
 * Gives one item its totals and its XML by handing the work to its tariffs, installation type and
 * properties. The XML writes the item's four attributes, then the nested pose, proprietes and
 * tarifs elements, in that order.
 */
#include "model/TMenuiserie.h"

#include "model/AttributsXml.h"

double TMenuiserie::TotalHT() const { return Tarifs.TotalHT(); }

double TMenuiserie::TotalTVA() const { return Tarifs.TotalTVA(); }

// The TTC is rebuilt from the two sums here, rather than taken from the tariffs' own TTC sum.
double TMenuiserie::TotalTTC() const { return TotalHT() + TotalTVA(); }

void TMenuiserie::AffecterTva(const TTva& tva) { Tarifs.AffecterTva(tva); }

void TMenuiserie::AffecterPose(const TPose& pose) {
    // The fields are copied one by one because TPose cannot be copied. When a TPoseLivraison is
    // passed, only its TPose fields are taken.
    Pose.Id = pose.Id;
    Pose.Libelle = pose.Libelle;
    Pose.CodeExport = pose.CodeExport;
    Pose.Tva.Assign(pose.Tva);
}

std::string TMenuiserie::ToXml() const { return AttributsXml::ElementSeul(*this); }

void TMenuiserie::AjouterXml(std::string& sortie) const {
    sortie += "<menuiserie";
    AttributsXml::Texte(sortie, "code", Code);
    AttributsXml::Texte(sortie, "libelle", Libelle);
    AttributsXml::Texte(sortie, "description", Description);
    // Quantite is written as a decimal integer, for example "0" when it was never set.
    AttributsXml::Entier(sortie, "quantite", Quantite);
    sortie += '>';
    Pose.AjouterXml(sortie);
    Proprietes.AjouterXml(sortie);
    Tarifs.AjouterXml(sortie);
    sortie += "</menuiserie>";
}
