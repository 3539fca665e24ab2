#include "common/FichierAtomique.h"

#include "common/Erreur.h"

#include <cerrno>
#include <utility>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Cause() { return std::strerror(errno); }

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

void EcrireFichierAtomique(const std::string& chemin, std::string_view octets) {
    TFichierAtomique fichier(chemin);
    fichier.Ecrire(octets);
    fichier.Valider();
}

std::string LireFichier(const std::string& chemin) {
    const int fd = ::open(chemin.c_str(), O_RDONLY);
    if (fd < 0) throw EFichier("Impossible d'ouvrir le fichier " + chemin + " : " + Cause());
    std::string contenu;
    char tampon[65536];
    for (;;) {
        const ssize_t n = ::read(fd, tampon, sizeof tampon);
        if (n < 0) {
            if (errno == EINTR) continue;
            const std::string cause = Cause();
            ::close(fd);
            throw EFichier("Impossible de lire le fichier " + chemin + " : " + cause);
        }
        if (n == 0) break;
        contenu.append(tampon, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return contenu;
}
