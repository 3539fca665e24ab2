#pragma once
// The window of normal mode: one quote, read from the host's recovery file,
// priced item by item and written back on "Valider".
#include <QDialog>

#include <string>

class TFicheModeNormal : public QDialog {
    Q_OBJECT
public:
    explicit TFicheModeNormal(QWidget* proprietaire = nullptr);

    void DefinirFichierConfiguration(const std::string& chemin);
    void DefinirFichierRecuperation(const std::string& chemin);

    const std::string& cheminConfiguration() const { return cheminConfiguration_; }
    const std::string& cheminRecuperation() const { return cheminRecuperation_; }

private:
    std::string cheminConfiguration_;
    std::string cheminRecuperation_;
};
