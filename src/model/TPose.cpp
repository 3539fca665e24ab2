/*
 * Writes an installation type as a pose element. Its start tag is shared with TPoseLivraison, and
 * AjouterXml adds only the VAT element between the start tag and the end tag.
 */
#include "model/TPose.h"

#include "model/AttributsXml.h"

void TPose::AffecterTva(const TTva& tva) { Tva.Assign(tva); }

std::string TPose::ToXml() const { return AttributsXml::ElementSeul(*this); }

// Id is written as escaped text, not as an integer, because it is stored as a string.
void TPose::AjouterDebutXml(std::string& sortie) const {
    sortie += "<pose";
    AttributsXml::Texte(sortie, "id", Id);
    AttributsXml::Texte(sortie, "libelle", Libelle);
    AttributsXml::Texte(sortie, "code_export", CodeExport);
    sortie += '>';
}

void TPose::AjouterXml(std::string& sortie) const {
    AjouterDebutXml(sortie);
    Tva.AjouterXml(sortie);
    sortie += "</pose>";
}
