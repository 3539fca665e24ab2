#include "BaseLancement.h"

#include "common/FichierAtomique.h"
#include "data/Schema.h"
#include "engine/TDatabase.h"

#include <QFile>

BaseLancement::BaseLancement(Base base) : donnees_(std::make_unique<TDMPose>()), precedent_(DMPose) {
    DMPose = donnees_.get();
    QFile::copy(KELVRA_SOURCE_DIR "/demo/Kelvra.bmp", QString::fromStdString(Chemin("Kelvra.bmp")));
    if (base == Base::Absente) return;
    TDatabase fichier("Essai");
    fichier.SetFileName(Chemin("Kelvra.abs"));
    fichier.CreateDatabase();
    Schema::CreerTables(fichier, base == Base::Complete ? Schema::Forme::Complete : Schema::Forme::AvantMiseAJour);
    fichier.Close();
}

BaseLancement::~BaseLancement() {
    donnees_->Kelvra.Close();
    DMPose = precedent_;
}

std::string BaseLancement::Repertoire() const { return dossier_.path().toStdString() + "/"; }

std::string BaseLancement::Chemin(const std::string& nom) const { return Repertoire() + nom; }

std::string BaseLancement::Ecrire(const std::string& nom, const std::string& octets) const {
    EcrireFichierAtomique(Chemin(nom), octets);
    return Chemin(nom);
}

void BaseLancement::Ouvrir() {
    donnees_->Kelvra.SetFileName(Chemin("Kelvra.abs"));
    donnees_->Kelvra.Open();
}
