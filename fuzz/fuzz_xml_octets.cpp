// The loader on any bytes: byte-order marks, the encoding declared, the
// 8-bit and UTF-16 decodings, then the parser; and the bytes saved in the
// document's encoding, loaded again.
#include "ParcoursXml.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FixerLocale();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    return EssayerDocument(
        donnees, taille, [](TDocumentXml& document, std::string_view octets) { document.ChargerOctets(octets); },
        [](const TDocumentXml& document) { return document.Octets(); });
}
