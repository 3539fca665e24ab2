/*
 * Checks the locale-aware number and text helpers: formatting to two decimals and in general form,
 * reading reals and integers, upper-casing, and case-blind comparison. Each case sets a locale
 * through a `LocaleTemporaire` that lives only as long as that case. The cases cover French and US
 * English, then a range of world locales. In every locale, what is written must read back to the
 * value that was written.
 */
#include "common/Regional.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>

namespace {

// The two locales the table-driven cases pick between. The French one uses a comma as its decimal
// separator and the US one a point.
const QLocale kFrancais(QLocale::French, QLocale::France);
const QLocale kAnglais(QLocale::English, QLocale::UnitedStates);

// One formatting case: the locale tag, the input, and the two texts expected from `DeuxDecimales`
// and `General`.
struct CasTexte {
    const char* locale;
    double valeur;
    const char* deuxDecimales;
    const char* general;
};

// Two decimals round the value, so 99.999 becomes "100,00", while the general form keeps "99,999".
// Negative zero prints as "0,00" with no sign. Large values get no thousands grouping, as in
// "1234567,50". The general form of 1/3 stops at 15 significant digits.
TEST(Regional, TextesDesNombres) {
    const CasTexte cas[] = {
        {"fr", 12.5, "12,50", "12,5"},
        {"fr", 0.0, "0,00", "0"},
        {"fr", -0.0, "0,00", "0"},
        {"fr", -5.0, "-5,00", "-5"},
        {"fr", 99.999, "100,00", "99,999"},
        {"fr", 1234567.5, "1234567,50", "1234567,5"},
        {"fr", 1234.567, "1234,57", "1234,567"},
        {"fr", 650.0, "650,00", "650"},
        {"fr", 1.0 / 3.0, "0,33", "0,333333333333333"},
        {"en", 12.5, "12.50", "12.5"},
        {"en", 1234567.5, "1234567.50", "1234567.5"},
    };
    for (const auto& c : cas) {
        // Any tag other than "fr" selects the US locale. The temporary locale is rebuilt on each
        // pass, so a case cannot inherit the previous case's settings.
        Regional::LocaleTemporaire locale(std::string(c.locale) == "fr" ? kFrancais : kAnglais);
        EXPECT_EQ(Regional::DeuxDecimales(c.valeur), c.deuxDecimales) << c.locale << " " << c.valeur;
        EXPECT_EQ(Regional::General(c.valeur), c.general) << c.locale << " " << c.valeur;
    }
}

// Only the current locale's separator is accepted, so "12.5" fails in French and "12,5" fails in
// US English. A sign and an exponent are allowed, as in "1,5E2" read as 150. Empty text, a leading
// space, and group separators are all refused.
TEST(Regional, LectureDesReels) {
    struct Cas {
        // This reference binds to the namespace-scope locales, which outlive the array.
        const QLocale& locale;
        const char* texte;
        bool lu;
        double valeur;
    };
    const Cas cas[] = {
        {kFrancais, "12,5", true, 12.5},   {kFrancais, "12.5", false, 0},
        {kFrancais, "-2", true, -2},       {kFrancais, "+3,25", true, 3.25},
        {kFrancais, "1,5E2", true, 150},   {kFrancais, "", false, 0},
        {kFrancais, " 12", false, 0},      {kFrancais, "1 234,5", false, 0},
        {kFrancais, "abc", false, 0},      {kFrancais, "5,5", true, 5.5},
        {kAnglais, "12.5", true, 12.5},    {kAnglais, "12,5", false, 0},
        {kAnglais, "1,234.5", false, 0},
    };
    for (const auto& c : cas) {
        Regional::LocaleTemporaire locale(c.locale);
        const auto lu = Regional::LireReel(c.texte);
        EXPECT_EQ(lu.has_value(), c.lu) << c.texte;
        // The value is compared only when both the expected and the actual result were read. A
        // mismatch in success is then reported once, and an empty optional is never dereferenced.
        if (lu && c.lu) {
            EXPECT_DOUBLE_EQ(*lu, c.valeur) << c.texte;
        }
    }
}

// No locale is set here, so integer reading is not expected to depend on one. A leading zero and a
// plus sign are accepted. Decimals, spaces, a lone "-", and exponents are refused. The limits of a
// 32-bit int hold exactly: 2147483647 is read, while 2147483648 is refused.
TEST(Regional, LectureDesEntiers) {
    struct Cas {
        const char* texte;
        bool lu;
        int valeur;
    };
    // The smallest int is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // in an int.
    const Cas cas[] = {
        {"0", true, 0},       {"-1", true, -1},         {"+7", true, 7},
        {"012", true, 12},    {"2.5", false, 0},        {"2,5", false, 0},
        {"", false, 0},       {"-", false, 0},          {" 3", false, 0},
        {"3 ", false, 0},     {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},        {"2147483648", false, 0},
        {"99999999999999999999", false, 0},             {"1e3", false, 0},
    };
    for (const auto& c : cas) {
        const auto lu = Regional::LireEntier(c.texte);
        EXPECT_EQ(lu.has_value(), c.lu) << c.texte;
        if (lu && c.lu) {
            EXPECT_EQ(*lu, c.valeur) << c.texte;
        }
    }
}

// Whatever the settings, what the module writes is ASCII digits and "-"
// around the locale's decimal separator, and it reads back as written.
TEST(Regional, EcritPuisRelitSousChaqueLocale) {
    // The list mixes locales with comma and point separators and locales whose native digits are
    // not ASCII.
    const char* const locales[] = {"sv_SE", "nb_NO", "fi_FI", "ar_EG", "ar_SA", "fa_IR", "he_IL",
                                   "fr_FR", "en_US", "de_CH", "hi_IN", "bn_BD", "my_MM"};
    // -0.125 is exact in binary and tests rounding of a true half. -2.675 is not exact, so its
    // rounding depends on the binary value.
    const double valeurs[] = {-1234.5, -0.125, 0.375, 12.5, -7.0, 1e6, 100.0 / 3, -2.675};
    for (const char* nom : locales) {
        const QLocale locale(QString::fromLatin1(nom));
        Regional::LocaleTemporaire temporaire(locale);
        for (double valeur : valeurs) {
            const std::string texte = Regional::DeuxDecimales(valeur);
            std::string sansSeparateur = texte;
            // The separator is taken as a string and removed by its full byte length, because it
            // may take more than one byte in UTF-8.
            const std::string separateur = locale.decimalPoint().toStdString();
            // Only the first separator is removed. Any second one would stay in the text and fail
            // the digit check below.
            if (const auto position = sansSeparateur.find(separateur); position != std::string::npos)
                sansSeparateur.erase(position, separateur.size());
            EXPECT_EQ(sansSeparateur.find_first_not_of("-0123456789"), std::string::npos) << nom << " " << texte;
            const auto relu = Regional::LireReel(texte);
            ASSERT_TRUE(relu.has_value()) << nom << " " << texte;
            // Two decimals can be off by at most half a hundredth. The extra 1e-9 absorbs binary
            // error at that boundary.
            EXPECT_NEAR(*relu, valeur, 0.005 + 1e-9) << nom << " " << texte;
            const auto general = Regional::LireReel(Regional::General(valeur));
            ASSERT_TRUE(general.has_value()) << nom << " " << Regional::General(valeur);
            // The tolerance is relative to the value, and every value here is nonzero, so it never
            // collapses to zero.
            EXPECT_NEAR(*general, valeur, std::fabs(valeur) * 1e-14) << nom;  // 15 significant digits
        }
        // -0.125 must round away from zero to "-0,13" (with the locale's separator), not to
        // "-0,12".
        EXPECT_EQ(Regional::DeuxDecimales(-0.125), "-0" + locale.decimalPoint().toStdString() + "13") << nom;
    }
}

// Upper-casing is checked under the French locale only.
TEST(Regional, MajusculesEtComparaison) {
    Regional::LocaleTemporaire locale(kFrancais);
    EXPECT_EQ(Regional::Majuscules("Hauteur"), "HAUTEUR");
    EXPECT_EQ(Regional::Majuscules("côte élevée à ça"), "CÔTE ÉLEVÉE À ÇA");
    // One character for one, and only to letters the host's code page holds:
    // µ has no capital there, ß has none at all, ÿ has Ÿ.
    EXPECT_EQ(Regional::Majuscules("µm ßtraße ÿœšž"), "µM ßTRAßE ŸŒŠŽ");
    EXPECT_EQ(Regional::Majuscules("ωmega"), "ΩMEGA");  // outside the code page both ways: upper-cased
    EXPECT_TRUE(Regional::EgalSansCasse("Pose", "POSE"));
    EXPECT_TRUE(Regional::EgalSansCasse("pose", "PoSe"));
    EXPECT_TRUE(Regional::EgalSansCasse("entrée", "ENTRÉE"));
    // Strings of different lengths never compare equal.
    EXPECT_FALSE(Regional::EgalSansCasse("pose", "poses"));
    // '@' and '`' differ only by the bit that separates ASCII upper and lower case. Clearing that
    // bit alone would wrongly match them.
    EXPECT_FALSE(Regional::EgalSansCasse("@", "`"));
    EXPECT_FALSE(Regional::EgalSansCasse("tva", "tvb"));
}

}  // namespace
