#pragma once
// A value read from a result row, and the field that reads it back as text,
// integer or float.
#include <string>
#include <variant>

// NULL, integer, float or text (a BLOB is kept as its bytes).
using TValeur = std::variant<std::monostate, long long, double, std::string>;

class TField {
public:
    TField(std::string name, TValeur valeur);

    const std::string& Name() const { return name_; }
    bool IsNull() const;

    // NULL gives "". An integer gives its decimal text; a float gives the
    // general number text of the user's regional settings (12,5 under French
    // settings), as the edit fields show numbers.
    std::string AsString() const;
    // NULL and the empty text give 0. A float is rounded to the nearest
    // integer. A text is read as a decimal integer; any other text, or a value
    // beyond 32 bits, raises EConversion naming the field.
    int AsInteger() const;
    long long AsLargeInt() const;
    // NULL and the empty text give 0.0. A text is read as a number written
    // with a point or with the regional decimal separator; any other text
    // raises EConversion naming the field.
    double AsFloat() const;

    const TValeur& Valeur() const { return valeur_; }

private:
    std::string name_;
    TValeur valeur_;
};
