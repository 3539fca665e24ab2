#pragma once
// A VAT rate as the host defines it: its type code, label and rate in percent.
#include <string>

class TTva {
public:
    TTva() = default;
    virtual ~TTva() = default;
    TTva(const TTva&) = delete;
    TTva& operator=(const TTva&) = delete;

    // Copies the three fields of `autre`.
    void Assign(const TTva& autre);

    // <tva type_tva=".." libelle=".." valeur=".."/>
    std::string ToXml() const;
    void AjouterXml(std::string& sortie) const;

    int TypeTva = -1;  // -1: no VAT type
    std::string Libelle;
    double Valeur = 0.0;  // percent: 20.0 means 20 %
};
