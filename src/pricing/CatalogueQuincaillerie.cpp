#include "pricing/CatalogueQuincaillerie.h"

#include "common/Regional.h"
#include "engine/TQuery.h"
#include "model/TQuincaillerie.h"
#include "pricing/Cles.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include <QLocale>
#include <QString>

namespace CatalogueQuincaillerie {

namespace {

constexpr const char* kColonnes =
    "SELECT IdQuincaillerie, Libelle, Libelle2, TarifVente, TarifAchat, NbPieces, NbPiecesML, Secable, CodeExport "
    "FROM Quincaillerie ";

// The lower-casing of the base's LOWER().
std::string Minuscules(const std::string& texte) {
    return Regional::Locale().toLower(QString::fromStdString(texte)).toStdString();
}

// The current row; `sansLibelles` tells which labels are missing (NULL).
TArticleCatalogue LigneCourante(const TQuery& requete, std::pair<bool, bool>* sansLibelles = nullptr) {
    TArticleCatalogue article;
    const TField libelle = requete.FieldByName("Libelle"), libelle2 = requete.FieldByName("Libelle2");
    article.Id = requete.FieldByName("IdQuincaillerie").AsString();
    article.Libelle = libelle.AsString();
    article.Libelle2 = libelle2.AsString();
    article.TarifVente = requete.FieldByName("TarifVente").AsFloat();
    article.TarifAchat = requete.FieldByName("TarifAchat").AsFloat();
    article.NbPieces = requete.FieldByName("NbPieces").AsFloat();
    article.NbPiecesMl = requete.FieldByName("NbPiecesML").AsFloat();
    article.Secable = requete.FieldByName("Secable").AsInteger();
    article.CodeExport = requete.FieldByName("CodeExport").AsString();
    if (sansLibelles) *sansLibelles = {libelle.IsNull(), libelle2.IsNull()};
    return article;
}

std::string PlierAscii(std::string_view texte) {
    std::string plie(texte);
    for (char& c : plie)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return plie;
}

// LIKE over texts whose ASCII letters are already in lower case.
bool RessemblePlies(std::string_view texte, std::string_view motif) {
    constexpr std::size_t kAucune = std::string_view::npos;
    // The byte after the character starting at `i` (its UTF-8 continuation
    // bytes included): "_" stands for a character, not a byte.
    auto apres = [&texte](std::size_t i) {
        ++i;
        while (i < texte.size() && (static_cast<unsigned char>(texte[i]) & 0xC0) == 0x80) ++i;
        return i;
    };
    // Matching from left to right; on a mismatch after a "%", that "%" takes
    // one more character of the text and the rest is tried again. Going back
    // to the last "%" only is enough: what an earlier one would take more,
    // the last one takes as well.
    std::size_t t = 0, m = 0;
    std::size_t reprise = kAucune;  // the pattern just after the last "%"
    std::size_t debutReprise = 0;   // where the text taken by that "%" ends
    while (t < texte.size()) {
        if (m < motif.size() && motif[m] == '%') {
            reprise = ++m;
            debutReprise = t;
        } else if (m < motif.size() && motif[m] == '_') {
            ++m;
            t = apres(t);
        } else if (m < motif.size() && motif[m] == texte[t]) {
            ++m;
            ++t;
        } else if (reprise != kAucune) {
            m = reprise;
            t = debutReprise = apres(debutReprise);
        } else {
            return false;
        }
    }
    while (m < motif.size() && motif[m] == '%') ++m;
    return m == motif.size();
}

// A pattern of LIKE, ready for many texts folded by PlierAscii. Without
// "_", the pieces between the "%" are looked for in turn, each at its first
// place: the first piece starts the text, the last one ends it.
class TMotif {
public:
    explicit TMotif(std::string_view motif) : motif_(PlierAscii(motif)) {
        souligne_ = motif_.find('_') != std::string::npos;
        for (std::size_t debut = 0;;) {
            const std::size_t pourcent = motif_.find('%', debut);
            morceaux_.push_back(motif_.substr(debut, pourcent - debut));
            if (pourcent == std::string::npos) break;
            debut = pourcent + 1;
        }
    }

