#pragma once
// Writing a file so that a failure never leaves it half-written: the bytes go
// to a temporary file in the same folder, are flushed to disk, and the
// temporary file then replaces the target by renaming. An existing target
// keeps its permissions. On any failure the target keeps its previous
// content, the temporary file is removed and EFichier is raised.
#include <string>
#include <string_view>

void EcrireFichierAtomique(const std::string& chemin, std::string_view octets);

// Reads a whole file; raises EFichier when it cannot be opened or read.
std::string LireFichier(const std::string& chemin);
