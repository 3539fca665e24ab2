/*
 * Converts between Windows-1252 bytes and UTF-8, and encodes and decodes single UTF-8 characters.
 * Bytes below 0x80 and from 0xA0 map to the code point of the same value, and only 0x80 to 0x9F go
 * through the 32-entry table, in both directions. DepuisUtf8 and EstValide rely on Lire, which
 * flags a malformed sequence and steps over one byte only, so a caller can keep that raw byte and
 * carry on.
 */
#include "common/Windows1252.h"

namespace {

// Characters of the bytes 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr char32_t kPlage80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

namespace Windows1252 {

char32_t Caractere(unsigned char octet) {
    if (octet >= 0x80 && octet < 0xA0) return kPlage80[octet - 0x80];
    return octet;
}

int Octet(char32_t caractere) {
    if (caractere < 0x80 || (caractere >= 0xA0 && caractere <= 0xFF)) return static_cast<int>(caractere);
    // A code point from 0x80 to 0x9F comes back only if the table lists it, as it does for the
    // five undefined bytes; any other code point outside Latin-1 and the table gives -1.
    for (int i = 0; i < 32; ++i)
        if (kPlage80[i] == caractere) return 0x80 + i;
    return -1;
}

std::string VersUtf8(std::string_view octets) {
    std::string sortie;
    // The reserve is only a hint: each byte from 0x80 takes two or three UTF-8 bytes, so a text
    // made mostly of such bytes still grows past it.
    sortie.reserve(octets.size() + octets.size() / 8);
    for (char c : octets) {
        const auto octet = static_cast<unsigned char>(c);
        if (octet < 0x80) sortie.push_back(c);
        else Utf8::Ajouter(sortie, Caractere(octet));
    }
    return sortie;
}

std::string DepuisUtf8(std::string_view utf8, const std::function<std::string(char32_t)>& remplacer) {
    std::string sortie;
    sortie.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto octet = static_cast<unsigned char>(utf8[pos]);
        if (octet < 0x80) {
            sortie.push_back(static_cast<char>(octet));
            ++pos;
            continue;
        }
        bool valide = true;
        const std::size_t debut = pos;
        const char32_t c = Utf8::Lire(utf8, pos, &valide);
        if (!valide) {
            // The lead byte of a broken sequence is copied unchanged, and Lire has moved pos past
            // that byte only, so the bytes after it are examined afresh.
            sortie.push_back(utf8[debut]);
            continue;
        }
        const int o = Octet(c);
        // é (U+00E9) becomes the byte 0xE9 and € (U+20AC) becomes 0x80; a character such as U+2212
        // has no byte, and the caller's replacement text is appended as it is.
        if (o >= 0) sortie.push_back(static_cast<char>(o));
        else sortie += remplacer(c);
    }
    return sortie;
}

}  // namespace Windows1252

namespace Utf8 {

void Ajouter(std::string& sortie, char32_t c) {
    if (c < 0x80) {
        sortie.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // Two bytes for code points up to 0x7FF: é (0xE9) gives 0xC3 then 0xA9.
        sortie.push_back(static_cast<char>(0xC0 | (c >> 6)));
        sortie.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        sortie.push_back(static_cast<char>(0xE0 | (c >> 12)));
        sortie.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        sortie.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        // A code point up to 0x10FFFF fits in the three bits after 0xF0 and the three continuation
        // bytes.
        sortie.push_back(static_cast<char>(0xF0 | (c >> 18)));
        sortie.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        sortie.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        sortie.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

char32_t Lire(std::string_view texte, std::size_t& pos, bool* valide) {
    // Requires pos < texte.size(): the first byte is read without a check.
    const auto premier = static_cast<unsigned char>(texte[pos]);
    auto invalide = [&]() -> char32_t {
        if (valide) *valide = false;
        ++pos;
        return premier;
    };
    if (valide) *valide = true;
    if (premier < 0x80) {
        ++pos;
        return premier;
    }
    int suite;
    char32_t c;
    char32_t minimum;
    // The lead byte gives the number of continuation bytes and the smallest code point that length
    // may encode, so that overlong forms can be rejected below.
    if ((premier & 0xE0) == 0xC0) { suite = 1; c = premier & 0x1F; minimum = 0x80; }
    else if ((premier & 0xF0) == 0xE0) { suite = 2; c = premier & 0x0F; minimum = 0x800; }
    else if ((premier & 0xF8) == 0xF0) { suite = 3; c = premier & 0x07; minimum = 0x10000; }
    else return invalide();
    // Rejects a sequence cut off by the end of the text: when pos + suite equals the size, the
    // last continuation byte would fall past the end.
    if (pos + static_cast<std::size_t>(suite) >= texte.size()) return invalide();
    for (int i = 1; i <= suite; ++i) {
        const auto o = static_cast<unsigned char>(texte[pos + static_cast<std::size_t>(i)]);
        if ((o & 0xC0) != 0x80) return invalide();
        c = (c << 6) | (o & 0x3F);
    }
    // Overlong forms (C0 80 decodes to 0, below 0x80), values beyond U+10FFFF and UTF-16
    // surrogates are all invalid.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return invalide();
    pos += static_cast<std::size_t>(suite) + 1;
    return c;
}

bool EstValide(std::string_view octets) {
    std::size_t pos = 0;
    bool valide = true;
    while (pos < octets.size()) {
        if (static_cast<unsigned char>(octets[pos]) < 0x80) { ++pos; continue; }
        Lire(octets, pos, &valide);
        if (!valide) return false;
    }
    return true;
}

}  // namespace Utf8
