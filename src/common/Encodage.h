#pragma once
// The encodings of the host's text files and the one place that recognises
// and converts them: Windows-1252 (the host's 8-bit code page), UTF-8 and
// UTF-16 of either byte order. Inside the module every text is UTF-8.
#include <cstdint>
#include <string>
#include <string_view>

enum class TEncodage : std::uint8_t { HuitBits, Utf8, Utf16LE, Utf16BE };

namespace Encodage {

inline constexpr std::string_view kMarqueUtf8 = "\xEF\xBB\xBF";

// The byte-order mark at the start of `octets`: sets `encodage` and returns
// the mark's length, or 0 (encodage untouched) when there is none.
// `complet` is false when more bytes could still turn the start into a mark.
std::size_t LireMarque(std::string_view octets, bool finDesOctets, TEncodage& encodage, bool& complet);

// The byte-order mark written before a text in that encoding ("" for 8-bit).
std::string_view Marque(TEncodage encodage);

// The encoding of a host text file (an INI file): a byte-order mark says it;
// without one, the file is UTF-8 only when it is valid UTF-8 and holds a
// byte of 0x80 or above (pure ASCII is the host's code page). `marque`
// receives the mark's length.
TEncodage Detecter(std::string_view octets, std::size_t& marque);

// Turns a file's bytes into UTF-8, block after block (a character may be
// cut between two blocks). UTF-8 goes through as it is.
class TDecodeur {
public:
    explicit TDecodeur(TEncodage encodage) : encodage_(encodage) {}
    void Decoder(std::string_view octets, std::string& sortie);
    // End of the input: what is left of an incomplete character.
    void Terminer(std::string& sortie);

private:
    void DecoderUtf16(std::string_view octets, std::string& sortie);

    TEncodage encodage_;
    bool octetEnAttente_ = false;
    unsigned char premierOctet_ = 0;
    char32_t substitutEnAttente_ = 0;
};

// A whole text decoded at once (without its mark). In UTF-8, a byte that is
// not part of a valid sequence is taken as a Windows-1252 byte, so that no
// invalid UTF-8 goes further.
std::string VersUtf8(std::string_view octets, TEncodage encodage);

// UTF-8 -> UTF-16 code units, appended to `sortie` (no mark).
void EncoderUtf16(std::string& sortie, std::string_view utf8, bool petitBout);

}  // namespace Encodage
