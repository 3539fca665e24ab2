// kelvra-outil: maintenance and exchange commands of Module_Kelvra that need
// no window.
#include "tools/Commandes.h"

#include "common/Erreur.h"
#include "common/FichierAtomique.h"

#include <QCoreApplication>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <new>
#include <cstring>
#include <exception>
#include <iostream>

namespace {

// One entry per command: the name compared with the first word, the function run with the words
// after it, and the two help lines Aide prints.
struct Commande {
    const char* nom;
    int (*executer)(const Arguments&);
    const char* usage;
    const char* resume;
};

// The help listing follows the order of this table.
constexpr Commande kCommandes[] = {
    {"creer-base", CommandeCreerBase, "creer-base FICHIER [--demo]",
     "crée une base Kelvra neuve (schéma complet et opérandes) ; --demo ajoute des données de démonstration"},
    {"copier-base", CommandeCopierBase, "copier-base SOURCE DESTINATION",
     "copie toute une base avec ses clés, d'un fichier vers un serveur postgresql:// ou l'inverse ; refuse une "
     "destination qui a déjà des tables"},
    {"normaliser", CommandeNormaliser, "normaliser DEVIS.xml [SORTIE.xml]",
     "relit un fichier de récupération et écrit ce que « Valider » écrirait, sans rien changer"},
    {"totaux", CommandeTotaux, "totaux [--marge-mini N] DEVIS.xml",
     "affiche les totaux du devis tels que le mode normal les montre, sa marge et les lignes sous la marge N %"},
    {"importer-quincaillerie", CommandeImporterQuincaillerie, "importer-quincaillerie --base KELVRA.abs FICHIER.csv",
     "remplace tout le catalogue de quincaillerie par les lignes du fichier CSV (tout ou rien)"},
    {"exporter-quincaillerie", CommandeExporterQuincaillerie, "exporter-quincaillerie --base KELVRA.abs FICHIER.csv",
     "écrit tout le catalogue de quincaillerie dans le fichier CSV"},
    {"exporter-tarifs", CommandeExporterTarifs, "exporter-tarifs --base KELVRA.abs --pose ID --poseur ID FICHIER.csv",
     "écrit les prix d'une pose et d'un poseur (0 : tarif général de vente) dans le fichier CSV"},
    {"copier-tarifs", CommandeCopierTarifs,
     "copier-tarifs --base KELVRA.abs --pose ID --poseur ID --vers-pose ID --vers-poseur ID",
     "remplace les prix de la destination par ceux de la source (sans question)"},
    {"actualiser", CommandeActualiser, "actualiser --base KELVRA.abs DEVIS.xml [SORTIE.xml]",
     "actualise les prix de vente, les prix poseur et la quincaillerie du devis depuis la base, comme "
     "« Actualiser les tarifs » ; écrit dans SORTIE.xml, sinon dans DEVIS.xml comme « Valider »"},
    {"proposer", CommandeProposer, "proposer --base KELVRA.abs --config HOTE.ini [--pose ID] DEVIS.xml [SORTIE.xml]",
     "ouvre le devis comme le mode normal sans fenêtre : pose ID quand le devis n'en a pas, tarifs proposés selon "
     "les contraintes des catégories ; écrit dans SORTIE.xml, sinon dans DEVIS.xml comme « Valider »"},
};

void Aide(std::ostream& sortie) {
    sortie << "Usage : kelvra-outil COMMANDE [ARGUMENTS]\n\nCommandes :\n";
    // Each command shows its usage, then its summary indented on the next line.
    for (const auto& c : kCommandes) sortie << "  " << c.usage << "\n      " << c.resume << "\n";
    sortie << "  --help\n      affiche cette aide\n";
    sortie << "\nUne base (FICHIER, KELVRA.abs, SOURCE, DESTINATION) est un fichier, ou un serveur PostgreSQL :\n"
              "  postgresql://utilisateur@hôte:port/base (mot de passe : ~/.pgpass ou PGPASSWORD)\n";
}

}  // namespace

int main(int argc, char** argv) {
    // The words are copied before Qt sees argv, which it may shorten.
    const Arguments mots(argv, argv + argc);
    QCoreApplication app(argc, argv);
    // Set after QCoreApplication is built, since it can adopt the environment's locale, so that C
    // number conversions use a decimal point.
    std::setlocale(LC_NUMERIC, "C");
    // With no command word, the help goes to standard error and the exit code is 1.
    if (mots.size() < 2) {
        Aide(std::cerr);
        return 1;
    }
    // mots[0] is the program name, so the command is the second word.
    const std::string nom = mots[1];
    if (nom == "--help" || nom == "-h" || nom == "aide") {
        Aide(std::cout);
        return 0;
    }
    // The first entry whose name equals the word runs; an unknown word falls through to the error
    // after the loop.
    for (const auto& c : kCommandes) {
        if (nom != c.nom) continue;
        int code = 1;
        try {
            // The command receives only the words after its name: "kelvra-outil totaux d.xml"
            // passes {"d.xml"}.
            code = c.executer(Arguments(mots.begin() + 2, mots.end()));
        } catch (const std::bad_alloc&) {
            std::cerr << "kelvra-outil " << nom << " : mémoire insuffisante pour cette commande.\n";
            return 1;
        } catch (const std::exception& e) {
            std::cerr << "kelvra-outil " << nom << " : " << e.what() << '\n';
            return 1;
        }
        // What could not be written to standard output (a full disk, a
        // closed pipe) is an error of the command, and said.
        errno = 0;
        std::cout.flush();
        // Both the C++ stream and C stdout are flushed so that an error in either buffer is
        // caught; with errno cleared beforehand, a cause is shown only when the flush set one.
        if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout)) {
            std::cerr << "kelvra-outil " << nom << " : Impossible d'écrire sur la sortie standard"
                      << (errno ? " : " + CauseSysteme(errno) : std::string()) << ".\n";
            return 1;
        }
        // The command's own code becomes the exit status only once its output is known to be
        // written.
        return code;
    }
    std::cerr << "kelvra-outil : commande inconnue « " << nom << " »\n";
    Aide(std::cerr);
    return 1;
}
