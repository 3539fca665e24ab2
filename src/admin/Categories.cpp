/*
 * Reads and writes a category with its constraints through the shared helpers of Requetes. Lire
 * opens the category row by key, then its constraint rows, and fills each constraint's operand
 * label from the operand list. Enregistrer writes the category row first, because its key is what
 * the constraint rows are tied to. It then deletes the stored constraints the form no longer lists
 * and updates or inserts each listed one, all under one transaction committed at the end. Types
 * and Operandes give the form's choice lists sorted by label.
 */
#include "admin/Categories.h"

#include "admin/Requetes.h"
#include "common/Regional.h"
#include "engine/TDatabase.h"
#include "engine/TQuery.h"

#include <algorithm>

namespace Categories {
namespace {

void Texte(TQuery& requete, const char* nom, const std::string& valeur) {
    requete.ParamByName(nom).SetAsString(valeur);
}

}  // namespace

std::vector<TChoix> Types(TDatabase& base) {
    return Requetes::LireChoix(base, "SELECT IdCategorieType, Libelle FROM CategorieType ORDER BY Libelle ASC");
}

std::vector<TChoix> Operandes(TDatabase& base) {
    return Requetes::LireChoix(base, "SELECT IdOperande, Libelle FROM Operande ORDER BY Libelle ASC");
}

// Any count other than exactly one row, none included, returns lue as built: Trouvee false, empty
// fields, no constraints.
TCategorieLue Lire(TDatabase& base, const std::string& cle) {
    TCategorieLue lue;
    TQuery requete(base);
    Requetes::OuvrirAvecCle(requete, "SELECT Libelle, IdCategorieType FROM Categorie WHERE IdCategorie = :Cle", cle);
    if (requete.RecordCount() != 1) return lue;
    lue.Trouvee = true;
    lue.Libelle = requete.FieldByName("Libelle").AsString();
    lue.IdCategorieType = requete.FieldByName("IdCategorieType").AsString();
    // An empty type is shown as "-1", which Enregistrer also stores as no type.
    if (lue.IdCategorieType.empty()) lue.IdCategorieType = "-1";

    // Read once before the loop; the inner search below keeps the last matching code, and a code
    // with no operand row leaves Operande empty.
    const std::vector<TChoix> operandes = Requetes::LireChoix(base, "SELECT IdOperande, Libelle FROM Operande ORDER BY IdOperande ASC");
    // The same query is reopened for the constraints once the category's fields have been copied
    // out of it.
    Requetes::OuvrirAvecCle(requete,
                            "SELECT IdCategorieContrainte, IdOperande, Operateur, Valeur FROM CategorieContrainte "
                            "WHERE IdCategorie = :Cle ORDER BY IdCategorieContrainte",
                            cle);
    for (; !requete.Eof(); requete.Next()) {
        TContrainteSaisie contrainte;
        contrainte.Cle = requete.FieldByName("IdCategorieContrainte").AsString();
        contrainte.IdOperande = requete.FieldByName("IdOperande").AsString();
        for (const TChoix& operande : operandes)
            if (operande.Code == contrainte.IdOperande) contrainte.Operande = operande.Libelle;
        contrainte.Operateur = requete.FieldByName("Operateur").AsString();
        contrainte.Valeur = requete.FieldByName("Valeur").AsString();
        lue.Contraintes.push_back(std::move(contrainte));
    }
    return lue;
}

std::string Enregistrer(TDatabase& base, const std::string& cle, const std::string& libelle, const std::string& type,
                        const std::vector<std::string>& clesLues, const std::vector<TContrainteSaisie>& contraintes) {
    // Commit is reached only when every statement below has run; a throw on the way skips it.
    TTransaction transaction(base);
    TQuery requete(base);
    requete.Add(cle.empty() ? "INSERT INTO Categorie ( Libelle, IdCategorieType) VALUES ( :Libelle, :IdCategorieType)"
                            : "UPDATE Categorie SET Libelle = :Libelle, IdCategorieType = :IdCategorieType "
                              "WHERE IdCategorie = :IdCategorie");
    Texte(requete, "Libelle", libelle);
    // A type that has disappeared since the form was shown is stored as none.
    requete.ParamByName("IdCategorieType").SetAsInteger(Regional::LireEntier(type).value_or(-1));
    if (!cle.empty()) Requetes::LierCle(requete.ParamByName("IdCategorie"), cle);
    requete.ExecSQL();
    // Only an UPDATE is checked here; after an INSERT the new key is read back instead.
    if (!cle.empty()) Requetes::VerifierModification(requete);
    // CleInseree runs right after the insert, before any constraint statement touches the base.
    const std::string categorie = cle.empty() ? Requetes::CleInseree(base, "Categorie", "IdCategorie") : cle;

    // Deletes each key read when the form opened that no listed constraint still carries. For
    // example, clesLues {"4","7"} with listed keys {"4",""} deletes only 7; the keyless one is
    // inserted below. The IdCategorie condition keeps the delete to this category's rows.
    for (const std::string& lue : clesLues) {
        const bool gardee = std::any_of(contraintes.begin(), contraintes.end(),
                                        [&](const TContrainteSaisie& c) { return c.Cle == lue; });
        if (gardee) continue;
        requete.Clear();
        requete.Add("DELETE FROM CategorieContrainte WHERE IdCategorieContrainte = :IdCategorieContrainte "
                    "AND IdCategorie = :IdCategorie");
        Requetes::LierCle(requete.ParamByName("IdCategorieContrainte"), lue);
        Requetes::LierCle(requete.ParamByName("IdCategorie"), categorie);
        requete.ExecSQL();
    }

    // Returns the rows affected so the loop below can tell an update that matched nothing.
    auto ecrire = [&](const TContrainteSaisie& contrainte, bool inserer) {
        requete.Clear();
        requete.Add(inserer ? "INSERT INTO CategorieContrainte (IdCategorie, IdOperande, Operateur, Valeur) "
                              "VALUES (:IdCategorie, :IdOperande, :Operateur, :Valeur)"
                            : "UPDATE CategorieContrainte SET IdOperande = :IdOperande, Operateur = :Operateur, "
                              "Valeur = :Valeur WHERE IdCategorieContrainte = :IdCategorieContrainte "
                              "AND IdCategorie = :IdCategorie");
        Requetes::LierCle(requete.ParamByName("IdCategorie"), categorie);
        Requetes::LierCle(requete.ParamByName("IdOperande"), contrainte.IdOperande);
        Texte(requete, "Operateur", contrainte.Operateur);
        Texte(requete, "Valeur", contrainte.Valeur);
        if (!inserer) Requetes::LierCle(requete.ParamByName("IdCategorieContrainte"), contrainte.Cle);
        requete.ExecSQL();
        return requete.RowsAffected();
    };
    // Key "4" is updated first, and inserted only if the update touched no row; an empty key goes
    // straight to the insert without trying an update.
    for (const TContrainteSaisie& contrainte : contraintes) {
        // A constraint deleted from another workstation while the form was
        // open is stored anew: the form shows it, so it must not vanish.
        if (contrainte.Cle.empty() || ecrire(contrainte, false) < 1) ecrire(contrainte, true);
    }
    transaction.Commit();
    return categorie;
}

}  // namespace Categories
