// What a write keeps of the file it replaces: links, the kind of file, its
// owner, and the temporary file's removal when the process is stopped.
#include "common/FichierAtomique.h"

#include "common/Erreur.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <csignal>
#include <filesystem>
#include <functional>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Fetches stat data, following symbolic links unless suivre is false; a failed call is recorded as
// a test failure and the zeroed data is returned.
struct stat Infos(const std::string& chemin, bool suivre = true) {
    struct stat infos {};
    EXPECT_EQ(suivre ? ::stat(chemin.c_str(), &infos) : ::lstat(chemin.c_str(), &infos), 0) << chemin;
    return infos;
}

// True when some entry's name starts with the prefix tested here, which is how the tests spot a
// temporary file left behind; rfind from position 0 only matches at the start of the name.
bool TemporaireRestant(const std::string& dossier) {
    for (const auto& entree : fs::directory_iterator(dossier))
        if (entree.path().filename().string().rfind(".kelvra-", 0) == 0) return true;
    return false;
}

// One case of CeQueLEcritureGarde: a description, a setup that returns the path to write, and a
// check run afterwards on the same folder.
struct CasLien {
    const char* nom;
    // Lays out the folder and returns the path written.
    std::function<std::string(const std::string& dossier)> preparer;
    std::function<void(const std::string& dossier)> verifier;
};

TEST(FichierAtomiqueLiens, CeQueLEcritureGarde) {
    // Each case gets a fresh folder and has "nouveau" written through the path its setup returns.
    // The loop then runs the case's check and looks for a leftover temporary file in the top
    // folder.
    const CasLien cas[] = {
        {"lien symbolique : sa cible est écrite, le lien reste",
         [](const std::string& d) {
             EcrireFichierAtomique(d + "/vrai.xml", "ancien");
             // The link target is relative, so it resolves against the link's own folder.
             fs::create_symlink("vrai.xml", d + "/lien.xml");
             return d + "/lien.xml";
         },
         [](const std::string& d) {
             EXPECT_TRUE(fs::is_symlink(d + "/lien.xml"));
             EXPECT_EQ(LireFichier(d + "/vrai.xml"), "nouveau");
         }},
        {"lien vers un fichier absent : le fichier est créé",
         [](const std::string& d) {
             fs::create_directory(d + "/sous");
             // The dangling link points into a sub-folder, so the check also looks there for a
             // leftover temporary file, which the top-level check would not see.
             fs::create_symlink(d + "/sous/absent.xml", d + "/lien.xml");
             return d + "/lien.xml";
         },
         [](const std::string& d) {
             EXPECT_TRUE(fs::is_symlink(d + "/lien.xml"));
             EXPECT_EQ(LireFichier(d + "/sous/absent.xml"), "nouveau");
             EXPECT_FALSE(TemporaireRestant(d + "/sous"));
         }},
        {"lien dur : les deux noms voient le nouveau contenu",
         [](const std::string& d) {
             // The old content is longer than "nouveau", so stale trailing bytes would show.
             // Renaming a new file onto a.xml would split the two names into separate files, so
             // b.xml must read the new content and the link count must stay 2.
             EcrireFichierAtomique(d + "/a.xml", "ancien contenu plus long");
             fs::create_hard_link(d + "/a.xml", d + "/b.xml");
             return d + "/a.xml";
         },
         [](const std::string& d) {
             EXPECT_EQ(LireFichier(d + "/b.xml"), "nouveau");
             EXPECT_EQ(Infos(d + "/a.xml").st_nlink, 2u);
         }},
        {"lien vers un périphérique : il reste un périphérique",
         [](const std::string& d) {
             // Writing through a link to /dev/null must not replace the device with a plain file;
             // the check confirms it is still a character device.
             fs::create_symlink("/dev/null", d + "/nul");
             return d + "/nul";
         },
         [](const std::string& d) {
             EXPECT_TRUE(fs::is_symlink(d + "/nul"));
             EXPECT_TRUE(S_ISCHR(Infos("/dev/null").st_mode));
         }},
    };
    for (const auto& c : cas) {
        QTemporaryDir temporaire;
        const std::string dossier = temporaire.path().toStdString();
        const std::string chemin = c.preparer(dossier);
        EXPECT_NO_THROW(EcrireFichierAtomique(chemin, "nouveau")) << c.nom;
        c.verifier(dossier);
        EXPECT_FALSE(TemporaireRestant(dossier)) << c.nom;
    }
}

