/*
 * Keeps the export folder as raw file-system bytes and shows it decoded in a read-only field. The
 * folder is set by the browse button through the folder picker, by dropping a local directory onto
 * the widget, or from outside with DefinirRepertoire. CheminFichier opens the picker itself when
 * no folder is set yet, then joins the folder and the file name.
 */
#include "ui/ChoixRepertoire.h"

#include "ui/Dialogues.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QStyle>
#include <QToolButton>

#include <sys/stat.h>

namespace {

// The folder of the first local folder dropped, as the system names it; the
// empty text otherwise.
std::string DossierDepose(const QMimeData* donnees) {
    if (!donnees || !donnees->hasUrls()) return {};
    for (const QUrl& url : donnees->urls()) {
        // Remote URLs are skipped, and the first local one that stat reports as a directory wins:
        // dropping a file and a folder together takes the folder, while a missing path or a plain
        // file moves the loop on.
        if (!url.isLocalFile()) continue;
        // The path's bytes as the URL carries them, percent-encoded: a name
        // that is no UTF-8 stays as it is instead of being decoded.
        const std::string dossier =
            QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
        struct stat infos {};
        if (::stat(dossier.c_str(), &infos) == 0 && S_ISDIR(infos.st_mode)) return dossier;
    }
    return {};
}

}  // namespace

TChoixRepertoire::TChoixRepertoire(QWidget* parent) : QWidget(parent) {
    // Without this, Qt delivers no drag events to dragEnterEvent and dropEvent.
    setAcceptDrops(true);
    edtRepertoire = new QLineEdit(this);
    edtRepertoire->setObjectName("edtRepertoire");
    // Read-only so the text changes only through the picker, a drop or DefinirRepertoire, which
    // keep repertoire_ and the shown text together.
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

std::string TChoixRepertoire::Repertoire() const { return repertoire_; }

// The field shows the folder; its bytes are kept as the system gave them.
void TChoixRepertoire::DefinirRepertoire(const std::string& repertoire) {
    repertoire_ = repertoire;
    edtRepertoire->setText(QFile::decodeName(QByteArray::fromStdString(repertoire)));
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
    // A separator is added only when missing: "/tmp/export" and "nom.csv" give
    // "/tmp/export/nom.csv", while "/" gives "/nom.csv".
    if (repertoire.back() != '/') repertoire += '/';
    return repertoire + nomFichier;
}

void TChoixRepertoire::dragEnterEvent(QDragEnterEvent* evenement) {
    // Accepting only when a folder is found makes the cursor refuse files and text, so dropEvent
    // is reached only for drags that carry a folder.
    if (!DossierDepose(evenement->mimeData()).empty()) evenement->acceptProposedAction();
}

void TChoixRepertoire::dropEvent(QDropEvent* evenement) {
    const std::string dossier = DossierDepose(evenement->mimeData());
    if (dossier.empty()) return;
    DefinirRepertoire(dossier);
    evenement->acceptProposedAction();
}
