#include "launch/Programme.h"

#include "launch/TFicheMain.h"
#include "ui/TApplication.h"

#include <clocale>

TProgramme::TProgramme(int& argc, char** argv)
    : parametres_(argv + 1, argv + argc), application_(std::make_unique<TApplication>(argc, argv)) {
    // Qt sets the C library's locale from the environment; numbers are
    // formatted only through the regional-settings module.
    std::setlocale(LC_NUMERIC, "C");
}

TProgramme::~TProgramme() = default;

std::unique_ptr<TFicheMain> TProgramme::CreerFicheMain(const std::string& repertoire) const {
    return std::make_unique<TFicheMain>(parametres_, repertoire);
}
