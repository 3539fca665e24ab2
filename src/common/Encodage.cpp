/*
 * Turns bytes in an 8-bit, UTF-8 or UTF-16 encoding into UTF-8, and UTF-8 back into UTF-16.
 * Detecter looks for a byte-order mark first, then for valid UTF-8 holding non-ASCII bytes.
 * VersUtf8 converts a whole buffer. TDecodeur can be fed in pieces: between Decoder calls it keeps
 * an odd UTF-16 byte and a pending high surrogate, and Terminer turns whatever is left into
 * U+FFFD.
 */
#include "common/Encodage.h"

#include "common/Windows1252.h"

namespace Encodage {
namespace {

// substr clamps to the text's length, so a text shorter than `debut` never matches.
bool Commence(std::string_view texte, std::string_view debut) { return texte.substr(0, debut.size()) == debut; }

// Runs of ASCII are copied as they stand; only the other bytes are looked up.
void DecoderHuitBits(std::string_view octets, std::string& sortie) {
    std::size_t i = 0;
    while (i < octets.size()) {
        const std::size_t debut = i;
        while (i < octets.size() && static_cast<unsigned char>(octets[i]) < 0x80) ++i;
        sortie.append(octets.data() + debut, i - debut);
        // Each non-ASCII byte is mapped through Windows1252::Caractere and written as UTF-8.
        if (i < octets.size()) Utf8::Ajouter(sortie, Windows1252::Caractere(static_cast<unsigned char>(octets[i++])));
    }
}

}  // namespace

std::size_t LireMarque(std::string_view octets, bool finDesOctets, TEncodage& encodage, bool& complet) {
    // With fewer than 3 bytes and more still to come, nothing is decided and 0 is returned, so the
    // caller waits for more bytes. At the end of the bytes the decision is made on what there is.
    complet = finDesOctets || octets.size() >= 3;
    if (!complet) return 0;
    if (Commence(octets, kMarqueUtf8)) {
        encodage = TEncodage::Utf8;
        return 3;
    }
    // FF FE marks little-endian UTF-16 and FE FF big-endian; each mark is 2 bytes long.
    if (Commence(octets, "\xFF\xFE")) {
        encodage = TEncodage::Utf16LE;
        return 2;
    }
    if (Commence(octets, "\xFE\xFF")) {
        encodage = TEncodage::Utf16BE;
        return 2;
    }
    return 0;
}

std::string_view Marque(TEncodage encodage) {
    switch (encodage) {
        case TEncodage::HuitBits: break;
        case TEncodage::Utf8: return kMarqueUtf8;
        case TEncodage::Utf16LE: return "\xFF\xFE";
        case TEncodage::Utf16BE: return "\xFE\xFF";
    }
    return {};
}

TEncodage Detecter(std::string_view octets, std::size_t& marque) {
    TEncodage encodage = TEncodage::HuitBits;
    bool complet = true;
    // The buffer is whole, so LireMarque decides even on fewer than 3 bytes.
    marque = LireMarque(octets, true, encodage, complet);
    if (marque > 0) return encodage;
    bool huitBits = false;
    for (char c : octets)
        if (static_cast<unsigned char>(c) >= 0x80) {
            huitBits = true;
            break;
        }
    // Pure ASCII is reported as HuitBits; its bytes decode the same either way.
    return huitBits && Utf8::EstValide(octets) ? TEncodage::Utf8 : TEncodage::HuitBits;
}

void TDecodeur::Decoder(std::string_view octets, std::string& sortie) {
    switch (encodage_) {
        case TEncodage::HuitBits: DecoderHuitBits(octets, sortie); break;
        // UTF-8 input is copied without any check.
        case TEncodage::Utf8: sortie += octets; break;
        case TEncodage::Utf16LE:
        case TEncodage::Utf16BE: DecoderUtf16(octets, sortie); break;
    }
}

void TDecodeur::Terminer(std::string& sortie) {
    // An unfinished byte or a high surrogate left alone produces one U+FFFD.
    if (octetEnAttente_ || substitutEnAttente_ != 0) Utf8::Ajouter(sortie, 0xFFFD);
    octetEnAttente_ = false;
    substitutEnAttente_ = 0;
}

void TDecodeur::DecoderUtf16(std::string_view octets, std::string& sortie) {
    for (char c : octets) {
        const auto octet = static_cast<unsigned char>(c);
        if (!octetEnAttente_) {
            premierOctet_ = octet;
            octetEnAttente_ = true;
            continue;
        }
        octetEnAttente_ = false;
        // Little-endian puts the first byte low. In big-endian, the bytes 00 E9 give the unit
        // 0x00E9.
        const char32_t unite = encodage_ == TEncodage::Utf16LE
                                   ? static_cast<char32_t>(premierOctet_ | (octet << 8))
                                   : static_cast<char32_t>((premierOctet_ << 8) | octet);
        if (substitutEnAttente_ != 0) {
            if (unite >= 0xDC00 && unite <= 0xDFFF) {
                // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                Utf8::Ajouter(sortie, 0x10000 + ((substitutEnAttente_ - 0xD800) << 10) + (unite - 0xDC00));
                substitutEnAttente_ = 0;
                continue;
            }
            // A high surrogate not followed by a low one becomes U+FFFD, and the current unit is
            // then handled on its own.
            Utf8::Ajouter(sortie, 0xFFFD);
            substitutEnAttente_ = 0;
        }
        if (unite >= 0xD800 && unite <= 0xDBFF) substitutEnAttente_ = unite;
        else if (unite >= 0xDC00 && unite <= 0xDFFF) Utf8::Ajouter(sortie, 0xFFFD);
        else Utf8::Ajouter(sortie, unite);
    }
}

std::string VersUtf8(std::string_view octets, TEncodage encodage) {
    std::string sortie;
    if (encodage == TEncodage::Utf8) {
        sortie.reserve(octets.size());
        std::size_t pos = 0;
        while (pos < octets.size()) {
            const std::size_t debut = pos;
            bool valide = true;
            // When Lire flags a sequence invalid, the value it returned is taken as a byte and
            // mapped through Windows-1252. Valid sequences are copied byte for byte.
            const char32_t c = Utf8::Lire(octets, pos, &valide);
            if (valide) sortie.append(octets.data() + debut, pos - debut);
            else Utf8::Ajouter(sortie, Windows1252::Caractere(static_cast<unsigned char>(c)));
        }
        return sortie;
    }
    // The other encodings go through a single decoder, whose Terminer flushes any unfinished unit.
    TDecodeur decodeur(encodage);
    decodeur.Decoder(octets, sortie);
    decodeur.Terminer(sortie);
    return sortie;
}

void EncoderUtf16(std::string& sortie, std::string_view utf8, bool petitBout) {
    auto unite = [&](char32_t u) {
        const auto fort = static_cast<char>((u >> 8) & 0xFF);
        const auto faible = static_cast<char>(u & 0xFF);
        // petitBout writes the low byte first.
        sortie += petitBout ? faible : fort;
        sortie += petitBout ? fort : faible;
    };
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t c = Utf8::Lire(utf8, pos);
        // Characters above 0xFFFF become a surrogate pair; for example, 0x1F600 gives 0xD83D then
        // 0xDE00.
        if (c >= 0x10000) {
            unite(0xD800 + ((c - 0x10000) >> 10));
            unite(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unite(c);
        }
    }
}

}  // namespace Encodage
