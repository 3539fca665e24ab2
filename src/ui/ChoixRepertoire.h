#pragma once
// The directory field of the exports and the import: a read-only text with a
// browse button opening the folder picker; a folder may also be dropped on
// it. The folder chosen stays for the next export.
#include <QWidget>

#include <string>

class QLineEdit;
class QToolButton;

class TChoixRepertoire : public QWidget {
    Q_OBJECT
public:
    explicit TChoixRepertoire(QWidget* parent = nullptr);

    std::string Repertoire() const;
    void DefinirRepertoire(const std::string& repertoire);

    // Opens the folder picker; the field keeps its folder when it is cancelled.
    void Parcourir();

    // The path of `nomFichier` in the chosen folder. With no folder, the
    // picker opens first; if the field is still empty afterwards,
    // `messageSansRepertoire` is shown and the empty text returned.
    std::string CheminFichier(const std::string& nomFichier, const std::string& messageSansRepertoire);

    QLineEdit* edtRepertoire;
    QToolButton* btnParcourir;

protected:
    void dragEnterEvent(QDragEnterEvent* evenement) override;
    void dropEvent(QDropEvent* evenement) override;

private:
    std::string repertoire_;  // the folder's bytes, as the system names it
};
