#pragma once
// The "--nom VALEUR" options and the plain words of a command, checked
// against what the command expects; and the opening of the base it names.
#include "tools/Commandes.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TDatabase;

struct TOptionsOutil {
    std::map<std::string, std::string> options;  // by name, without "--"
    std::vector<std::string> mots;
};

// Every option of `noms` must be given once, with a value, and exactly
// `nombreMots` plain words; otherwise writes what is wrong and `usage` to
// standard error, prefixed by "kelvra-outil `commande` : ", and returns
// nothing.
std::optional<TOptionsOutil> LireOptions(const Arguments& arguments, const std::string& commande,
                                         const std::vector<std::string>& noms, std::size_t nombreMots,
                                         const std::string& usage);

// Opens an existing base: a file, or a server given by a postgresql:// URI
// (raises EBaseDeDonnees naming it when it cannot).
std::unique_ptr<TDatabase> OuvrirBase(const std::string& fichier);
