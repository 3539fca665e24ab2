#pragma once
// A joinery item of the quote: the host's code and texts, the number of
// identical items, its properties, the tariffs attached and its installation
// type.
#include "model/TPose.h"
#include "model/TProprietes.h"
#include "model/TTarifs.h"

#include <string>

class TTva;

class TMenuiserie {
public:
    TMenuiserie() = default;
    virtual ~TMenuiserie() = default;
    TMenuiserie(const TMenuiserie&) = delete;
    TMenuiserie& operator=(const TMenuiserie&) = delete;

    // The sums of the item's tariffs; Quantite does not enter them.
    double TotalHT() const;
    double TotalTVA() const;
    double TotalTTC() const;  // TotalHT + TotalTVA

    // Gives every tariff of the item the rate `tva`.
    void AffecterTva(const TTva& tva);
    // Copies the id, label, export code and VAT of `pose` into the item's
    // own; delivery options of a TPoseLivraison are not part of it.
    void AffecterPose(const TPose& pose);

    // <menuiserie code libelle description quantite>
    //   <pose/><proprietes/><tarifs/></menuiserie>
    std::string ToXml() const;
    void AjouterXml(std::string& sortie) const;

    std::string Code;
    std::string Libelle;
    std::string Description;
    int Quantite = 0;  // number of identical items
    TProprietes Proprietes;
    TTarifs Tarifs;
    TPose Pose;
};
