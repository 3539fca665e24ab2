#pragma once
// Which categories fit a joinery item: each category carries constraints on
// the item's dimensions (an operand, an operator, a value), and the category
// fits when every one of them holds.
#include <map>
#include <string>
#include <vector>

class TDatabase;
class TMenuiserie;

// One constraint: `code` names the item's value (HAUTEUR, LARGEUR, VANTAIL,
// PERIMETRE or LARGEUR_VANTAIL, exactly so), compared by `operateur` ("=",
// ">", ">=", "<", "<=") with `valeur`, always as item value <op> valeur.
// Texts that are not integers count as 0; an unknown code or operator, or a
// LARGEUR_VANTAIL of an item with fewer than one leaf, never holds.
bool EvaluerContrainte(const std::string& code, const std::string& operateur, const std::string& valeur,
                       const TMenuiserie& menuiserie);

// The constraints of one category read from the base (the key is bound as a
// parameter); a category without constraints fits every item.
bool ContraintesRespectees(TDatabase& base, const std::string& idCategorie, const TMenuiserie& menuiserie);

// The constraints of every category, read once, for work that tests many
// items or tariffs in a row (the proposal, the tariff list): the same answers
// as ContraintesRespectees as long as the base does not change meanwhile.
class TContraintesCategories {
public:
    explicit TContraintesCategories(TDatabase& base);

    bool Respectees(const std::string& idCategorie, const TMenuiserie& menuiserie) const;

private:
    struct TContrainte {
        std::string Code, Operateur, Valeur;
    };
    std::map<std::string, std::vector<TContrainte>, std::less<>> contraintes_;
};