    bool Accepte(std::string_view plie) const {
        if (souligne_) return RessemblePlies(plie, motif_);
        const std::string& premier = morceaux_.front();
        if (morceaux_.size() == 1) return plie == premier;
        const std::string& dernier = morceaux_.back();
        if (plie.size() < premier.size() + dernier.size() || !plie.starts_with(premier) || !plie.ends_with(dernier))
            return false;
        std::string_view reste = plie.substr(premier.size(), plie.size() - premier.size() - dernier.size());
        for (std::size_t i = 1; i + 1 < morceaux_.size(); ++i) {
            const std::size_t trouve = reste.find(morceaux_[i]);
            if (trouve == std::string_view::npos) return false;
            reste.remove_prefix(trouve + morceaux_[i].size());
        }
        return true;
    }

    const std::string& Texte() const { return motif_; }

private:
    std::string motif_;
    bool souligne_ = false;
    std::vector<std::string> morceaux_;
};

}  // namespace

std::optional<TArticleCatalogue> Lire(TDatabase& base, std::string_view id) {
    const std::optional<int> cle = Cles::Lire(id);
    if (!cle) return std::nullopt;
    TQuery requete(base);
    requete.Add(std::string(kColonnes) + "WHERE IdQuincaillerie = :IdQuincaillerie");
    requete.ParamByName("IdQuincaillerie").SetAsInteger(*cle);
    requete.Open();
    if (requete.Eof()) return std::nullopt;
    TArticleCatalogue article = LigneCourante(requete);
    article.Id = std::string(id);  // the key as the quote writes it
    return article;
}

void Copier(const TArticleCatalogue& article, TQuincaillerie& ligne) {
    ligne.Id = article.Id;
    ligne.Libelle = article.Libelle;
    ligne.Libelle2 = article.Libelle2;
    ligne.TarifVente = article.TarifVente;
    ligne.TarifAchat = article.TarifAchat;
    ligne.NbPieces = article.NbPieces;
    ligne.NbPiecesMl = article.NbPiecesMl;
    ligne.Secable = article.Secable;
    ligne.CodeExport = article.CodeExport;
    ligne.Quantite = 0.0;
}

bool Different(const TQuincaillerie& ligne, const TArticleCatalogue& article) {
    return ligne.TarifVente != article.TarifVente || ligne.TarifAchat != article.TarifAchat ||
           ligne.NbPieces != article.NbPieces || ligne.NbPiecesMl != article.NbPiecesMl;
}

void Actualiser(TQuincaillerie& ligne, const TArticleCatalogue& article) {
    ligne.TarifVente = article.TarifVente;
    ligne.TarifAchat = article.TarifAchat;
    ligne.NbPieces = article.NbPieces;
    ligne.NbPiecesMl = article.NbPiecesMl;
}

const TArticleCatalogue* TMemo::Chercher(const std::string& id) {
    auto trouve = lus_.find(id);
    if (trouve == lus_.end()) trouve = lus_.emplace(id, Lire(base_, id)).first;
    return trouve->second ? &*trouve->second : nullptr;
}

bool Ressemble(std::string_view texte, std::string_view motif) { return TMotif(motif).Accepte(PlierAscii(texte)); }

void TRecherche::Charger(TDatabase& base) {
    // Read in the table's order and sorted here: the base would sort every
    // row through its own sorter, which costs it several times as much. The
    // order is the file's ORDER BY Libelle, Libelle2: texts by their bytes,
    // a missing label before any text, and equal labels in the order read.
    TQuery requete(base);
    requete.Add(kColonnes);
    requete.Open();
    const auto nombre = static_cast<std::size_t>(requete.RecordCount());
    std::vector<TArticleCatalogue> articles;
    std::vector<std::pair<bool, bool>> sansLibelles(nombre);
    articles.reserve(nombre);
    for (; !requete.Eof(); requete.Next()) articles.push_back(LigneCourante(requete, &sansLibelles[articles.size()]));
    std::vector<std::uint32_t> ordre(articles.size());
    for (std::size_t i = 0; i < ordre.size(); ++i) ordre[i] = static_cast<std::uint32_t>(i);
    std::stable_sort(ordre.begin(), ordre.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (sansLibelles[a].first != sansLibelles[b].first) return sansLibelles[a].first;
        if (const int c = articles[a].Libelle.compare(articles[b].Libelle); c != 0) return c < 0;
        if (sansLibelles[a].second != sansLibelles[b].second) return sansLibelles[a].second;
        return articles[a].Libelle2 < articles[b].Libelle2;
    });
    std::vector<TArticleCatalogue> tries;
    std::vector<TLibellesPlies> plies;
    tries.reserve(ordre.size());
    plies.reserve(ordre.size());
    for (const std::uint32_t i : ordre) {
        plies.push_back({PlierAscii(articles[i].Libelle), PlierAscii(articles[i].Libelle2)});
        tries.push_back(std::move(articles[i]));
    }
    articles_ = std::move(tries);
    plies_ = std::move(plies);
}

