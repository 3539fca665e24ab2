#include "common/Regional.h"

#include <QLocale>
#include <QString>

#include <charconv>
#include <cmath>
#include <memory>

namespace Regional {
namespace {

QLocale SansGroupes(QLocale locale) {
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

QString VersQt(std::string_view texte) {
    return QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size()));
}

// The number texts of the locales whose digits, minus sign and decimal
// separator are plain ASCII are built and read without QLocale, which costs
// about a microsecond a call (more with the system locale) and shows on large
// quotes. The results are the same: both round correctly; Qt rounds an exact
// tie away from zero, so those few values still go through Qt.
struct FormeAscii {
    bool utilisable = false;
    char separateur = '.';
};

FormeAscii FormeDe(const QLocale& locale) {
    FormeAscii forme;
    const QString separateur = locale.decimalPoint();
    forme.utilisable = separateur.size() == 1 && separateur.at(0).unicode() < 0x80 &&
                       !separateur.at(0).isDigit() && locale.negativeSign() == QLatin1String("-") &&
                       locale.zeroDigit() == QLatin1String("0");
    if (forme.utilisable) forme.separateur = static_cast<char>(separateur.at(0).unicode());
    return forme;
}

std::optional<std::string> DeuxDecimalesAscii(double valeur, const FormeAscii& forme) {
    if (!forme.utilisable || !(std::fabs(valeur) < 1e15)) return std::nullopt;
    const double huitiemes = valeur * 8.0;
    if (huitiemes == std::floor(huitiemes) && std::fmod(huitiemes, 2.0) != 0.0) return std::nullopt;
    char tampon[32];
    const auto resultat = std::to_chars(tampon, tampon + sizeof tampon, valeur, std::chars_format::fixed, 2);
    if (resultat.ec != std::errc()) return std::nullopt;
    std::string texte(tampon, resultat.ptr);
    const std::size_t point = texte.find('.');
    if (point != std::string::npos) texte[point] = forme.separateur;
    return texte;
}

// "-?digits(separator digits)?", which every such locale reads as written.
std::optional<double> LireReelAscii(std::string_view texte, const FormeAscii& forme) {
    if (!forme.utilisable || texte.size() > 64) return std::nullopt;
    char tampon[64];
    std::size_t i = 0;
    if (!texte.empty() && texte[0] == '-') tampon[i++] = '-';
    const std::size_t debutChiffres = i;
    bool separateurVu = false;
    for (; i < texte.size(); ++i) {
        const char c = texte[i];
        if (c >= '0' && c <= '9') {
            tampon[i] = c;
        } else if (c == forme.separateur && !separateurVu && i > debutChiffres && i + 1 < texte.size()) {
            tampon[i] = '.';
            separateurVu = true;
        } else {
            return std::nullopt;
        }
    }
    if (i == debutChiffres) return std::nullopt;
    double valeur = 0.0;
    const auto resultat = std::from_chars(tampon, tampon + i, valeur);
    if (resultat.ec != std::errc() || resultat.ptr != tampon + i) return std::nullopt;
    return valeur;
}

// The locale in force and its ASCII form, derived together.
struct Reglages {
    explicit Reglages(const QLocale& choisie) : locale(SansGroupes(choisie)), forme(FormeDe(locale)) {}
    QLocale locale;
    FormeAscii forme;
};

std::unique_ptr<Reglages>& ReglagesChoisis() {
    static std::unique_ptr<Reglages> reglages;
    return reglages;
}

const Reglages& ReglagesCourants() {
    auto& choisis = ReglagesChoisis();
    if (!choisis) choisis = std::make_unique<Reglages>(QLocale::system());
    return *choisis;
}

bool ContientBlanc(std::string_view texte) {
    for (char c : texte)
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') return true;
    return false;
}

}  // namespace

const QLocale& Locale() { return ReglagesCourants().locale; }

