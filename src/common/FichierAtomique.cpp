#include "common/FichierAtomique.h"

#include "common/Erreur.h"

#include <cerrno>
#include <utility>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Cause() { return CauseSysteme(errno); }

std::string Dossier(const std::string& chemin) {
    const auto barre = chemin.find_last_of('/');
    if (barre == std::string::npos) return ".";
    if (barre == 0) return "/";
    return chemin.substr(0, barre);
}

// Pieces are gathered up to this size before each write.
constexpr std::size_t kTailleTampon = 64 * 1024;

}  // namespace

TFichierAtomique::TFichierAtomique(std::string chemin)
    : chemin_(std::move(chemin)), dossier_(Dossier(chemin_)), temporaire_(dossier_ + "/.kelvra-XXXXXX") {
    fd_ = ::mkstemp(temporaire_.data());
    if (fd_ < 0) Echec();
}

TFichierAtomique::~TFichierAtomique() {
    if (fd_ >= 0) ::close(fd_);
    if (!valide_) ::unlink(temporaire_.c_str());
}

void TFichierAtomique::Echec() const {
    throw EFichier("Impossible d'écrire le fichier " + chemin_ + " : " + Cause());
}

void TFichierAtomique::Ecrire(std::string_view octets) {
    if (tampon_.size() + octets.size() > kTailleTampon) {
        Vider();
        if (octets.size() >= kTailleTampon) {
            // Large pieces go straight to the file.
            EcrireTout(octets);
            return;
        }
    }
    tampon_ += octets;
}

void TFichierAtomique::Vider() {
    EcrireTout(tampon_);
    tampon_.clear();
}

void TFichierAtomique::EcrireTout(std::string_view octets) {
    const char* p = octets.data();
    std::size_t reste = octets.size();
    while (reste > 0) {
        const ssize_t n = ::write(fd_, p, reste);
        if (n < 0) {
            if (errno == EINTR) continue;
            Echec();
        }
        p += n;
        reste -= static_cast<std::size_t>(n);
    }
}

void TFichierAtomique::Valider() {
    Vider();
    struct stat infos {};
    mode_t mode;
    if (::stat(chemin_.c_str(), &infos) == 0) {
        mode = infos.st_mode & 07777;
    } else {
        const mode_t masque = ::umask(0);
        ::umask(masque);
        mode = 0666 & ~masque;
    }
    if (::fchmod(fd_, mode) != 0) Echec();
    if (::fsync(fd_) != 0) Echec();
    const int resultat = ::close(fd_);
    fd_ = -1;
    if (resultat != 0) Echec();
    if (::rename(temporaire_.c_str(), chemin_.c_str()) != 0) Echec();
    valide_ = true;

    // Make the rename itself durable.
    const int fdDossier = ::open(dossier_.c_str(), O_RDONLY | O_DIRECTORY);
    if (fdDossier >= 0) {
        ::fsync(fdDossier);
        ::close(fdDossier);
    }
}

std::string CauseSysteme(int erreur) {
    switch (erreur) {
        case EACCES: return "accès refusé";
        case EPERM: return "opération non permise";
        case ENOENT: return "fichier ou dossier introuvable";
        case ENOTDIR: return "un élément du chemin n'est pas un dossier";
        case EISDIR: return "c'est un dossier";
        case EROFS: return "le disque est en lecture seule";
        case ENOSPC: return "plus de place sur le disque";
        case EDQUOT: return "quota de disque dépassé";
        case EFBIG: return "fichier trop grand";
        case EIO: return "erreur d'entrée-sortie";
        case ELOOP: return "trop de liens symboliques";
        case ENAMETOOLONG: return "nom trop long";
        case EMFILE:
        case ENFILE: return "trop de fichiers ouverts";
        case ETXTBSY: return "fichier en cours d'utilisation";
        case EEXIST: return "le fichier existe déjà";
        case EBUSY: return "ressource occupée";
        case ENXIO:
        case ENODEV: return "périphérique absent";
        case EPIPE: return "la lecture a été interrompue de l'autre côté";
        default: return std::strerror(erreur);
    }
}

void EcrireFichierAtomique(const std::string& chemin, std::string_view octets) {
    TFichierAtomique fichier(chemin);
    fichier.Ecrire(octets);
    fichier.Valider();
}

TFichierLu::TFichierLu(std::string chemin) : chemin_(std::move(chemin)) {
    fd_ = ::open(chemin_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) throw EFichier("Impossible d'ouvrir le fichier " + chemin_ + " : " + Cause());
    struct stat infos {};
    if (::fstat(fd_, &infos) != 0) {
        const std::string cause = Cause();
        ::close(fd_);
        throw EFichier("Impossible de lire le fichier " + chemin_ + " : " + cause);
    }
    const char* genre = S_ISDIR(infos.st_mode)                             ? "c'est un dossier"
                        : S_ISCHR(infos.st_mode) || S_ISBLK(infos.st_mode) ? "c'est un périphérique"
                                                                           : nullptr;
    if (genre) {
        ::close(fd_);
        throw EFichier("Impossible de lire le fichier " + chemin_ + " : " + genre + ", pas un fichier.");
    }
}

TFichierLu::~TFichierLu() { ::close(fd_); }

bool TFichierLu::Lire(std::string& sortie) {
    char bloc[kTailleTampon];
    for (;;) {
        const ssize_t n = ::read(fd_, bloc, sizeof bloc);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw EFichier("Impossible de lire le fichier " + chemin_ + " : " + Cause());
        }
        sortie.append(bloc, static_cast<std::size_t>(n));
        return n > 0;
    }
}

std::string LireFichier(const std::string& chemin) {
    TFichierLu fichier(chemin);
    std::string contenu;
    while (fichier.Lire(contenu)) {
    }
    return contenu;
}
