#pragma once
// The VAT rates of the run, as the host's configuration file gives them: an
// in-memory table filled once at launch, read by every VAT list and look-up.
#include <string>
#include <vector>

struct TLigneTva {
    int TypeTva = -1;
    std::string Libelle;  // at most 30 characters
    double Valeur = 0.0;  // percent: 20 means 20 %
};

class TTableTva {
public:
    static constexpr int kLongueurLibelle = 30;

    // Appends a row; a longer label is cut to 30 characters (not bytes).
    // Nothing prevents two rows of the same type.
    void Ajouter(int typeTva, const std::string& libelle, double valeur);

    // In the order they were added.
    const std::vector<TLigneTva>& Lignes() const { return lignes_; }
    int Count() const { return static_cast<int>(lignes_.size()); }
    bool Vide() const { return lignes_.empty(); }
    std::vector<TLigneTva>::const_iterator begin() const { return lignes_.begin(); }
    std::vector<TLigneTva>::const_iterator end() const { return lignes_.end(); }

    // The last row of that type (the later of two duplicates wins), or
    // nullptr when there is none.
    const TLigneTva* Derniere(int typeTva) const;

private:
    std::vector<TLigneTva> lignes_;
};
