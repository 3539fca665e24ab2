#pragma once
// Paths as the system names them. A path from the command line or the system
// is kept as its bytes and handed to the system as they are, whatever their
// encoding: a Latin-1 name on an old share is found, created and read like
// any other. It goes through QString only to be shown.
#include <string>

// The running executable's folder with its trailing separator.
std::string RepertoireExecutable();

// Whether `chemin` names something that exists (links followed).
bool CheminExiste(const std::string& chemin);

// Whether `chemin` names an existing regular file (links followed).
bool FichierExiste(const std::string& chemin);

// Creates the folder `chemin` (one level) when it is missing; false when it
// neither exists nor could be created.
bool CreerDossier(const std::string& chemin);

// The stamp of a run's archive copies in the folder `dossier` (ending with
// its separator, created when missing, one level): the folder followed by
// the local date and time, yyyyMMdd_HHmmss, then "_2", "_3"... when copies
// of another run already have that stamp. A folder that cannot be created
// shows when a copy is written.
std::string PrefixeArchive(const std::string& dossier);