void TRecherche::Vider() {
    std::vector<TArticleCatalogue>().swap(articles_);
    std::vector<TLibellesPlies>().swap(plies_);
}

std::vector<TArticleCatalogue> TRecherche::Filtrer(std::string_view libelle, std::string_view libelle2, int maximum,
                                                   bool* tronque) const {
    // A label matches its pattern as typed, upper-cased or lower-cased,
    // with the case rules of the base's UPPER() and LOWER(); since LIKE
    // ignores the case of ASCII letters, the forms are compared with those
    // letters in lower case, and a form equal to another is tested once. A
    // missing label reads as an empty one, so that the empty filters find
    // every article.
    struct TMotifs {
        std::vector<TMotif> formes;
        bool tout = false;  // "%": every label matches
        bool Accepte(const std::string& plie) const {
            if (tout) return true;
            for (const TMotif& forme : formes)
                if (forme.Accepte(plie)) return true;
            return false;
        }
    };
    auto motifs = [](std::string_view texte) {
        const std::string tel = texte.empty() ? std::string("%") : "%" + std::string(texte) + "%";
        TMotifs f;
        f.tout = tel.find_first_not_of('%') == std::string::npos;
        for (const std::string& forme : {tel, Regional::Majuscules(tel), Minuscules(tel)}) {
            TMotif motif(forme);
            const bool deja = std::any_of(f.formes.begin(), f.formes.end(),
                                          [&](const TMotif& autre) { return autre.Texte() == motif.Texte(); });
            if (!deja) f.formes.push_back(std::move(motif));
        }
        return f;
    };
    const TMotifs filtre = motifs(libelle), filtre2 = motifs(libelle2);

    std::vector<TArticleCatalogue> trouves;
    bool plus = false;
    for (std::size_t k = 0; k < plies_.size(); ++k) {
        if (!filtre.Accepte(plies_[k].libelle) || !filtre2.Accepte(plies_[k].libelle2)) continue;
        if (maximum > 0 && static_cast<int>(trouves.size()) == maximum) {
            plus = true;
            break;
        }
        trouves.push_back(articles_[k]);
    }
    if (tronque) *tronque = plus;
    return trouves;
}

std::vector<TArticleCatalogue> Rechercher(TDatabase& base, std::string_view libelle, std::string_view libelle2,
                                          int maximum, bool* tronque) {
    TRecherche catalogue;
    catalogue.Charger(base);
    return catalogue.Filtrer(libelle, libelle2, maximum, tronque);
}

std::string TextePrixVente(const TArticleCatalogue& article) { return Regional::DeuxDecimales(article.TarifVente); }

std::string TextePrixMetre(const TArticleCatalogue& article) {
    if (article.NbPieces == 0.0) return {};
    return Regional::DeuxDecimales(article.TarifVente / article.NbPieces * article.NbPiecesMl);
}

std::string TexteSecable(const TArticleCatalogue& article) { return article.Secable == 1 ? "OUI" : ""; }

}  // namespace CatalogueQuincaillerie
