#include "ui/ChoixRepertoire.h"

#include "ui/Dialogues.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QStyle>
#include <QToolButton>

namespace {

// The folder of the first local folder dropped; the empty text otherwise.
QString DossierDepose(const QMimeData* donnees) {
    if (!donnees || !donnees->hasUrls()) return {};
    for (const QUrl& url : donnees->urls())
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isDir()) return url.toLocalFile();
    return {};
}

}  // namespace

TChoixRepertoire::TChoixRepertoire(QWidget* parent) : QWidget(parent) {
    setAcceptDrops(true);
    edtRepertoire = new QLineEdit(this);
    edtRepertoire->setObjectName("edtRepertoire");
    edtRepertoire->setReadOnly(true);
    edtRepertoire->setAccessibleName("Répertoire");
    btnParcourir = new QToolButton(this);
    btnParcourir->setObjectName("btnParcourir");
    btnParcourir->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    btnParcourir->setToolTip("Parcourir");
    btnParcourir->setAccessibleName("Parcourir");
    auto* mise = new QHBoxLayout(this);
    mise->setContentsMargins(0, 0, 0, 0);
    mise->setSpacing(2);
    mise->addWidget(edtRepertoire, 1);
    mise->addWidget(btnParcourir);
    connect(btnParcourir, &QToolButton::clicked, this, &TChoixRepertoire::Parcourir);
}

std::string TChoixRepertoire::Repertoire() const { return edtRepertoire->text().toStdString(); }

void TChoixRepertoire::DefinirRepertoire(const std::string& repertoire) {
    edtRepertoire->setText(QString::fromStdString(repertoire));
}

void TChoixRepertoire::Parcourir() {
    const std::string choisi =
        Dialogues::ChoisirDossier(Repertoire(), this, "Sélectionnez le répertoire pour le fichier d'exportation");
    if (!choisi.empty()) DefinirRepertoire(choisi);
}

std::string TChoixRepertoire::CheminFichier(const std::string& nomFichier, const std::string& messageSansRepertoire) {
    if (Repertoire().empty()) Parcourir();
    std::string repertoire = Repertoire();
    if (repertoire.empty()) {
        Dialogues::Message(messageSansRepertoire, this);
        return {};
    }
    if (repertoire.back() != '/') repertoire += '/';
    return repertoire + nomFichier;
}

void TChoixRepertoire::dragEnterEvent(QDragEnterEvent* evenement) {
    if (!DossierDepose(evenement->mimeData()).isEmpty()) evenement->acceptProposedAction();
}

void TChoixRepertoire::dropEvent(QDropEvent* evenement) {
    const QString dossier = DossierDepose(evenement->mimeData());
    if (dossier.isEmpty()) return;
    edtRepertoire->setText(dossier);
    evenement->acceptProposedAction();
}
