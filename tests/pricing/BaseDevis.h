#pragma once
// A small reference base for the tests of normal mode, in a temporary folder
// laid out as the executable's, with the global data module pointing at a
// module of its own (connection open, VAT rates of the host loaded).
//
// Poses (VAT type, delivery, difficult, permit, handling):
//   1 "Pose en neuf"    type 1, 50 / 90 / 60 / 30, export NEUF
//   2 "Dépose totale"   type 2, 70 / 120 / 65 / 40, export DEPOSE
//   3 "Pose hors TVA"   type 9 (not among the host's rates)
// Category types: 1 "Fenêtre" (model code 10100), 2 "Volet roulant" (10300).
// Categories (type, constraints):
//   1 "petite"     1  LARGEUR >= 600 and LARGEUR < 1200
//   2 "grande"     1  LARGEUR >= 1200
//   3 ""           2  none
//   4 "minuscule"  1  operand code "largeur" (lower case: never fits)
//   5 "sans prix"  1  VANTAIL = 9
// Tariffs: 1 pose 1 cat 1 = 100; 2 pose 1 cat 2 = 150; 3 pose 1 cat 3 = 80;
//   4 pose 2 cat 1 = 120; 5 pose 1 cat 1 installer 1 = 90; 6 pose 1 cat 4 = 55;
//   7 pose 1 unknown category 99 = 10; 8 pose 1 cat 5 = NULL.
// Installers: 1 P001 "Dupré", 2 P002 "Martin".
// VAT rates: 1 "TVA 20 %" 20; 2 "TVA 10 %" 10; 3 "TVA 5,5 %" 5.5.
#include "data/datamodule.h"

#include <QTemporaryDir>

#include <memory>
#include <string>

class BaseDevis {
public:
    BaseDevis();
    ~BaseDevis();
    BaseDevis(const BaseDevis&) = delete;
    BaseDevis& operator=(const BaseDevis&) = delete;

    TDMPose& Donnees() { return *donnees_; }
    TDatabase& Base() { return donnees_->Kelvra; }
    void Sql(const std::string& sql);

    // The folder, with its trailing separator.
    std::string Repertoire() const;
    std::string Chemin(const std::string& nom) const;
    // Writes a file of the folder (bytes as given) and returns its path.
    std::string Ecrire(const std::string& nom, const std::string& octets) const;
    std::string Lire(const std::string& nom) const;

private:
    QTemporaryDir dossier_;
    std::unique_ptr<TDMPose> donnees_;
    TDMPose* precedent_;
};

class TMenuiserie;
// Appends the properties "NOM=valeur;NOM=valeur" to an item and returns it.
TMenuiserie& AjouterProprietes(TMenuiserie& menuiserie, const std::string& proprietes);

// A recovery file of the host around `menuiseries` (the <menuiserie>
// elements) and an optional <pose> element of the quote.
std::string DevisXml(const std::string& menuiseries, const std::string& pose = {});
// One <menuiserie> with the given properties ("NOM=valeur;NOM=valeur").
std::string MenuiserieXml(const std::string& libelle, const std::string& proprietes, const std::string& tarifs = {});
