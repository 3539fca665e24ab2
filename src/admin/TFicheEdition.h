#pragma once
// What the edit forms of the lists share: the key of the row to edit (empty
// for a new row) and the duplicate flag, both set by the list before showing,
// and the loading done once, when the form is first shown.
#include <QDialog>

#include <string>

class TFicheEdition : public QDialog {
    Q_OBJECT
public:
    void DefinirCle(const std::string& cle) { cle_ = cle; }
    void DefinirDuplication(bool duplication) { duplication_ = duplication; }
    const std::string& Cle() const { return cle_; }
    bool Duplication() const { return duplication_; }

protected:
    explicit TFicheEdition(QWidget* proprietaire) : QDialog(proprietaire) {}
    // Loads the row into the controls.
    virtual void FormShow() = 0;
    void showEvent(QShowEvent* evenement) override;

    std::string cle_;
    bool duplication_ = false;

private:
    bool montree_ = false;
};
