#pragma once
// A folder laid out as the executable's: a fresh Kelvra.abs and the logo,
// with the global data module pointing at a module of its own. On the
// server, the base is a schema of its own that Module_Kelvra.ini names.
#include "BaseEssai.h"
#include "data/datamodule.h"

#include <QTemporaryDir>

#include <memory>
#include <string>

class BaseLancement {
public:
    enum class Base { Complete, AvantMiseAJour, Absente };
    explicit BaseLancement(Base base = Base::Complete);
    ~BaseLancement();

    // The folder, with its trailing separator.
    std::string Repertoire() const;
    std::string Chemin(const std::string& nom) const;
    // Writes a file of the folder (bytes as given).
    std::string Ecrire(const std::string& nom, const std::string& octets) const;

    TDMPose& Donnees() { return *donnees_; }
    // Opens the module's connection on the folder's database.
    void Ouvrir();

private:
    QTemporaryDir dossier_;
    std::unique_ptr<Essai::EmplacementEssai> emplacement_;
    std::unique_ptr<TDMPose> donnees_;
    TDMPose* precedent_;
};
