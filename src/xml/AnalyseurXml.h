#pragma once
// The tolerant reader behind TDocumentXml: a text source that can be fed in
// blocks, and the parser that turns it into nodes. Internal to the XML layer.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TDocumentXml;
class TXmlNode;

// UTF-8 text read front to back. Either the whole text is given at once, or
// a feeder appends decoded text in blocks as the parser needs it; the part
// already consumed is dropped at each refill, so a file is never held whole.
// Offsets are relative to the current position; a view stays valid until the
// next call that may refill.
class SourceXml {
public:
    // Appends decoded text to its argument; false once the input is exhausted.
    using Alimentation = std::function<bool(std::string&)>;

    explicit SourceXml(std::string_view texte) : texte_(texte) {}
    explicit SourceXml(Alimentation alimentation) : alimentation_(std::move(alimentation)) {}

    // Whether the text is exhausted.
    bool Fin() { return pos_ >= texte_.size() && !Remplir(); }
    char Courant() const { return texte_[pos_]; }
    // Whether at least `n` characters remain.
    bool Disponible(std::size_t n);
    bool Commence(std::string_view motif);
    // Offset of the first occurrence of `motif` at or after offset `depuis`,
    // or npos when the text ends before one.
    std::size_t Chercher(std::string_view motif, std::size_t depuis = 0);
    // The next `n` characters (they must be available) or the whole rest.
    std::string_view Vue(std::size_t n) const { return texte_.substr(pos_, n); }
    std::string_view Reste();
    void Avancer(std::size_t n) { pos_ += n; }

private:
    bool Remplir();

    Alimentation alimentation_;
    std::string tampon_;
    std::string_view texte_;
    std::size_t pos_ = 0;
    bool epuisee_ = false;
};

class AnalyseurXml {
public:
    explicit AnalyseurXml(TDocumentXml& document) : document_(document) {}

    // Parses the whole source into the document's container (emptied by the
    // caller). Raises EXml on a malformed document.
    void Analyser(SourceXml& source);

    // Whether the prologue of `debut` (the nodes before the first element)
    // holds an XML declaration saying encoding "UTF-8". `complet` is false
    // when `debut` ends before that can be told and more text may follow.
    static bool DeclareUtf8(std::string_view debut, bool finDuTexte, bool& complet);

private:
    // Reads one node starting at "<" and appends it to `parent`; returns the
    // element whose content is to be read next, or nullptr.
    TXmlNode* LireNoeud(SourceXml& source, TXmlNode& parent);
    TXmlNode* LireElement(std::string_view texte, TXmlNode& parent, bool& ouvert);
    void LireContenu(SourceXml& source, TXmlNode* element);
    void AjouterTexte(TXmlNode& parent, std::string_view texte);
    // Appends entry `index` of the current tag, its pieces joined, to bloc_.
    void EncoderEntree(std::size_t index);

    TDocumentXml& document_;
    // Scratch space reused for every tag.
    std::vector<std::string_view> morceaux_;
    std::vector<std::size_t> debutsEntrees_;
    std::string bloc_;
};
