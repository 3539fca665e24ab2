/*
 * Stores one named value with its name upper-cased through Regional::Majuscules, and writes it as
 * a single self-closing propriete XML element.
 */
#include "model/TPropriete.h"

#include "common/Regional.h"
#include "model/AttributsXml.h"

#include <utility>

TPropriete::TPropriete(std::string_view id, std::string valeur) : Valeur(std::move(valeur)) {
    // Goes through SetId so that a constructed id is upper-cased like any later one.
    SetId(id);
}

void TPropriete::SetId(std::string_view id) { id_ = Regional::Majuscules(id); }

std::string TPropriete::ToXml() const { return AttributsXml::ElementSeul(*this); }

void TPropriete::AjouterXml(std::string& sortie) const {
    sortie += "<propriete";
    AttributsXml::Texte(sortie, "id", id_);
    AttributsXml::Texte(sortie, "valeur", Valeur);
    sortie += "/>";
}
