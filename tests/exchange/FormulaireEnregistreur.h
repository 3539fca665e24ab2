/*
 * Implements the input form interface by appending one short text per call to the public appels
 * vector. A test can then compare the whole sequence of calls, with their arguments, in one
 * assertion.
 */
#pragma once
// A form that records, in order, what the reader sets on it.
#include "exchange/FormulaireEntree.h"

#include <string>
#include <vector>

class FormulaireEnregistreur : public IFormulaireEntree {
public:
    void DefinirLibellePose(const std::string& libelle) override { appels.push_back("pose " + libelle); }
    void DefinirTvaValeur(const std::string& texte) override { appels.push_back("tva " + texte); }
    void DefinirCaseLivraison(OptionLivraison option, bool cochee) override {
        // The option is written as its integer value, so expected strings depend on the
        // enumerators' order; for example, the first delivery option ticked gives "case 0 1".
        appels.push_back("case " + std::to_string(static_cast<int>(option)) + (cochee ? " 1" : " 0"));
    }
    void DefinirMontantLivraison(OptionLivraison option, const std::string& texte) override {
        appels.push_back("montant " + std::to_string(static_cast<int>(option)) + " " + texte);
    }
    void DefinirPriseDeCote(bool cochee) override { appels.push_back(cochee ? "cotes 1" : "cotes 0"); }
    void AfficherQuincailleriesGlobales() override { appels.push_back("globales"); }
    void AjouterLigneMenuiserie(const std::string& libelle, const std::array<std::string, 4>& colonnes) override {
        // The label and the four columns are joined with '|', so an empty column shows as adjacent
        // bars, as in "ligne Volet||||1".
        appels.push_back("ligne " + libelle + "|" + colonnes[0] + "|" + colonnes[1] + "|" + colonnes[2] + "|" +
                         colonnes[3]);
    }

    // Starts empty and only grows; nothing in the class clears it between reads.
    std::vector<std::string> appels;
};
