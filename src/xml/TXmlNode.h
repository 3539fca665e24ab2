#pragma once
// A node of an in-memory XML document: an element with its attributes and
// children, or one of the other constructs the tolerant reader keeps
// (comments, CDATA, declarations, DTD pieces, character data).
//
// Every text is UTF-8. Attribute entries are kept exactly as they stood in
// the source, name="value" with their quotes and entity references;
// GetAttributeByName unquotes and unescapes on demand.
//
// Nodes are owned by their parent and, at the top, by a TDocumentXml. A node
// is one allocation (header and texts together) so that a large quote costs
// little more than its own text; trees are built, searched, written and
// destroyed without recursion, so that deep nesting cannot exhaust the stack.
#include "common/Erreur.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

class TDocumentXml;
class TXmlNode;

// A malformed document: the message says what and where.
class EXml : public EKelvra {
public:
    using EKelvra::EKelvra;
};

enum class TTypeNoeudXml : std::uint8_t {
    Document,  // the document's invisible container of the top-level nodes
    Element,
    Commentaire,
    CData,
    Declaration,     // <?xml ... ?>
    FeuilleDeStyle,  // <?xml-stylesheet ... ?>
    Doctype,
    DtdElement,
    DtdAttlist,
    DtdEntity,
    DtdNotation,
    AutreExclamation,    // any other <! ... >
    AutreInterrogation,  // any other <? ... ?>
    Texte,               // character data
};

// An ordered list of nodes of a living document; it owns none of them.
class TXmlNodeList {
public:
    int Nombre() const { return static_cast<int>(noeuds_.size()); }
    TXmlNode* Element(int index) const { return noeuds_.at(static_cast<std::size_t>(index)); }
    void Ajouter(TXmlNode* noeud) { noeuds_.push_back(noeud); }
    void Vider() { noeuds_.clear(); }
    auto begin() const { return noeuds_.begin(); }
    auto end() const { return noeuds_.end(); }

private:
    std::vector<TXmlNode*> noeuds_;
};

// The attribute entries of a node, in source order, as forward range of
// string_view ("name=\"value\"" as written).
class TAttributsXml {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string_view*;
        using reference = std::string_view;

        iterator() = default;
        iterator(const char* pos, const char* fin) : pos_(pos), fin_(fin) { Lire(); }
        std::string_view operator*() const { return courant_; }
        iterator& operator++() {
            pos_ = courant_.data() + courant_.size();
            Lire();
            return *this;
        }
        iterator operator++(int) {
            iterator copie = *this;
            ++*this;
            return copie;
        }
        bool operator==(const iterator& autre) const { return pos_ == autre.pos_; }

    private:
        void Lire();
        const char* pos_ = nullptr;
        const char* fin_ = nullptr;
        std::string_view courant_;
    };

    TAttributsXml(const char* debut, const char* fin) : debut_(debut), fin_(fin) {}
    iterator begin() const { return {debut_, fin_}; }
    iterator end() const { return {fin_, fin_}; }
    bool empty() const { return debut_ == fin_; }

private:
    const char* debut_;
    const char* fin_;
};

class TXmlNode {
public:
    TXmlNode(const TXmlNode&) = delete;
    TXmlNode& operator=(const TXmlNode&) = delete;

    TTypeNoeudXml Type() const { return type_; }
    bool EstElement() const { return type_ == TTypeNoeudXml::Element; }
    // The element's name as written; "xml" for a declaration; "#comment",
    // "#cdata-section", "#text"... for the other kinds.
    std::string_view Nom() const { return {donnees_, tailleNom_}; }
    // An element's leading character data; the content of a comment, a CDATA
    // section or character data; the text of the other constructs.
    std::string_view Valeur() const { return {donnees_ + tailleNom_, tailleValeur_}; }
    TAttributsXml Attributs() const {
        const char* debut = donnees_ + tailleNom_ + tailleValeur_;
        return {debut, debut + tailleAttributs_};
    }
    int NombreAttributs() const;

