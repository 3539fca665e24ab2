#include "ui/TApplication.h"

#include "ui/Dialogues.h"

#include <QLibraryInfo>
#include <QTranslator>

#include <exception>
#include <iostream>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("Kelvra");
    // The module speaks French whatever the system's language: Qt's own
    // texts (standard buttons, the folder picker) too.
    auto* traduction = new QTranslator(this);
    if (traduction->load(QLocale(QLocale::French, QLocale::France), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(traduction);
    else
        std::cerr << "Kelvra : traductions françaises de Qt introuvables (paquet qt6-translations-l10n), "
                     "les boutons standard restent en anglais.\n";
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
