#pragma once
// "Gestion de la quincaillerie": the edit form of one article, for adding,
// duplicating and modifying.
#include <QDialog>

#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;

class TFicheQuincaillerie : public QDialog {
    Q_OBJECT
public:
    explicit TFicheQuincaillerie(QWidget* proprietaire = nullptr);

    // "" for a new article.
    void SetIdQuincaillerieEdite(const std::string& id) { IdQuincaillerieEdite = id; }
    void SetDuplication(bool duplication) { Duplication = duplication; }

    // Loads the article once, when the form first shows (or when a test calls it).
    void FormActivate();
    void btnValiderClick();

    QLineEdit* edtLibelle;
    QLineEdit* edtLibelle2;
    QLineEdit* edtTarifVente;
    QLineEdit* edtTarifAchat;
    QLineEdit* edtNbPieces;
    QLineEdit* edtNbPiecesML;
    QCheckBox* cbSecable;
    QLineEdit* edtCodeExport;
    QPushButton* btnValider;
    QPushButton* btnFermer;

    std::string IdQuincaillerieEdite;
    bool Duplication = false;

protected:
    void showEvent(QShowEvent* evenement) override;

private:
    bool charge_ = false;
};
