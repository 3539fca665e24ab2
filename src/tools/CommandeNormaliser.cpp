/*
 * Reads a quote file and writes it back out in the writer's form, either to a second file or, with
 * one argument, to standard output through a callback that turns a short write into EFichier.
 */
#include "tools/Commandes.h"

#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "exchange/EcrivainSortie.h"
#include "pricing/FormulaireSansFenetre.h"

#include <cerrno>
#include <cstdio>
#include <iostream>

int CommandeNormaliser(const Arguments& arguments) {
    if (arguments.empty() || arguments.size() > 2) {
        std::cerr << "Usage : kelvra-outil normaliser DEVIS.xml [SORTIE.xml]\n";
        return 1;
    }
    TDevisSansFenetre devis;
    devis.Lire(arguments[0]);
    const bool priseDeCote = devis.Formulaire.PriseDeCote();
    if (arguments.size() == 2) {
        EcrireFichierSortie(arguments[1], {}, devis.Menuiseries, devis.QuincailleriesGlobales, devis.PoseLivraison,
                            priseDeCote);
        return 0;
    }
    ProduireFichierSortie(devis.Menuiseries, devis.QuincailleriesGlobales, devis.PoseLivraison, priseDeCote,
                          [](std::string_view octets) {
                              // fwrite returns the number of bytes written, so any shortfall is
                              // reported with errno's cause.
                              if (std::fwrite(octets.data(), 1, octets.size(), stdout) != octets.size())
                                  throw EFichier("Impossible d'écrire sur la sortie standard : " + CauseSysteme(errno));
                          });
    return 0;
}
