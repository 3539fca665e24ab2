/*
 * Splits command arguments into named options and plain words, and opens a base from a file path
 * or server URI. Every refusal writes its reason with the command's usage to standard error and
 * returns nothing.
 */
#include "tools/OptionsOutil.h"

#include "data/Connexion.h"
#include "engine/TDatabase.h"

#include <algorithm>
#include <iostream>

std::optional<TOptionsOutil> LireOptions(const Arguments& arguments, const std::string& commande,
                                         const std::vector<std::string>& noms, std::size_t nombreMots,
                                         const std::string& usage) {
    auto refuser = [&](const std::string& raison) -> std::optional<TOptionsOutil> {
        std::cerr << "kelvra-outil " << commande << " : " << raison << "\nUsage : kelvra-outil " << usage << '\n';
        return std::nullopt;
    };
    TOptionsOutil lues;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Any argument not starting with "--" is a word, even right after an option, since an
        // option's value is consumed in the option's own step.
        if (argument.rfind("--", 0) != 0) {
            lues.mots.push_back(argument);
            continue;
        }
        const std::string nom = argument.substr(2);
        if (std::find(noms.begin(), noms.end(), nom) == noms.end())
            return refuser("option inattendue « " + argument + " »");
        if (lues.options.count(nom)) return refuser("option donnée deux fois « " + argument + " »");
        // An option given last is refused; otherwise the next argument becomes its value even when
        // it starts with "--".
        if (i + 1 >= arguments.size()) return refuser("l'option « " + argument + " » attend une valeur");
        lues.options[nom] = arguments[++i];
    }
    for (const auto& nom : noms)
        if (!lues.options.count(nom)) return refuser("l'option « --" + nom + " » manque");
    if (lues.mots.size() != nombreMots) return refuser("nombre d'arguments incorrect");
    return lues;
}

std::unique_ptr<TDatabase> OuvrirBase(const std::string& fichier) {
    auto base = std::make_unique<TDatabase>(Connexion::kNomBase);
    base->SetPassword(Connexion::kMotDePasse);
    base->SetLocation(fichier);  // a file, or a postgresql:// URI
    base->Open();
    return base;
}
