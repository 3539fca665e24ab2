#pragma once
// The hardware catalogue as normal mode reads it (table Quincaillerie): one
// article by its key, a memo of those look-ups for one pass over a quote or
// a grid, and the search of the choice dialog.
//
// Keys come from the quote file as text. They are bound as parameters, never
// pasted into the statement: a key that is not a whole number finds nothing.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TDatabase;
class TQuincaillerie;

// A catalogue row, every column.
struct TArticleCatalogue {
    std::string Id;
    std::string Libelle;
    std::string Libelle2;
    double TarifVente = 0.0;
    double TarifAchat = 0.0;
    double NbPieces = 0.0;
    double NbPiecesMl = 0.0;
    int Secable = 0;
    std::string CodeExport;
};

namespace CatalogueQuincaillerie {

// The article whose IdQuincaillerie is `id`; none when there is no such row
// or `id` is not a whole number.
std::optional<TArticleCatalogue> Lire(TDatabase& base, std::string_view id);

// A new line of the quote taken from the catalogue, quantity 0.
void Copier(const TArticleCatalogue& article, TQuincaillerie& ligne);

// True when one of the sale price, purchase price, piece count or piece
// length of `ligne` differs from the catalogue's (exact comparison).
bool Different(const TQuincaillerie& ligne, const TArticleCatalogue& article);

// A line whose stored prices or piece counts the catalogue has changed since
// (drawn in red). A line no longer in the catalogue is not out of date.
// Its prices and counts are brought up to date by Actualiser.
void Actualiser(TQuincaillerie& ligne, const TArticleCatalogue& article);

// Look-ups remembered for one pass: each key is read once.
class TMemo {
public:
    explicit TMemo(TDatabase& base) : base_(base) {}
    const TArticleCatalogue* Chercher(const std::string& id);

private:
    TDatabase& base_;
    std::map<std::string, std::optional<TArticleCatalogue>, std::less<>> lus_;
};

// The base's LIKE: `texte` matches `motif`, where "%" stands for any text
// and "_" for one character, ASCII letters compared without their case and
// every other character exactly (SQLite's LIKE, and the server's ILIKE under
// the byte collation). There is no escape character.
bool Ressemble(std::string_view texte, std::string_view motif);

// The catalogue of the choice dialog, read once and searched at every
// keystroke: the list follows the typing without a statement for each
// letter. A search gives what the base would give for the statement of the
// dialog over the catalogue as it was read.
class TRecherche {
public:
    // Reads every article, ordered by label, then second label, as the
    // file orders them (ORDER BY Libelle, Libelle2).
    void Charger(TDatabase& base);
    // Forgets the articles read.
    void Vider();

    // The articles whose first label contains `libelle` and second label
    // contains `libelle2`, each as typed, upper-cased or lower-cased (the
    // base's UPPER and LOWER), through the base's LIKE ("%" and "_" typed act
    // as its wildcards); an empty filter takes every article, a missing
    // second label included. In the order read. At most `maximum` rows when
    // it is above 0; `tronque` then tells whether more were found.
    std::vector<TArticleCatalogue> Filtrer(std::string_view libelle, std::string_view libelle2, int maximum = 0,
                                           bool* tronque = nullptr) const;

private:
    std::vector<TArticleCatalogue> articles_;  // in the list's order
    // The two labels of each article, in the same order, with their ASCII
    // letters in lower case, as the search compares them.
    struct TLibellesPlies {
        std::string libelle, libelle2;
    };
    std::vector<TLibellesPlies> plies_;
};

// One search as above, on the catalogue read for it.
std::vector<TArticleCatalogue> Rechercher(TDatabase& base, std::string_view libelle, std::string_view libelle2,
                                          int maximum = 0, bool* tronque = nullptr);

// The texts of the list's columns "P.V.", "P.V. / ML" (empty when the
// article has no piece count) and "Sécable".
std::string TextePrixVente(const TArticleCatalogue& article);
std::string TextePrixMetre(const TArticleCatalogue& article);
std::string TexteSecable(const TArticleCatalogue& article);

}  // namespace CatalogueQuincaillerie
