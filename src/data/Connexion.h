#pragma once
// The settings of the connection to the reference database, in one place.
// The connection is shared: other processes of the module may use the same
// file at the same time (the engine waits for their locks).
namespace Connexion {

// The name by which queries and table handles refer to the connection.
inline constexpr const char* kNomBase = "Kelvra";
// Fixed by the module; the user is never asked for it. Kept for an engine
// build that encrypts the file.
inline constexpr const char* kMotDePasse = "#Loqzrmqq1348";
// The file, in the executable's folder.
inline constexpr const char* kNomFichier = "Kelvra.abs";

}  // namespace Connexion
