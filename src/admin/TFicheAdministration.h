#pragma once
// The administration hub: the entry to every list of reference data.
#include <QDialog>

#include <string>

class TImageProportionnelle;

class TFicheAdministration : public QDialog {
    Q_OBJECT
public:
    // `repertoire`: the executable's folder with its trailing separator, where
    // the logo lives.
    TFicheAdministration(const std::string& repertoire, QWidget* proprietaire = nullptr);

    TImageProportionnelle* imgLogo;
};
