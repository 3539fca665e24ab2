#pragma once
// The reference rows that normal mode reads: poses, installers, the general
// price of a tariff line and the tariffs offered for an item. Every value
// taken from the quote is bound as a parameter: a key holding a quote simply
// matches nothing.
#include "engine/TQuery.h"

#include <optional>
#include <string>
#include <vector>

class TDatabase;
class TMenuiserie;
class TTarif;

// A row of the table Pose, with its delivery defaults.
struct TLignePose {
    std::string IdPose;
    std::string Libelle;
    std::string CodeExport;
    double Livraison = 0.0;
    double LivraisonCompliquee = 0.0;
    double Autorisation = 0.0;
    double Manutention = 0.0;
    int TypeTva = -1;
    std::string CodeExportLivraison;
    std::string CodeExportLivraisonCompliquee;
    std::string CodeExportAutorisation;
    std::string CodeExportManutention;
};

// The pose of that key, when exactly one row has it.
std::optional<TLignePose> LirePose(TDatabase& base, const std::string& idPose);

// Every pose (key and label), in label order.
std::vector<TLignePose> ListePoses(TDatabase& base);

struct TLignePoseur {
    std::string IdPoseur, Code, Nom, Rue1, Rue2, Cp, Ville;
};

// Every installer, in name order.
std::vector<TLignePoseur> ListePoseurs(TDatabase& base);

// A tariff offered for an item: the general tariff row, its caption (category
// type and category) and its price (none when the row has no price).
struct TLigneTarifChoix {
    std::string IdTarif;
    std::string Libelle;
    std::optional<double> Prix;
};

// The general tariffs of pose `idPose` whose category fits `menuiserie`,
// in tariff key order. Filtering keeps the categories of the item's category
// type (its property ZORVATEK_LIBELLE_CODE, when it has one) whose constraints
// the item meets; `sansFiltrage` lists every general tariff of the pose whose
// category exists.
std::vector<TLigneTarifChoix> ListerTarifsChoix(TDatabase& base, const TMenuiserie& menuiserie,
                                                const std::string& idPose, bool sansFiltrage);

// "Category type category", or the type alone when the category has no label.
std::string LibelleTarif(const std::string& libelleType, const std::string& libelleCategorie);

// The general price of a tariff line: the price of the general tariff (no
// installer) of the same pose and category as the line's tariff row. One
// prepared statement serves every look-up, so that painting many rows costs
// one bound execution each; nothing is cached, so a change of the reference
// tariffs shows at the next look-up.
class TPrixGeneral {
public:
    explicit TPrixGeneral(TDatabase& base);

    // None when the line's tariff row or its general row does not exist.
    std::optional<double> Prix(const TTarif& tarif);
    // The line's sale price differs from its general price (which exists).
    bool EnDerive(const TTarif& tarif);
    // One of the item's lines is.
    bool EnDerive(const TMenuiserie& menuiserie);

private:
    TQuery requete_;
};

std::optional<double> PrixGeneral(TDatabase& base, const TTarif& tarif);
