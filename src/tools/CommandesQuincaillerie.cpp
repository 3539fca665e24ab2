/*
 * Holds two commands around the hardware catalogue. Each requires --base and exactly one CSV path,
 * opens the base, and hands the file to CatalogueQuincaillerie for import or export; the import
 * prints the count it returned, plural above one.
 */
#include "tools/Commandes.h"

#include "engine/TDatabase.h"
#include "hardware/CatalogueQuincaillerie.h"
#include "tools/OptionsOutil.h"

#include <iostream>

int CommandeImporterQuincaillerie(const Arguments& arguments) {
    const auto options = LireOptions(arguments, "importer-quincaillerie", {"base"}, 1,
                                     "importer-quincaillerie --base KELVRA.abs FICHIER.csv");
    if (!options) return 1;
    auto base = OuvrirBase(options->options.at("base"));
    const int n = CatalogueQuincaillerie::Importer(*base, options->mots[0]);
    std::cout << n << (n > 1 ? " articles importés\n" : " article importé\n");
    return 0;
}

int CommandeExporterQuincaillerie(const Arguments& arguments) {
    const auto options = LireOptions(arguments, "exporter-quincaillerie", {"base"}, 1,
                                     "exporter-quincaillerie --base KELVRA.abs FICHIER.csv");
    if (!options) return 1;
    auto base = OuvrirBase(options->options.at("base"));
    CatalogueQuincaillerie::Exporter(*base, options->mots[0]);
    return 0;
}
