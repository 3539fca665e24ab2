/*
 * Reads a stored variant value (NULL, integer, float or text) back as text, a 64-bit or 32-bit
 * integer, or a float. Each conversion dispatches through std::visit over a set of lambdas, one
 * per alternative. A text that does not convert raises EConversion naming the field and its text.
 */
#include "engine/TField.h"

#include "common/Erreur.h"
#include "common/Regional.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Merges the lambdas into one callable by inheriting each one's call operator; the guide below
// lets Selon{...} deduce their types.
template <class... F>
struct Selon : F... {
    using F::operator()...;
};
template <class... F>
Selon(F...) -> Selon<F...>;

[[noreturn]] void PasUnNombre(const std::string& champ, const std::string& texte, const char* attendu) {
    throw EConversion("Le champ « " + champ + " » contient « " + texte + " », qui n'est pas " + attendu + ".");
}

}  // namespace

TField::TField(std::string name, TValeur valeur) : name_(std::move(name)), valeur_(std::move(valeur)) {}

bool TField::IsNull() const { return std::holds_alternative<std::monostate>(valeur_); }

std::string TField::AsString() const {
    return std::visit(Selon{[](std::monostate) { return std::string(); },
                            [](long long v) { return std::to_string(v); },
                            [](double v) { return Regional::General(v); },
                            [](const std::string& v) { return v; }},
                      valeur_);
}

long long TField::AsLargeInt() const {
    return std::visit(Selon{[](std::monostate) { return 0LL; },
                            [](long long v) { return v; },
                            [this](double v) {
                                // Values at or beyond 9.2e18 are refused, which keeps llround
                                // inside the long long range (about 9.22e18); NaN and infinities
                                // are refused too. llround rounds halves away from zero: 2.5 gives
                                // 3, -2.5 gives -3.
                                if (!std::isfinite(v) || std::fabs(v) >= 9.2e18)
                                    PasUnNombre(name_, Regional::General(v), "un nombre entier");
                                return std::llround(v);
                            },
                            [this](const std::string& v) {
                                if (v.empty()) return 0LL;
                                long long n = 0;
                                const char* fin = v.data() + v.size();
                                // from_chars does not accept a leading '+', so it is skipped:
                                // "+12" gives 12. "12 " and "1e3" stop before the end and raise,
                                // as does an out-of-range number.
                                const char* debut = v.data() + (v.front() == '+' ? 1 : 0);
                                const auto [ptr, erreur] = std::from_chars(debut, fin, n);
                                if (erreur != std::errc() || ptr != fin) PasUnNombre(name_, v, "un nombre entier");
                                return n;
                            }},
                      valeur_);
}

int TField::AsInteger() const {
    // The range check comes after the 64-bit read: 3000000000 is read, then raises as beyond 32
    // bits.
    const long long n = AsLargeInt();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        PasUnNombre(name_, std::to_string(n), "un entier de 32 bits");
    return static_cast<int>(n);
}

double TField::AsFloat() const {
    return std::visit(Selon{[](std::monostate) { return 0.0; },
                            [](long long v) { return static_cast<double>(v); },
                            [](double v) { return v; },
                            [this](const std::string& v) {
                                if (v.empty()) return 0.0;
                                double x = 0;
                                const char* fin = v.data() + v.size();
                                // The point form is tried first; "12,5" stops at the comma and is
                                // then read with the regional separator.
                                const auto [ptr, erreur] = std::from_chars(v.data(), fin, x);
                                if (erreur == std::errc() && ptr == fin) return x;
                                if (const auto regional = Regional::LireReel(v)) return *regional;
                                PasUnNombre(name_, v, "un nombre");
                            }},
                      valeur_);
}
