#include "xml/TDocumentXml.h"

#include "common/FichierAtomique.h"
#include "common/Windows1252.h"
#include "xml/EncodageXml.h"
#include "xml/AnalyseurXml.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::string_view kMarqueUtf8 = "\xEF\xBB\xBF";
constexpr std::size_t kTailleBloc = 64 * 1024;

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

bool Commence(std::string_view texte, std::string_view debut) {
    return texte.substr(0, debut.size()) == debut;
}

// The encoding a byte-order mark announces, and the mark's length; none (0)
// when the bytes begin with no mark. `complet` is false when more bytes could
// still turn the beginning into a mark.
std::size_t LireMarque(std::string_view octets, bool finDesOctets, TEncodageXml& encodage, bool& complet) {
    complet = finDesOctets || octets.size() >= 4;
    for (std::string_view marque : kMarquesRefusees)
        if (Commence(octets, marque)) throw EXml("Unsupported string encoding");
    if (!complet) return 0;
    if (Commence(octets, kMarqueUtf8)) {
        encodage = TEncodageXml::Utf8;
        return 3;
    }
    if (Commence(octets, "\xFF\xFE")) {
        encodage = TEncodageXml::Utf16LE;
        return 2;
    }
    if (Commence(octets, "\xFE\xFF")) {
        encodage = TEncodageXml::Utf16BE;
        return 2;
    }
    return 0;
}

// Turns the file's bytes into UTF-8, block after block.
class Decodeur {
public:
    explicit Decodeur(TEncodageXml encodage) : encodage_(encodage) {}

    void Decoder(std::string_view octets, std::string& sortie) {
        switch (encodage_) {
            case TEncodageXml::HuitBits: DecoderHuitBits(octets, sortie); break;
            case TEncodageXml::Utf8: sortie += octets; break;
            case TEncodageXml::Utf16LE:
            case TEncodageXml::Utf16BE: DecoderUtf16(octets, sortie); break;
        }
    }

    // End of the input: what is left of an incomplete character.
    void Terminer(std::string& sortie) {
        if (octetEnAttente_ || substitutEnAttente_ != 0) Utf8::Ajouter(sortie, 0xFFFD);
        octetEnAttente_ = false;
        substitutEnAttente_ = 0;
    }

private:
    static void DecoderHuitBits(std::string_view octets, std::string& sortie) {
        std::size_t i = 0;
        while (i < octets.size()) {
            const std::size_t debut = i;
            while (i < octets.size() && static_cast<unsigned char>(octets[i]) < 0x80) ++i;
            sortie.append(octets.data() + debut, i - debut);
            if (i < octets.size()) Utf8::Ajouter(sortie, Windows1252::Caractere(static_cast<unsigned char>(octets[i++])));
        }
    }

    void DecoderUtf16(std::string_view octets, std::string& sortie) {
        for (char c : octets) {
            const auto octet = static_cast<unsigned char>(c);
            if (!octetEnAttente_) {
                premierOctet_ = octet;
                octetEnAttente_ = true;
                continue;
            }
            octetEnAttente_ = false;
            const char32_t unite = encodage_ == TEncodageXml::Utf16LE
                                       ? static_cast<char32_t>(premierOctet_ | (octet << 8))
                                       : static_cast<char32_t>((premierOctet_ << 8) | octet);
            if (substitutEnAttente_ != 0) {
                if (unite >= 0xDC00 && unite <= 0xDFFF) {
                    Utf8::Ajouter(sortie, 0x10000 + ((substitutEnAttente_ - 0xD800) << 10) + (unite - 0xDC00));
                    substitutEnAttente_ = 0;
                    continue;
                }
                Utf8::Ajouter(sortie, 0xFFFD);
                substitutEnAttente_ = 0;
            }
            if (unite >= 0xD800 && unite <= 0xDBFF) substitutEnAttente_ = unite;
            else if (unite >= 0xDC00 && unite <= 0xDFFF) Utf8::Ajouter(sortie, 0xFFFD);
            else Utf8::Ajouter(sortie, unite);
        }
    }

