/*
 * Builds a temporary run folder for launch tests. The constructor saves the global DMPose and
 * points it at a module it owns. It then copies the logo in and, unless Absente, creates the
 * database in the requested schema form. The destructor closes that module's connection and
 * restores the saved pointer. Ouvrir attaches and opens the connection afterwards.
 */
#include "BaseLancement.h"

#include "common/FichierAtomique.h"
#include "data/Schema.h"
#include "engine/TDatabase.h"

#include <QFile>

BaseLancement::BaseLancement(Base base) : donnees_(std::make_unique<TDMPose>()), precedent_(DMPose) {
    DMPose = donnees_.get();
    QFile::copy(KELVRA_SOURCE_DIR "/demo/Kelvra.bmp", QString::fromStdString(Chemin("Kelvra.bmp")));
    emplacement_ = std::make_unique<Essai::EmplacementEssai>(dossier_);
    // On the server, the module finds its base through its settings file.
    if (Essai::SurServeur())
        Ecrire("Module_Kelvra.ini", "[Base]\r\nMoteur=postgresql\r\nConnexion=" + emplacement_->Adresse() + "\r\n");
    // Absente leaves the folder without a database, for tests that supply their own file or none.
    if (base == Base::Absente) return;
    TDatabase fichier("Essai");
    emplacement_->Attacher(fichier);
    fichier.CreateDatabase();
    Schema::CreerTables(fichier, base == Base::Complete ? Schema::Forme::Complete : Schema::Forme::AvantMiseAJour);
    fichier.Close();
}

BaseLancement::~BaseLancement() {
    donnees_->Kelvra.Close();
    donnees_.reset();
    DMPose = precedent_;
}

std::string BaseLancement::Repertoire() const { return dossier_.path().toStdString() + "/"; }

std::string BaseLancement::Chemin(const std::string& nom) const { return Repertoire() + nom; }

std::string BaseLancement::Ecrire(const std::string& nom, const std::string& octets) const {
    EcrireFichierAtomique(Chemin(nom), octets);
    return Chemin(nom);
}

void BaseLancement::Ouvrir() {
    emplacement_->Attacher(donnees_->Kelvra);
    donnees_->Kelvra.Open();
}
