#pragma once
// "Copie des tarifs": copies every price of the grid's selection (the
// source) onto another installation type and installer, replacing the
// target's prices, after a confirmation. Stays open for further targets.
#include <QDialog>

#include <string>

class QComboBox;
class QLabel;
class QPushButton;

class TFicheCopieTarifs : public QDialog {
    Q_OBJECT
public:
    TFicheCopieTarifs(QWidget* proprietaire, std::string idPoseSource, std::string idPoseurSource);

    void btnValiderClick();

    QLabel* lblPose;
    QLabel* lblPoseur;
    QComboBox* cmbPose;
    QComboBox* cmbPoseur;
    QLabel* lblSuccess;
    QPushButton* btnValider;
    QPushButton* btnFermer;

    const std::string IdPoseSource;
    const std::string IdPoseurSource;
    std::string IdPoseCible;
    std::string IdPoseurCible;
};
