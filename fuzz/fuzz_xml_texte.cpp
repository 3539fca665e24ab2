// The parser on any UTF-8 text (what ReadFromString receives), and on the
// serialised form of what it built.
#include "ParcoursXml.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FixerLocale();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    return EssayerDocument(
        donnees, taille, [](TDocumentXml& document, std::string_view texte) { document.ReadFromString(texte); },
        [](const TDocumentXml& document) { return document.TexteXml(); });
}
