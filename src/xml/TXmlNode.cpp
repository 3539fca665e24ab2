/*
 * Implements the XML node. Each node is allocated as one block: its header first, then its name,
 * value and encoded attribute block, laid out one after the other. Changing the value or the
 * attributes later moves all three texts into a separate array, flagged by donneesExternes_. An
 * attribute block is a run of entries, each a base-128 length prefix followed by the entry text:
 * EncoderLongueur writes the prefixes and TAttributsXml::iterator::Lire reads them back. Values
 * are unquoted and their references resolved only when read, by ValeurAttributXml. Children form a
 * sibling list with first and last pointers, and destruction and FindNode walk it iteratively.
 */
#include "xml/TXmlNode.h"

#include "common/Regional.h"
#include "common/Windows1252.h"
#include "xml/EchapperXml.h"
#include "xml/TDocumentXml.h"

#include <cstring>
#include <limits>
#include <new>

namespace {

// The fixed name given to nodes built by AjouterEnfant(type, valeur). Element yields "" because
// AjouterElement names elements itself; the return after the switch covers a value outside the
// enumerators.
std::string_view NomDuType(TTypeNoeudXml type) {
    switch (type) {
        case TTypeNoeudXml::Document: return "#document";
        case TTypeNoeudXml::Element: return "";
        case TTypeNoeudXml::Commentaire: return "#comment";
        case TTypeNoeudXml::CData: return "#cdata-section";
        case TTypeNoeudXml::Declaration: return "xml";
        case TTypeNoeudXml::FeuilleDeStyle: return "#stylesheet";
        case TTypeNoeudXml::Doctype: return "#doctype";
        case TTypeNoeudXml::DtdElement: return "#dtd-element";
        case TTypeNoeudXml::DtdAttlist: return "#dtd-attlist";
        case TTypeNoeudXml::DtdEntity: return "#dtd-entity";
        case TTypeNoeudXml::DtdNotation: return "#dtd-notation";
        case TTypeNoeudXml::AutreExclamation: return "#declaration";
        case TTypeNoeudXml::AutreInterrogation: return "#processing-instruction";
        case TTypeNoeudXml::Texte: return "#text";
    }
    return "";
}

// Sizes are kept in 32-bit fields, so a longer text throws EXml instead of being silently
// truncated; callers check every size before allocating anything.
std::uint32_t Taille(std::size_t taille) {
    if (taille > std::numeric_limits<std::uint32_t>::max())
        throw EXml("Texte trop long pour un document XML");
    return static_cast<std::uint32_t>(taille);
}

// The name part of an attribute entry: what stands before its first "=".
std::string_view NomEntree(std::string_view entree) {
    // Without '=', find gives npos and substr keeps the whole entry as the name.
    return entree.substr(0, entree.find('='));
}

// One reference "&...;" (both ends included), resolved or copied as written.
void AjouterReference(std::string& sortie, std::string_view reference, bool unicode) {
    // The reference runs from '&' to ';' inclusive, so its body lies between them; "&;" gives an
    // empty body, which the size test below copies verbatim.
    const std::string_view corps = reference.substr(1, reference.size() - 2);
    if (corps == "amp") { sortie += '&'; return; }
    if (corps == "lt") { sortie += '<'; return; }
    if (corps == "gt") { sortie += '>'; return; }
    if (corps == "apos") { sortie += '\''; return; }
    if (corps == "quot") { sortie += '"'; return; }
    // Named entities other than the five predefined ones, and bodies too short to be "#" plus
    // digits, are kept exactly as written.
    if (corps.size() < 2 || corps[0] != '#') {
        sortie += reference;
        return;
    }
    std::string_view chiffres = corps.substr(1);
    unsigned base = 10;
    // "&#x;" leaves no digits after the prefix and is copied verbatim just below.
    if (chiffres[0] == 'x' || chiffres[0] == 'X') {
        base = 16;
        chiffres.remove_prefix(1);
    }
    if (chiffres.empty()) {
        sortie += reference;
        return;
    }
    // Accumulation stops once the value passes 0x10FFFF, so the 32-bit value cannot overflow: at
    // most 0x10FFFF * 16 + 15. Later digits are still checked, so a bad character copies the whole
    // reference. Example: "&#x41;" gives 0x41 = 65.
    std::uint32_t valeur = 0;
    bool tropGrand = false;
    for (char c : chiffres) {
        unsigned chiffre;
        if (c >= '0' && c <= '9') chiffre = static_cast<unsigned>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f') chiffre = static_cast<unsigned>(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F') chiffre = static_cast<unsigned>(c - 'A' + 10);
        else {
            sortie += reference;
            return;
        }
        if (!tropGrand) {
            valeur = valeur * base + chiffre;
            if (valeur > 0x10FFFF) tropGrand = true;
        }
    }
    // Surrogate code points are not characters on their own and cannot be written as UTF-8, so the
    // reference stays as text.
    const bool substitut = valeur >= 0xD800 && valeur <= 0xDFFF;
    if (tropGrand || substitut || (!unicode && valeur == 255)) {
        sortie += reference;
    } else if (!unicode && valeur < 255) {
        // The host's 8-bit files name bytes of their code page.
        Utf8::Ajouter(sortie, Windows1252::Caractere(static_cast<unsigned char>(valeur)));
    } else {
        // Above 255 only a Unicode character makes sense; it is what this
        // module writes for characters the code page cannot hold.
        Utf8::Ajouter(sortie, static_cast<char32_t>(valeur));
    }
}

}  // namespace

