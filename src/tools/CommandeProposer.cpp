/*
 * Runs a quote's first opening in normal mode without a window. Lire parses the options.
 * TDonneesOutil opens the base and installs it as the global DMPose for the run. The host
 * configuration supplies the installer and VAT settings, and a TSessionDevis with a console view
 * reads the quote. When the quote has no pose, --pose must name an existing one. Tariffs are then
 * proposed, the pose applied, and the quote written either to SORTIE or back into DEVIS after an
 * archive copy of the input is saved.
 */
#include "tools/Commandes.h"

#include "common/Chemins.h"
#include "common/Erreur.h"
#include "data/datamodule.h"
#include "launch/ConfigurationHote.h"
#include "pricing/FormulaireSansFenetre.h"
#include "pricing/References.h"
#include "pricing/SessionDevis.h"
#include "xml/TDocumentXml.h"

#include <iostream>
#include <optional>

namespace {

const char* const kUsage = "proposer --base KELVRA.abs --config HOTE.ini [--pose ID] DEVIS.xml [SORTIE.xml]";

// sortie stays empty when no output file is given, meaning the quote is written back into devis;
// pose is unset without --pose.
struct TParametres {
    std::string base, config, devis, sortie;
    std::optional<std::string> pose;
};

// Options may appear anywhere among the words. An option given last without a value, or an unknown
// "--" word, returns nothing, as do a missing --base or --config and anything but one or two
// words.
std::optional<TParametres> Lire(const Arguments& arguments) {
    TParametres p;
    std::vector<std::string> mots;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--base" || a == "--config" || a == "--pose") {
            if (i + 1 == arguments.size()) return std::nullopt;
            const std::string& valeur = arguments[++i];
            if (a == "--base") p.base = valeur;
            else if (a == "--config") p.config = valeur;
            else p.pose = valeur;
        } else if (a.rfind("--", 0) == 0) {
            return std::nullopt;
        } else {
            mots.push_back(a);
        }
    }
    if (p.base.empty() || p.config.empty() || mots.empty() || mots.size() > 2) return std::nullopt;
    p.devis = mots[0];
    if (mots.size() == 2) p.sortie = mots[1];
    return p;
}

// The session says nothing to a user here: its messages go to standard
// error, and it asks no question on this road.
class TVueConsole : public IVueDevis {
public:
    void Message(const std::string& texte) override { std::cerr << "kelvra-outil proposer : " << texte << '\n'; }
    // Answering false declines every question the session asks.
    bool Question(const std::string&) override { return false; }
};

// The data module of the run, as the launch step prepares it.
class TDonneesOutil {
public:
    // The previous DMPose is kept so that the destructor restores it; the base is opened and
    // restructured before any caller reads it.
    explicit TDonneesOutil(const std::string& fichier) : precedent_(DMPose) {
        DMPose = &donnees;
        donnees.Kelvra.SetFileName(fichier);
        donnees.Kelvra.Open();
        donnees.RestructureBase();
    }
    ~TDonneesOutil() {
        donnees.Kelvra.Close();
        DMPose = precedent_;
    }
    TDMPose donnees;

private:
    TDMPose* precedent_;
};

}  // namespace

// The first activation of the normal-mode window without the window: the
// quote read, its pose chosen when it has none, the tariffs proposed, then
// written as "Valider" writes it.
int CommandeProposer(const Arguments& arguments) {
    const std::optional<TParametres> p = Lire(arguments);
    if (!p) {
        std::cerr << "Usage : kelvra-outil " << kUsage << '\n';
        return 1;
    }
    if (!FichierExiste(p->config))
        throw EFichier("Le fichier de configuration n'existe pas : " + p->config);

    TDonneesOutil outil(p->base);
    TDMPose& donnees = outil.donnees;
    LireConfigPoseurs(p->config, donnees);
    LireConfigTva(p->config, donnees);

    TVueConsole vue;
    TSessionDevis session(donnees, vue);
    TFormulaireSansFenetre formulaire(session.poseLivraison);
    formulaire.Activer();
    session.Lire(p->devis, {}, formulaire);

    // An empty pose id marks a quote without a pose; the flag is kept so that AppliquerPoseDevis
    // runs only in that case, after the tariffs are proposed.
    const bool poseDemandee = session.poseLivraison.Id.empty();
    if (poseDemandee) {
        if (!p->pose) {
            std::cerr << "kelvra-outil proposer : le devis n'a pas de pose ; choisissez-la avec --pose ID parmi :\n";
            for (const TLignePose& pose : ListePoses(donnees.Kelvra))
                std::cerr << "  " << pose.IdPose << "  " << pose.Libelle << '\n';
            return 1;
        }
        if (!LirePose(donnees.Kelvra, *p->pose)) {
            std::cerr << "kelvra-outil proposer : la pose « " << *p->pose << " » n'existe pas.\n";
            return 1;
        }
        session.ChangerPoseDevis(*p->pose, formulaire);
    }
    const int proposes = session.ProposerTarifs();
    if (poseDemandee) session.AppliquerPoseDevis();

    if (!p->sortie.empty()) {
        session.Ecrire(p->sortie, {}, formulaire.PriseDeCote());
    } else {
        // Back into the host's file with both archive copies, as the window.
        const std::string prefixe = PrefixeArchive(RepertoireExecutable() + "Xml/");
        // The input file is loaded and saved under the archive prefix before Ecrire overwrites it,
        // so the ".entree.xml" copy holds what was read.
        TDocumentXml entree;
        entree.LoadFromFile(p->devis);
        entree.SaveToFile(prefixe + ".entree.xml");
        session.Ecrire(p->devis, prefixe, formulaire.PriseDeCote());
    }
    std::cout << "Pose du devis : " << session.poseLivraison.Libelle << "\nTarifs proposés : " << proposes << '\n';
    return 0;
}