// A FIFO is written into, not replaced by a plain file.
TEST(FichierAtomiqueLiens, FifoEcriteSurPlace) {
    QTemporaryDir temporaire;
    const std::string fifo = temporaire.filePath("tube").toStdString();
    // The reader opens the FIFO first and without blocking, so the write side finds a reader and
    // its open neither blocks nor fails.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int lecteur = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(lecteur, 0);
    EcrireFichierAtomique(fifo, "par le tube");
    char tampon[64] = {};
    // 11 is the length of "par le tube"; the buffer was zeroed, so the bytes read form a
    // terminated string.
    EXPECT_EQ(::read(lecteur, tampon, sizeof tampon), 11);
    EXPECT_STREQ(tampon, "par le tube");
    ::close(lecteur);
    EXPECT_TRUE(S_ISFIFO(Infos(fifo).st_mode));
}

TEST(FichierAtomiqueLiens, ProprietaireEtGroupeGardes) {
    // Giving a file to another owner needs root, so the test is skipped otherwise; chown takes the
    // numeric ids 4242 and 4343 as given.
    if (::geteuid() != 0) GTEST_SKIP() << "seul le superutilisateur peut donner un fichier à un autre";
    QTemporaryDir temporaire;
    const std::string chemin = temporaire.filePath("devis.xml").toStdString();
    EcrireFichierAtomique(chemin, "ancien");
    ASSERT_EQ(::chown(chemin.c_str(), 4242, 4343), 0);
    ASSERT_EQ(::chmod(chemin.c_str(), 0604), 0);
    EcrireFichierAtomique(chemin, "nouveau");
    const struct stat infos = Infos(chemin);
    EXPECT_EQ(infos.st_uid, 4242u);
    EXPECT_EQ(infos.st_gid, 4343u);
    // Masking with 07777 keeps the special bits too, so the mode must come back exactly 0604 with
    // nothing added.
    EXPECT_EQ(infos.st_mode & 07777, 0604u);
}

// Runs `corps` in a child process (as an unprivileged user when the tests run
// as root, so that permissions apply) and returns its wait status.
int DansUnProcessus(const std::string& dossier, const std::function<int()>& corps) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0) {
            // As root, permission checks would not apply, so the tree is handed to this uid and
            // the child drops to it. The group is set before the user, because after setuid the
            // process may no longer change its group; exit code 100 marks a failed drop.
            const uid_t personne = 65534;
            for (const auto& entree : fs::recursive_directory_iterator(dossier))
                (void)::lchown(entree.path().c_str(), personne, personne);
            (void)::chown(dossier.c_str(), personne, personne);
            if (::setgid(personne) != 0 || ::setuid(personne) != 0) ::_exit(100);
        }
        ::_exit(corps());
    }
    // Only the parent gets here; the child always leaves through _exit, so its copies of the
    // caller's objects are never destroyed.
    int statut = 0;
    ::waitpid(pid, &statut, 0);
    return statut;
}

// A folder shared read-only whose quotes are writable: the quote is written
// in place; when the quote is not writable either, the message names the
// folder, which is what refused.
TEST(FichierAtomiqueLiens, DossierEnLectureSeule) {
    QTemporaryDir temporaire;
    const std::string dossier = temporaire.path().toStdString() + "/partage";
    fs::create_directory(dossier);
    EcrireFichierAtomique(dossier + "/devis.xml", "ancien");
    EcrireFichierAtomique(dossier + "/fige.xml", "ancien");
    ::chmod((dossier + "/devis.xml").c_str(), 0666);
    ::chmod((dossier + "/fige.xml").c_str(), 0444);
    // The folder is made read-only inside the child, after the ownership change. Each nonzero
    // return names the step that went wrong, and 0 means every step held.
    const int statut = DansUnProcessus(temporaire.path().toStdString(), [&] {
        if (::chmod(dossier.c_str(), 0555) != 0) return 101;
        try {
            EcrireFichierAtomique(dossier + "/devis.xml", "nouveau");
        } catch (const EFichier&) {
            return 1;
        }
        try {
            EcrireFichierAtomique(dossier + "/fige.xml", "nouveau");
            return 2;
        } catch (const EFichier& e) {
            if (std::string(e.what()).find("le dossier " + dossier + " refuse") == std::string::npos) return 3;
        }
        return 0;
    });
    ::chmod(dossier.c_str(), 0755);
    // Write permission was restored just above, so the checks can run and the temporary folder can
    // be removed.
    ASSERT_TRUE(WIFEXITED(statut));
    EXPECT_EQ(WEXITSTATUS(statut), 0);
    EXPECT_EQ(LireFichier(dossier + "/devis.xml"), "nouveau");
    EXPECT_EQ(LireFichier(dossier + "/fige.xml"), "ancien");
    // The refused write must not leave a temporary file either.
    EXPECT_FALSE(TemporaireRestant(dossier));
}

