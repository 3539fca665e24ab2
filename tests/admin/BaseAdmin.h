#pragma once
// A folder laid out as the executable's for the administration windows: a
// fresh database with the full schema (operands and model codes seeded), the
// logo, the global data module connected to it and the VAT rates of a host
// configuration (types 1, 2 and 3).
#include "data/datamodule.h"

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

class QDialog;

class BaseAdmin {
public:
    BaseAdmin();
    ~BaseAdmin();
    BaseAdmin(const BaseAdmin&) = delete;
    BaseAdmin& operator=(const BaseAdmin&) = delete;

    // The folder, with its trailing separator.
    std::string Repertoire() const;
    TDatabase& Base() { return donnees_->Kelvra; }

    // Runs a statement; gives the rows of a SELECT as "a|b|c" lines.
    void Executer(const std::string& sql);
    std::vector<std::string> Lire(const std::string& sql);
    // Inserts and returns the key this connection gave.
    std::string Inserer(const std::string& sql);

private:
    QTemporaryDir dossier_;
    std::unique_ptr<TDMPose> donnees_;
    TDMPose* precedent_;
};

// A few rows of every kind of reference data, with their keys.
struct Reference {
    explicit Reference(BaseAdmin& base);
    std::string typeVolets, typeFenetres;  // also "Divers" (no model) and "Autres" (unknown model)
    std::string battant;  // type Volets, constraints hauteur and vantail, two tariffs
    std::string abri;     // no type, one constraint and one tariff; also "Zinc" (type deleted), "Coulissant"
    std::string hauteur, vantail;
    std::string neuf;  // VAT 1; also "Pose étrangère" with VAT 9, unknown to the configuration
    std::string lambert;  // also "Atelier Morel"
};

// Shows a window handed to a test by the pilot (offscreen), so that it loads
// as it does when the user sees it.
void Afficher(QDialog& fenetre);
