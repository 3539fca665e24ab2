#pragma once
// An installation tariff attached to a joinery item: its price, the installer
// chosen with that installer's own price, its VAT rate and its hardware.
#include "model/TQuincailleries.h"
#include "model/TTva.h"

#include <string>

class TTarif {
public:
    TTarif() = default;
    virtual ~TTarif() = default;
    TTarif(const TTarif&) = delete;
    TTarif& operator=(const TTarif&) = delete;

    double MontantTVA() const;  // Tva.Valeur % of Prix
    double PrixTTC() const;     // Prix + MontantTVA

    // Copies the type code, rate and label of `tva` into the own rate.
    void AffecterTva(const TTva& tva);

    // <tarif id libelle prix quincaillerie_incluse code_export>
    //   <poseur id nom prix/><tva/><quincailleries/></tarif>
    std::string ToXml() const;
    void AjouterXml(std::string& sortie) const;

    std::string Id;  // database key, as decimal text
    std::string Libelle;
    double Prix = 0.0;  // before VAT
    std::string CodeExport;
    std::string PoseurId;
    std::string PoseurNom;
    double PoseurPrix = 0.0;
    TTva Tva;
    // Whether the hardware counts in the tariff sums; it is kept and written
    // either way.
    bool QuincaillerieIncluse = true;
    TQuincailleries Quincailleries{20.0};
};
