/*
 * Backs the hardware-detail grid with one row per article of the edited list, each row holding a
 * pointer to its article, the quantity text shown and two flags. Activer sums the items' heights
 * and widths once; those totals feed every later quantity computation. Each command first stores
 * the typed quantities through EnregistrerQuantites, then changes the list and calls
 * RemplirGrille, which rebuilds the rows by position, re-reads the catalogue to mark out-of-date
 * lines and recomputes the totals.
 */
#include "pricing/DetailQuincailleries.h"

#include "common/Regional.h"
#include "model/TMenuiserie.h"
#include "model/TQuincailleries.h"
#include "pricing/CatalogueQuincaillerie.h"

#include <algorithm>
#include <climits>

// Returned by Recalculer when neither a height nor a width is counted.
const char* const kMessageRecalculSansCote =
    "Vous devez sélectionner au moins une hauteur ou une largeur avant de recalculer les quantités.";
const char* const kMessageChoixSansCote =
    "Vous devez sélectionner au moins une hauteur ou une largeur avant de sélectionner une quincaillerie.";

TDetailQuincailleries::TDetailQuincailleries(TDatabase& base, std::vector<const TMenuiserie*> menuiseries,
                                             TQuincailleries& quincailleries)
    : base_(base), menuiseries_(std::move(menuiseries)), quincailleries_(quincailleries) {}

namespace {

// The sum of a whole-millimetre property over the items; a missing value or
// one that is not a whole number adds nothing. Kept within 32 bits.
int Somme(const std::vector<const TMenuiserie*>& menuiseries, const char* nom) {
    // Summed in 64 bits and then clamped, so a total beyond the int range shows as INT_MAX or
    // INT_MIN instead of wrapping.
    long long somme = 0;
    for (const TMenuiserie* menuiserie : menuiseries) {
        const TPropriete* propriete = menuiserie->Proprietes.Chercher(nom);
        if (!propriete) continue;
        if (const auto valeur = Regional::LireEntier(propriete->Valeur)) somme += *valeur;
    }
    return static_cast<int>(std::clamp<long long>(somme, INT_MIN, INT_MAX));
}

}  // namespace

void TDetailQuincailleries::Activer() {
    totalHauteurs_ = Somme(menuiseries_, "HAUTEUR");
    totalLargeurs_ = Somme(menuiseries_, "LARGEUR");
    RemplirGrille();
}

void TDetailQuincailleries::RemplirGrille() {
    // One memo per rebuild: an article listed several times costs one catalogue read, and a
    // catalogue change is seen at the next rebuild.
    CatalogueQuincaillerie::TMemo catalogue(base_);
    std::vector<TLigne> lignes;
    for (TQuincaillerie& article : quincailleries_.Elements()) {
        TLigne& ligne = lignes.emplace_back();
        ligne.Article = &article;
        // The cell starts as the stored quantity at two decimals. Saisie stays false, so this
        // rounded text is never written back.
        ligne.Quantite = Regional::DeuxDecimales(article.Quantite);
        const TArticleCatalogue* reference = catalogue.Chercher(article.Id);
        // A line whose key the catalogue no longer has gets a null reference and is never marked
        // out of date.
        ligne.Obsolete = reference && CatalogueQuincaillerie::Different(article, *reference);
    }
    // An empty list still gets one row with no article, which every accessor treats as blank and
    // not editable.
    if (lignes.empty()) lignes.emplace_back();
    lignes_ = std::move(lignes);
    totaux_ = CalculerMontantsQuincailleries(quincailleries_);
}

std::string TDetailQuincailleries::Texte(int ligne, int colonne) const {
    if (ligne < 0 || ligne >= NombreLignes()) return {};
    const TLigne& l = lignes_[static_cast<std::size_t>(ligne)];
    if (!l.Article) return {};
    switch (colonne) {
        case Libelle: return l.Article->Libelle;
        case Libelle2: return l.Article->Libelle2;
        case TarifVente: return Regional::DeuxDecimales(l.Article->TarifVente);
        // The quantity column shows the cell's text, typed or not, rather than the stored number.
        case Quantite: return l.Quantite;
        default: return {};
    }
}

bool TDetailQuincailleries::Obsolete(int ligne) const {
    return ligne >= 0 && ligne < NombreLignes() && lignes_[static_cast<std::size_t>(ligne)].Obsolete;
}

bool TDetailQuincailleries::SaisirQuantite(int ligne, const std::string& texte) {
    if (ligne < 0 || ligne >= NombreLignes()) return false;
    TLigne& l = lignes_[static_cast<std::size_t>(ligne)];
    if (!l.Article) return false;
    l.Quantite = texte;
    l.Saisie = true;
    return true;
}

void TDetailQuincailleries::EnregistrerQuantites() {
    // Only what the user typed: storing the two-decimal text shown for an
    // untouched row would round its quantity.
    for (TLigne& ligne : lignes_) {
        if (!ligne.Article || !ligne.Saisie || ligne.Quantite.empty()) continue;
        // A number LireReel can read is stored as read; any other text stores 1, so "abc" gives
        // quantity 1.
        ligne.Article->Quantite = Regional::LireReel(ligne.Quantite).value_or(1.0);
        // Cleared so that a second call does not store the same text again.
        ligne.Saisie = false;
    }
}

std::optional<std::string> TDetailQuincailleries::Recalculer(const TModeCalcul& mode) {
    EnregistrerQuantites();
    // The typed quantities are already stored here, but the list is not recomputed and the grid is
    // not rebuilt.
    if (mode.AucunCote()) return std::string(kMessageRecalculSansCote);
    for (TQuincaillerie& article : quincailleries_.Elements())
        article.CalculerQuantite(mode.NbHauteurs(), totalHauteurs_, mode.NbLargeurs(), totalLargeurs_);
    RemplirGrille();
    return std::nullopt;
}

void TDetailQuincailleries::Ajouter(const std::string& idChoisi, int nbHauteurs, int nbLargeurs) {
    EnregistrerQuantites();
    // An empty key, or one the catalogue does not find, adds nothing, but the grid is still
    // rebuilt.
    if (!idChoisi.empty()) {
        if (const auto article = CatalogueQuincaillerie::Lire(base_, idChoisi)) {
            auto ligne = std::make_unique<TQuincaillerie>();
            CatalogueQuincaillerie::Copier(*article, *ligne);
            // The counts come from the search dialog, not from a TModeCalcul.
            ligne->CalculerQuantite(nbHauteurs, totalHauteurs_, nbLargeurs, totalLargeurs_);
            quincailleries_.Ajouter(std::move(ligne));
        }
    }
    RemplirGrille();
}

void TDetailQuincailleries::Supprimer(int premiere, int derniere) {
    EnregistrerQuantites();
    // The bounds are clamped to the existing rows. A range outside them, or premiere above
    // derniere, deletes nothing.
    premiere = std::max(premiere, 0);
    derniere = std::min(derniere, NombreLignes() - 1);
    // From the bottom, so that the positions above stay right.
    for (int ligne = derniere; ligne >= premiere; --ligne) {
        const TQuincaillerie* article = lignes_[static_cast<std::size_t>(ligne)].Article;
        if (!article) continue;
        // The article is found by its pointer. An index below 0 means it is not in the list, and
        // nothing is deleted for that row.
        const int index = quincailleries_.IndexDe(article);
        if (index >= 0) quincailleries_.Supprimer(index);
    }
    RemplirGrille();
}
