// Program entry of Module_Kelvra, started by the host quoting application:
//   Module_Kelvra ADMIN configuration.ini
//   Module_Kelvra CREATION|MAJ configuration.ini recuperation.xml
#include "data/datamodule.h"
#include "launch/Programme.h"
#include "launch/TFicheMain.h"
#include "ui/Dialogues.h"
#include "ui/TApplication.h"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

namespace {

// An unset variable and an empty one both give "", so callers cannot tell them apart.
std::string Variable(const char* nom) {
    const char* valeur = std::getenv(nom);
    return valeur ? valeur : "";
}

// Without a display Qt would abort with a terse message; say what to do.
bool AffichageDisponible() {
    const std::string plateforme = Variable("QT_QPA_PLATFORM");
    // rfind(x, 0) == 0 tests for a prefix, so "xcb" and "wayland-egl" both need a screen. An unset
    // platform is also taken to need one, while "offscreen" does not.
    const bool ecranRequis = plateforme.empty() || plateforme.rfind("xcb", 0) == 0 || plateforme.rfind("wayland", 0) == 0;
    // When a screen is needed, a non-empty DISPLAY or WAYLAND_DISPLAY is enough. With
    // QT_QPA_PLATFORM=offscreen the result is true whatever DISPLAY holds.
    return !ecranRequis || !Variable("DISPLAY").empty() || !Variable("WAYLAND_DISPLAY").empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (!AffichageDisponible()) {
        std::cerr << "Module_Kelvra : aucun affichage graphique n'est disponible (DISPLAY et WAYLAND_DISPLAY sont vides).\n"
                     "Lancez le module depuis une session graphique, ou sous un affichage virtuel :\n"
                     "  xvfb-run -a " << argv[0] << " MAJ configuration.ini devis.xml\n"
                     "ou sans fenêtre visible : QT_QPA_PLATFORM=offscreen " << argv[0] << " ...\n";
        return 1;
    }
    try {
        TProgramme programme(argc, argv);
        TApplication& application = programme.Application();
        // Closing the launch window or the mode dialogs does not end the loop; only
        // LancementTermine quits.
        application.setQuitOnLastWindowClosed(false);
        Dialogues::BrancherMessagesUtilisateur();

        TDMPose donnees;
        // DMPose points at this local object and is set back to null on the early return and after
        // the event loop.
        DMPose = &donnees;

        std::unique_ptr<TFicheMain> ficheMain;
        try {
            ficheMain = programme.CreerFicheMain(RepertoireExecutable());
        } catch (...) {
            AfficherExceptionCourante();
            DMPose = nullptr;
            // A launch window that cannot be built, such as one whose logo fails to load, is
            // reported, and the program still exits with 0.
            return 0;
        }
        QObject::connect(ficheMain.get(), &TFicheMain::LancementTermine, &application, &TApplication::quit,
                         Qt::QueuedConnection);
        ficheMain->show();
        application.exec();
        // The window is destroyed while DMPose and `donnees` are still valid.
        ficheMain.reset();
        DMPose = nullptr;
    } catch (const std::exception& e) {
        std::cerr << "Module_Kelvra : " << e.what() << '\n';
    } catch (...) {
        std::cerr << "Module_Kelvra : erreur\n";
    }
    // Every path past the display check ends with exit status 0.
    return 0;
}
