/*
 * Decides whether a joinery item fits a category by testing each of the category's constraints
 * against the item's properties. EvaluerContrainte is the single test. ContraintesRespectees runs
 * it over rows read by one parameterised statement per call. TContraintesCategories reads every
 * constraint once in its constructor, groups them by category key and runs the same test from
 * memory. Both stop at the first constraint that fails, and both accept a category that has no
 * rows.
 */
#include "pricing/Contraintes.h"

#include "common/Regional.h"
#include "engine/TQuery.h"
#include "model/TMenuiserie.h"

namespace {

// Any text LireEntier rejects becomes 0, so an empty HAUTEUR tested with ">=" and "500" compares 0
// >= 500 and fails.
int Entier(const std::string& texte) { return Regional::LireEntier(texte).value_or(0); }

// Operators are matched as exact strings: ">= " with a trailing space or "==" reaches the final
// false.
bool Comparer(int valeurMenuiserie, const std::string& operateur, int valeur) {
    if (operateur == "=") return valeurMenuiserie == valeur;
    if (operateur == ">") return valeurMenuiserie > valeur;
    if (operateur == ">=") return valeurMenuiserie >= valeur;
    if (operateur == "<") return valeurMenuiserie < valeur;
    if (operateur == "<=") return valeurMenuiserie <= valeur;
    return false;
}

const char* const kRequeteContraintes =
    "select o.Code as Code, c.operateur as Operateur, c.valeur as Valeur"
    " FROM CategorieContrainte c, Operande o"
    " WHERE c.IdOperande = o.IdOperande"
    " AND c.IdCategorie = :IdCategorie";

}  // namespace

bool EvaluerContrainte(const std::string& code, const std::string& operateur, const std::string& valeur,
                       const TMenuiserie& menuiserie) {
    const TProprietes& proprietes = menuiserie.Proprietes;
    if (code == "PERIMETRE" || code == "VANTAIL" || code == "HAUTEUR" || code == "LARGEUR")
        return Comparer(Entier(proprietes.ValeurPropriete(code)), operateur, Entier(valeur));
    // The leaf width is an integer quotient: LARGEUR 1251 over VANTAIL 2 gives 625. The guard on
    // fewer than one leaf keeps zero and negative counts out of the division.
    if (code == "LARGEUR_VANTAIL") {
        const int largeur = Entier(proprietes.ValeurPropriete("LARGEUR"));
        const int vantaux = Entier(proprietes.ValeurPropriete("VANTAIL"));
        if (vantaux < 1) return false;
        return Comparer(largeur / vantaux, operateur, Entier(valeur));
    }
    return false;
}

bool ContraintesRespectees(TDatabase& base, const std::string& idCategorie, const TMenuiserie& menuiserie) {
    TQuery requete(base);
    requete.Add(kRequeteContraintes);
    // The category key is bound as a parameter, not spliced into the statement text.
    requete.ParamByName("IdCategorie").SetAsString(idCategorie);
    requete.Open();
    for (; !requete.Eof(); requete.Next()) {
        if (!EvaluerContrainte(requete.FieldByName("Code").AsString(), requete.FieldByName("Operateur").AsString(),
                               requete.FieldByName("Valeur").AsString(), menuiserie))
            return false;
    }
    return true;
}

// One statement for all categories. Rows are grouped under the text of IdCategorie and keep the
// order the base returns them in.
TContraintesCategories::TContraintesCategories(TDatabase& base) {
    TQuery requete(base);
    requete.Add(
        "select c.IdCategorie as IdCategorie, o.Code as Code, c.operateur as Operateur, c.valeur as Valeur"
        " FROM CategorieContrainte c, Operande o"
        " WHERE c.IdOperande = o.IdOperande");
    requete.Open();
    for (; !requete.Eof(); requete.Next())
        contraintes_[requete.FieldByName("IdCategorie").AsString()].push_back(
            {requete.FieldByName("Code").AsString(), requete.FieldByName("Operateur").AsString(),
             requete.FieldByName("Valeur").AsString()});
}

bool TContraintesCategories::Respectees(const std::string& idCategorie, const TMenuiserie& menuiserie) const {
    const auto trouvees = contraintes_.find(idCategorie);
    // A key absent from the map is a category without constraints, which fits every item, as in
    // ContraintesRespectees.
    if (trouvees == contraintes_.end()) return true;
    for (const TContrainte& c : trouvees->second)
        if (!EvaluerContrainte(c.Code, c.Operateur, c.Valeur, menuiserie)) return false;
    return true;
}
