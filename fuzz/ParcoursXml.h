#pragma once
// What the fuzz targets do with a parsed document: every look-up on every
// node, and both serialised forms.
#include "common/Regional.h"
#include "xml/TDocumentXml.h"

#include <QLocale>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline void FixerLocale() { Regional::DefinirLocale(QLocale(QLocale::French, QLocale::France)); }

inline void ParcourirDocument(const TDocumentXml& document) {
    static const char* const kNoms[] = {"pose", "tva", "menuiserie", "quincailleries", "TARIF", "xml", "#text"};
    const TXmlNode* racine = &document.Conteneur();
    const TXmlNode* noeud = racine;
    TXmlNodeList liste;
    std::size_t total = 0;
    while (noeud != nullptr) {
        for (std::string_view entree : noeud->Attributs()) {
            const std::string nom(entree.substr(0, entree.find('=')));
            total += noeud->GetAttributeByName(nom).size();
        }
        total += noeud->GetAttributeByName("id").size();
        for (const char* nom : kNoms) {
            noeud->NodesByName(nom, &liste);
            total += static_cast<std::size_t>(liste.Nombre());
        }
        if (noeud->PremierEnfant() != nullptr) {
            noeud = noeud->PremierEnfant();
            continue;
        }
        while (noeud != racine && noeud->Suivant() == nullptr) noeud = noeud->Parent();
        noeud = noeud == racine ? nullptr : noeud->Suivant();
    }
    for (const char* nom : kNoms) total += racine->FindNode(nom) != nullptr;
    if (const TXmlNode* premier = document.GetRoot()) total += premier->FindNode("absent") != nullptr;
    total += document.TexteXml().size() + document.Octets().size();
    if (total == static_cast<std::size_t>(-1)) __builtin_trap();
}

// Loads `octets` with `charger`, walks the document, then loads again what
// `ecrire` makes of it. A malformed input is no finding; neither is a
// written form that does not read back (a name the reader accepted, such as
// "/", cannot stand in a tag of its own). Anything else is.
template <class Charger, class Ecrire>
int EssayerDocument(const std::uint8_t* donnees, std::size_t taille, Charger charger, Ecrire ecrire) {
    TDocumentXml document;
    try {
        charger(document, std::string_view(reinterpret_cast<const char*>(donnees), taille));
    } catch (const EXml&) {
        return 0;
    }
    ParcourirDocument(document);
    TDocumentXml relu;
    try {
        charger(relu, ecrire(document));
    } catch (const EXml&) {
    }
    return 0;
}
