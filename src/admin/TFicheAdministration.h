#pragma once
// The administration hub: the entry to every list of reference data. Each
// button creates its window with the hub as owner, shows it modally and
// destroys it when it returns; the hub keeps no state.
#include <QDialog>

#include <string>

class QPushButton;
class TImageProportionnelle;

class TFicheAdministration : public QDialog {
    Q_OBJECT
public:
    // `repertoire`: the executable's folder with its trailing separator, where
    // the logo and the module's own INI file live.
    TFicheAdministration(const std::string& repertoire, QWidget* proprietaire = nullptr);

    TImageProportionnelle* imgLogo;
    QPushButton* btnPose;
    QPushButton* btnPoseur;
    QPushButton* btnCategorieType;
    QPushButton* btnCategorie;
    QPushButton* btnOperande;
    QPushButton* btnQuincaillerie;
    QPushButton* btnTarif;
    QPushButton* btnCoefficient;

    void btnPoseClick();
    void btnPoseurClick();
    void btnCategorieTypeClick();
    void btnCategorieClick();
    void btnOperandeClick();
    void btnQuincaillerieClick();
    void btnTarifClick();
    void btnCoefficientClick();

private:
    // Creates a window of class F owned by the hub, shows it modally and
    // destroys it.
    template <class F, class... Arguments>
    void Ouvrir(Arguments&&... arguments);

    std::string repertoire_;
};
