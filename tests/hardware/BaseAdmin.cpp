/*
 * Builds an empty database with the full schema in a temporary folder and points the global DMPose
 * at its own data module for the object's lifetime, restoring the previous pointer on destruction.
 */
#include "BaseAdmin.h"

#include "common/FichierAtomique.h"
#include "data/Schema.h"

#include <QLocale>

BaseAdmin::BaseAdmin()
    : locale_(QLocale(QLocale::French, QLocale::France)),
      donnees_(std::make_unique<TDMPose>()),
      precedent_(DMPose) {
    DMPose = donnees_.get();
    Base().SetFileName(Chemin("Kelvra.abs"));
    Base().CreateDatabase();
    Schema::CreerTables(Base());
}

BaseAdmin::~BaseAdmin() {
    Base().Close();
    // The base is closed before the previous module is put back.
    DMPose = precedent_;
}

std::string BaseAdmin::Repertoire() const { return dossier_.path().toStdString(); }

std::string BaseAdmin::Chemin(const std::string& nom) const { return Repertoire() + "/" + nom; }

std::string BaseAdmin::Ecrire(const std::string& nom, const std::string& octets) const {
    EcrireFichierAtomique(Chemin(nom), octets);
    return Chemin(nom);
}

std::string BaseAdmin::Contenu(const std::string& chemin) const { return LireFichier(chemin); }
