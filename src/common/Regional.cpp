#include "common/Regional.h"

#include "common/Windows1252.h"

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

// Number texts are ASCII digits and "-" under every locale: only the decimal
// separator follows the settings (Qt would write U+2212 for Swedish, Arabic
// or Persian digits, a direction mark for Hebrew, which the host cannot read
// and the module itself did not read back). They are built and read without
// QLocale, which also costs about a microsecond a call.
struct FormeAscii {
    std::string separateur = ".";
};

FormeAscii FormeDe(const QLocale& locale) {
    FormeAscii forme;
    const QString separateur = locale.decimalPoint();
    bool utilisable = !separateur.isEmpty();
    for (QChar c : separateur) utilisable = utilisable && !c.isDigit() && !c.isSpace() && c != u'-' && c != u'+';
    if (utilisable) forme.separateur = separateur.toStdString();
    return forme;
}

// Fixed notation, two decimals, "." as separator, correctly rounded; an exact
// tie (a multiple of 1/8 such as 0,125) rounds away from zero.
std::string DeuxDecimalesPoint(double valeur) {
    char tampon[400];
    const double huitiemes = valeur * 8.0;
    if (std::fabs(valeur) < 1e13 && huitiemes == std::floor(huitiemes) && std::fmod(huitiemes, 2.0) != 0.0) {
        const double centimes = std::round(valeur * 100.0);  // exact here: a tie times 100 is a half
        const auto fin = std::to_chars(tampon, tampon + sizeof tampon, std::fabs(centimes), std::chars_format::fixed, 0).ptr;
        std::string chiffres(tampon, fin);
        if (chiffres.size() < 3) chiffres.insert(0, 3 - chiffres.size(), '0');
        chiffres.insert(chiffres.size() - 2, 1, '.');
        return centimes < 0 ? "-" + chiffres : chiffres;
    }
    const auto resultat = std::to_chars(tampon, tampon + sizeof tampon, valeur, std::chars_format::fixed, 2);
    return std::string(tampon, resultat.ptr);
}

std::string AvecSeparateur(std::string texte, const FormeAscii& forme) {
    const std::size_t point = texte.find('.');
    if (point != std::string::npos) texte.replace(point, 1, forme.separateur);
    return texte;
}

// "-?digits(separator digits)?", the form the module writes.
std::optional<double> LireReelAscii(std::string_view texte, const FormeAscii& forme) {
    if (texte.size() > 64) return std::nullopt;
    char tampon[80];
    std::size_t n = 0;
    std::size_t i = 0;
    if (!texte.empty() && texte[0] == '-') tampon[n++] = texte[i++];
    const std::size_t debutChiffres = i;
    bool separateurVu = false;
    while (i < texte.size()) {
        const char c = texte[i];
        if (c >= '0' && c <= '9') {
            tampon[n++] = c;
            ++i;
        } else if (!separateurVu && i > debutChiffres && texte.substr(i, forme.separateur.size()) == forme.separateur &&
                   i + forme.separateur.size() < texte.size()) {
            tampon[n++] = '.';
            separateurVu = true;
            i += forme.separateur.size();
        } else {
            return std::nullopt;
        }
    }
    if (i == debutChiffres) return std::nullopt;
    double valeur = 0.0;
    const auto resultat = std::from_chars(tampon, tampon + n, valeur);
    if (resultat.ec != std::errc() || resultat.ptr != tampon + n || !std::isfinite(valeur)) return std::nullopt;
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
    const std::string& separateur = ReglagesCourants().forme.separateur;
    return separateur.size() == 1 ? separateur[0] : '.';
}

std::string DeuxDecimales(double valeur) {
    if (valeur == 0.0) valeur = 0.0;  // no "-0,00"
    std::string texte = DeuxDecimalesPoint(valeur);
    if (texte == "-0.00") texte.erase(0, 1);  // -0.001 rounds to "-0,00": show "0,00"
    return AvecSeparateur(std::move(texte), ReglagesCourants().forme);
}

std::string General(double valeur) {
    if (valeur == 0.0) valeur = 0.0;
    char tampon[64];
    const auto fin = std::to_chars(tampon, tampon + sizeof tampon, valeur, std::chars_format::general, 15).ptr;
    return AvecSeparateur(std::string(tampon, fin), ReglagesCourants().forme);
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
    // Character by character, each to one character: a capital the host's
    // code page cannot hold (µ to Greek Μ) would come back as a character
    // reference in its files, and a letter that grows (ß to SS) would no
    // longer match the host's own upper-casing. ASCII goes without Qt.
    std::string sortie;
    sortie.reserve(texte.size());
    std::size_t pos = 0;
    while (pos < texte.size()) {
        const auto octet = static_cast<unsigned char>(texte[pos]);
        if (octet < 0x80) {
            sortie.push_back(octet >= 'a' && octet <= 'z' ? static_cast<char>(octet - 'a' + 'A') : static_cast<char>(octet));
            ++pos;
            continue;
        }
        const std::size_t debut = pos;
        bool valide = true;
        const char32_t c = Utf8::Lire(texte, pos, &valide);
        if (!valide) {
            sortie.push_back(texte[debut]);
            continue;
        }
        const QString majuscule = Locale().toUpper(QString::fromUcs4(&c, 1));
        const QList<uint> points = majuscule.toUcs4();
        const bool unSeul = points.size() == 1;
        const bool gardeLaPage = Windows1252::Octet(c) < 0 || (unSeul && Windows1252::Octet(points[0]) >= 0);
        if (unSeul && gardeLaPage) Utf8::Ajouter(sortie, points[0]);
        else sortie.append(texte.substr(debut, pos - debut));
    }
    return sortie;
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
