#pragma once
// A reference database with the full schema in a temporary folder, opened by
// a data module of its own that the global DMPose points at, under French
// regional settings: what the administration windows and their windowless
// code work on in the tests.
#include "BaseEssai.h"
#include "common/Regional.h"
#include "data/datamodule.h"

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

class BaseAdmin {
public:
    BaseAdmin();
    ~BaseAdmin();
    BaseAdmin(const BaseAdmin&) = delete;
    BaseAdmin& operator=(const BaseAdmin&) = delete;

    TDatabase& Base() { return donnees_->Kelvra; }
    // The folder, without its trailing separator.
    std::string Repertoire() const;
    std::string Chemin(const std::string& nom) const;
    // Writes a file of the folder (bytes as given) and returns its path.
    std::string Ecrire(const std::string& nom, const std::string& octets) const;
    // A file's bytes.
    std::string Contenu(const std::string& chemin) const;

    void Executer(const std::string& sql) { Essai::Executer(Base(), sql); }
    // Rows as "a|b|c".
    std::vector<std::string> Lire(const std::string& sql) { return Essai::LireLignes(Base(), sql); }

private:
    Regional::LocaleTemporaire locale_;
    QTemporaryDir dossier_;
    std::unique_ptr<TDMPose> donnees_;
    TDMPose* precedent_;
};
