/*
 * Runs the launch. The constructor lays out the logo and version and starts a one-shot timer of
 * one second. Its handler hides the window, opens and restructures the database, and runs the mode
 * the command line chose; it then closes the database and the window and emits LancementTermine.
 * All of this works through the global DMPose, which holds the database and receives the host's
 * configuration, so DMPose must be set before the timer fires. Failures come back as exceptions
 * and are shown once, in the handler.
 */
#include "launch/TFicheMain.h"

#include "admin/TFicheAdministration.h"
#include "common/Chemins.h"
#include "common/Erreur.h"
#include "data/Connexion.h"
#include "data/datamodule.h"
#include "launch/ConfigurationHote.h"
#include "launch/LigneCommande.h"
#include "quote/TFicheModeNormal.h"
#include "ui/Dialogues.h"
#include "ui/ImageProportionnelle.h"
#include "ui/TApplication.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

TFicheMain::TFicheMain(std::vector<std::string> parametres, std::string repertoire, QWidget* parent)
    : QWidget(parent), parametres_(std::move(parametres)), repertoire_(std::move(repertoire)) {
    setObjectName("FicheMain");
    setWindowTitle("Zorvatek - Kelvra");
    resize(492, 340);
    FondBlanc(this);
    imgLogo = CreerLogo(this, repertoire_);
    Label1 = new QLabel("Version 1.3.3 du 28/11/2022 14:00", this);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont gras = Label1->font();
    gras.setBold(true);
    Label1->setFont(gras);

    auto* mise = new QVBoxLayout(this);
    mise->setContentsMargins(16, 16, 16, 16);
    mise->addWidget(imgLogo, 1);
    mise->addWidget(Label1);

    // The window is centred on the primary screen's usable area; with no screen, it keeps its
    // default position.
    if (const QScreen* ecran = QGuiApplication::primaryScreen())
        move(ecran->availableGeometry().center() - rect().center());

    timerLancement = new QTimer(this);
    timerLancement->setObjectName("timerLancement");
    // The timeout is delivered by the event loop, so the window is shown before the long launch
    // work starts. Being single-shot, it runs the launch only once.
    timerLancement->setInterval(1000);
    timerLancement->setSingleShot(true);
    connect(timerLancement, &QTimer::timeout, this, &TFicheMain::timerLancementTimer);
    timerLancement->start();
}

void TFicheMain::LireConfigPoseurs(const std::string& chemin) { ::LireConfigPoseurs(chemin, *DMPose); }

void TFicheMain::LireConfigTva(const std::string& chemin) { ::LireConfigTva(chemin, *DMPose); }

bool TFicheMain::LireConfiguration(const std::string& chemin) {
    // The installers are read before the VAT rates, so an EFichier from the installers means the
    // rates are not loaded. Exceptions other than EFichier pass on to timerLancementTimer.
    try {
        LireConfigPoseurs(chemin);
        LireConfigTva(chemin);
        return true;
    } catch (const EFichier& e) {
        Dialogues::Message(MessageConfigurationIllisible(chemin, e.what()));
        return false;
    }
}

void TFicheMain::timerLancementTimer() {
    timerLancement->stop();
    hide();
    try {
        OuvrirBase();
        Lancer();
    } catch (...) {
        // Whatever failed (opening the database, the upgrade, the host's
        // configuration) has been shown: the module then ends in order.
        AfficherExceptionCourante();
    }
    // This runs on success and on failure alike, because any exception has already been caught
    // above.
    if (DMPose->Kelvra.Connected()) DMPose->Kelvra.Close();
    close();
    // main connects this signal to quit through a queued connection, so the event loop stops only
    // after this handler has returned.
    emit LancementTermine();
}

void TFicheMain::OuvrirBase() {
    auto& base = DMPose->Kelvra;
    try {
        // Kelvra.abs beside the executable, or the server Module_Kelvra.ini names.
        Connexion::Choisir(base, repertoire_);
        base.Open();
        DMPose->RestructureBase();
    } catch (const std::exception& e) {
        // For SQLite the message names the database file; for any other engine it shows the
        // connection's description. The original error's text follows on a new line.
        const std::string nom = base.Engine() == TEngine::SQLite ? base.FileName() : base.Description();
        throw EKelvra("Kelvra - Impossible d'ouvrir la base de données " + nom + " :\n" + e.what());
    }
}

void TFicheMain::Lancer() {
    const TParametresLancement lancement = AnalyserParametres(parametres_);
    switch (lancement.mode) {
        case TParametresLancement::Mode::Administration: {
            // Administration mode needs only the configuration file.
            if (!FichierExiste(lancement.configuration)) {
                Dialogues::Message(MessageConfigurationAbsente(lancement.configuration));
                return;
            }
            if (!LireConfiguration(lancement.configuration)) return;
            TFicheAdministration fenetre(repertoire_, this);
            Dialogues::MontrerModal(fenetre);
            return;
        }
        case TParametresLancement::Mode::Normal: {
            // Both files are checked before returning, so each missing file gets its own message;
            // two messages appear when both are missing.
            const bool configuration = FichierExiste(lancement.configuration);
            if (!configuration) Dialogues::Message(MessageConfigurationAbsente(lancement.configuration));
            const bool recuperation = FichierExiste(lancement.recuperation);
            if (!recuperation) Dialogues::Message(MessageRecuperationAbsente(lancement.recuperation));
            if (!configuration || !recuperation) return;
            // The configuration is read only once both files are known to exist.
            if (!LireConfiguration(lancement.configuration)) return;
            TFicheModeNormal fenetre(this);
            fenetre.DefinirFichierConfiguration(lancement.configuration);
            fenetre.DefinirFichierRecuperation(lancement.recuperation);
            Dialogues::MontrerModal(fenetre);
            return;
        }
        case TParametresLancement::Mode::Incorrect:
            Dialogues::Message(MessageParametresIncorrects(lancement.nombre));
            return;
    }
}
