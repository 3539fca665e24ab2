#include "common/Regional.h"

#include <QLocale>
#include <QString>

#include <cmath>
#include <memory>

namespace Regional {
namespace {

std::unique_ptr<QLocale>& LocaleChoisie() {
    static std::unique_ptr<QLocale> locale;
    return locale;
}

QLocale SansGroupes(QLocale locale) {
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

QString VersQt(std::string_view texte) {
    return QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size()));
}

bool ContientBlanc(std::string_view texte) {
    for (char c : texte)
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') return true;
    return false;
}

}  // namespace

const QLocale& Locale() {
    auto& choisie = LocaleChoisie();
    if (!choisie) choisie = std::make_unique<QLocale>(SansGroupes(QLocale::system()));
    return *choisie;
}

void DefinirLocale(const QLocale& locale) {
    LocaleChoisie() = std::make_unique<QLocale>(SansGroupes(locale));
}

void ReinitialiserLocale() { LocaleChoisie().reset(); }

char SeparateurDecimal() {
    const QString sep = Locale().decimalPoint();
    return sep.isEmpty() ? '.' : static_cast<char>(sep.at(0).toLatin1());
}

std::string DeuxDecimales(double valeur) {
    if (valeur == 0.0) valeur = 0.0;  // no "-0,00"
    std::string texte = Locale().toString(valeur, 'f', 2).toStdString();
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
    bool ok = false;
    const double valeur = Locale().toDouble(VersQt(texte), &ok);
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
    if (a.size() == b.size()) {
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
    : avaitLocale_(LocaleChoisie() != nullptr),
      nomPrecedent_(avaitLocale_ ? LocaleChoisie()->name().toStdString() : std::string()) {
    DefinirLocale(locale);
}

LocaleTemporaire::~LocaleTemporaire() {
    if (avaitLocale_) DefinirLocale(QLocale(QString::fromStdString(nomPrecedent_)));
    else ReinitialiserLocale();
}

}  // namespace Regional
