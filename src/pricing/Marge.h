#pragma once
// The margin of the quote against the installers' prices: for a tariff line
// with an installer, the sale is the line's HT amount (its price, plus its
// hardware's sale total when the hardware is included) and the cost is the
// installer's price (plus the hardware's purchase total when included). A
// line without an installer has no margin: its cost is not known.
//
// The minimum margin of the administration lives in Module_Kelvra.ini beside
// the executable (section Marge, key Mini), as the user typed it.
#include <optional>
#include <string>
#include <vector>

class TMenuiserie;
class TMenuiseries;
class TQuincailleries;
class TTarif;

struct TMarge {
    double Vente = 0.0;
    double Cout = 0.0;
    double Montant = 0.0;         // Vente - Cout
    std::optional<double> Taux;   // Montant / Vente x 100; none when Vente is 0
};

// Purchase total of a hardware list: sum of TarifAchat x Quantite.
double TotalAchat(const TQuincailleries& quincailleries);

// The margin of one line; none without an installer (empty PoseurId).
std::optional<TMarge> MargeTarif(const TTarif& tarif);

// Whether a rate is under the minimum. No minimum, or no rate, is never
// under. A rate equal to the minimum up to the rounding of the arithmetic
// (12,3 % computed as 12,299999...) is not under it: the two read the same.
bool TauxSousMinimum(const std::optional<double>& taux, const std::optional<double>& minimum);
bool TarifSousMinimum(const TTarif& tarif, const std::optional<double>& minimum);
// Whether any line of the item is under the minimum.
bool MenuiserieSousMinimum(const TMenuiserie& menuiserie, const std::optional<double>& minimum);

struct TLigneSousMinimum {
    int Menuiserie = 0;  // index in the quote
    int Ligne = 0;       // index in the item's lines
    double Taux = 0.0;
};

// The quote's margin: sums over the lines with an installer; the rate is on
// the summed sale. Lines under the minimum in item and line order.
struct TMargeDevis {
    TMarge Marge;
    int LignesAvecPoseur = 0;
    std::vector<TLigneSousMinimum> SousMinimum;
};
TMargeDevis CalculerMargeDevis(const TMenuiseries& menuiseries, const std::optional<double>& minimum);

// The minimum margin in percent read from `Module_Kelvra.ini` in `repertoire`
// (the executable's directory): none when the file or the key is missing or
// its text is not a number under the user's settings.
std::optional<double> LireMargeMini(const std::string& repertoire);
// The same file path, for the tests and the tools.
std::string CheminParametresModule(const std::string& repertoire);

// The rate as the window shows it: two decimals, empty when there is none.
std::string TexteTaux(const std::optional<double>& taux);
// "Marge inférieure au minimum de N %", N in the general number form.
std::string TexteMargeSousMinimum(double minimum);
