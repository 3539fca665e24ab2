/*
 * Turns a command line into a list of parameters, picks a launch mode from such a list, and
 * formats the texts shown when the start goes wrong. AnalyserParametres works on any parameter
 * list, whether it comes from DecouperLigneCommande or from a copied argv. The message builders
 * only format text and keep no state.
 */
#include "launch/LigneCommande.h"

std::vector<std::string> DecouperLigneCommande(std::string_view ligne) {
    std::vector<std::string> parametres;
    std::size_t i = 0;
    // Every byte up to the space counts as blank, so tabs and newlines also separate parameters.
    // The unsigned cast stops bytes above 127, such as UTF-8 accented letters, from reading as
    // negative and so as blank.
    const auto blanc = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (true) {
        while (i < ligne.size() && blanc(ligne[i])) ++i;
        if (i >= ligne.size()) break;
        std::string parametre;
        bool entreGuillemets = false;
        // A quote switches grouping on or off and is itself dropped, so ab"c d"e gives the one
        // parameter abc de. An unclosed quote runs to the end of the line, and "" on its own gives
        // an empty parameter.
        while (i < ligne.size() && (entreGuillemets || !blanc(ligne[i]))) {
            if (ligne[i] == '"') entreGuillemets = !entreGuillemets;
            else parametre.push_back(ligne[i]);
            ++i;
        }
        parametres.push_back(std::move(parametre));
    }
    return parametres;
}

TParametresLancement AnalyserParametres(const std::vector<std::string>& parametres) {
    TParametresLancement resultat;
    // The count is kept even when the mode stays Incorrect, because the error message shows it.
    resultat.nombre = static_cast<int>(parametres.size());
    // Any other count or first word leaves the default mode, Incorrect; for example, ADMIN
    // followed by two more parameters is Incorrect.
    if (parametres.size() == 2 && parametres[0] == "ADMIN") {
        resultat.mode = TParametresLancement::Mode::Administration;
        resultat.configuration = parametres[1];
    } else if (parametres.size() == 3 && (parametres[0] == "CREATION" || parametres[0] == "MAJ")) {
        resultat.mode = TParametresLancement::Mode::Normal;
        resultat.configuration = parametres[1];
        resultat.recuperation = parametres[2];
    }
    return resultat;
}

std::string MessageConfigurationAbsente(const std::string& chemin) {
    return "Kelvra - Le fichier de configuration n'existe pas : " + chemin;
}

std::string MessageConfigurationIllisible(const std::string& chemin, const std::string& cause) {
    return "Kelvra - Le fichier de configuration ne peut pas être lu : " + chemin + "\n" + cause;
}

std::string MessageRecuperationAbsente(const std::string& chemin) {
    return "Kelvra - Le fichier de récupération n'existe pas : " + chemin;
}

std::string MessageParametresIncorrects(int nombre) {
    return "Kelvra - Les paramètres(" + std::to_string(nombre) + ") ne sont pas corrects.";
}
