#pragma once
// Writing a file so that a failure never leaves it half-written: the bytes go
// to a temporary file in the same folder, are flushed to disk, and the
// temporary file then replaces the target by renaming. An existing target
// keeps its permissions. On any failure the target keeps its previous
// content, the temporary file is removed and EFichier is raised.
#include <string>
#include <string_view>

void EcrireFichierAtomique(const std::string& chemin, std::string_view octets);

// The French wording of a system error number (errno), for the messages.
std::string CauseSysteme(int erreur);

// The same for a file produced in pieces, so that a large file is never held
// whole: the temporary file is created at construction and receives the
// pieces; Valider() puts it in place of the target. Destroying the object
// without Valider() (an error on the way) removes the temporary file and
// leaves the target untouched. Every failure raises EFichier.
class TFichierAtomique {
public:
    explicit TFichierAtomique(std::string chemin);
    ~TFichierAtomique();
    TFichierAtomique(const TFichierAtomique&) = delete;
    TFichierAtomique& operator=(const TFichierAtomique&) = delete;

    void Ecrire(std::string_view octets);
    void Valider();

private:
    void Vider();
    void EcrireTout(std::string_view octets);
    [[noreturn]] void Echec() const;

    std::string chemin_;
    std::string dossier_;
    std::string temporaire_;
    std::string tampon_;
    int fd_ = -1;
    bool valide_ = false;
};

// A file read block after block, closed on every path. Raises EFichier when
// it cannot be opened or read; a folder or a device (a terminal, /dev/zero)
// is refused at opening, since it has no end or no content to read.
class TFichierLu {
public:
    explicit TFichierLu(std::string chemin);
    ~TFichierLu();
    TFichierLu(const TFichierLu&) = delete;
    TFichierLu& operator=(const TFichierLu&) = delete;

    // Appends the next block to `sortie`; false at the end of the file.
    bool Lire(std::string& sortie);

private:
    std::string chemin_;
    int fd_ = -1;
};

// Reads a whole file; raises EFichier when it cannot be opened or read.
std::string LireFichier(const std::string& chemin);
