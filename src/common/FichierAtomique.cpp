#include "common/FichierAtomique.h"

#include "common/Erreur.h"

#include <cerrno>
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

// Closes and removes the temporary file unless it was committed.
class Temporaire {
public:
    explicit Temporaire(std::string modele) : nom_(std::move(modele)) {
        fd_ = ::mkstemp(nom_.data());
    }
    ~Temporaire() {
        if (fd_ >= 0) ::close(fd_);
        if (!engage_) ::unlink(nom_.c_str());
    }
    Temporaire(const Temporaire&) = delete;
    Temporaire& operator=(const Temporaire&) = delete;
    int fd() const { return fd_; }
    const std::string& nom() const { return nom_; }
    bool Fermer() {
        const int r = ::close(fd_);
        fd_ = -1;
        return r == 0;
    }
    void Engager() { engage_ = true; }

private:
    std::string nom_;
    int fd_ = -1;
    bool engage_ = false;
};

}  // namespace

void EcrireFichierAtomique(const std::string& chemin, std::string_view octets) {
    const std::string erreur = "Impossible d'écrire le fichier " + chemin + " : ";
    const std::string dossier = Dossier(chemin);
    Temporaire tmp(dossier + "/.kelvra-XXXXXX");
    if (tmp.fd() < 0) throw EFichier(erreur + Cause());

    const char* p = octets.data();
    std::size_t reste = octets.size();
    while (reste > 0) {
        const ssize_t n = ::write(tmp.fd(), p, reste);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw EFichier(erreur + Cause());
        }
        p += n;
        reste -= static_cast<std::size_t>(n);
    }

    struct stat infos {};
    mode_t mode;
    if (::stat(chemin.c_str(), &infos) == 0) {
        mode = infos.st_mode & 07777;
    } else {
        const mode_t masque = ::umask(0);
        ::umask(masque);
        mode = 0666 & ~masque;
    }
    if (::fchmod(tmp.fd(), mode) != 0) throw EFichier(erreur + Cause());
    if (::fsync(tmp.fd()) != 0) throw EFichier(erreur + Cause());
    if (!tmp.Fermer()) throw EFichier(erreur + Cause());
    if (::rename(tmp.nom().c_str(), chemin.c_str()) != 0) throw EFichier(erreur + Cause());
    tmp.Engager();

    // Make the rename itself durable.
    const int fdDossier = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY);
    if (fdDossier >= 0) {
        ::fsync(fdDossier);
        ::close(fdDossier);
    }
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