// Decodes the little-endian base-128 prefix at pos_: bytes 0x85 0x01 give 5 | (1 << 7) = 133.
// courant_ then covers the entry text after the prefix. At or past fin_ it becomes empty, and
// equality compares only pos_. operator++ advances by courant_, so the block must hold exactly the
// entries written by EncoderLongueur.
void TAttributsXml::iterator::Lire() {
    if (pos_ >= fin_) {
        courant_ = {};
        return;
    }
    std::size_t longueur = 0;
    unsigned decalage = 0;
    const char* p = pos_;
    for (;;) {
        const auto octet = static_cast<unsigned char>(*p++);
        longueur |= static_cast<std::size_t>(octet & 0x7F) << decalage;
        if ((octet & 0x80) == 0) break;
        decalage += 7;
    }
    courant_ = std::string_view(p, longueur);
}

// Returns "" when the entry has no '='.
std::string ValeurAttributXml(std::string_view entree, bool unicode) {
    const std::size_t egal = entree.find('=');
    if (egal == std::string_view::npos) return {};
    std::string_view valeur = entree.substr(egal + 1);

    std::string brute;
    // A quoted value is copied up to its matching closing quote, and a doubled quote inside stands
    // for one: 'a''b' gives a'b. Anything after the closing quote is dropped. An unquoted value,
    // or a lone quote character, is taken as it stands.
    if (valeur.size() >= 2 && (valeur[0] == '"' || valeur[0] == '\'')) {
        const char guillemet = valeur[0];
        brute.reserve(valeur.size());
        for (std::size_t i = 1; i < valeur.size(); ++i) {
            if (valeur[i] == guillemet) {
                if (i + 1 < valeur.size() && valeur[i + 1] == guillemet) {
                    brute += guillemet;
                    ++i;
                    continue;
                }
                break;
            }
            brute += valeur[i];
        }
    } else {
        brute.assign(valeur);
    }

    // Without any '&' there is nothing to resolve, and the unquoted text is returned directly.
    if (brute.find('&') == std::string::npos) return brute;
    std::string sortie;
    sortie.reserve(brute.size());
    const std::string_view texte = brute;
    std::size_t pos = 0;
    for (;;) {
        // Each '&' up to the next ';' is handed to AjouterReference. An '&' with no later ';' is
        // copied along with the rest of the text. Example: "a&amp;b&c" becomes "a&b&c".
        const std::size_t esperluette = texte.find('&', pos);
        if (esperluette == std::string_view::npos) {
            sortie += texte.substr(pos);
            break;
        }
        sortie += texte.substr(pos, esperluette - pos);
        const std::size_t pointVirgule = texte.find(';', esperluette);
        if (pointVirgule == std::string_view::npos) {
            sortie += texte.substr(esperluette);
            break;
        }
        AjouterReference(sortie, texte.substr(esperluette, pointVirgule - esperluette + 1), unicode);
        pos = pointVirgule + 1;
    }
    return sortie;
}

// Only a text array made by Remplacer is freed here; the original texts sit inside the node's own
// block, which DetruireChaine releases with ::operator delete after this destructor.
TXmlNode::~TXmlNode() {
    if (donneesExternes_) delete[] donnees_;
}

