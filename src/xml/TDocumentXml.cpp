/*
 * Loads, holds and saves an XML document. A load empties it, then settles the encoding from a
 * byte-order mark, or else from an XML declaration found by AnalyseurXml::DeclareUtf8, and records
 * it in encodage_ and marqueUtf8_. It decodes the bytes to UTF-8 where needed and hands them to
 * AnalyseurXml through a SourceXml: all at once for memory, or block by block through a feeder for
 * a file. Saving walks each top-level node with EcrireArbre and EcrireFeuille into UTF-8 text,
 * which Octets converts back into the recorded encoding.
 */
#include "xml/TDocumentXml.h"

#include "common/Encodage.h"
#include "common/FichierAtomique.h"
#include "common/Windows1252.h"
#include "xml/EncodageXml.h"
#include "xml/AnalyseurXml.h"


namespace {

using Encodage::kMarqueUtf8;

// Byte-order marks of encodings this layer does not read. UTF-32 comes
// before UTF-16 (FF FE 00 00 begins like FF FE).
constexpr std::string_view kMarquesRefusees[] = {
    std::string_view("\xFF\xFE\x00\x00", 4),  // UTF-32 LE
    std::string_view("\x00\x00\xFE\xFF", 4),  // UTF-32 BE
    "+/v8", "+/v9", "+/v+", "+/v/",           // UTF-7
    "\xF7\x64\x4C",                           // UTF-1
    "\xDD\x73\x66\x73",                       // UTF-EBCDIC
    "\x0E\xFE\xFF",                           // SCSU
    "\xFB\xEE\x28",                           // BOCU-1
    "\x84\x31\x95\x33",                       // GB 18030
};

// A text shorter than `debut` gives false, since substr stops at its end.
bool Commence(std::string_view texte, std::string_view debut) {
    return texte.substr(0, debut.size()) == debut;
}

// The encoding a byte-order mark announces, and the mark's length; none (0)
// when the bytes begin with no mark. `complet` is false when more bytes could
// still turn the beginning into a mark.
std::size_t LireMarque(std::string_view octets, bool finDesOctets, TEncodageXml& encodage, bool& complet) {
    // Four bytes hold the longest refused mark; with that many, or at the end of the input, the
    // beginning is treated as complete.
    complet = finDesOctets || octets.size() >= 4;
    // Refused marks are checked on any beginning, since a beginning shorter than a mark cannot
    // match it.
    for (std::string_view marque : kMarquesRefusees)
        if (Commence(octets, marque)) throw EXml("Unsupported string encoding");
    if (!complet) return 0;
    // True is passed as the end because the beginning is already known to be long enough.
    return Encodage::LireMarque(octets, true, encodage, complet);
}

template <class Ecrire>
void EcrireFeuille(const TXmlNode& noeud, Ecrire& ecrire) {
    const std::string_view valeur = noeud.Valeur();
    // Writes a non-element node with the same opener and closer the reader strips, so its text
    // comes back as read; the container and elements write nothing here, since EcrireArbre writes
    // elements.
    switch (noeud.Type()) {
        case TTypeNoeudXml::Document:
        case TTypeNoeudXml::Element: break;
        case TTypeNoeudXml::Declaration:
            ecrire("<?xml");
            // Declaration entries are written one space apart after "<?xml".
            for (std::string_view entree : noeud.Attributs()) {
                ecrire(" ");
                ecrire(entree);
            }
            ecrire("?>");
            break;
        case TTypeNoeudXml::Commentaire: ecrire("<!--"), ecrire(valeur), ecrire("-->"); break;
        case TTypeNoeudXml::CData: ecrire("<![CDATA["), ecrire(valeur), ecrire("]]>"); break;
        case TTypeNoeudXml::FeuilleDeStyle: ecrire("<?xml-stylesheet"), ecrire(valeur), ecrire("?>"); break;
        case TTypeNoeudXml::Doctype: ecrire("<!DOCTYPE"), ecrire(valeur), ecrire(">"); break;
        case TTypeNoeudXml::DtdElement: ecrire("<!ELEMENT"), ecrire(valeur), ecrire(">"); break;
        case TTypeNoeudXml::DtdAttlist: ecrire("<!ATTLIST"), ecrire(valeur), ecrire(">"); break;
        case TTypeNoeudXml::DtdEntity: ecrire("<!ENTITY"), ecrire(valeur), ecrire(">"); break;
        case TTypeNoeudXml::DtdNotation: ecrire("<!NOTATION"), ecrire(valeur), ecrire(">"); break;
        case TTypeNoeudXml::AutreExclamation: ecrire("<!"), ecrire(valeur), ecrire(">"); break;
        case TTypeNoeudXml::AutreInterrogation: ecrire("<?"), ecrire(valeur), ecrire("?>"); break;
        // Text is written as stored, with no escaping added.
        case TTypeNoeudXml::Texte: ecrire(valeur); break;
    }
}

// One top-level node and its subtree, walked without recursion.
template <class Ecrire>
void EcrireArbre(const TXmlNode& sommet, Ecrire& ecrire) {
    // A pre-order walk. An element with children writes its start tag and descends. After any node
    // without descent, the walk climbs through parents that have no further sibling, writing each
    // one's end tag, then moves on to the next sibling. The walk never leaves the subtree of
    // sommet.
    const TXmlNode* noeud = &sommet;
    for (;;) {
        bool descendre = false;
        if (noeud->EstElement()) {
            ecrire("<");
            ecrire(noeud->Nom());
            for (std::string_view entree : noeud->Attributs()) {
                ecrire(" ");
                ecrire(entree);
            }
            // A root element always has an end tag, even when empty.
            const bool contenu = !noeud->Valeur().empty() || noeud->PremierEnfant() != nullptr || noeud == &sommet;
            if (!contenu) {
                ecrire("/>");
            } else {
                ecrire(">");
                // The value comes right after the start tag and before the children, matching the
                // reader, which takes leading text as the value.
                ecrire(noeud->Valeur());
                descendre = noeud->PremierEnfant() != nullptr;
                if (!descendre) ecrire("</"), ecrire(noeud->Nom()), ecrire(">");
            }
        } else {
            EcrireFeuille(*noeud, ecrire);
        }
        if (descendre) {
            noeud = noeud->PremierEnfant();
            continue;
        }
        // Example: for <a><b/>t</a>, the walk writes "<a>", descends to b and writes "<b/>", then
        // moves on to its sibling "t". t has no sibling, so the walk climbs to a writing "</a>",
        // and since a is sommet, the walk ends.
        while (noeud != &sommet && noeud->Suivant() == nullptr) {
            noeud = noeud->Parent();
            ecrire("</"), ecrire(noeud->Nom()), ecrire(">");
        }
        // Siblings of sommet are left to the caller.
        if (noeud == &sommet) return;
        noeud = noeud->Suivant();
    }
}

}  // namespace

