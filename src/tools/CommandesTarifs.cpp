#include "tools/Commandes.h"

#include "common/Regional.h"
#include "engine/TDatabase.h"
#include "tariffs/Tarifs.h"
#include "tools/OptionsOutil.h"

#include <iostream>
#include <map>

namespace {

// An id as the lists of the windows carry it: "01" and "+1" are the row 1, so
// a copy from "01" onto "1" is refused as the same selection instead of
// emptying it.
std::string Id(const std::string& texte) {
    const auto cle = Regional::LireEntier(texte);
    return cle ? std::to_string(*cle) : texte;
}

// The source selection as the grid would show it; nothing (after saying
// why on standard error) when the pose or the installer does not exist.
std::optional<TSelectionTarif> Source(TDatabase& base, const std::string& commande, const std::string& idPose,
                                      const std::string& idPoseur) {
    const auto pose = Tarifs::LibellePose(base, idPose);
    const auto poseur = Tarifs::NomPoseur(base, idPoseur);
    if (!pose) std::cerr << "kelvra-outil " << commande << " : la pose « " << idPose << " » n'existe pas.\n";
    else if (!poseur) std::cerr << "kelvra-outil " << commande << " : le poseur « " << idPoseur << " » n'existe pas.\n";
    if (!pose || !poseur) return std::nullopt;
    return TSelectionTarif{idPose, *pose, idPoseur, *poseur};
}

}  // namespace

int CommandeExporterTarifs(const Arguments& arguments) {
    const std::string commande = "exporter-tarifs";
    const auto options = LireOptions(arguments, commande, {"base", "pose", "poseur"}, 1,
                                     "exporter-tarifs --base KELVRA.abs --pose ID --poseur ID FICHIER.csv");
    if (!options) return 1;
    auto base = OuvrirBase(options->options.at("base"));
    const auto selection =
        Source(*base, commande, Id(options->options.at("pose")), Id(options->options.at("poseur")));
    if (!selection) return 1;
    Tarifs::Exporter(*base, *selection, options->mots[0]);
    return 0;
}

int CommandeCopierTarifs(const Arguments& arguments) {
    const std::string commande = "copier-tarifs";
    const auto options =
        LireOptions(arguments, commande, {"base", "pose", "poseur", "vers-pose", "vers-poseur"}, 0,
                    "copier-tarifs --base KELVRA.abs --pose ID --poseur ID --vers-pose ID --vers-poseur ID");
    if (!options) return 1;
    auto base = OuvrirBase(options->options.at("base"));
    std::map<std::string, std::string> o;
    for (const char* nom : {"pose", "poseur", "vers-pose", "vers-poseur"}) o[nom] = Id(options->options.at(nom));
    if (!Source(*base, commande, o.at("pose"), o.at("poseur"))) return 1;
    // The dialog offers existing poses and installers only (the general
    // sale tariff is no target): anything else is no target chosen.
    const bool cibleConnue = Tarifs::LibellePose(*base, o.at("vers-pose")) &&
                             o.at("vers-poseur") != kIdTarifGeneral && Tarifs::NomPoseur(*base, o.at("vers-poseur"));
    const std::string refus = Tarifs::RefusCopie(o.at("pose"), o.at("poseur"), cibleConnue ? o.at("vers-pose") : "",
                                                 cibleConnue ? o.at("vers-poseur") : "");
    if (!refus.empty()) {
        std::cerr << "kelvra-outil " << commande << " : " << refus << '\n';
        return 1;
    }
    Tarifs::CopierTarifs(*base, o.at("pose"), o.at("poseur"), o.at("vers-pose"), o.at("vers-poseur"));
    std::cout << "Vos tarifs ont été correctement copiés.\n";
    return 0;
}
