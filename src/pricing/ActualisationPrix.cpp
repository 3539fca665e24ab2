/*
 * Brings a quote's tariff prices and hardware articles up to date in two phases. First every
 * reference look-up runs and the differing values are recorded in a TChangements; then Appliquer
 * writes them all. A query that throws in the first phase therefore leaves the quote untouched. A
 * catalogue memo caches article reads by id, so one refresh shares them across all lists.
 */
#include "pricing/ActualisationPrix.h"

#include "model/TMenuiseries.h"
#include "pricing/CatalogueQuincaillerie.h"
#include "pricing/PrixPoseur.h"
#include "pricing/References.h"

#include <optional>
#include <utility>
#include <vector>

const char* const kQuestionActualiser = "Voulez-vous actualiser tous les prix des tarifs ?";

namespace {

// The values read, applied once every query has run.
class TChangements {
public:
    // True when the field will change.
    bool Prix(double& champ, std::optional<double> valeur) {
        // A missing reference row (nullopt) or an equal value records nothing, so the counters
        // count only real changes.
        if (!valeur || *valeur == champ) return false;
        // The stored address is written only in Appliquer, so the recorded lines must stay in
        // place until then.
        prix_.emplace_back(&champ, *valeur);
        return true;
    }
    void Article(TQuincaillerie& ligne, const TArticleCatalogue* article) {
        // An article missing from the catalogue, or one with the same prices and piece make-up, is
        // not recorded.
        if (article && CatalogueQuincaillerie::Different(ligne, *article)) articles_.emplace_back(&ligne, article);
    }
    void Quincailleries(CatalogueQuincaillerie::TMemo& catalogue, TQuincailleries& liste) {
        for (TQuincaillerie& ligne : liste.Elements()) Article(ligne, catalogue.Chercher(ligne.Id));
    }
    int NombreArticles() const { return static_cast<int>(articles_.size()); }
    void Appliquer() {
        for (auto& [champ, valeur] : prix_) *champ = valeur;
        for (auto& [ligne, article] : articles_) CatalogueQuincaillerie::Actualiser(*ligne, *article);
    }

private:
    std::vector<std::pair<double*, double>> prix_;
    std::vector<std::pair<TQuincaillerie*, const TArticleCatalogue*>> articles_;
};

}  // namespace

void ActualiserQuincailleries(CatalogueQuincaillerie::TMemo& catalogue, TQuincailleries& quincailleries) {
    TChangements changements;
    changements.Quincailleries(catalogue, quincailleries);
    changements.Appliquer();
}

void ActualiserQuincailleries(TDatabase& base, TQuincailleries& quincailleries) {
    CatalogueQuincaillerie::TMemo catalogue(base);
    ActualiserQuincailleries(catalogue, quincailleries);
}

TBilanActualisation ActualiserTarifs(TDatabase& base, TMenuiseries& menuiseries,
                                     TQuincailleries& quincailleriesGlobales) {
    CatalogueQuincaillerie::TMemo catalogue(base);
    TPrixGeneral prixGeneral(base);  // the look-up that draws drifted rows in red
    TChangements changements;
    TBilanActualisation bilan;
    for (TMenuiserie& menuiserie : menuiseries.Elements()) {
        for (TTarif& tarif : menuiserie.Tarifs.Elements()) {
            if (changements.Prix(tarif.Prix, prixGeneral.Prix(tarif))) ++bilan.PrixVente;
            // A line without an installer skips the installer query altogether.
            if (!tarif.PoseurId.empty() &&
                changements.Prix(tarif.PoseurPrix, ChercherPrixPoseur(base, tarif.Id, tarif.PoseurId)))
                ++bilan.PrixPoseur;
            changements.Quincailleries(catalogue, tarif.Quincailleries);
        }
    }
    // The quote's own hardware is brought up to date after the items, once:
    // the catalogue does not change in between.
    if (!menuiseries.EstVide()) changements.Quincailleries(catalogue, quincailleriesGlobales);
    // Counted before Appliquer. Each recorded line counts once, even when several lines share one
    // article id.
    bilan.Articles = changements.NombreArticles();
    changements.Appliquer();
    return bilan;
}
