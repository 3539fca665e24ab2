#pragma once
// Regional settings of the user: the decimal separator, number texts and
// number parsing, and locale-aware upper-casing. Every amount shown or written
// and every number read from the user or a host file goes through here.
#include <optional>
#include <string>
#include <string_view>

class QLocale;

namespace Regional {

// The locale in force: QLocale::system() unless a test or a tool chose another.
const QLocale& Locale();
void DefinirLocale(const QLocale& locale);
// Back to the system's settings.
void ReinitialiserLocale();

char SeparateurDecimal();

// Fixed notation, exactly two decimals, locale separator, no grouping:
// 12.5 -> "12,50", 0 -> "0,00", -5 -> "-5,00".
std::string DeuxDecimales(double valeur);

// Shortest general form up to 15 significant digits, locale separator,
// no grouping: 650 -> "650", 12.5 -> "12,5".
std::string General(double valeur);

// A decimal number written with the locale's separator only (optional sign
// and exponent, no grouping, no blanks). "12.5" is not a number under French
// settings. Empty text is not a number.
std::optional<double> LireReel(std::string_view texte);

// A decimal integer (optional sign, 32 bits, no blanks).
std::optional<int> LireEntier(std::string_view texte);

// Locale-aware upper-casing of a UTF-8 text, accented letters included
// ("Hauteur" -> "HAUTEUR", "côte" -> "CÔTE").
std::string Majuscules(std::string_view texte);

// Comparison without regard to case, accented letters included.
bool EgalSansCasse(std::string_view a, std::string_view b);

// Restores the previous locale when it goes out of scope (tests, tools).
class LocaleTemporaire {
public:
    explicit LocaleTemporaire(const QLocale& locale);
    ~LocaleTemporaire();
    LocaleTemporaire(const LocaleTemporaire&) = delete;
    LocaleTemporaire& operator=(const LocaleTemporaire&) = delete;

private:
    bool avaitLocale_;
    std::string nomPrecedent_;
};

}  // namespace Regional
