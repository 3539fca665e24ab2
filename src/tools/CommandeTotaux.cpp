#include "tools/Commandes.h"

#include "common/Regional.h"
#include "pricing/FormulaireSansFenetre.h"
#include "pricing/Totaux.h"

#include <iostream>

int CommandeTotaux(const Arguments& arguments) {
    if (arguments.size() != 1) {
        std::cerr << "Usage : kelvra-outil totaux DEVIS.xml\n";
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
    std::cout.flush();
    return std::cout ? 0 : 1;
}
