/*
 * Reads a quote file with the base named by --base, refreshes its sale prices, installer prices
 * and hardware articles from that base, then writes the quote either to a second path or back into
 * the file it came from, and prints the three counts. The input is read before any price changes
 * and written only after the refresh returns, so an exception in reading or refreshing leaves the
 * output file unwritten.
 */
#include "tools/Commandes.h"

#include "common/Chemins.h"
#include "common/Erreur.h"
#include "engine/TDatabase.h"
#include "exchange/EcrivainSortie.h"
#include "exchange/LecteurEntree.h"
#include "pricing/ActualisationPrix.h"
#include "pricing/FormulaireSansFenetre.h"
#include "tools/OptionsOutil.h"

#include <iostream>

int CommandeActualiser(const Arguments& arguments) {
    // The expected word count follows the raw argument count: "--base B D S" (four arguments)
    // requires two words, "--base B D" requires one.
    const auto options = LireOptions(arguments, "actualiser", {"base"}, arguments.size() >= 4 ? 2 : 1,
                                     "actualiser --base KELVRA.abs DEVIS.xml [SORTIE.xml]");
    if (!options) return 1;
    auto base = OuvrirBase(options->options.at("base"));
    // Written back into the host's file: both archive copies, as the window
    // makes them (what was read, then what is written).
    const bool autreFichier = options->mots.size() == 2;
    const std::string& entree = options->mots[0];
    const std::string prefixe = autreFichier ? std::string() : PrefixeArchive(RepertoireExecutable() + "Xml/");
    TDevisSansFenetre devis;
    devis.Formulaire.Activer();
    LireFichierEntree(entree, prefixe, devis.Menuiseries, devis.QuincailleriesGlobales, devis.PoseLivraison,
                      devis.Formulaire);
    const TBilanActualisation bilan = ActualiserTarifs(*base, devis.Menuiseries, devis.QuincailleriesGlobales);
    EcrireFichierSortie(autreFichier ? options->mots[1] : entree, prefixe, devis.Menuiseries,
                        devis.QuincailleriesGlobales, devis.PoseLivraison, devis.Formulaire.PriseDeCote());
    std::cout << "Prix de vente actualisés : " << bilan.PrixVente << "\nPrix poseur actualisés : " << bilan.PrixPoseur
              << "\nArticles de quincaillerie actualisés : " << bilan.Articles << '\n';
    return 0;
}