void DefinirLocale(const QLocale& locale) { ReglagesChoisis() = std::make_unique<Reglages>(locale); }

void ReinitialiserLocale() { ReglagesChoisis().reset(); }

char SeparateurDecimal() {
    const QString sep = Locale().decimalPoint();
    return sep.isEmpty() ? '.' : static_cast<char>(sep.at(0).toLatin1());
}

std::string DeuxDecimales(double valeur) {
    if (valeur == 0.0) valeur = 0.0;  // no "-0,00"
    const Reglages& reglages = ReglagesCourants();
    std::string texte;
    if (auto rapide = DeuxDecimalesAscii(valeur, reglages.forme)) texte = std::move(*rapide);
    else texte = reglages.locale.toString(valeur, 'f', 2).toStdString();
    if (texte.size() == 5 && texte.rfind("-0", 0) == 0 && texte.substr(3) == "00")
        texte.erase(0, 1);  // -0.001 rounds to "-0,00": show "0,00"
    return texte;
}

std::string General(double valeur) {
    if (valeur == 0.0) valeur = 0.0;
    return Locale().toString(valeur, 'g', 15).toStdString();
}

std::optional<double> LireReel(std::string_view texte) {
    if (texte.empty() || ContientBlanc(texte)) return std::nullopt;
    const Reglages& reglages = ReglagesCourants();
    if (auto rapide = LireReelAscii(texte, reglages.forme)) return rapide;
    bool ok = false;
    const double valeur = reglages.locale.toDouble(VersQt(texte), &ok);
    if (!ok || !std::isfinite(valeur)) return std::nullopt;
    return valeur;
}

std::optional<int> LireEntier(std::string_view texte) {
    if (texte.empty()) return std::nullopt;
    std::size_t i = 0;
    bool negatif = false;
    if (texte[0] == '+' || texte[0] == '-') {
        negatif = texte[0] == '-';
        i = 1;
    }
    if (i == texte.size()) return std::nullopt;
    long long valeur = 0;
    for (; i < texte.size(); ++i) {
        const char c = texte[i];
        if (c < '0' || c > '9') return std::nullopt;
        valeur = valeur * 10 + (c - '0');
        if (valeur > 2147483648LL) return std::nullopt;
    }
    if (negatif) valeur = -valeur;
    if (valeur > 2147483647LL || valeur < -2147483648LL) return std::nullopt;
    return static_cast<int>(valeur);
}

std::string Majuscules(std::string_view texte) {
    return Locale().toUpper(VersQt(texte)).toStdString();
}

bool EgalSansCasse(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        // Only non-ASCII letters can match with other byte lengths.
        bool ascii = true;
        for (char c : a) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        for (char c : b) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (ascii) return false;
    } else {
        bool ascii = true, egal = true;
        for (std::size_t i = 0; i < a.size() && ascii; ++i) {
            const unsigned char x = static_cast<unsigned char>(a[i]);
            const unsigned char y = static_cast<unsigned char>(b[i]);
            if (x >= 0x80 || y >= 0x80) ascii = false;
            else if (x != y && (x | 0x20) != (y | 0x20)) egal = false;
            else if (x != y && !((x | 0x20) >= 'a' && (x | 0x20) <= 'z')) egal = false;
        }
        if (ascii) return egal;
    }
    return VersQt(a).compare(VersQt(b), Qt::CaseInsensitive) == 0;
}

LocaleTemporaire::LocaleTemporaire(const QLocale& locale)
    : avaitLocale_(ReglagesChoisis() != nullptr),
      nomPrecedent_(avaitLocale_ ? ReglagesChoisis()->locale.name().toStdString() : std::string()) {
    DefinirLocale(locale);
}

LocaleTemporaire::~LocaleTemporaire() {
    if (avaitLocale_) DefinirLocale(QLocale(QString::fromStdString(nomPrecedent_)));
    else ReinitialiserLocale();
}

}  // namespace Regional
