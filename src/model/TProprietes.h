#pragma once
// The properties of a joinery item, in the host's order.
#include "model/TListeProprietaire.h"
#include "model/TPropriete.h"

#include <string>
#include <string_view>

class TProprietes : public TListeProprietaire<TPropriete> {
public:
    TProprietes() = default;
    ~TProprietes() override = default;

    // First property whose name equals `nom` upper-cased; nullptr if none.
    TPropriete* Chercher(std::string_view nom);
    const TPropriete* Chercher(std::string_view nom) const;

    // The value of property `nom` (any case), unchanged. Two names are
    // computed when the item has no such property:
    // - PERIMETRE: (LARGEUR + HAUTEUR) x 2 as integers, a value that is not
    //   an integer counting as 0; "0" when either property is missing;
    // - LARGEUR_VANTAIL: LARGEUR / VANTAIL as decimal numbers of the user's
    //   settings, in the general number form; "0" when either is missing.
    //   A value that is not a number, or a VANTAIL of 0, raises EConversion.
    // Any other unknown name gives the empty text.
    std::string ValeurPropriete(std::string_view nom) const;

    // <proprietes>..</proprietes>, or <proprietes/> when empty.
    std::string ToXml() const;
    void AjouterXml(std::string& sortie) const;

private:
    const TPropriete* ChercherMajuscules(std::string_view nomMajuscules) const;
};