// A file made read-only in a writable folder is refused, not replaced by the
// renaming: the message says so, the file keeps its bytes and no temporary
// file is left.
TEST(FichierAtomiqueLiens, FichierEnLectureSeule) {
    QTemporaryDir temporaire;
    const std::string dossier = temporaire.path().toStdString() + "/devis";
    fs::create_directory(dossier);
    EcrireFichierAtomique(dossier + "/fige.xml", "ancien");
    ::chmod((dossier + "/fige.xml").c_str(), 0444);
    // Runs unprivileged so the 0444 mode applies. The folder stays writable, so a rename over the
    // file would succeed, and the refusal must come from EcrireFichierAtomique itself.
    const int statut = DansUnProcessus(temporaire.path().toStdString(), [&] {
        try {
            EcrireFichierAtomique(dossier + "/fige.xml", "nouveau");
            return 1;
        } catch (const EFichier& e) {
            if (std::string(e.what()) != "Impossible d'écrire le fichier " + dossier + "/fige.xml : le fichier est en lecture seule")
                return 2;
        }
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(statut));
    EXPECT_EQ(WEXITSTATUS(statut), 0);
    EXPECT_EQ(LireFichier(dossier + "/fige.xml"), "ancien");
    // The mode is checked as well as the bytes, so the file must not have been swapped for one
    // with other rights.
    EXPECT_EQ(Infos(dossier + "/fige.xml").st_mode & 07777, 0444u);
    EXPECT_FALSE(TemporaireRestant(dossier));
}

// A write stopped by a signal, or past the file-size limit, leaves no
// temporary file behind (nor a file registered for removal), and the signal
// still ends the process.
TEST(FichierAtomiqueLiens, SignalPendantLEcriture) {
    // Each signal gets its own child and folder, so the leftover check sees only what that child
    // created.
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        QTemporaryDir temporaire;
        const std::string dossier = temporaire.path().toStdString();
        const pid_t pid = ::fork();
        if (pid == 0) {
            // When the signal is raised, the child holds an unvalidated TFichierAtomique with
            // 200000 bytes written and a TSupprimeSurSignal on a finished file. The folder must be
            // empty afterwards, so both are gone by the time the process dies.
            TFichierAtomique fichier(dossier + "/devis.xml");
            fichier.Ecrire(std::string(200000, 'x'));
            EcrireFichierAtomique(dossier + "/base en cours", "à moitié faite");  // a base built elsewhere
            const TSupprimeSurSignal base(dossier + "/base en cours");
            ::raise(signal);
            ::_exit(0);
        }
        int statut = 0;
        ::waitpid(pid, &statut, 0);
        // A signaled status with the same number shows the process still ended by the signal after
        // the cleanup, rather than reaching _exit(0).
        EXPECT_TRUE(WIFSIGNALED(statut) && WTERMSIG(statut) == signal) << signal;
        EXPECT_TRUE(fs::is_empty(dossier)) << signal;
    }

    QTemporaryDir temporaire;
    const std::string dossier = temporaire.path().toStdString();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // RLIMIT_FSIZE lowered to 4096 bytes makes the 200000-byte write exceed it, which raises
        // SIGXFSZ. The child must instead exit with 3, the code for a caught EFichier, and leave
        // no temporary file.
        struct rlimit limite {};
        ::getrlimit(RLIMIT_FSIZE, &limite);
        limite.rlim_cur = 4096;
        if (::setrlimit(RLIMIT_FSIZE, &limite) != 0) ::_exit(100);
        try {
            EcrireFichierAtomique(dossier + "/devis.xml", std::string(200000, 'x'));
        } catch (const EFichier&) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    int statut = 0;
    ::waitpid(pid, &statut, 0);
    EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 3) << "limite de taille : une erreur, pas un signal";
    EXPECT_FALSE(TemporaireRestant(dossier));
}

}  // namespace
