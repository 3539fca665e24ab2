#include "ui/TApplication.h"

#include "ui/Dialogues.h"

#include <exception>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("Kelvra");
}

bool TApplication::notify(QObject* destinataire, QEvent* evenement) {
    try {
        return QApplication::notify(destinataire, evenement);
    } catch (...) {
        AfficherExceptionCourante();
        return false;
    }
}

void AfficherExceptionCourante() {
    try {
        throw;
    } catch (const std::exception& e) {
        Dialogues::Erreur(e.what());
    } catch (...) {
        // An error that carries no message is still shown, with an empty text.
        Dialogues::Erreur(std::string());
    }
}