    TEncodageXml encodage_;
    bool octetEnAttente_ = false;
    unsigned char premierOctet_ = 0;
    char32_t substitutEnAttente_ = 0;
};

void EncoderUtf16(std::string& sortie, std::string_view texte, bool petitBout) {
    auto unite = [&](char32_t u) {
        const auto fort = static_cast<char>((u >> 8) & 0xFF);
        const auto faible = static_cast<char>(u & 0xFF);
        sortie += petitBout ? faible : fort;
        sortie += petitBout ? fort : faible;
    };
    std::size_t pos = 0;
    while (pos < texte.size()) {
        const char32_t c = Utf8::Lire(texte, pos);
        if (c >= 0x10000) {
            unite(0xD800 + ((c - 0x10000) >> 10));
            unite(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unite(c);
        }
    }
}

// A file descriptor closed on every path.
class FichierLu {
public:
    explicit FichierLu(const std::string& chemin) : chemin_(chemin) {
        fd_ = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0)
            throw EFichier("Impossible d'ouvrir le fichier " + chemin + " : " + std::strerror(errno));
    }
    ~FichierLu() { ::close(fd_); }
    FichierLu(const FichierLu&) = delete;
    FichierLu& operator=(const FichierLu&) = delete;

    // Appends the next block; false at the end of the file.
    bool Lire(std::string& sortie) {
        char bloc[kTailleBloc];
        for (;;) {
            const ssize_t n = ::read(fd_, bloc, sizeof bloc);
            if (n < 0) {
                if (errno == EINTR) continue;
                throw EFichier("Impossible de lire le fichier " + chemin_ + " : " + std::strerror(errno));
            }
            sortie.append(bloc, static_cast<std::size_t>(n));
            return n > 0;
        }
    }

private:
    std::string chemin_;
    int fd_;
};

template <class Ecrire>
void EcrireFeuille(const TXmlNode& noeud, Ecrire& ecrire) {
    const std::string_view valeur = noeud.Valeur();
    switch (noeud.Type()) {
        case TTypeNoeudXml::Document:
        case TTypeNoeudXml::Element: break;
        case TTypeNoeudXml::Declaration:
            ecrire("<?xml");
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
        case TTypeNoeudXml::Texte: ecrire(valeur); break;
    }
}

// One top-level node and its subtree, walked without recursion.
template <class Ecrire>
void EcrireArbre(const TXmlNode& sommet, Ecrire& ecrire) {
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
        while (noeud != &sommet && noeud->Suivant() == nullptr) {
            noeud = noeud->Parent();
            ecrire("</"), ecrire(noeud->Nom()), ecrire(">");
        }
        if (noeud == &sommet) return;
        noeud = noeud->Suivant();
    }
}

}  // namespace

void TDocumentXml::Destructeur::operator()(TXmlNode* noeud) const { TXmlNode::Detruire(noeud); }

TDocumentXml::TDocumentXml()
    : conteneur_(TXmlNode::Creer(this, TTypeNoeudXml::Document, "#document", {}, {})) {}

TDocumentXml::TDocumentXml(std::string_view nomRacine) : TDocumentXml() {
    TXmlNode& declaration = conteneur_->AjouterEnfant(TTypeNoeudXml::Declaration, {});
    declaration.AjouterEntreeAttribut("version=\"1.0\"");
    declaration.AjouterEntreeAttribut("encoding=\"windows-1252\"");
    conteneur_->AjouterElement(nomRacine);
}

TDocumentXml::~TDocumentXml() = default;

void TDocumentXml::Vider() {
    conteneur_->SupprimerEnfants();
    encodage_ = TEncodageXml::HuitBits;
    marqueUtf8_ = false;
}

void TDocumentXml::ReadFromString(std::string_view texte) {
    Vider();
    if (Commence(texte, kMarqueUtf8)) {
        texte.remove_prefix(kMarqueUtf8.size());
        encodage_ = TEncodageXml::Utf8;
        marqueUtf8_ = true;
    } else {
        bool complet = true;
        if (AnalyseurXml::DeclareUtf8(texte, true, complet)) encodage_ = TEncodageXml::Utf8;
    }
    SourceXml source(texte);
    AnalyseurXml(*this).Analyser(source);
}

