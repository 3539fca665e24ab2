#pragma once
// "Liste de la quincaillerie": the hardware catalogue with add, duplicate,
// modify and delete, and the exchange of the whole catalogue with CSV files.
#include <QDialog>

#include <string>

class QPushButton;
class QTreeView;
class TAffichageProgression;
class TChoixRepertoire;
class TModeleQuincaillerie;

class TFicheQuincaillerieListe : public QDialog {
    Q_OBJECT
public:
    explicit TFicheQuincaillerieListe(QWidget* proprietaire = nullptr);

    void ChargerListe();

    void btnAjouterClick();
    void btnDupliquerClick();
    void btnModifierClick();
    void btnSupprimerClick();
    void btnExporterClick();
    void btnImporterClick();

    QTreeView* lvListe;
    QPushButton* btnAjouter;
    QPushButton* btnDupliquer;
    QPushButton* btnModifier;
    QPushButton* btnSupprimer;
    QPushButton* btnFermer;
    QPushButton* btnExporter;
    QPushButton* btnImporter;
    TChoixRepertoire* deExporter;
    TAffichageProgression* progression;

private:
    // The row of the selected item; -1 when none.
    int LigneSelectionnee() const;
    void Editer(const std::string& idQuincaillerie, bool duplication);
    // Dupliquer and Modifier: the selected article, or the message naming
    // the action.
    void EditerSelection(const std::string& action, bool duplication);

    TModeleQuincaillerie* modele_;
};
