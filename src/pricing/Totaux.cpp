/*
 * Builds the display amounts on demand from the model's own totals, each as a TMontants triple of
 * HT, TVA and TTC. CalculerTotauxDevis adds up delivery, items and quote-level hardware, and
 * computes the delivery VAT itself at a fixed rate.
 */
#include "pricing/Totaux.h"

#include "model/TMenuiseries.h"
#include "model/TPoseLivraison.h"
#include "model/TQuincailleries.h"

namespace {

// Delivery is charged 20 % VAT whatever the pose's own rate.
constexpr double kTauxTvaLivraison = 0.2;

}  // namespace

TTotauxDevis CalculerTotauxDevis(const TPoseLivraison& poseLivraison, const TMenuiseries& menuiseries,
                                 const TQuincailleries& quincailleriesGlobales) {
    TTotauxDevis totaux;
    totaux.Livraison.HT = poseLivraison.TotalLivraison();
    // Example: 150 delivery HT gives 30 VAT and 180 TTC, whatever the pose's VAT.
    totaux.Livraison.TVA = totaux.Livraison.HT * kTauxTvaLivraison;
    totaux.Livraison.TTC = totaux.Livraison.HT + totaux.Livraison.TVA;
    totaux.Menuiseries = {menuiseries.TotalHT(), menuiseries.TotalTVA(), menuiseries.TotalTTC()};
    // Reported on its own and not added into Total below.
    totaux.QuincailleriesInclusesHT = menuiseries.TotalQuincaillerieHT();
    totaux.QuincailleriesGlobales = CalculerMontantsQuincailleries(quincailleriesGlobales);
    totaux.Total.HT = totaux.Livraison.HT + totaux.Menuiseries.HT + totaux.QuincailleriesGlobales.HT;
    totaux.Total.TVA = totaux.Livraison.TVA + totaux.Menuiseries.TVA + totaux.QuincailleriesGlobales.TVA;
    // Each Total field is the sum of the three parts' matching fields; nothing is recomputed from
    // a rate here.
    totaux.Total.TTC = totaux.Livraison.TTC + totaux.Menuiseries.TTC + totaux.QuincailleriesGlobales.TTC;
    return totaux;
}

TMontants CalculerTotauxMenuiserie(const TMenuiserie& menuiserie) {
    return {menuiserie.TotalHT(), menuiserie.TotalTVA(), menuiserie.TotalTTC()};
}

// The line's Prix is used as its HT as it stands; VAT and TTC come from the line's own methods.
TMontants CalculerMontantsTarif(const TTarif& tarif) { return {tarif.Prix, tarif.MontantTVA(), tarif.PrixTTC()}; }

TMontants CalculerMontantsQuincailleries(const TQuincailleries& quincailleries) {
    return {quincailleries.TotalHT(), quincailleries.TotalTVA(), quincailleries.TotalTTC()};
}
