#pragma once
// Runs kelvra-outil as the user runs it and keeps what it said.
#include <QProcess>
#include <QStringList>

#include <functional>
#include <string>

struct ResultatOutil {
    int code;
    std::string sortie;
    std::string erreurs;
};

// `avant` runs in the child before the tool starts (limits and the like).
inline ResultatOutil LancerOutil(const QStringList& arguments, std::function<void()> avant = {}) {
    QProcess outil;
    if (avant) outil.setChildProcessModifier(avant);
    outil.start(QStringLiteral(KELVRA_OUTIL), arguments);
    if (!outil.waitForFinished(120000)) return {-1, "", "kelvra-outil ne s'est pas terminé"};
    return {outil.exitStatus() == QProcess::NormalExit ? outil.exitCode() : -1,
            outil.readAllStandardOutput().toStdString(), outil.readAllStandardError().toStdString()};
}
