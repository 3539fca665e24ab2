#pragma once
// "Liste des tarifs": the price of every category for one installation type
// and one installer (or the general sale tariff), typed in a grid and saved
// on Valider, on a change of selection and on closing; the CSV export of the
// selection shown and the copy of its prices onto another selection.
#include <QDialog>

#include <string>

class QComboBox;
class QPushButton;
class QTableWidget;
class TAffichageProgression;
class TChoixRepertoire;
struct TSelectionTarif;

class TFicheTarifListe : public QDialog {
    Q_OBJECT
public:
    explicit TFicheTarifListe(QWidget* proprietaire = nullptr);

    void ChargerGrille();
    // False (after telling the user why) when a price could not be read;
    // nothing is then written.
    bool EnregistrerGrille();

    void cmbPoseChange();
    void cmbPoseurChange();
    void btnValiderClick();
    void btnExporterClick();
    void btnCopieTarifClick();

    // Closing (Fermer, Escape, the close box) saves first and stays open
    // when the save fails.
    void done(int resultat) override;

    QComboBox* cmbPose;
    QComboBox* cmbPoseur;
    QTableWidget* sgListe;
    QPushButton* btnValider;
    QPushButton* btnExporter;
    QPushButton* btnCopieTarif;
    QPushButton* btnFermer;
    TChoixRepertoire* deExporter;
    TAffichageProgression* progression;

    std::string IdPoseCourant;
    std::string LibellePoseCourant;
    std::string IdPoseurCourant;
    std::string NomPoseurCourant;

private:
    TSelectionTarif Selection() const;
    // Saves what the grid shows, then takes the new selection of `combo`
    // into `id` and `libelle`; after a failed save the list goes back to
    // the selection the grid shows.
    void ChangerSelection(QComboBox* combo, std::string& id, std::string& libelle);
};
