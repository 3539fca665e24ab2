// The parser fed in small blocks, as files are read, must build exactly what
// it builds from the whole text, and fail with the same message.
#include "ParcoursXml.h"

#include "xml/AnalyseurXml.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The serialised form, or the error's message.
std::string Resultat(SourceXml& source) {
    TDocumentXml document;
    try {
        AnalyseurXml(document).Analyser(source);
    } catch (const EXml& e) {
        return std::string("erreur: ") + e.what();
    }
    return document.TexteXml();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FixerLocale();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    if (taille == 0) return 0;
    const std::size_t pas = donnees[0] % 7 + 1;
    const std::string_view texte(reinterpret_cast<const char*>(donnees) + 1, taille - 1);

    SourceXml entiere(texte);
    std::size_t position = 0;
    SourceXml parBlocs([&](std::string& sortie) {
        if (position >= texte.size()) return false;
        const std::string_view bloc = texte.substr(position, pas);
        sortie += bloc;
        position += bloc.size();
        return true;
    });
    if (Resultat(entiere) != Resultat(parBlocs)) __builtin_trap();
    return 0;
}