// Example of the layout: name "a", value "bc" and no attributes take sizeof(TXmlNode) + 3 bytes,
// with Valeur() starting 1 byte into the texts. The sizes are checked before allocating, so a
// too-long text throws without leaking.
TXmlNode* TXmlNode::Creer(TDocumentXml* document, TTypeNoeudXml type, std::string_view nom,
                          std::string_view valeur, std::string_view attributs) {
    const std::uint32_t tailleNom = Taille(nom.size());
    const std::uint32_t tailleValeur = Taille(valeur.size());
    const std::uint32_t tailleAttributs = Taille(attributs.size());
    const std::size_t total = nom.size() + valeur.size() + attributs.size();
    void* bloc = ::operator new(sizeof(TXmlNode) + total);
    char* donnees = static_cast<char*>(bloc) + sizeof(TXmlNode);
    // Empty views are skipped because memcpy must not receive a pointer that may be null.
    if (!nom.empty()) std::memcpy(donnees, nom.data(), nom.size());
    if (!valeur.empty()) std::memcpy(donnees + nom.size(), valeur.data(), valeur.size());
    if (!attributs.empty())
        std::memcpy(donnees + nom.size() + valeur.size(), attributs.data(), attributs.size());
    // Placement new builds the header at the start of the block; such a node must be freed by
    // DetruireChaine, never by delete.
    return new (bloc) TXmlNode(document, type, donnees, tailleNom, tailleValeur, tailleAttributs);
}

// Clearing the sibling link limits DetruireChaine to this node's own subtree. The node must
// already be unlinked from its parent's list, as SupprimerPremierEnfant does, or the parent keeps
// a dangling pointer.
void TXmlNode::Detruire(TXmlNode* noeud) {
    if (noeud == nullptr) return;
    noeud->suivant_ = nullptr;
    DetruireChaine(noeud);
}

void TXmlNode::DetruireChaine(TXmlNode* premier) {
    // The nodes still to free are chained through their sibling link, so a
    // tree of any depth is freed in constant stack space.
    TXmlNode* aLiberer = premier;
    while (aLiberer != nullptr) {
        TXmlNode* courant = aLiberer;
        aLiberer = courant->suivant_;
        // The children are spliced in front of the nodes still to free by pointing the last
        // child's sibling link at them. Example: A has children B and C and a sibling D; once A is
        // freed the chain is B, C, D.
        if (courant->premierEnfant_ != nullptr) {
            courant->dernierEnfant_->suivant_ = aLiberer;
            aLiberer = courant->premierEnfant_;
        }
        courant->~TXmlNode();
        ::operator delete(courant);
    }
}

void TXmlNode::EncoderEntree(std::string& bloc, std::string_view entree) {
    EncoderLongueur(bloc, entree.size());
    bloc += entree;
}

// Writes the low 7 bits first and sets the high bit while more bits remain: 133 becomes 0x85 0x01,
// and 0 becomes a single 0x00 byte, matching Lire.
void TXmlNode::EncoderLongueur(std::string& bloc, std::size_t longueur) {
    do {
        unsigned char octet = longueur & 0x7F;
        longueur >>= 7;
        if (longueur != 0) octet |= 0x80;
        bloc += static_cast<char>(octet);
    } while (longueur != 0);
}

// Counts by decoding every length prefix, so the cost grows with the number of entries.
int TXmlNode::NombreAttributs() const {
    int nombre = 0;
    for ([[maybe_unused]] std::string_view entree : Attributs()) ++nombre;
    return nombre;
}

int TXmlNode::NombreEnfants() const {
    int nombre = 0;
    for (const TXmlNode* enfant = premierEnfant_; enfant != nullptr; enfant = enfant->suivant_) ++nombre;
    return nombre;
}

TXmlNode* TXmlNode::Enfant(int index) const {
    if (index < 0) return nullptr;
    TXmlNode* enfant = premierEnfant_;
    // The loop stops at a null link, so an index past the last child returns nullptr.
    for (; enfant != nullptr && index > 0; --index) enfant = enfant->suivant_;
    return enfant;
}

// Preorder walk without recursion. Each node is tested before its children, and parent_ is used to
// climb back up, so it depends on the parent links that AjouterEnfant sets.
TXmlNode* TXmlNode::FindNode(std::string_view nom) const {
    TXmlNode* noeud = premierEnfant_;
    while (noeud != nullptr) {
        if (Regional::EgalSansCasse(noeud->Nom(), nom)) return noeud;
        if (noeud->premierEnfant_ != nullptr) {
            noeud = noeud->premierEnfant_;
            continue;
        }
        while (noeud != this && noeud->suivant_ == nullptr) noeud = noeud->parent_;
        noeud = noeud == this ? nullptr : noeud->suivant_;
    }
    return nullptr;
}

// Only direct children are matched. The list keeps raw pointers, which become invalid once those
// children are destroyed.
void TXmlNode::NodesByName(std::string_view nom, TXmlNodeList* liste) const {
    if (liste == nullptr) return;
    liste->Vider();
    for (TXmlNode* enfant = premierEnfant_; enfant != nullptr; enfant = enfant->suivant_)
        if (Regional::EgalSansCasse(enfant->Nom(), nom)) liste->Ajouter(enfant);
}

