#include "common/FichierAtomique.h"

#include "common/Erreur.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <utility>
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

// The file a path names once its symbolic links are followed (the last one
// may point to a file that does not exist yet).
std::string SuivreLiens(const std::string& chemin) {
    std::string courant = chemin;
    for (int niveau = 0; niveau < 40; ++niveau) {
        struct stat infos {};
        if (::lstat(courant.c_str(), &infos) != 0 || !S_ISLNK(infos.st_mode)) return courant;
        std::string cible(static_cast<std::size_t>(infos.st_size > 0 ? infos.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(courant.c_str(), cible.data(), cible.size());
        if (n < 0) throw EFichier("Impossible de suivre le lien " + courant + " : " + Cause());
        cible.resize(static_cast<std::size_t>(n));
        courant = cible.front() == '/' ? cible : Dossier(courant) + "/" + cible;
    }
    throw EFichier("Impossible d'écrire le fichier " + chemin + " : " + CauseSysteme(ELOOP));
}

// Temporary files being written, removed by a termination signal. The
// handler only reads these pointers and calls unlink(), which is safe there.
constexpr int kPlaces = 64;
std::atomic<const char*> gTemporaires[kPlaces];
constexpr int kSignauxDeFin[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

void Nettoyer(int signal) {
    for (auto& place : gTemporaires)
        if (const char* chemin = place.load()) ::unlink(chemin);
    // Then the signal does what it would have done: end the process.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void InstallerNettoyage() {
    static std::once_flag fait;
    std::call_once(fait, [] {
        for (int signal : kSignauxDeFin) {
            struct sigaction actuelle {};
            // A handler of the program's own, or an ignored signal, is left as it is.
            if (::sigaction(signal, nullptr, &actuelle) != 0 || actuelle.sa_handler != SIG_DFL) continue;
            struct sigaction nettoyage {};
            nettoyage.sa_handler = Nettoyer;
            sigemptyset(&nettoyage.sa_mask);
            ::sigaction(signal, &nettoyage, nullptr);
        }
        // Past a file-size limit, write() then fails with EFBIG and the
        // ordinary error path cleans up, instead of the process being killed.
        struct sigaction actuelle {};
        if (::sigaction(SIGXFSZ, nullptr, &actuelle) == 0 && actuelle.sa_handler == SIG_DFL)
            ::signal(SIGXFSZ, SIG_IGN);
    });
}

void Inscrire(const char* chemin) {
    for (auto& place : gTemporaires) {
        const char* libre = nullptr;
        if (place.compare_exchange_strong(libre, chemin)) return;
    }
}

void Desinscrire(const char* chemin) {
    for (auto& place : gTemporaires) {
        const char* attendu = chemin;
        if (place.compare_exchange_strong(attendu, nullptr)) return;
    }
}

}  // namespace

TSupprimeSurSignal::TSupprimeSurSignal(std::string chemin) : chemin_(std::move(chemin)) {
    InstallerNettoyage();
    Inscrire(chemin_.c_str());
}

TSupprimeSurSignal::~TSupprimeSurSignal() { Desinscrire(chemin_.c_str()); }

TFichierAtomique::TFichierAtomique(std::string chemin)
    : chemin_(std::move(chemin)), cible_(SuivreLiens(chemin_)), dossier_(Dossier(cible_)) {
    InstallerNettoyage();
    struct stat infos {};
    existe_ = ::stat(cible_.c_str(), &infos) == 0;
    if (existe_) {
        modeExistant_ = infos.st_mode & 07777;
        proprietaire_ = infos.st_uid;
        groupe_ = infos.st_gid;
        ordinaire_ = S_ISREG(infos.st_mode);
        // Replacing would turn a device or a FIFO into a plain file, or part
        // a hard link from the other names of the file.
        if (!ordinaire_ || infos.st_nlink > 1) {
            OuvrirEnPlace();
            return;
        }
    }
    temporaire_ = dossier_ + "/.kelvra-XXXXXX";
    fd_ = ::mkstemp(temporaire_.data());
    if (fd_ >= 0) {
        Inscrire(temporaire_.c_str());
        // Renaming over a file would replace it even when its permissions
        // forbid writing to it: a quote made read-only stays as it is.
        // (A throwing constructor runs no destructor: the temporary file goes here.)
        if (existe_ && ::access(cible_.c_str(), W_OK) != 0 && errno == EACCES) {
            ::close(fd_);
            fd_ = -1;
            ::unlink(temporaire_.c_str());
            Desinscrire(temporaire_.c_str());
            throw EFichier("Impossible d'écrire le fichier " + chemin_ + " : le fichier est en lecture seule");
        }
        return;
    }
    const int erreur = errno;
    temporaire_.clear();
    // A folder shared read-only with writable files in it.
    if (existe_ && ::access(cible_.c_str(), W_OK) == 0) {
        OuvrirEnPlace();
        return;
    }
    throw EFichier("Impossible d'écrire le fichier " + chemin_ + " : le dossier " + dossier_ +
                   " refuse la création d'un fichier (" + CauseSysteme(erreur) + ")");
}

TFichierAtomique::~TFichierAtomique() {
    if (fd_ >= 0) ::close(fd_);
    if (!temporaire_.empty()) {
        if (!valide_) ::unlink(temporaire_.c_str());
        Desinscrire(temporaire_.c_str());
    }
}

void TFichierAtomique::OuvrirEnPlace() {
    fd_ = ::open(cible_.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd_ < 0) Echec();
}

void TFichierAtomique::Echec() const {
    throw EFichier("Impossible d'écrire le fichier " + chemin_ + " : " + Cause());
}

// Written in place, a regular file is emptied just before its first bytes.
void TFichierAtomique::Commencer() {
    if (commence_ || !temporaire_.empty()) return;
    commence_ = true;
    if (ordinaire_ && ::ftruncate(fd_, 0) != 0) Echec();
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
    Commencer();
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
    if (temporaire_.empty()) {
        // In place: flush what can be flushed (a FIFO or a terminal cannot).
        if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) Echec();
        const int resultat = ::close(fd_);
        fd_ = -1;
        if (resultat != 0) Echec();
        valide_ = true;
        return;
    }
    mode_t mode;
    if (existe_) {
        // The owner first: changing it may clear the set-id bits of the mode.
        // Only a privileged process may give a file away; a member of the
        // group may still keep the group.
        if (::fchown(fd_, proprietaire_, groupe_) != 0) (void)::fchown(fd_, static_cast<uid_t>(-1), groupe_);
        mode = static_cast<mode_t>(modeExistant_);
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
    if (::rename(temporaire_.c_str(), cible_.c_str()) != 0) Echec();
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
