/*
 * Fills an empty quote with the general tariffs of its pose. Items are grouped by their
 * category-type property, and each type's tariffs are read once with a single prepared query.
 * Every tariff whose category constraints the item satisfies becomes a new line carrying the
 * pose's export code and, when set, its VAT. Lines are attached only after all items have been
 * examined, and the count added is returned.
 */
#include "pricing/Proposition.h"

#include "engine/TQuery.h"
#include "model/TMenuiseries.h"
#include "model/TPoseLivraison.h"
#include "pricing/Contraintes.h"
#include "pricing/References.h"

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

struct TTarifPropose {
    std::string IdCategorie;
    std::string IdTarif;
    std::string Libelle;
    double Prix = 0.0;
};

// The general tariffs of the pose for one category type, in category then
// tariff order.
std::vector<TTarifPropose> TarifsDuType(TQuery& requete, const std::string& modele) {
    // The same query object serves every type. Only this parameter changes, and Close lets the
    // next Open run with the new value.
    requete.ParamByName("ZorvatekLibelle").SetAsString(modele);
    requete.Open();
    std::vector<TTarifPropose> tarifs;
    for (; !requete.Eof(); requete.Next())
        tarifs.push_back({requete.FieldByName("CategorieId").AsString(), requete.FieldByName("TarifId").AsString(),
                          LibelleTarif(requete.FieldByName("CategorieTypeLib").AsString(),
                                       requete.FieldByName("CategorieLib").AsString()),
                          requete.FieldByName("TarifPrix").AsFloat()});
    requete.Close();
    return tarifs;
}

}  // namespace

int ProposerTarifs(TDatabase& base, const TPoseLivraison& poseLivraison, TMenuiseries& menuiseries) {
    // A quote holding any tariff line is left untouched and 0 is returned.
    if (menuiseries.NombreTarifs() > 0) return 0;

    TQuery requete(base);
    requete.Add(
        " SELECT DISTINCT t.IdCategorie as CategorieId, c.Libelle as CategorieLib, ct.Libelle as CategorieTypeLib,"
        " t.IdTarif as TarifId, t.Prix as TarifPrix"
        " FROM Categorie c, CategorieType ct, Tarif t "
        " WHERE c.IdCategorieType = ct.IdCategorieType "
        " AND c.IdCategorie = t.IdCategorie "
        " AND ct.ZorvatekLibelle = :ZorvatekLibelle "
        " AND t.IdPose = :IdPose "
        " AND t.IdPoseur = 0 "
        " ORDER BY t.IdCategorie ASC, t.IdTarif ASC");
    requete.ParamByName("IdPose").SetAsString(poseLivraison.Id);

    // Items of one category type share its tariffs: one reading per type.
    std::unordered_map<std::string, std::vector<TTarifPropose>> parType;
    std::unique_ptr<TContraintesCategories> contraintes;
    std::vector<std::pair<TMenuiserie*, std::unique_ptr<TTarif>>> nouveaux;
    for (TMenuiserie& menuiserie : menuiseries.Elements()) {
        // Items without this property get no proposal.
        const TPropriete* modele = menuiserie.Proprietes.Chercher("ZORVATEK_LIBELLE_CODE");
        if (!modele) continue;
        auto tarifs = parType.find(modele->Valeur);
        // Empty results are cached too, so a type with no tariffs is queried only once.
        if (tarifs == parType.end()) tarifs = parType.emplace(modele->Valeur, TarifsDuType(requete, modele->Valeur)).first;
        if (tarifs->second.empty()) continue;
        // The constraints are built only once some type has tariffs to offer, so a quote with
        // nothing to propose never reads them.
        if (!contraintes) contraintes = std::make_unique<TContraintesCategories>(base);
        for (const TTarifPropose& propose : tarifs->second) {
            if (!contraintes->Respectees(propose.IdCategorie, menuiserie)) continue;
            auto tarif = std::make_unique<TTarif>();
            tarif->Id = propose.IdTarif;
            tarif->Libelle = propose.Libelle;
            tarif->Prix = propose.Prix;
            tarif->QuincaillerieIncluse = true;
            tarif->CodeExport = poseLivraison.CodeExport;
            // A TypeTva of -1 leaves the new line's own VAT as constructed.
            if (poseLivraison.Tva.TypeTva != -1) tarif->AffecterTva(poseLivraison.Tva);
            nouveaux.emplace_back(&menuiserie, std::move(tarif));
        }
    }
    // The lines are attached only after every reading and constraint check has finished. An
    // exception thrown partway through therefore adds no line.
    for (auto& [menuiserie, tarif] : nouveaux) menuiserie->Tarifs.Ajouter(std::move(tarif));
    return static_cast<int>(nouveaux.size());
}