// The container is freed with TXmlNode::Detruire, not with delete.
void TDocumentXml::Destructeur::operator()(TXmlNode* noeud) const { TXmlNode::Detruire(noeud); }

// The container is a Document node named "#document"; only its children are ever written.
TDocumentXml::TDocumentXml()
    : conteneur_(TXmlNode::Creer(this, TTypeNoeudXml::Document, "#document", {}, {})) {}

TDocumentXml::TDocumentXml(std::string_view nomRacine) : TDocumentXml() {
    TXmlNode& declaration = conteneur_->AjouterEnfant(TTypeNoeudXml::Declaration, {});
    declaration.AjouterEntreeAttribut("version=\"1.0\"");
    declaration.AjouterEntreeAttribut("encoding=\"windows-1252\"");
    conteneur_->AjouterElement(nomRacine);
}

TDocumentXml::~TDocumentXml() = default;

// Every load starts here, so nothing of an earlier reading is kept, and the encoding returns to
// 8-bit until the new text says otherwise.
void TDocumentXml::Vider() {
    conteneur_->SupprimerEnfants();
    encodage_ = TEncodageXml::HuitBits;
    marqueUtf8_ = false;
}

void TDocumentXml::ReadFromString(std::string_view texte) {
    Vider();
    // The text is already UTF-8 and is parsed as given; the mark and the declaration only decide
    // how it will be saved.
    if (Commence(texte, kMarqueUtf8)) {
        texte.remove_prefix(kMarqueUtf8.size());
        encodage_ = TEncodageXml::Utf8;
        marqueUtf8_ = true;
    } else {
        bool complet = true;
        // With the whole text given, `complet` is not needed.
        if (AnalyseurXml::DeclareUtf8(texte, true, complet)) encodage_ = TEncodageXml::Utf8;
    }
    SourceXml source(texte);
    AnalyseurXml(*this).Analyser(source);
}

void TDocumentXml::ChargerOctets(std::string_view octets) {
    Vider();
    bool complet = true;
    TEncodageXml encodage = TEncodageXml::HuitBits;
    // Refused marks raise EXml here, before any parsing; with all the bytes present, the mark is
    // settled in one call.
    const std::size_t marque = LireMarque(octets, true, encodage, complet);
    octets.remove_prefix(marque);
    // The declaration is looked for only when there is no mark, and on the raw bytes.
    if (marque == 0 && AnalyseurXml::DeclareUtf8(octets, true, complet)) encodage = TEncodageXml::Utf8;
    encodage_ = encodage;
    // A UTF-8 declaration without a mark is saved without one.
    marqueUtf8_ = encodage == TEncodageXml::Utf8 && marque > 0;

    std::string texte;
    // UTF-8 bytes are parsed as they are. Other encodings are decoded into texte, which octets
    // then views and which lives until parsing ends.
    if (encodage != TEncodageXml::Utf8) {
        Encodage::TDecodeur decodeur(encodage);
        decodeur.Decoder(octets, texte);
        decodeur.Terminer(texte);
        octets = texte;
    }
    SourceXml source(octets);
    AnalyseurXml(*this).Analyser(source);
}

