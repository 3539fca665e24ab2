#pragma once
// Installers on the quote's tariff lines: the price an installer charges for
// the pose and category of a line, the installer's name, and the assignment
// of an installer to the selected line and, on the user's word, to every
// other line that has none.
//
// A line's Id is the key of its general tariff row; the other rows of the
// same pose and category carry each installer's own price. Keys come from
// the quote file and are bound as parameters: one that is not a whole
// number finds nothing.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class TDatabase;
class TMenuiseries;
class TTarif;

// The question asked after an assignment when other lines have no installer.
extern const char* const kQuestionPoseurTous;

// The installer's row for the pose and category of tariff row `idTarif`:
// the one with the highest IdTarif when there are several. None when the
// installer has no row there.
std::optional<double> ChercherPrixPoseur(TDatabase& base, std::string_view idTarif, std::string_view idPoseur);
// The same, 0 when there is none.
double PrixPoseur(TDatabase& base, std::string_view idTarif, std::string_view idPoseur);

// The installer's name when exactly one Poseur row has that key, else "".
std::string NomPoseur(TDatabase& base, std::string_view idPoseur);

// Lines of the quote that the question would give the installer: no
// installer name and a label.
int CompterTarifsSansPoseur(const TMenuiseries& menuiseries);

// The installer `idPoseur` chosen for `courant` (one of the lines of
// `menuiseries`): the line takes its key, name and price; then, when lines
// without installer remain, `demander` asks kQuestionPoseurTous and on Yes
// each of them takes the installer with its own price (0 where the
// installer has none). Returns the name, for the installer field.
std::string AffecterPoseur(TDatabase& base, TMenuiseries& menuiseries, TTarif& courant, const std::string& idPoseur,
                           const std::function<bool(const std::string&)>& demander);
