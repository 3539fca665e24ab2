#include "BaseAdmin.h"

#include "BaseEssai.h"
#include "data/Schema.h"

#include <QDialog>
#include <QFile>

BaseAdmin::BaseAdmin() : donnees_(std::make_unique<TDMPose>()), precedent_(DMPose) {
    DMPose = donnees_.get();
    QFile::copy(KELVRA_SOURCE_DIR "/demo/Kelvra.bmp", QString::fromStdString(Repertoire() + "Kelvra.bmp"));
    Base().SetFileName(Repertoire() + "Kelvra.abs");
    Base().CreateDatabase();
    Schema::CreerTables(Base(), Schema::Forme::Complete);
    donnees_->rxTva.Ajouter(1, "TVA normale", 20.0);
    donnees_->rxTva.Ajouter(2, "TVA intermédiaire", 10.0);
    donnees_->rxTva.Ajouter(3, "TVA réduite", 5.5);
}

BaseAdmin::~BaseAdmin() {
    donnees_->Kelvra.Close();
    DMPose = precedent_;
}

std::string BaseAdmin::Repertoire() const { return dossier_.path().toStdString() + "/"; }

void BaseAdmin::Executer(const std::string& sql) { Essai::Executer(Base(), sql); }

std::vector<std::string> BaseAdmin::Lire(const std::string& sql) { return Essai::LireLignes(Base(), sql); }

std::string BaseAdmin::Inserer(const std::string& sql) {
    Executer(sql);
    return Lire("SELECT last_insert_rowid()").at(0);
}

void Afficher(QDialog& fenetre) { fenetre.show(); }
