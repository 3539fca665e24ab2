#pragma once
// The command line of the module, as the host writes it:
//   ADMIN configuration
//   CREATION configuration recuperation   (or MAJ, handled alike)
// and the three messages of a wrong start.
#include <string>
#include <string_view>
#include <vector>

// Splits a command line as a process command line is split: parameters are
// separated by blanks; double quotes group a parameter holding blanks and are
// removed ("C:\Mes devis\d.xml" is one parameter).
std::vector<std::string> DecouperLigneCommande(std::string_view ligne);

struct TParametresLancement {
    enum class Mode { Administration, Normal, Incorrect };
    Mode mode = Mode::Incorrect;
    std::string configuration;  // the host's INI file
    std::string recuperation;   // the recovery file (normal mode)
    int nombre = 0;             // how many parameters were given
};

// The mode words compare byte for byte: "admin" is not "ADMIN".
TParametresLancement AnalyserParametres(const std::vector<std::string>& parametres);

std::string MessageConfigurationAbsente(const std::string& chemin);
std::string MessageRecuperationAbsente(const std::string& chemin);
// The configuration file exists but cannot be read; `cause` is the error's text.
std::string MessageConfigurationIllisible(const std::string& chemin, const std::string& cause);
std::string MessageParametresIncorrects(int nombre);