    TXmlNode* Parent() const { return parent_; }
    TDocumentXml* Document() const { return document_; }
    TXmlNode* PremierEnfant() const { return premierEnfant_; }
    TXmlNode* Suivant() const { return suivant_; }
    int NombreEnfants() const;
    // The child at `index` (from 0), or nullptr.
    TXmlNode* Enfant(int index) const;

    // The first descendant, in document order (depth first, each child
    // before its own descendants), whose name matches `nom` without regard
    // to case. The node itself is not a candidate.
    TXmlNode* FindNode(std::string_view nom) const;
    // Clears `liste` and appends the direct children whose name matches
    // `nom` without regard to case. Does nothing without a list.
    void NodesByName(std::string_view nom, TXmlNodeList* liste) const;
    // The value of the first attribute whose name matches `nom` without
    // regard to case, unquoted and unescaped; empty when there is none.
    std::string GetAttributeByName(std::string_view nom) const;

    // Building. Texts are UTF-8; an attribute value is escaped and quoted.
    TXmlNode& AjouterElement(std::string_view nom);
    TXmlNode& AjouterEnfant(TTypeNoeudXml type, std::string_view valeur);
    void AjouterAttribut(std::string_view nom, std::string_view valeur);
    // Appends an attribute entry exactly as given (name="value" as it would
    // stand in a file).
    void AjouterEntreeAttribut(std::string_view entree);
    void DefinirValeur(std::string_view valeur);
    // Destroys every child (and their descendants).
    void SupprimerEnfants();

private:
    friend class TDocumentXml;
    friend class AnalyseurXml;

    TXmlNode(TDocumentXml* document, TTypeNoeudXml type, char* donnees, std::uint32_t tailleNom,
             std::uint32_t tailleValeur, std::uint32_t tailleAttributs)
        : document_(document), donnees_(donnees), tailleNom_(tailleNom), tailleValeur_(tailleValeur),
          tailleAttributs_(tailleAttributs), type_(type) {}
    ~TXmlNode();

    // One block holding the node and its texts. `attributs` is the entries
    // already encoded (see EncoderEntree).
    static TXmlNode* Creer(TDocumentXml* document, TTypeNoeudXml type, std::string_view nom,
                           std::string_view valeur, std::string_view attributs);
    // Destroys `noeud` and its whole subtree, without recursion.
    static void Detruire(TXmlNode* noeud);
    // Destroys `premier`, the siblings after it and all their subtrees.
    static void DetruireChaine(TXmlNode* premier);
    // Appends one entry, length-prefixed, to an encoded attribute block.
    static void EncoderEntree(std::string& bloc, std::string_view entree);
    static void EncoderLongueur(std::string& bloc, std::size_t longueur);

    void AjouterEnfant(TXmlNode* enfant);
    // Detaches and destroys the first child.
    void SupprimerPremierEnfant();
    void Remplacer(std::string_view valeur, std::string_view attributs);
    bool UnicodeDansReferences() const;

    TDocumentXml* document_;
    TXmlNode* parent_ = nullptr;
    TXmlNode* premierEnfant_ = nullptr;
    TXmlNode* dernierEnfant_ = nullptr;
    TXmlNode* suivant_ = nullptr;
    char* donnees_;  // name, value, encoded attributes, one after the other
    std::uint32_t tailleNom_;
    std::uint32_t tailleValeur_;
    std::uint32_t tailleAttributs_;
    TTypeNoeudXml type_;
    bool donneesExternes_ = false;  // donnees_ was reallocated outside the node's block
};

// Unquotes and unescapes an attribute entry's value (the text after its
// first "="), as GetAttributeByName does. `unicode`: numeric references name
// Unicode characters (UTF-8 and UTF-16 documents); otherwise those from 0 to
// 254 name Windows-1252 bytes, as in the host's 8-bit files.
std::string ValeurAttributXml(std::string_view entree, bool unicode);
