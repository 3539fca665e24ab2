#pragma once
// The settings of the connection to the reference database, in one place.
// The connection is shared: other processes of the module may use the same
// base at the same time (the engine waits for their locks).
#include <string>

class TDatabase;

namespace Connexion {

// The name by which queries and table handles refer to the connection.
inline constexpr const char* kNomBase = "Kelvra";
// Fixed by the module; the user is never asked for it. Kept for an engine
// build that encrypts the file.
inline constexpr const char* kMotDePasse = "#Loqzrmqq1348";
// The file, in the executable's folder.
inline constexpr const char* kNomFichier = "Kelvra.abs";
// The module's own settings, beside the executable.
inline constexpr const char* kFichierReglages = "Module_Kelvra.ini";

// Points `base` at the module's base as the settings file of `repertoire`
// (the executable's folder) says. Section [Base]: Moteur=postgresql with
// Connexion= a libpq connection string (host, port, dbname, user; the
// password from ~/.pgpass, PGPASSWORD or the string) gives the server; no
// section, or Moteur=sqlite, gives Kelvra.abs in the folder. Any other engine
// name, or a server without its string, raises EKelvra saying what to write.
void Choisir(TDatabase& base, const std::string& repertoire);

}  // namespace Connexion
