/*
 * Reads the [Base] section of the settings file in the given folder and points the database handle
 * at SQLite or PostgreSQL. Any other engine name, or a server with no connection string, throws a
 * message that says what to write.
 */
#include "data/Connexion.h"

#include "common/Erreur.h"
#include "common/Ini.h"
#include "engine/TDatabase.h"

#include <QString>

namespace Connexion {

void Choisir(TDatabase& base, const std::string& repertoire) {
    std::string dossier = repertoire;
    // Adds a missing slash so that file names can be joined on; an empty folder stays empty, which
    // makes both names relative.
    if (!dossier.empty() && dossier.back() != '/') dossier += '/';
    const std::string reglages = dossier + kFichierReglages;
    const TFichierIni ini(reglages);
    const std::string moteur = QString::fromStdString(ini.ReadString("Base", "Moteur", "sqlite")).toLower().toStdString();
    // An engine key that is present but empty also selects SQLite, and the name is compared in
    // lower case, so Moteur=SQLite is accepted.
    if (moteur.empty() || moteur == "sqlite") {
        base.SetEngine(TEngine::SQLite);
        base.SetFileName(dossier + kNomFichier);
        return;
    }
    if (moteur != "postgresql")
        throw EKelvra("Le fichier « " + reglages + " », section [Base], indique le moteur « " +
                      ini.ReadString("Base", "Moteur", "") + " », inconnu : Moteur=sqlite ou Moteur=postgresql.");
    const std::string chaine = ini.ReadString("Base", "Connexion", "");
    if (chaine.empty())
        throw EKelvra("Le fichier « " + reglages +
                      " », section [Base], demande le moteur postgresql sans dire où est le serveur : "
                      "ajoutez Connexion=host=... dbname=... user=...");
    base.SetEngine(TEngine::PostgreSQL);
    base.SetFileName(chaine);
}

}  // namespace Connexion
