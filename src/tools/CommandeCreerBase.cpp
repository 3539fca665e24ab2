#include "tools/Commandes.h"

#include "data/Connexion.h"
#include "data/DonneesDemo.h"
#include "data/Schema.h"
#include "engine/TDatabase.h"

#include <filesystem>
#include <iostream>

namespace {

constexpr const char* kUsage = "Usage : kelvra-outil creer-base FICHIER [--demo]\n";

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

    TDatabase base(Connexion::kNomBase);
    base.SetPassword(Connexion::kMotDePasse);
    base.SetFileName(fichier);
    try {
        base.CreateDatabase();  // refuses an existing file
    } catch (const std::exception& e) {
        std::cerr << "kelvra-outil creer-base : " << e.what() << '\n';
        return 1;
    }
    try {
        Schema::CreerTables(base);
        if (demo) DonneesDemo::Ajouter(base);
        base.Close();
    } catch (const std::exception& e) {
        // The file is ours: a half-made base must not be taken for a good one.
        base.Close();
        std::error_code erreur;
        std::filesystem::remove(fichier, erreur);
        std::cerr << "kelvra-outil creer-base : " << e.what() << '\n';
        return 1;
    }
    std::cout << "Base créée : " << fichier << (demo ? " (avec les données de démonstration)" : "") << '\n';
    return 0;
}
