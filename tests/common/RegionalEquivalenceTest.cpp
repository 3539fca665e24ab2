// The number texts are built and read without QLocale; these tests hold that
// the results are Qt's own, value for value, but for the minus sign, which
// is "-" under every locale.
#include "common/Regional.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QString>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Five locales, with a comma or a point for decimals, including the C locale; every test runs its
// whole list under each one.
std::vector<QLocale> Locales() {
    return {QLocale(QLocale::French, QLocale::France), QLocale(QLocale::English, QLocale::UnitedStates),
            QLocale(QLocale::German, QLocale::Germany), QLocale::c(), QLocale(QLocale::Swedish, QLocale::Sweden)};
}

// Group separators are left out of output and refused on input, so Qt's results compare with texts
// that have no grouping.
QLocale SansGroupes(QLocale locale) {
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

std::vector<double> Valeurs() {
    // The fixed values sit on or near rounding halves, such as 2.675 and 1.005, and near the
    // limits of double precision. The fixed seed makes the 60000 generated values the same on
    // every run. Dividing by 8 gives exact binary fractions, so a value such as 0.125 is a true
    // half at the second decimal.
    std::vector<double> valeurs = {0.125, 0.375, -0.125, 2.675, 1.005, 12.5, -5, 99.999, 1234.567, 1e14 + 0.5,
                                   999999999999999.9, 0.1, 0.7, 1.015, 8.345, 4.35, 100.0 / 3};
    std::mt19937_64 aleatoire(42);
    std::uniform_real_distribution<double> petits(-1000.0, 1000.0);
    std::uniform_int_distribution<int> centimes(-10000000, 10000000);
    for (int i = 0; i < 20000; ++i) {
        valeurs.push_back(petits(aleatoire));
        valeurs.push_back(centimes(aleatoire) / 1000.0);
        valeurs.push_back(centimes(aleatoire) / 8.0);
    }
    return valeurs;
}

TEST(RegionalEquivalence, DeuxDecimalesCommeQt) {
    const std::vector<double> valeurs = Valeurs();
    for (const QLocale& locale : Locales()) {
        Regional::LocaleTemporaire temporaire(locale);
        const QLocale qt = SansGroupes(locale);
        for (double valeur : valeurs) {
            if (std::fabs(valeur) < 0.005) continue;  // "-0,00" is shown "0,00" on purpose
            // Qt's minus sign is replaced by "-" to match the ASCII minus DeuxDecimales writes
            // under every locale.
            const std::string attendu = qt.toString(valeur, 'f', 2).replace(qt.negativeSign(), "-").toStdString();
            ASSERT_EQ(Regional::DeuxDecimales(valeur), attendu) << locale.name().toStdString() << " " << valeur;
        }
    }
}

TEST(RegionalEquivalence, LireReelCommeQt) {
    // The edge texts cover lone signs and separators, exponents, both separators in one text, a
    // 400-digit number beyond the range of double, a long fraction, a grouped number and non-ASCII
    // digits.
    std::vector<std::string> textes = {"0", "-0", "007", "12,5", "12.5", "-12,50", "1,", ",5", "1.", ".5", "+1",
                                       "1,2,3", "1.2.3", "-", ",", "1e3", "1E3", "12,5e-1", "--1", "1-",
                                       std::string(400, '9'), "0," + std::string(40, '3'), "1 000", "١٢"};
    const std::vector<double> valeurs = Valeurs();
    for (std::size_t i = 0; i < 3000; ++i) {
        char tampon[64];
        // The first 3000 generated values are printed with 0 to 5 decimals, once with a point and
        // once with a comma, so each locale sees its own separator and the other one.
        std::snprintf(tampon, sizeof tampon, "%.*f", static_cast<int>(i % 6), valeurs[i]);
        textes.emplace_back(tampon);
        std::string virgule = tampon;
        for (char& c : virgule)
            if (c == '.') c = ',';
        textes.push_back(virgule);
    }
    for (const QLocale& locale : Locales()) {
        Regional::LocaleTemporaire temporaire(locale);
        const QLocale qt = SansGroupes(locale);
        for (const std::string& texte : textes) {
            bool ok = false;
            const double attendu = qt.toDouble(QString::fromStdString(texte), &ok);
            const auto lu = Regional::LireReel(texte);
            // A text counts as accepted only if Qt parses it and the value is finite; LireReel
            // must give no value for every other text.
            const bool accepte = ok && std::isfinite(attendu);
            ASSERT_EQ(lu.has_value(), accepte) << locale.name().toStdString() << " " << texte;
            if (accepte) {
                // memcmp compares bit patterns, so the results must agree to the last bit and "-0"
                // must keep its sign, which == would not check.
                ASSERT_EQ(std::memcmp(&*lu, &attendu, sizeof attendu), 0)
                    << locale.name().toStdString() << " " << texte;
            }
        }
    }
}

TEST(RegionalEquivalence, ComparaisonSansCasseDeLongueursDifferentes) {
    Regional::LocaleTemporaire temporaire(QLocale(QLocale::French, QLocale::France));
    // Texts of different lengths must not match on a shared prefix, though folding can change the
    // byte length: the three-byte KELVIN SIGN matches the one-byte k.
    EXPECT_FALSE(Regional::EgalSansCasse("pose", "poses"));
    EXPECT_FALSE(Regional::EgalSansCasse("", "a"));
    EXPECT_TRUE(Regional::EgalSansCasse("k", "\xE2\x84\xAA"));  // KELVIN SIGN folds to k
    EXPECT_TRUE(Regional::EgalSansCasse("CÔTE", "côte"));
}

}  // namespace
