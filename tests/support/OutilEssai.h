#pragma once
// kelvra-outil run as the user runs it (the test defines KELVRA_OUTIL, its
// path), under the regional settings given by LC_ALL.
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <string>

struct ResultatOutil {
    int code;
    std::string sortie;
    std::string erreurs;
};

inline ResultatOutil Outil(const char* locale, const QStringList& arguments) {
    QProcess outil;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert("LC_ALL", locale);
    outil.setProcessEnvironment(environnement);
    outil.start(QStringLiteral(KELVRA_OUTIL), arguments);
    if (!outil.waitForFinished(60000)) return {-1, "", "kelvra-outil ne s'est pas terminé"};
    return {outil.exitStatus() == QProcess::NormalExit ? outil.exitCode() : -1,
            outil.readAllStandardOutput().toStdString(), outil.readAllStandardError().toStdString()};
}
