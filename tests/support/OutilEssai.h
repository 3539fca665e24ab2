#pragma once
// kelvra-outil run as the user runs it (the test defines KELVRA_OUTIL, its
// path), under the regional settings given by LC_ALL.
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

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

// The same with the program and its arguments given as bytes and handed to
// the system as they are: names in another encoding than UTF-8 (a Latin-1
// name on an old share), which a QString cannot carry.
inline ResultatOutil OutilOctets(const char* locale, const std::vector<std::string>& arguments,
                                 std::string programme = KELVRA_OUTIL) {
    std::vector<std::string> mots{std::move(programme)};
    mots.insert(mots.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& mot : mots) argv.push_back(mot.data());
    argv.push_back(nullptr);
    std::string langue = std::string("LC_ALL=") + locale;
    std::vector<char*> envp;
    for (char** variable = environ; *variable; ++variable)
        if (std::strncmp(*variable, "LC_ALL=", 7) != 0) envp.push_back(*variable);
    envp.push_back(langue.data());
    envp.push_back(nullptr);
    // Everything is prepared before the fork: the child only runs the program.
    QProcess outil;
    outil.setChildProcessModifier([&] {
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    });
    outil.start(QStringLiteral("/bin/false"));
    if (!outil.waitForFinished(60000)) return {-1, "", "kelvra-outil ne s'est pas terminé"};
    return {outil.exitStatus() == QProcess::NormalExit ? outil.exitCode() : -1,
            outil.readAllStandardOutput().toStdString(), outil.readAllStandardError().toStdString()};
}
