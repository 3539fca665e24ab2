#pragma once
// The launch window: logo and version while the launch step runs. One second
// after it is built, the launch step opens and upgrades the database, checks
// the command line and the files it names, reads the host's configuration and
// shows the window of the chosen mode; when that closes, the database is
// closed and the module ends.
#include <QWidget>

#include <string>
#include <vector>

class QLabel;
class QTimer;
class TImageProportionnelle;

class TFicheMain : public QWidget {
    Q_OBJECT
public:
    // `parametres`: the command line without the program path; `repertoire`:
    // the executable's folder with its trailing separator. Raises EFichier
    // when the logo cannot be loaded.
    TFicheMain(std::vector<std::string> parametres, std::string repertoire, QWidget* parent = nullptr);

    TImageProportionnelle* imgLogo;
    QLabel* Label1;
    QTimer* timerLancement;

    void timerLancementTimer();
    void LireConfigPoseurs(const std::string& chemin);
    void LireConfigTva(const std::string& chemin);

signals:
    // The launch step is over: the module may end.
    void LancementTermine();

private:
    // Both readers of the host's configuration; false (after saying so) when
    // the file exists but cannot be read.
    bool LireConfiguration(const std::string& chemin);
    void OuvrirBase();
    void Lancer();

    std::vector<std::string> parametres_;
    std::string repertoire_;
};
