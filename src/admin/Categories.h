#pragma once
// Reading and writing a category with its constraints, and the choices its
// edit form offers (category types, operands); no widget code.
#include "admin/Requetes.h"

#include <string>
#include <vector>

class TDatabase;

struct TContrainteSaisie {
    std::string Cle;  // IdCategorieContrainte of a stored constraint; empty for a new one
    std::string IdOperande;
    std::string Operande;  // the operand's label
    std::string Operateur;
    std::string Valeur;  // as typed
};

struct TCategorieLue {
    bool Trouvee = false;
    std::string Libelle;
    std::string IdCategorieType;  // "-1" when the row has none
    std::vector<TContrainteSaisie> Contraintes;
};

namespace Categories {

// Category types and operands, in alphabetical order of label.
std::vector<TChoix> Types(TDatabase& base);
std::vector<TChoix> Operandes(TDatabase& base);

// The category with its constraints; an unknown key gives Trouvee false and
// no constraints.
TCategorieLue Lire(TDatabase& base, const std::string& cle);

// Writes the category (inserted when `cle` is empty) and its constraints,
// deleting those of `clesLues` (stored keys when the form was shown) that are
// no longer listed, all in one transaction. `type` is the code of the chosen
// type; empty or "-1" store -1. Returns the category's key.
std::string Enregistrer(TDatabase& base, const std::string& cle, const std::string& libelle, const std::string& type,
                        const std::vector<std::string>& clesLues, const std::vector<TContrainteSaisie>& contraintes);

}  // namespace Categories
