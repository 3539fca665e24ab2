#pragma once
// One property of a joinery item (height, width, number of leaves...). Its
// name is stored upper-cased so that look-ups ignore the host's spelling.
#include <string>
#include <string_view>

class TPropriete {
public:
    TPropriete() = default;
    TPropriete(std::string_view id, std::string valeur);
    virtual ~TPropriete() = default;
    TPropriete(const TPropriete&) = delete;
    TPropriete& operator=(const TPropriete&) = delete;

    const std::string& Id() const { return id_; }
    // Stores `id` upper-cased, accented letters included: "Hauteur" -> "HAUTEUR".
    void SetId(std::string_view id);

    // <propriete id=".." valeur=".."/>
    std::string ToXml() const;
    void AjouterXml(std::string& sortie) const;

    std::string Valeur;  // as the host gave it, unchanged

private:
    std::string id_;
};
