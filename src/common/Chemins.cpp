/*
 * Path helpers that pass byte strings straight to POSIX stat and mkdir. RepertoireExecutable reads
 * the /proc/self/exe link and falls back to Qt's application folder. PrefixeArchive creates the
 * archive folder, then uses CheminExiste to pick a stamp no earlier run has used.
 */
#include "common/Chemins.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

std::string RepertoireExecutable() {
    std::error_code erreur;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", erreur);
    // When the link cannot be read, Qt's folder is converted with QFile::encodeName, turning it
    // back into the system's file name bytes.
    std::string repertoire = erreur || executable.empty()
                                 ? QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString()
                                 : executable.parent_path().native();
    // Ensures the separator, so the result can be prefixed directly to a file name.
    if (repertoire.empty() || repertoire.back() != '/') repertoire += '/';
    return repertoire;
}

bool CheminExiste(const std::string& chemin) {
    struct stat infos {};
    return !chemin.empty() && ::stat(chemin.c_str(), &infos) == 0;
}

bool FichierExiste(const std::string& chemin) {
    struct stat infos {};
    return !chemin.empty() && ::stat(chemin.c_str(), &infos) == 0 && S_ISREG(infos.st_mode);
}

bool CreerDossier(const std::string& chemin) {
    if (chemin.empty()) return false;
    // The requested mode 0777 is reduced by the process umask.
    if (::mkdir(chemin.c_str(), 0777) == 0) return true;
    struct stat infos {};
    // When mkdir fails because the name exists, the result is true only if it is a folder; a file
    // of that name gives false.
    return errno == EEXIST && ::stat(chemin.c_str(), &infos) == 0 && S_ISDIR(infos.st_mode);
}

std::string PrefixeArchive(const std::string& dossier) {
    CreerDossier(dossier);
    // Runs in the same second (quotes priced one after another by the host)
    // each keep their copies: a stamp already used gets "_2", "_3"...
    const std::string horodatage = dossier + QDateTime::currentDateTime().toString("yyyyMMdd_HHmmss").toStdString();
    std::string prefixe = horodatage;
    // A stamp counts as taken when either the entree or the sortie copy exists. The suffixes are
    // tried in turn: the bare stamp, then _2, then _3.
    for (int n = 2; CheminExiste(prefixe + ".entree.xml") || CheminExiste(prefixe + ".sortie.xml"); ++n)
        prefixe = horodatage + "_" + std::to_string(n);
    return prefixe;
}
