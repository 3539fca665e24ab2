/*
 * Prints a quote's totals: delivery, joinery, included and global hardware, then overall HT, VAT
 * and TTC. Each joinery's amounts follow, numbered from 1, then the quote's margin and the lines
 * under an optional minimum rate. Every amount goes through Regional::DeuxDecimales for two
 * decimals.
 */
#include "tools/Commandes.h"

#include "common/Regional.h"
#include "pricing/FormulaireSansFenetre.h"
#include "pricing/Marge.h"
#include "pricing/Totaux.h"

#include <iostream>
#include <optional>

namespace {

// The margin of the lines with an installer, then each line under the minimum.
void AfficherMarge(const TMenuiseries& menuiseries, const std::optional<double>& margeMini) {
    const TMargeDevis marge = CalculerMargeDevis(menuiseries, margeMini);
    std::cout << "Marge HT: " << Regional::DeuxDecimales(marge.Marge.Montant) << '\n';
    // A Taux that tests false prints "-" instead of a percentage.
    std::cout << "Taux de marge: " << (marge.Marge.Taux ? TexteTaux(marge.Marge.Taux) + " %" : "-") << '\n';
    for (const TLigneSousMinimum& sous : marge.SousMinimum) {
        const TMenuiserie& menuiserie = menuiseries.Element(sous.Menuiserie);
        std::cout << "Sous la marge mini: Menuiserie " << sous.Menuiserie + 1 << " (" << menuiserie.Libelle
                  << "), ligne " << sous.Ligne + 1 << " (" << menuiserie.Tarifs.Element(sous.Ligne).Libelle
                  << "): " << Regional::DeuxDecimales(sous.Taux) << " %\n";
    }
}

}  // namespace

int CommandeTotaux(const Arguments& argumentsDonnes) {
    Arguments arguments = argumentsDonnes;
    std::optional<double> margeMini;
    // --marge-mini is recognised only as the first of exactly three arguments and is read with the
    // regional number format; once it and its value are erased, the quote path stands alone.
    if (arguments.size() == 3 && arguments[0] == "--marge-mini") {
        margeMini = Regional::LireReel(arguments[1]);
        if (!margeMini) {
            std::cerr << "La marge mini est mal renseignée : « " << arguments[1] << " »\n";
            return 1;
        }
        arguments.erase(arguments.begin(), arguments.begin() + 2);
    }
    // Any other count, such as --marge-mini placed elsewhere or given without a quote, ends here
    // with the usage.
    if (arguments.size() != 1) {
        std::cerr << "Usage : kelvra-outil totaux [--marge-mini N] DEVIS.xml\n";
        return 1;
    }
    TDevisSansFenetre devis;
    devis.Lire(arguments[0]);

    auto ligne = [](const std::string& nom, double valeur) {
        std::cout << nom << ": " << Regional::DeuxDecimales(valeur) << '\n';
    };
    const TTotauxDevis totaux = CalculerTotauxDevis(devis.PoseLivraison, devis.Menuiseries, devis.QuincailleriesGlobales);
    ligne("Total Livraison HT", totaux.Livraison.HT);
    ligne("Total Menuiserie(s) HT", totaux.Menuiseries.HT);
    ligne("dont Quincailleries HT", totaux.QuincailleriesInclusesHT);
    ligne("Total Quincaillerie(s) globale(s) HT", totaux.QuincailleriesGlobales.HT);
    ligne("Total HT", totaux.Total.HT);
    ligne("Total TVA", totaux.Total.TVA);
    ligne("Total TTC", totaux.Total.TTC);
    int numero = 0;
    for (const TMenuiserie& menuiserie : devis.Menuiseries.Elements()) {
        const std::string prefixe = "Menuiserie " + std::to_string(++numero);
        const TMontants montants = CalculerTotauxMenuiserie(menuiserie);
        ligne(prefixe + " HT", montants.HT);
        ligne(prefixe + " TVA", montants.TVA);
        ligne(prefixe + " TTC", montants.TTC);
    }
    AfficherMarge(devis.Menuiseries, margeMini);
    return 0;
}
