#pragma once
// The list forms of the administration: one window class runs the pattern
// from the list's description (ListesReference); each list is a small
// subclass that names its description and its edit form.
#include "admin/ListesReference.h"
#include "admin/TFicheEdition.h"

#include <QDialog>

#include <memory>
#include <string>

class QPushButton;
class QTreeWidget;

class TFicheListe : public QDialog {
    Q_OBJECT
public:
    QTreeWidget* lvListe;
    // nullptr for the buttons a list does not have.
    QPushButton* btnAjouter = nullptr;
    QPushButton* btnDupliquer = nullptr;
    QPushButton* btnModifier = nullptr;
    QPushButton* btnSupprimer = nullptr;
    QPushButton* btnFermer;

    void btnAjouterClick();
    void btnDupliquerClick();
    void btnModifierClick();
    void btnSupprimerClick();

    // Empties the list and reads the rows again.
    void Charger();

protected:
    TFicheListe(TGenreListe genre, QWidget* proprietaire);
    // The edit form of this list, owned by the list form.
    virtual std::unique_ptr<TFicheEdition> CreerEdition() { return nullptr; }
    void done(int resultat) override;

private:
    // Opens the edit form on the row of key `cle` (empty: a new row).
    void Editer(const std::string& cle, bool duplication);
    // The selected row's key and caption; false, after showing `message`,
    // when no row is selected.
    bool Selection(const char* message, std::string& cle, std::string& legende);

    const TDescriptionListe& description_;
};

class TFicheCategorieListe : public TFicheListe {
    Q_OBJECT
public:
    explicit TFicheCategorieListe(QWidget* proprietaire = nullptr);

protected:
    std::unique_ptr<TFicheEdition> CreerEdition() override;
};

class TFichePoseListe : public TFicheListe {
    Q_OBJECT
public:
    explicit TFichePoseListe(QWidget* proprietaire = nullptr);

protected:
    std::unique_ptr<TFicheEdition> CreerEdition() override;
};

class TFicheCategorieTypeListe : public TFicheListe {
    Q_OBJECT
public:
    explicit TFicheCategorieTypeListe(QWidget* proprietaire = nullptr);

protected:
    std::unique_ptr<TFicheEdition> CreerEdition() override;
};

class TFicheOperandeListe : public TFicheListe {
    Q_OBJECT
public:
    explicit TFicheOperandeListe(QWidget* proprietaire = nullptr);
};

class TFichePoseurListe : public TFicheListe {
    Q_OBJECT
public:
    explicit TFichePoseurListe(QWidget* proprietaire = nullptr);
};
