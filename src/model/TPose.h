#pragma once
// The installation type attached to a joinery item, with its VAT rate.
#include "model/TTva.h"

#include <string>

class TPose {
public:
    TPose() = default;
    virtual ~TPose() = default;
    TPose(const TPose&) = delete;
    TPose& operator=(const TPose&) = delete;

    // Copies the type code, rate and label of `tva` into the own rate.
    void AffecterTva(const TTva& tva);

    // The item form: <pose id=".." libelle=".." code_export=".."><tva/></pose>
    std::string ToXml() const;
    void AjouterXml(std::string& sortie) const;

    std::string Id;  // database key, as decimal text
    std::string Libelle;
    std::string CodeExport;
    TTva Tva;

protected:
    // Start tag of `pose` with its three attributes.
    void AjouterDebutXml(std::string& sortie) const;
};
