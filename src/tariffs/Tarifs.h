#pragma once
// The tariffs of one selection (an installation type with an installer, or
// with the general sale tariff) without any window: the grid's rows and
// their saving, the CSV export and the copy onto another selection. The
// windows and kelvra-outil run this same code.
#include "common/ChampCsv.h"
#include "common/Erreur.h"

#include <optional>
#include <string>
#include <vector>

class TDatabase;

// The installer id of the general sale tariff, and how the lists show it.
inline constexpr const char* kIdTarifGeneral = "0";
inline constexpr const char* kTarifGeneral = "<Tarif général de vente>";

// What the grid shows: ids as text, labels as shown.
struct TSelectionTarif {
    std::string IdPose;
    std::string LibellePose;
    std::string IdPoseur;  // "0" for the general sale tariff
    std::string NomPoseur;
};

// One category with the selection's price for it.
struct TLigneTarif {
    std::string IdCategorie;
    std::string IdCategorieType;
    std::string LibelleType;
    std::string LibelleCategorie;
    std::string IdTarif;          // "" when the selection has no row for it
    std::optional<double> Prix;   // none: no row, or a null price

    // The type's label, a space and the category's label; the type's label
    // alone when the category has none.
    std::string Libelle() const;
};

// One grid row as the user left it.
struct TSaisieTarif {
    std::string IdTarif;      // attached to the price cell, "" when none
    std::string IdCategorie;  // attached to the label cell
    std::string Libelle;      // for the message about a wrong price
    std::string Prix;         // the text typed
};

// An installation type or an installer, as the lists show it.
struct TElementListe {
    std::string Id;
    std::string Libelle;
};

// A price typed in the grid that cannot be read: the user corrects it.
class EPrixIncorrect : public EKelvra {
public:
    using EKelvra::EKelvra;
};

namespace Tarifs {

inline constexpr const char* kFichierExport = "export_tarifs.csv";

// Installation types by label; installers by name.
std::vector<TElementListe> Poses(TDatabase& base);
std::vector<TElementListe> Poseurs(TDatabase& base);

// The label of a pose and the name of an installer ("<Tarif général de
// vente>" for "0"); nothing when there is no such row.
std::optional<std::string> LibellePose(TDatabase& base, const std::string& idPose);
std::optional<std::string> NomPoseur(TDatabase& base, const std::string& idPoseur);

// Every category whose type exists, by type label then category label, with
// the selection's price: when several rows match one category, the one with
// the highest IdTarif. Reads each tariff row once.
std::vector<TLigneTarif> ChargerGrille(TDatabase& base, const std::string& idPose, const std::string& idPoseur);

// Saves the grid for the selection it shows. Every price is read first: the
// first one that is not a number (with the regional separator; a cell of
// blanks is not empty) raises EPrixIncorrect naming its category and the text, and
// nothing is written. Then, in one transaction: a row with a price is updated
// or inserted (inserted too when its row was deleted meanwhile), a row whose
// price was emptied is deleted.
void EnregistrerGrille(TDatabase& base, const std::string& idPose, const std::string& idPoseur,
                       const std::vector<TSaisieTarif>& saisies);

// Writes the selection's prices as the database holds them, one line per
// category. Raises EFichier with the export's message on failure.
void Exporter(TDatabase& base, const TSelectionTarif& selection, const std::string& chemin,
              const TSuiviExport& suivi = {});

// Why a copy cannot run ("" when it can): no target chosen (an id that is
// not a key counts as none), or the target is the source (compared as
// integers).
std::string RefusCopie(const std::string& idPoseSource, const std::string& idPoseurSource,
                       const std::string& idPoseCible, const std::string& idPoseurCible);

// Replaces the target's rows by a copy of the source's (identical rows of the
// source copied once), in one transaction: on failure the target keeps its
// prices. Raises EKelvra, writing nothing, when RefusCopie refuses or the
// source ids are not keys.
void CopierTarifs(TDatabase& base, const std::string& idPoseSource, const std::string& idPoseurSource,
                  const std::string& idPoseCible, const std::string& idPoseurCible);

}  // namespace Tarifs
