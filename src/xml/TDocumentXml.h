#pragma once
// An XML document in memory: the tolerant reader of the exchange files, the
// compact writer, and the look-ups the reader of the recovery file uses.
//
// Inside the document every text is UTF-8. The encoding of the file it came
// from is remembered so that saving writes the same encoding back:
// - 8-bit (no byte-order mark, no UTF-8 declaration): Windows-1252 bytes;
//   a character the code page cannot hold is written as "&#N;";
// - UTF-8 (byte-order mark, or a declaration saying encoding "UTF-8"):
//   UTF-8, with the mark again if the file had one;
// - UTF-16 (byte-order mark of either order): UTF-16 with its mark.
#include "common/Encodage.h"
#include "xml/TXmlNode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

using TEncodageXml = TEncodage;

class TDocumentXml {
public:
    // An empty document: no top-level node at all.
    TDocumentXml();
    // A declaration (version "1.0", encoding "windows-1252") and an empty
    // root element named `nomRacine`.
    explicit TDocumentXml(std::string_view nomRacine);
    ~TDocumentXml();
    TDocumentXml(const TDocumentXml&) = delete;
    TDocumentXml& operator=(const TDocumentXml&) = delete;

    // Reads a file: its encoding is detected from a byte-order mark or the
    // XML declaration, then the text is parsed. The file is read in blocks,
    // never held whole. Raises EFichier when it cannot be read, EXml when it
    // is malformed (the document is then partly filled).
    void LoadFromFile(const std::string& chemin);
    // The same from bytes already in memory.
    void ChargerOctets(std::string_view octets);
    // Parses a UTF-8 text (a leading UTF-8 byte-order mark is skipped).
    void ReadFromString(std::string_view texte);

    // Writes the serialised form in the document's encoding, atomically.
    void SaveToFile(const std::string& chemin) const;
    // The bytes SaveToFile writes.
    std::string Octets() const;
    // The serialised form as UTF-8 text: each top-level node followed by one
    // line feed; elements compact (no indentation, one space before each
    // attribute entry, "/>" for an empty element other than a root).
    std::string TexteXml() const;

    // The first top-level element, or nullptr.
    TXmlNode* GetRoot() const;
    // The invisible container of the top-level nodes.
    TXmlNode& Conteneur() const { return *conteneur_; }

    TEncodageXml Encodage() const { return encodage_; }
    void DefinirEncodage(TEncodageXml encodage) { encodage_ = encodage; }
    bool EstUtf8() const { return encodage_ == TEncodageXml::Utf8; }

private:
    friend class TXmlNode;
    struct Destructeur {
        void operator()(TXmlNode* noeud) const;
    };

    void Vider();

    std::unique_ptr<TXmlNode, Destructeur> conteneur_;
    TEncodageXml encodage_ = TEncodageXml::HuitBits;
    bool marqueUtf8_ = false;  // the file began with a UTF-8 byte-order mark
};
