#pragma once
// The start of the program, in the order main() runs it. The command line is
// copied before the application object exists: Qt removes its own options
// (-reverse, -style X...) from argv, and the host's parameters must reach the
// launch step as they were given.
#include "common/Chemins.h"

#include <memory>
#include <string>
#include <vector>

class TApplication;
class TFicheMain;

class TProgramme {
public:
    // `argc` and `argv` must live as long as the object (Qt keeps them).
    TProgramme(int& argc, char** argv);
    ~TProgramme();
    TProgramme(const TProgramme&) = delete;
    TProgramme& operator=(const TProgramme&) = delete;

    // The command line without the program path, as the host wrote it.
    const std::vector<std::string>& Parametres() const { return parametres_; }
    TApplication& Application() { return *application_; }

    // The launch window on `repertoire` (the executable's folder, with its
    // trailing separator). Raises EFichier when the logo cannot be loaded.
    std::unique_ptr<TFicheMain> CreerFicheMain(const std::string& repertoire) const;

private:
    std::vector<std::string> parametres_;  // copied first
    std::unique_ptr<TApplication> application_;
};
