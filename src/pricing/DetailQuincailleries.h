#pragma once
// The hardware detail of normal mode without its window: one hardware list
// of the quote (a tariff line's or the quote's own) edited in place, with
// quantities computed from the heights and widths of the items concerned.
//
// The grid shows article i of the list in row i (one empty row for an
// empty list); rows are tied to articles by position, so the same article
// twice is two independent rows. A quantity typed in the grid is only text
// until the next command (add, delete, recompute, close) stores it.
#include "pricing/Totaux.h"

#include <optional>
#include <string>
#include <vector>

class TDatabase;
class TMenuiserie;
class TQuincaillerie;
class TQuincailleries;
struct TArticleCatalogue;

// How a quantity is computed: the perimeter (2 heights and 2 widths), or
// the heights and widths ticked.
struct TModeCalcul {
    bool Perimetre = true;
    bool Hauteur1 = true;
    bool Hauteur2 = true;
    bool Largeur1 = true;
    bool Largeur2 = true;

    int NbHauteurs() const { return Perimetre ? 2 : int(Hauteur1) + int(Hauteur2); }
    int NbLargeurs() const { return Perimetre ? 2 : int(Largeur1) + int(Largeur2); }
    bool AucunCote() const { return NbHauteurs() == 0 && NbLargeurs() == 0; }
};

extern const char* const kMessageRecalculSansCote;  // the detail's "Recalculer"
extern const char* const kMessageChoixSansCote;     // the search dialog's choice

class TDetailQuincailleries {
public:
    enum Colonne { Libelle = 0, Libelle2 = 1, TarifVente = 2, Quantite = 3, NombreColonnes = 4 };

    // Neither list is owned; `quincailleries` is the list edited.
    TDetailQuincailleries(TDatabase& base, std::vector<const TMenuiserie*> menuiseries,
                          TQuincailleries& quincailleries);

    // The opening: sums of the items' HAUTEUR and LARGEUR (whole numbers of
    // millimetres; any other value adds nothing), then the grid.
    void Activer();
    int TotalHauteurs() const { return totalHauteurs_; }
    int TotalLargeurs() const { return totalLargeurs_; }

    // The grid's data rows: one per article, one empty row for an empty list.
    int NombreLignes() const { return static_cast<int>(lignes_.size()); }
    std::string Texte(int ligne, int colonne) const;
    // The article's stored prices or piece counts differ from the catalogue
    // (read once per rebuild of the grid).
    bool Obsolete(int ligne) const;
    // Text typed in the quantity cell of a row of an article.
    bool SaisirQuantite(int ligne, const std::string& texte);

    // The list's totals, as shown under the grid since its last rebuild.
    const TMontants& Totaux() const { return totaux_; }

    // Stores the typed quantities: a number in the regional form as typed,
    // any other text 1, an emptied cell nothing.
    void EnregistrerQuantites();
    // "Recalculer la quantité": every article from the run length. Returns
    // the message to show when no side is counted (nothing changes then).
    std::optional<std::string> Recalculer(const TModeCalcul& mode);
    // After the search dialog (the typed quantities stored before it
    // opened): the chosen article, when it is still in the catalogue, with
    // its quantity for the counts chosen there. The grid is rebuilt anyway.
    void Ajouter(const std::string& idChoisi, int nbHauteurs, int nbLargeurs);
    // "Supprimer": the articles of rows `premiere` to `derniere`.
    void Supprimer(int premiere, int derniere);
    // The window closes.
    void Fermer() { EnregistrerQuantites(); }

    // The grid and the totals rebuilt from the list.
    void RemplirGrille();

private:
    struct TLigne {
        TQuincaillerie* Article = nullptr;  // none on the empty row
        std::string Quantite;                // the cell's text
        bool Saisie = false;                 // typed since the rebuild
        bool Obsolete = false;
    };

    TDatabase& base_;
    std::vector<const TMenuiserie*> menuiseries_;
    TQuincailleries& quincailleries_;
    int totalHauteurs_ = 0;
    int totalLargeurs_ = 0;
    std::vector<TLigne> lignes_{1};
    TMontants totaux_;
};
