#pragma once
// The application object of the module. Its notify() is the standard error
// display: an exception that escapes an event handler is caught here and
// shown in an error box with its message, and the window stays as it is.
#include <QApplication>

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* destinataire, QEvent* evenement) override;
};

// Shows the exception currently being handled with the standard error
// display. Call only from inside a catch block.
void AfficherExceptionCourante();