void TDocumentXml::ChargerOctets(std::string_view octets) {
    Vider();
    bool complet = true;
    TEncodageXml encodage = TEncodageXml::HuitBits;
    const std::size_t marque = LireMarque(octets, true, encodage, complet);
    octets.remove_prefix(marque);
    if (marque == 0 && AnalyseurXml::DeclareUtf8(octets, true, complet)) encodage = TEncodageXml::Utf8;
    encodage_ = encodage;
    marqueUtf8_ = encodage == TEncodageXml::Utf8 && marque > 0;

    std::string texte;
    if (encodage != TEncodageXml::Utf8) {
        Decodeur decodeur(encodage);
        decodeur.Decoder(octets, texte);
        decodeur.Terminer(texte);
        octets = texte;
    }
    SourceXml source(octets);
    AnalyseurXml(*this).Analyser(source);
}

void TDocumentXml::LoadFromFile(const std::string& chemin) {
    Vider();
    FichierLu fichier(chemin);

    // Enough of the beginning to see the byte-order mark and, without one,
    // the XML declaration.
    std::string debut;
    bool fin = !fichier.Lire(debut);
    bool complet = false;
    TEncodageXml encodage = TEncodageXml::HuitBits;
    std::size_t marque = LireMarque(debut, fin, encodage, complet);
    while (!complet) {
        fin = !fichier.Lire(debut);
        marque = LireMarque(debut, fin, encodage, complet);
    }
    if (marque == 0) {
        bool utf8 = AnalyseurXml::DeclareUtf8(debut, fin, complet);
        while (!complet) {
            fin = !fichier.Lire(debut);
            utf8 = AnalyseurXml::DeclareUtf8(debut, fin, complet);
        }
        if (utf8) encodage = TEncodageXml::Utf8;
    }
    encodage_ = encodage;
    marqueUtf8_ = encodage == TEncodageXml::Utf8 && marque > 0;

    Decodeur decodeur(encodage);
    debut.erase(0, marque);
    bool termine = false;
    std::string bloc;
    SourceXml source([&](std::string& sortie) {
        if (!debut.empty()) {
            decodeur.Decoder(debut, sortie);
            std::string().swap(debut);
            return true;
        }
        if (termine) return false;
        bloc.clear();
        if (!fin && fichier.Lire(bloc)) {
            decodeur.Decoder(bloc, sortie);
        } else {
            fin = true;
            decodeur.Terminer(sortie);
            termine = true;
        }
        return true;
    });
    AnalyseurXml(*this).Analyser(source);
}

TXmlNode* TDocumentXml::GetRoot() const {
    for (TXmlNode* noeud = conteneur_->PremierEnfant(); noeud != nullptr; noeud = noeud->Suivant())
        if (noeud->EstElement()) return noeud;
    return nullptr;
}

std::string TDocumentXml::TexteXml() const {
    std::string sortie;
    auto ecrire = [&](std::string_view texte) { sortie += texte; };
    for (const TXmlNode* noeud = conteneur_->PremierEnfant(); noeud != nullptr; noeud = noeud->Suivant()) {
        EcrireArbre(*noeud, ecrire);
        sortie += '\n';
    }
    return sortie;
}

std::string TDocumentXml::Octets() const {
    switch (encodage_) {
        case TEncodageXml::HuitBits:
            return VersHuitBitsXml(TexteXml());
        case TEncodageXml::Utf8:
            return marqueUtf8_ ? std::string(kMarqueUtf8) + TexteXml() : TexteXml();
        case TEncodageXml::Utf16LE:
        case TEncodageXml::Utf16BE: {
            const bool petitBout = encodage_ == TEncodageXml::Utf16LE;
            std::string sortie = petitBout ? "\xFF\xFE" : "\xFE\xFF";
            EncoderUtf16(sortie, TexteXml(), petitBout);
            return sortie;
        }
    }
    return {};
}

void TDocumentXml::SaveToFile(const std::string& chemin) const { EcrireFichierAtomique(chemin, Octets()); }
