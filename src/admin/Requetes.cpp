/*
 * Implements the shared statement helpers over TQuery and TTable: a choice list read by column
 * position and name, a key bound as an integer or as text, the last inserted key read back, and a
 * check that an UPDATE changed at least one row.
 */
#include "admin/Requetes.h"

#include "common/Erreur.h"
#include "common/Regional.h"
#include "engine/TQuery.h"
#include "engine/TTable.h"

namespace Requetes {

void LierCle(TParam& parametre, const std::string& cle) {
    if (const auto entier = Regional::LireEntier(cle)) {
        parametre.SetAsInteger(*entier);
    } else {
        parametre.SetAsString(cle);
    }
}

std::vector<TChoix> LireChoix(TDatabase& base, const char* sql) {
    TQuery requete(base);
    requete.Add(sql);
    requete.Open();
    std::vector<TChoix> choix;
    // The code column is taken by position, so any first column works, while the text column must
    // be named Libelle.
    const std::string code = requete.FieldNames().at(0);
    for (; !requete.Eof(); requete.Next())
        choix.push_back({requete.FieldByName(code).AsString(), requete.FieldByName("Libelle").AsString()});
    return choix;
}

std::string CleInseree(TDatabase& base, const std::string& table, const std::string& colonne) {
    return std::to_string(TTable(base, table).LastAutoIncValue(colonne));
}

void VerifierModification(const TQuery& requete) {
    if (requete.RowsAffected() < 1)
        throw EKelvra("Rien n'a été enregistré : la ligne modifiée n'existe plus dans la base "
                      "(supprimée depuis un autre poste ?).");
}

void OuvrirAvecCle(TQuery& requete, const std::string& sql, const std::string& cle) {
    // Clearing first keeps the SQL of an earlier call from remaining in front of this one when the
    // same query is reused.
    requete.Clear();
    requete.Add(sql);
    LierCle(requete.ParamByName("Cle"), cle);
    requete.Open();
}

}  // namespace Requetes
