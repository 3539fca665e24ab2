#include "quote/TFicheModeNormal.h"

TFicheModeNormal::TFicheModeNormal(QWidget* proprietaire) : QDialog(proprietaire) {
    setObjectName("FicheModeNormal");
    setWindowTitle("Kelvra ");
    resize(905, 700);
}

void TFicheModeNormal::DefinirFichierConfiguration(const std::string& chemin) { cheminConfiguration_ = chemin; }

void TFicheModeNormal::DefinirFichierRecuperation(const std::string& chemin) { cheminRecuperation_ = chemin; }