void TDocumentXml::LoadFromFile(const std::string& chemin) {
    Vider();
    TFichierLu fichier(chemin);

    // Enough of the beginning to see the byte-order mark and, without one,
    // the XML declaration.
    std::string debut;
    // A false result from Lire means the file is exhausted.
    bool fin = !fichier.Lire(debut);
    bool complet = false;
    TEncodageXml encodage = TEncodageXml::HuitBits;
    std::size_t marque = LireMarque(debut, fin, encodage, complet);
    // More blocks are read into `debut` until the mark is settled, while `fin` records whether the
    // file has ended.
    while (!complet) {
        fin = !fichier.Lire(debut);
        marque = LireMarque(debut, fin, encodage, complet);
    }
    if (marque == 0) {
        // The same is done for the declaration, which may span several blocks; the prologue read
        // so far stays in `debut` and is decoded later.
        bool utf8 = AnalyseurXml::DeclareUtf8(debut, fin, complet);
        while (!complet) {
            fin = !fichier.Lire(debut);
            utf8 = AnalyseurXml::DeclareUtf8(debut, fin, complet);
        }
        if (utf8) encodage = TEncodageXml::Utf8;
    }
    encodage_ = encodage;
    marqueUtf8_ = encodage == TEncodageXml::Utf8 && marque > 0;

    // Unlike ChargerOctets, UTF-8 also goes through the decoder here.
    Encodage::TDecodeur decodeur(encodage);
    // The mark is not part of the text.
    debut.erase(0, marque);
    bool termine = false;
    std::string bloc;
    // The feeder hands over the beginning already read first, then one block per call, then the
    // decoder's flush in one last call; after that it returns false. A call may add nothing and
    // still return true, and Remplir then calls again.
    SourceXml source([&](std::string& sortie) {
        if (!debut.empty()) {
            decodeur.Decoder(debut, sortie);
            // Swapping with an empty string frees the beginning's storage, which clear() would
            // keep.
            std::string().swap(debut);
            return true;
        }
        if (termine) return false;
        bloc.clear();
        // `fin` may already be true from reading the prologue, and then no read is tried past the
        // end.
        if (!fin && fichier.Lire(bloc)) {
            decodeur.Decoder(bloc, sortie);
        } else {
            fin = true;
            decodeur.Terminer(sortie);
            termine = true;
        }
        return true;
    });
    // The feeder refers to this function's locals, so the source is used only within it.
    AnalyseurXml(*this).Analyser(source);
}

// Skips any declaration, comments or text before the first top-level element.
TXmlNode* TDocumentXml::GetRoot() const {
    for (TXmlNode* noeud = conteneur_->PremierEnfant(); noeud != nullptr; noeud = noeud->Suivant())
        if (noeud->EstElement()) return noeud;
    return nullptr;
}

std::string TDocumentXml::TexteXml() const {
    std::string sortie;
    auto ecrire = [&](std::string_view texte) { sortie += texte; };
    // Each top-level node, element or not, is followed by one line feed.
    for (const TXmlNode* noeud = conteneur_->PremierEnfant(); noeud != nullptr; noeud = noeud->Suivant()) {
        EcrireArbre(*noeud, ecrire);
        sortie += '\n';
    }
    return sortie;
}

std::string TDocumentXml::Octets() const {
    // The text is always built as UTF-8 and converted last.
    switch (encodage_) {
        case TEncodageXml::HuitBits:
            return VersHuitBitsXml(TexteXml());
        case TEncodageXml::Utf8:
            // The UTF-8 mark is written back only when the loaded file had one.
            return marqueUtf8_ ? std::string(kMarqueUtf8) + TexteXml() : TexteXml();
        case TEncodageXml::Utf16LE:
        case TEncodageXml::Utf16BE: {
            const bool petitBout = encodage_ == TEncodageXml::Utf16LE;
            // UTF-16 output always begins with its mark, whether or not the file had one.
            std::string sortie(Encodage::Marque(encodage_));
            Encodage::EncoderUtf16(sortie, TexteXml(), petitBout);
            return sortie;
        }
    }
    // Reached only for an encoding value none of the cases name, and it gives no bytes.
    return {};
}

// The whole serialised form is built in memory, then written by EcrireFichierAtomique.
void TDocumentXml::SaveToFile(const std::string& chemin) const { EcrireFichierAtomique(chemin, Octets()); }
