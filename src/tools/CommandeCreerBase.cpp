#include "tools/Commandes.h"

#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "data/Connexion.h"
#include "data/DonneesDemo.h"
#include "data/Schema.h"
#include "engine/TDatabase.h"

#include <cerrno>
#include <filesystem>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kUsage = "Usage : kelvra-outil creer-base FICHIER [--demo]\n";

// On a server the base exists already, empty (its administrator made it):
// the tables are created there, one transaction each step.
int CreerSurServeur(const std::string& adresse, bool demo) {
    TDatabase base(Connexion::kNomBase);
    base.SetPassword(Connexion::kMotDePasse);
    base.SetLocation(adresse);
    try {
        base.CreateDatabase();  // refuses a base that holds tables
        const std::string nom = base.Description();
        Schema::CreerTables(base);
        if (demo) DonneesDemo::Ajouter(base);
        std::cout << "Base créée : " << nom << (demo ? " (avec les données de démonstration)" : "") << '\n';
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "kelvra-outil creer-base : " << e.what() << '\n';
        return 1;
    }
}

}  // namespace

int CommandeCreerBase(const Arguments& arguments) {
    std::string fichier;
    bool demo = false;
    for (const auto& argument : arguments) {
        if (argument == "--demo") {
            demo = true;
        } else if (argument.rfind("--", 0) == 0 || !fichier.empty()) {
            std::cerr << "kelvra-outil creer-base : argument inattendu « " << argument << " »\n" << kUsage;
            return 1;
        } else {
            fichier = argument;
        }
    }
    if (fichier.empty()) {
        std::cerr << "kelvra-outil creer-base : le fichier à créer n'est pas indiqué\n" << kUsage;
        return 1;
    }

    if (TDatabase::IsServerAddress(fichier)) return CreerSurServeur(fichier, demo);

    // The base is built under a temporary name in the same folder and put in
    // place at the end: an interrupted creation leaves no partial base under
    // the real name, to be taken for a good one or to block the next try.
    struct stat infos {};
    if (::lstat(fichier.c_str(), &infos) == 0) {
        std::cerr << "kelvra-outil creer-base : Le fichier « " << fichier << " » existe déjà : il n'est pas remplacé.\n";
        return 1;
    }
    const auto barre = fichier.find_last_of('/');
    const std::string dossier = barre == std::string::npos ? "." : barre == 0 ? "/" : fichier.substr(0, barre);
    const std::string nom = barre == std::string::npos ? fichier : fichier.substr(barre + 1);
    std::string temporaire = dossier + "/." + nom + ".creation-XXXXXX";
    const int fd = ::mkstemp(temporaire.data());
    if (fd < 0) {
        const int cause = errno;
        std::cerr << "kelvra-outil creer-base : Impossible de créer le fichier « " << fichier << " » : "
                  << (cause == ENOENT ? "le dossier n'existe pas" : CauseSysteme(cause)) << ".\n";
        return 1;
    }
    ::close(fd);
    ::unlink(temporaire.c_str());  // the engine creates the file itself, and never over one
    // Stopped by a signal, the process leaves nothing behind either.
    const TSupprimeSurSignal baseTemporaire(temporaire), journal(temporaire + "-journal");

    TDatabase base(Connexion::kNomBase);
    base.SetPassword(Connexion::kMotDePasse);
    base.SetFileName(temporaire);
    try {
        base.CreateDatabase();
        Schema::CreerTables(base);
        if (demo) DonneesDemo::Ajouter(base);
        base.Close();
        // A link, unlike a rename, never replaces a file created meanwhile.
        if (::link(temporaire.c_str(), fichier.c_str()) != 0) {
            const int cause = errno;
            if (cause == EEXIST)
                throw EFichier("Le fichier « " + fichier + " » existe déjà : il n'est pas remplacé.");
            if (::lstat(fichier.c_str(), &infos) == 0 || ::rename(temporaire.c_str(), fichier.c_str()) != 0)
                throw EFichier("Impossible de créer le fichier « " + fichier + " » : " + CauseSysteme(cause) + ".");
        }
        ::unlink(temporaire.c_str());
    } catch (const std::exception& e) {
        base.Close();
        std::error_code erreur;
        std::filesystem::remove(temporaire, erreur);
        std::filesystem::remove(temporaire + "-journal", erreur);
        std::cerr << "kelvra-outil creer-base : " << e.what() << '\n';
        return 1;
    }
    std::cout << "Base créée : " << fichier << (demo ? " (avec les données de démonstration)" : "") << '\n';
    return 0;
}
