/*
 * Turns XML text into TXmlNode trees. SourceXml keeps the text as a view over either a caller's
 * string or a buffer its feeder refills, with every offset counted from the current position.
 * AnalyseurXml reads it through Chercher, Vue and Avancer, classifies each "<" construct by the
 * kOuvreurs table and splits tags into entries with Decouper. Element content is read by a loop
 * over the chain of open elements, not by recursion. DeclareUtf8 applies the same table to raw
 * text, before any decoding, to find an encoding declaration. Scratch members are shared by all
 * tags, so each tag is encoded before the next is split.
 */
#include "xml/AnalyseurXml.h"

#include "common/Regional.h"
#include "xml/TDocumentXml.h"
#include "xml/TXmlNode.h"

namespace {

bool EstBlanc(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// An empty text counts as blank.
bool BlancSeulement(std::string_view texte) {
    for (char c : texte)
        if (!EstBlanc(c)) return false;
    return true;
}

std::string_view SansBlancs(std::string_view texte) {
    while (!texte.empty() && EstBlanc(texte.front())) texte.remove_prefix(1);
    while (!texte.empty() && EstBlanc(texte.back())) texte.remove_suffix(1);
    return texte;
}

// One kind of "<" construct: the text that opens it, the text that closes it and the node type it
// yields.
struct Ouvreur {
    std::string_view ouvreur;
    std::string_view fermeur;
    TTypeNoeudXml type;
};

// Longest first: the first that matches is the longest that matches.
constexpr Ouvreur kOuvreurs[] = {
    {"<?xml-stylesheet", "?>", TTypeNoeudXml::FeuilleDeStyle},
    {"<!NOTATION", ">", TTypeNoeudXml::DtdNotation},
    {"<![CDATA[", "]]>", TTypeNoeudXml::CData},
    {"<!DOCTYPE", ">", TTypeNoeudXml::Doctype},
    {"<!ELEMENT", ">", TTypeNoeudXml::DtdElement},
    {"<!ATTLIST", ">", TTypeNoeudXml::DtdAttlist},
    {"<!ENTITY", ">", TTypeNoeudXml::DtdEntity},
    {"<?xml", "?>", TTypeNoeudXml::Declaration},
    {"<!--", "-->", TTypeNoeudXml::Commentaire},
    {"<!", ">", TTypeNoeudXml::AutreExclamation},
    {"<?", "?>", TTypeNoeudXml::AutreInterrogation},
    {"<", ">", TTypeNoeudXml::Element},
};
// This is the length of "<?xml-stylesheet", the longest opener; with this many characters in view,
// OuvreurDe can tell any kind of construct apart.
constexpr std::size_t kOuvreurLePlusLong = 16;

// Tries the rows in order and takes the first whose opener begins the text, so "<?xml-stylesheet"
// is matched before "<?xml" and "<!--" before "<!". A text shorter than an opener fails that row.
// A text matching no row, even one not starting with "<", gets the last row, Element.
const Ouvreur& OuvreurDe(std::string_view texte) {
    for (const Ouvreur& o : kOuvreurs)
        if (texte.substr(0, o.ouvreur.size()) == o.ouvreur) return o;
    return kOuvreurs[std::size(kOuvreurs) - 1];
}

// Splits a tag's text into entries: at blanks outside quoted runs; a piece
// starting with "=" joins the entry before it, and so does a piece starting
// with a quote when that entry holds an "=". Each entry is the run of pieces
// morceaux[debuts[i]] .. morceaux[debuts[i + 1] - 1], to be joined without
// blanks.
void Decouper(std::string_view texte, std::vector<std::string_view>& morceaux,
              std::vector<std::size_t>& debuts) {
    // Both outputs are cleared first, since the analyser passes the same scratch vectors for every
    // tag.
    morceaux.clear();
    debuts.clear();
    std::size_t i = 0;
    const std::size_t n = texte.size();
    for (;;) {
        while (i < n && EstBlanc(texte[i])) ++i;
        if (i >= n) break;
        const std::size_t debut = i;
        // This is zero outside quotes and the opening quote character inside them, so a blank
        // between matching quotes does not end the piece, and an unclosed quote runs to the end of
        // the text.
        char guillemet = 0;
        for (; i < n; ++i) {
            const char c = texte[i];
            if (guillemet != 0) {
                if (c == guillemet) guillemet = 0;
            } else if (EstBlanc(c)) {
                break;
            } else if (c == '"' || c == '\'') {
                guillemet = c;
            }
        }
        // The piece is never empty: it starts at a non-blank character.
        const std::string_view morceau = texte.substr(debut, i - debut);
        // Example: `a = "x y" b` gives the pieces a, =, "x y" and b; "=" joins a, the quoted piece
        // joins because that entry now holds "=", and b starts a new entry, so debuts is {0, 3}.
        bool joindre = false;
        // The first piece always starts an entry.
        if (!debuts.empty()) {
            if (morceau.front() == '=') {
                joindre = true;
            } else if (morceau.front() == '"' || morceau.front() == '\'') {
                for (std::size_t k = debuts.back(); k < morceaux.size() && !joindre; ++k)
                    joindre = morceaux[k].find('=') != std::string_view::npos;
            }
        }
        if (!joindre) debuts.push_back(morceaux.size());
        morceaux.push_back(morceau);
    }
}

std::size_t FinEntree(const std::vector<std::string_view>& morceaux, const std::vector<std::size_t>& debuts,
                      std::size_t index) {
    // The last entry runs to the end of the pieces; any other ends where the next one begins.
    return index + 1 < debuts.size() ? debuts[index + 1] : morceaux.size();
}

// The pieces of entry `index`, joined.
std::string Joindre(const std::vector<std::string_view>& morceaux, const std::vector<std::size_t>& debuts,
                    std::size_t index) {
    std::string texte;
    for (std::size_t k = debuts[index]; k < FinEntree(morceaux, debuts, index); ++k) texte += morceaux[k];
    return texte;
}

}  // namespace

bool SourceXml::Remplir() {
    // A source built on a plain string has no feeder and never grows; once the feeder has reported
    // the end, it is not called again.
    if (!alimentation_ || epuisee_) return false;
    // The consumed prefix is dropped and pos_ returns to 0, which is why callers hold offsets
    // relative to the current position: they stay correct across a refill.
    if (pos_ > 0) {
        tampon_.erase(0, pos_);
        pos_ = 0;
        texte_ = tampon_;
    }
    const std::size_t avant = tampon_.size();
    // A feeder may return true without appending anything, so it is called again until the buffer
    // grows or the input ends.
    while (tampon_.size() == avant) {
        if (!alimentation_(tampon_)) {
            epuisee_ = true;
            break;
        }
    }
    // Appending may move the buffer's storage, so the view is rebuilt; views taken before the call
    // are invalid from here on.
    texte_ = tampon_;
    // False when nothing new came, which is how callers learn the text is exhausted.
    return tampon_.size() > avant;
}

bool SourceXml::Disponible(std::size_t n) {
    // Refills as long as too few characters remain; false only when the input ends first.
    while (texte_.size() - pos_ < n)
        if (!Remplir()) return false;
    return true;
}

bool SourceXml::Commence(std::string_view motif) {
    return Disponible(motif.size()) && texte_.compare(pos_, motif.size(), motif) == 0;
}

std::size_t SourceXml::Chercher(std::string_view motif, std::size_t depuis) {
    for (;;) {
        const std::size_t trouve = texte_.find(motif, pos_ + depuis);
        if (trouve != std::string_view::npos) return trouve - pos_;
        // Example: with 10 characters available and motif "-->", starts 0 to 7 have been tried, so
        // the next search begins at offset 8, where "--" may be waiting for its ">".
        const std::size_t disponible = texte_.size() - pos_;
        // Pieces of the motif at the end may be completed by the next block.
        if (disponible + 1 > motif.size()) depuis = std::max(depuis, disponible + 1 - motif.size());
        if (!Remplir()) return std::string_view::npos;
    }
}

// Reads the input to its end, so the whole unread rest is held in memory at once.
std::string_view SourceXml::Reste() {
    while (Remplir()) {
    }
    return texte_.substr(pos_);
}

// Reads the top-level nodes one after another into the container; each element opened at the top
// is read to its close tag by LireContenu before the next top-level node.
void AnalyseurXml::Analyser(SourceXml& source) {
    TXmlNode& conteneur = document_.Conteneur();
    // Blank runs between top-level nodes are skipped, not kept as text.
    for (;;) {
        while (!source.Fin() && EstBlanc(source.Courant())) source.Avancer(1);
        if (source.Fin()) break;
        if (source.Courant() != '<') {
            // Stray text between top-level nodes is kept as character data.
            const std::size_t n = source.Chercher("<");
            // Without a further "<", the text runs to the end of the input.
            const std::string_view texte = n == std::string_view::npos ? source.Reste() : source.Vue(n);
            AjouterTexte(conteneur, texte);
            source.Avancer(texte.size());
            continue;
        }
        if (TXmlNode* element = LireNoeud(source, conteneur)) LireContenu(source, element);
    }
    // At least one top-level element is required. An empty input, or one holding only
    // declarations, comments or text, raises EXml, with the container already holding what was
    // read.
    for (TXmlNode* noeud = conteneur.PremierEnfant(); noeud != nullptr; noeud = noeud->Suivant())
        if (noeud->EstElement()) return;
    throw EXml("No root element found in xml");
}

void AnalyseurXml::AjouterTexte(TXmlNode& parent, std::string_view texte) {
    parent.AjouterEnfant(TXmlNode::Creer(&document_, TTypeNoeudXml::Texte, "#text", texte, {}));
}

TXmlNode* AnalyseurXml::LireNoeud(SourceXml& source, TXmlNode& parent) {
    // The result is ignored: near the end fewer than 16 characters may remain, and Vue then
    // returns what there is, which still identifies the construct.
    source.Disponible(kOuvreurLePlusLong);
    const Ouvreur& o = OuvreurDe(source.Vue(kOuvreurLePlusLong));
    // Offsets below are measured from just after the opener.
    source.Avancer(o.ouvreur.size());

    // The construct runs to the first closer; quotes are not looked at. An
    // unterminated construct runs to the end of the text.
    std::size_t n = source.Chercher(o.fermeur);
    if (o.type == TTypeNoeudXml::Doctype) {
        // An internal subset holds ">" of its own: skip to its "]" first.
        const std::string_view avant = n == std::string_view::npos ? source.Reste() : source.Vue(n);
        // Example: for `<!DOCTYPE r [<!ENTITY e "x">]>`, the text before the first ">" holds "[",
        // so the search goes on to the "]" after it and then to the ">" after that, and the value
        // is ` r [<!ENTITY e "x">]`.
        const std::size_t crochet = avant.find('[');
        if (crochet != std::string_view::npos) {
            const std::size_t fin = source.Chercher("]", crochet + 1);
            // A subset without "]" leaves n at npos, so the doctype takes the whole rest.
            n = fin == std::string_view::npos ? fin : source.Chercher(">", fin + 1);
        }
    }
    const bool ferme = n != std::string_view::npos;
    const std::string_view texte = ferme ? source.Vue(n) : source.Reste();
    // The closer is consumed only when it was found.
    const std::size_t consomme = texte.size() + (ferme ? o.fermeur.size() : 0);

    TXmlNode* ouvert = nullptr;
    switch (o.type) {
        case TTypeNoeudXml::Element: {
            bool contenu = false;
            TXmlNode* element = LireElement(texte, parent, contenu);
            // Only an element with content is returned; one written "<a/>" is complete already.
            if (contenu) ouvert = element;
            break;
        }
        case TTypeNoeudXml::Declaration: {
            // The declaration's entries are stored like an element's attributes, in bloc_, under
            // the name "xml"; its raw text is not kept as a value.
            Decouper(texte, morceaux_, debutsEntrees_);
            bloc_.clear();
            for (std::size_t i = 0; i < debutsEntrees_.size(); ++i) EncoderEntree(i);
            parent.AjouterEnfant(TXmlNode::Creer(&document_, o.type, "xml", {}, bloc_));
            break;
        }
        default:
            // Any other construct keeps the text between opener and closer as its value, e.g. "
            // note " for "<!-- note -->", which the writer wraps again in the same opener and
            // closer.
            parent.AjouterEnfant(o.type, texte);
            break;
    }
    source.Avancer(consomme);
    return ouvert;
}

// Sums the pieces' sizes first so that TXmlNode::EncoderLongueur can put the entry's length ahead
// of its text, then appends the pieces without building a joined string.
void AnalyseurXml::EncoderEntree(std::size_t index) {
    const std::size_t fin = FinEntree(morceaux_, debutsEntrees_, index);
    std::size_t longueur = 0;
    for (std::size_t k = debutsEntrees_[index]; k < fin; ++k) longueur += morceaux_[k].size();
    TXmlNode::EncoderLongueur(bloc_, longueur);
    for (std::size_t k = debutsEntrees_[index]; k < fin; ++k) bloc_ += morceaux_[k];
}

TXmlNode* AnalyseurXml::LireElement(std::string_view texte, TXmlNode& parent, bool& ouvert) {
    // A trailing "/" marks an empty-element tag: it is dropped and the element is not opened, so
    // "a/" yields an element "a" with no content.
    ouvert = true;
    if (!texte.empty() && texte.back() == '/') {
        ouvert = false;
        texte.remove_suffix(1);
    }
    Decouper(texte, morceaux_, debutsEntrees_);
    // A tag of blanks only, such as "<>" or "< />", has no entries.
    if (debutsEntrees_.empty()) throw EXml("Missing element name");

    std::string_view nom = morceaux_[0];
    std::string nomJoint;
    // The name is the whole first entry: pieces joined to it by "=" or a quote become part of it.
    if (FinEntree(morceaux_, debutsEntrees_, 0) > 1) {
        nomJoint = Joindre(morceaux_, debutsEntrees_, 0);
        nom = nomJoint;
    }
    // Blanks can remain in the name only inside quotes, as in `<"a b">`, which is refused.
    for (char c : nom)
        if (EstBlanc(c)) throw EXml("Illegal character in node name \"" + std::string(nom) + "\"");

    bloc_.clear();
    // The entries after the name become the attribute block, each with its length ahead of it.
    for (std::size_t i = 1; i < debutsEntrees_.size(); ++i) EncoderEntree(i);
    TXmlNode* element = TXmlNode::Creer(&document_, TTypeNoeudXml::Element, nom, {}, bloc_);
    parent.AjouterEnfant(element);
    return element;
}

void AnalyseurXml::LireContenu(SourceXml& source, TXmlNode* element) {
    // The open elements are the chain of parents from `courant` up to
    // `element`: no recursion, whatever the depth.
    TXmlNode* courant = element;
    while (courant != nullptr) {
        // Each turn handles the text up to the next "<", then that construct: either a child node
        // or the close tag of courant.
        const std::size_t n = source.Chercher("<");
        // Running out of text inside an open element is an error, named after the innermost open
        // element.
        if (n == std::string_view::npos)
            throw EXml("Missing close tag in element " + std::string(courant->Nom()));
        if (n > 0) {
            const std::string_view texte = source.Vue(n);
            // Runs of blanks only between tags are dropped; any other text becomes a child text
            // node, blanks included.
            if (!BlancSeulement(texte)) AjouterTexte(*courant, texte);
            source.Avancer(n);
        }
        if (!source.Disponible(2))
            throw EXml("Missing data after \"<\" in element " + std::string(courant->Nom()));
        if (source.Vue(2)[1] != '/') {
            // A child element with content becomes courant, so its content is read next, and its
            // close tag brings courant back to this element.
            if (TXmlNode* enfant = LireNoeud(source, *courant)) courant = enfant;
            continue;
        }
        source.Avancer(2);
        const std::size_t fin = source.Chercher(">");
        if (fin == std::string_view::npos)
            throw EXml("Missing \">\" in close tag of element " + std::string(courant->Nom()));
        // The name in the close tag is compared without case after trimming blanks, so "</ A >"
        // closes "<a>".
        const bool correct = Regional::EgalSansCasse(SansBlancs(source.Vue(fin)), courant->Nom());
        // The close tag is consumed before a mismatch is raised.
        source.Avancer(fin + 1);
        if (!correct) throw EXml("Incorrect close tag in element " + std::string(courant->Nom()));

        // Leading character data is the element's value.
        TXmlNode* premier = courant->PremierEnfant();
        if (premier != nullptr && premier->Type() == TTypeNoeudXml::Texte) {
            // Example: "<a>hi<b/>there</a>" ends with the children "hi", b and "there"; "hi"
            // becomes a's value and is removed, and the writer's value-then-children order gives
            // the same text back.
            courant->DefinirValeur(premier->Valeur());
            courant->SupprimerPremierEnfant();
        }
        // Closing the element this call began ends the loop; any other close resumes the parent's
        // content.
        courant = courant == element ? nullptr : courant->Parent();
    }
}

// Walks the prologue node by node on the raw text, without a SourceXml, using the same openers and
// doctype rule as LireNoeud. It answers at the first declaration, at the first element, or at text
// not starting with "<". The first declaration met decides, and one without an encoding entry
// gives false.
bool AnalyseurXml::DeclareUtf8(std::string_view debut, bool finDuTexte, bool& complet) {
    complet = true;
    std::vector<std::string_view> morceaux;
    std::vector<std::size_t> debuts;
    std::size_t i = 0;
    for (;;) {
        while (i < debut.size() && EstBlanc(debut[i])) ++i;
        // Only blanks are left, so the answer is decided only if the text is known to end here.
        if (i >= debut.size()) {
            complet = finDuTexte;
            return false;
        }
        // Text outside a construct ends the prologue: the answer is false, and it is decided.
        if (debut[i] != '<') return false;
        const std::string_view reste = debut.substr(i);
        // Fewer than 16 characters may be a cut-off opener such as "<?xml-stylesh", which would be
        // misread, so more text is asked for.
        if (!finDuTexte && reste.size() < kOuvreurLePlusLong) {
            complet = false;
            return false;
        }
        const Ouvreur& o = OuvreurDe(reste);
        // The first element ends the prologue with no declaration found.
        if (o.type == TTypeNoeudXml::Element) return false;
        // Searching from after the opener keeps "<?>" from being closed by its own "?".
        std::size_t fin = reste.find(o.fermeur, o.ouvreur.size());
        if (o.type == TTypeNoeudXml::Doctype) {
            const std::size_t crochet = reste.substr(0, fin).find('[');
            if (crochet != std::string_view::npos) {
                fin = reste.find(']', crochet);
                if (fin != std::string_view::npos) fin = reste.find('>', fin);
            }
        }
        // An unclosed construct leaves the answer open until the text is complete.
        if (fin == std::string_view::npos) {
            complet = finDuTexte;
            return false;
        }
        if (o.type == TTypeNoeudXml::Declaration) {
            // The text between "<?xml" and "?>" is split the same way a tag is.
            Decouper(reste.substr(o.ouvreur.size(), fin - o.ouvreur.size()), morceaux, debuts);
            for (std::size_t k = 0; k < debuts.size(); ++k) {
                const std::string entree = Joindre(morceaux, debuts, k);
                // The part before "=" is the entry's name; an entry with no "=" is taken whole.
                const std::string_view nom = std::string_view(entree).substr(0, entree.find('='));
                // Encoding names are not case-sensitive: "utf-8" is UTF-8 too.
                if (Regional::EgalSansCasse(nom, "encoding"))
                    return Regional::EgalSansCasse(ValeurAttributXml(entree, true), "UTF-8");
            }
            return false;
        }
        // Moves past this construct to the next prologue node.
        i += fin + o.fermeur.size();
    }
}
