#pragma once
// The minimum margin setting, read from and written to the module's own INI
// file beside the executable.
#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class TFicheParamMarge : public QDialog {
    Q_OBJECT
public:
    // `repertoire`: the executable's folder.
    explicit TFicheParamMarge(const std::string& repertoire, QWidget* proprietaire = nullptr);

    QLabel* lbllMargeMini;
    QLineEdit* edtMargeMini;
    QLabel* Label3;
    QPushButton* btnValider;
    QPushButton* btnFermer;

    void btnValiderClick();

private:
    std::string cheminIni_;
};
