#pragma once
// Writing a file so that a failure never leaves it half-written: the bytes go
// to a temporary file in the same folder, are flushed to disk, and the
// temporary file then replaces the target by renaming. An existing target
// keeps its permissions, and its owner and group when the process may set
// them. A symbolic link is followed: its target is written and the link
// stays. Where replacing would break what the target is, the file is written
// in place instead (emptied, written, flushed): a target that is not a
// regular file (a device, a FIFO), one with other hard links, or one whose
// folder refuses a new file while the file itself is writable. On any
// failure the temporary file is removed and EFichier is raised; a
// termination signal (SIGTERM, SIGINT, SIGHUP, SIGQUIT) removes it too, and
// a file-size limit makes the write fail instead of killing the process.
#include <string>
#include <string_view>

void EcrireFichierAtomique(const std::string& chemin, std::string_view octets);

// The French wording of a system error number (errno), for the messages.
std::string CauseSysteme(int erreur);

// The same for a file produced in pieces, so that a large file is never held
// whole: the temporary file is created at construction and receives the
// pieces; Valider() puts it in place of the target. Destroying the object
// without Valider() (an error on the way) removes the temporary file and
// leaves the target untouched (written in place, the target has then been
// partly written). Every failure raises EFichier.
class TFichierAtomique {
public:
    explicit TFichierAtomique(std::string chemin);
    ~TFichierAtomique();
    TFichierAtomique(const TFichierAtomique&) = delete;
    TFichierAtomique& operator=(const TFichierAtomique&) = delete;

    void Ecrire(std::string_view octets);
    void Valider();

private:
    void OuvrirEnPlace();
    void Vider();
    void EcrireTout(std::string_view octets);
    void Commencer();
    [[noreturn]] void Echec() const;

    std::string chemin_;      // as given, for the messages
    std::string cible_;       // the file really written (links followed)
    std::string dossier_;     // the folder of cible_
    std::string temporaire_;  // empty when writing in place
    std::string tampon_;
    int fd_ = -1;
    bool existe_ = false;
    unsigned modeExistant_ = 0;
    unsigned proprietaire_ = 0;
    unsigned groupe_ = 0;
    bool ordinaire_ = true;   // the target is (or will be) a regular file
    bool commence_ = false;   // in place: the target has been emptied
    bool valide_ = false;
};

// A file being made elsewhere (a new database under a temporary name) that
// a termination signal removes, as it does the temporary files above, for
// as long as the object lives.
class TSupprimeSurSignal {
public:
    explicit TSupprimeSurSignal(std::string chemin);
    ~TSupprimeSurSignal();
    TSupprimeSurSignal(const TSupprimeSurSignal&) = delete;
    TSupprimeSurSignal& operator=(const TSupprimeSurSignal&) = delete;

private:
    std::string chemin_;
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