// A node without a document reads numeric references as 8-bit code page bytes; any encoding other
// than HuitBits reads them as Unicode.
bool TXmlNode::UnicodeDansReferences() const {
    return document_ != nullptr && document_->Encodage() != TEncodageXml::HuitBits;
}

// The first entry whose part before '=' matches wins. An entry without '=' matches on its whole
// text but yields "".
std::string TXmlNode::GetAttributeByName(std::string_view nom) const {
    for (std::string_view entree : Attributs())
        if (Regional::EgalSansCasse(NomEntree(entree), nom))
            return ValeurAttributXml(entree, UnicodeDansReferences());
    return {};
}

// Appends in constant time through dernierEnfant_. suivant_ is reset so that a stale sibling link
// cannot pull other nodes into this list. A previous parent's list is left untouched.
void TXmlNode::AjouterEnfant(TXmlNode* enfant) {
    enfant->parent_ = this;
    enfant->suivant_ = nullptr;
    if (dernierEnfant_ != nullptr) dernierEnfant_->suivant_ = enfant;
    else premierEnfant_ = enfant;
    dernierEnfant_ = enfant;
}

TXmlNode& TXmlNode::AjouterElement(std::string_view nom) {
    TXmlNode* enfant = Creer(document_, TTypeNoeudXml::Element, nom, {}, {});
    AjouterEnfant(enfant);
    return *enfant;
}

TXmlNode& TXmlNode::AjouterEnfant(TTypeNoeudXml type, std::string_view valeur) {
    TXmlNode* enfant = Creer(document_, type, NomDuType(type), valeur, {});
    AjouterEnfant(enfant);
    return *enfant;
}

// The entry is stored in the same name="value" form as a parsed attribute, so GetAttributeByName
// reads it back through ValeurAttributXml like any other.
void TXmlNode::AjouterAttribut(std::string_view nom, std::string_view valeur) {
    std::string entree(nom);
    entree += "=\"";
    AjouterEchappe(entree, valeur);
    entree += '"';
    AjouterEntreeAttribut(entree);
}

// Copies the current encoded block, appends one length-prefixed entry and rewrites value and
// attributes together. Passing Valeur(), a view into the old texts, is allowed because Remplacer
// copies it before freeing them.
void TXmlNode::AjouterEntreeAttribut(std::string_view entree) {
    const char* debut = donnees_ + tailleNom_ + tailleValeur_;
    std::string bloc(debut, tailleAttributs_);
    EncoderEntree(bloc, entree);
    Remplacer(Valeur(), bloc);
}

// Keeps the attribute block unchanged and replaces only the value.
void TXmlNode::DefinirValeur(std::string_view valeur) {
    const std::string attributs(donnees_ + tailleNom_ + tailleValeur_, tailleAttributs_);
    Remplacer(valeur, attributs);
}

// Sizes are checked before anything is allocated, so a throw leaves the node as it was. The name
// is copied from the old texts, and the old array is freed only after both views are copied, so
// they may point into it. Texts in the node's own block simply stay unused until the node is
// freed.
void TXmlNode::Remplacer(std::string_view valeur, std::string_view attributs) {
    const std::uint32_t tailleValeur = Taille(valeur.size());
    const std::uint32_t tailleAttributs = Taille(attributs.size());
    char* donnees = new char[std::size_t{tailleNom_} + valeur.size() + attributs.size() + 1];
    std::memcpy(donnees, donnees_, tailleNom_);
    if (!valeur.empty()) std::memcpy(donnees + tailleNom_, valeur.data(), valeur.size());
    if (!attributs.empty())
        std::memcpy(donnees + tailleNom_ + valeur.size(), attributs.data(), attributs.size());
    if (donneesExternes_) delete[] donnees_;
    donnees_ = donnees;
    donneesExternes_ = true;
    tailleValeur_ = tailleValeur;
    tailleAttributs_ = tailleAttributs;
}

void TXmlNode::SupprimerPremierEnfant() {
    TXmlNode* premier = premierEnfant_;
    if (premier == nullptr) return;
    premierEnfant_ = premier->suivant_;
    // Emptying dernierEnfant_ together with the list keeps AjouterEnfant from linking a new child
    // to the freed node.
    if (premierEnfant_ == nullptr) dernierEnfant_ = nullptr;
    premier->suivant_ = nullptr;
    Detruire(premier);
}

// The children are detached before the chain is freed, so the node never points at freed memory.
void TXmlNode::SupprimerEnfants() {
    TXmlNode* premier = premierEnfant_;
    premierEnfant_ = nullptr;
    dernierEnfant_ = nullptr;
    DetruireChaine(premier);
}
