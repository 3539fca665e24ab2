#pragma once
// One hardware article line: prices of one sale unit, its make-up in pieces
// and metres, and how many sale units the line takes.
#include <string>

class TQuincaillerie {
public:
    TQuincaillerie() = default;
    virtual ~TQuincaillerie() = default;
    TQuincaillerie(const TQuincaillerie&) = delete;
    TQuincaillerie& operator=(const TQuincaillerie&) = delete;

    // Copies all ten fields of `autre`.
    void Assign(const TQuincaillerie& autre);

    // Sets Quantite to the number of sale units needed to run along
    // `nbHauteurs` heights of `hauteur` mm and `nbLargeurs` widths of
    // `largeur` mm, rounded up to a whole unit unless the unit can be split.
    // An article without sale price, piece count or piece length keeps its
    // quantity, as does any result that is not a finite number.
    void CalculerQuantite(int nbHauteurs, int hauteur, int nbLargeurs, int largeur);

    // <quincaillerie id libelle libelle2 tarif_vente tarif_achat nb_pieces
    //  nb_pieces_ml quantite secable code_export/>
    std::string ToXml() const;
    void AjouterXml(std::string& sortie) const;

    std::string Id;
    std::string Libelle;
    std::string Libelle2;
    double TarifAchat = 0.0;  // one sale unit
    double TarifVente = 0.0;  // one sale unit
    double NbPieces = 0.0;    // pieces in one sale unit
    double NbPiecesMl = 0.0;  // metres in one piece
    double Quantite = 0.0;    // sale units, may be fractional
    int Secable = 0;          // 1: a sale unit may be split
    std::string CodeExport;
};
