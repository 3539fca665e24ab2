/*
 * Computes the margin of each tariff line and of the whole quote, and tests rates against the
 * minimum margin. The minimum is read from the module's ini file and the texts the window shows
 * are formatted here. MargeTarif is the single source of a line's margin: TarifSousMinimum,
 * MenuiserieSousMinimum and CalculerMargeDevis all go through it.
 */
#include "pricing/Marge.h"

#include "common/Ini.h"
#include "common/Regional.h"
#include "model/TMenuiseries.h"

#include <cmath>
#include <limits>

double TotalAchat(const TQuincailleries& quincailleries) {
    double total = 0.0;
    for (const TQuincaillerie& article : quincailleries.Elements()) total += article.TarifAchat * article.Quantite;
    return total;
}

std::optional<TMarge> MargeTarif(const TTarif& tarif) {
    if (tarif.PoseurId.empty()) return std::nullopt;
    TMarge marge;
    marge.Vente = tarif.Prix;
    marge.Cout = tarif.PoseurPrix;
    // Hardware is added to both sale and cost or to neither. Example: Prix 100, PoseurPrix 60,
    // hardware sale 20, purchase 12 gives Vente 120, Cout 72, Montant 48, Taux 40.
    if (tarif.QuincaillerieIncluse) {
        marge.Vente += tarif.Quincailleries.TotalHT();
        marge.Cout += TotalAchat(tarif.Quincailleries);
    }
    marge.Montant = marge.Vente - marge.Cout;
    // With Vente 0 the rate stays empty rather than dividing by zero.
    if (marge.Vente != 0.0) marge.Taux = marge.Montant / marge.Vente * 100.0;
    return marge;
}

bool TauxSousMinimum(const std::optional<double>& taux, const std::optional<double>& minimum) {
    if (!taux || !minimum) return false;
    // Rates come out of a division: allow the last bits of rounding.
    const double tolerance = 1e-9 * std::max(1.0, std::fabs(*minimum));
    return *taux < *minimum - tolerance;
}

bool TarifSousMinimum(const TTarif& tarif, const std::optional<double>& minimum) {
    if (!minimum) return false;
    const std::optional<TMarge> marge = MargeTarif(tarif);
    return marge && TauxSousMinimum(marge->Taux, minimum);
}

bool MenuiserieSousMinimum(const TMenuiserie& menuiserie, const std::optional<double>& minimum) {
    if (!minimum) return false;
    for (const TTarif& tarif : menuiserie.Tarifs.Elements())
        if (TarifSousMinimum(tarif, minimum)) return true;
    return false;
}

TMargeDevis CalculerMargeDevis(const TMenuiseries& menuiseries, const std::optional<double>& minimum) {
    TMargeDevis devis;
    // m and l advance for every item and line, including those without an installer, so the
    // indices recorded in SousMinimum are positions in the quote.
    int m = 0;
    for (const TMenuiserie& menuiserie : menuiseries.Elements()) {
        int l = 0;
        for (const TTarif& tarif : menuiserie.Tarifs.Elements()) {
            if (const std::optional<TMarge> marge = MargeTarif(tarif)) {
                ++devis.LignesAvecPoseur;
                devis.Marge.Vente += marge->Vente;
                devis.Marge.Cout += marge->Cout;
                devis.Marge.Montant += marge->Montant;
                if (TauxSousMinimum(marge->Taux, minimum)) devis.SousMinimum.push_back({m, l, *marge->Taux});
            }
            ++l;
        }
        ++m;
    }
    // The quote's rate comes from the summed amounts, not from an average of line rates. Lines of
    // Vente 100, Montant 10 and Vente 300, Montant 90 give 100 / 400 = 25 %, not 20 %.
    if (devis.Marge.Vente != 0.0) devis.Marge.Taux = devis.Marge.Montant / devis.Marge.Vente * 100.0;
    return devis;
}

std::string CheminParametresModule(const std::string& repertoire) {
    std::string chemin = repertoire;
    // A separator is added only when missing. An empty directory yields the bare file name.
    if (!chemin.empty() && chemin.back() != '/') chemin += '/';
    return chemin + "Module_Kelvra.ini";
}

std::optional<double> LireMargeMini(const std::string& repertoire) {
    const TFichierIni ini(CheminParametresModule(repertoire));
    // The NaN default makes a missing key detectable. isfinite also rejects infinite values.
    const double mini = ini.ReadFloat("Marge", "Mini", std::numeric_limits<double>::quiet_NaN());
    if (!std::isfinite(mini)) return std::nullopt;
    return mini;
}

std::string TexteTaux(const std::optional<double>& taux) { return taux ? Regional::DeuxDecimales(*taux) : std::string(); }

std::string TexteMargeSousMinimum(double minimum) {
    return "Marge inférieure au minimum de " + Regional::General(minimum) + " %";
}
