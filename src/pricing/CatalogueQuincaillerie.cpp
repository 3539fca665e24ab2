#include "pricing/CatalogueQuincaillerie.h"

#include "common/Regional.h"
#include "engine/TQuery.h"
#include "model/TQuincaillerie.h"
#include "pricing/Cles.h"

#include <cctype>

#include <QLocale>
#include <QString>

namespace CatalogueQuincaillerie {

namespace {

constexpr const char* kColonnes =
    "SELECT IdQuincaillerie, Libelle, Libelle2, TarifVente, TarifAchat, NbPieces, NbPiecesML, Secable, CodeExport "
    "FROM Quincaillerie WHERE ";

// The lower-casing of the base's LOWER().
std::string Minuscules(const std::string& texte) {
    return Regional::Locale().toLower(QString::fromStdString(texte)).toStdString();
}

// Equal but for the case of ASCII letters, which the base's LIKE ignores.
bool MemeSansCasseAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x != y && (x >= 0x80 || y >= 0x80 || std::tolower(x) != std::tolower(y))) return false;
    }
    return true;
}

TArticleCatalogue LigneCourante(const TQuery& requete) {
    TArticleCatalogue article;
    article.Id = requete.FieldByName("IdQuincaillerie").AsString();
    article.Libelle = requete.FieldByName("Libelle").AsString();
    article.Libelle2 = requete.FieldByName("Libelle2").AsString();
    article.TarifVente = requete.FieldByName("TarifVente").AsFloat();
    article.TarifAchat = requete.FieldByName("TarifAchat").AsFloat();
    article.NbPieces = requete.FieldByName("NbPieces").AsFloat();
    article.NbPiecesMl = requete.FieldByName("NbPiecesML").AsFloat();
    article.Secable = requete.FieldByName("Secable").AsInteger();
    article.CodeExport = requete.FieldByName("CodeExport").AsString();
    return article;
}

}  // namespace

std::optional<TArticleCatalogue> Lire(TDatabase& base, std::string_view id) {
    const std::optional<int> cle = Cles::Lire(id);
    if (!cle) return std::nullopt;
    TQuery requete(base);
    requete.Add(std::string(kColonnes) + "IdQuincaillerie = :IdQuincaillerie");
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

std::vector<TArticleCatalogue> Rechercher(TDatabase& base, std::string_view libelle, std::string_view libelle2,
                                          int maximum, bool* tronque) {
    // A label matches its pattern as typed, upper-cased or lower-cased. The
    // three forms are made here once, with the case rules of the base's
    // UPPER() and LOWER(), rather than by the base for every row; and since
    // the base's LIKE already ignores the case of ASCII letters, forms that
    // differ from the typed one in those letters only are not tested again.
    // A missing label reads as an empty one, so that the empty filters find
    // every article.
    struct TMotifs {
        const char* colonne;  // also the parameter's name
        std::string tel, maj, min;
        bool formes;  // the upper- and lower-cased forms are tested too
    };
    auto motifs = [](const char* colonne, std::string_view texte) {
        const std::string tel = texte.empty() ? std::string("%") : "%" + std::string(texte) + "%";
        std::string maj = Regional::Majuscules(tel), min = Minuscules(tel);
        const bool formes = !MemeSansCasseAscii(tel, maj) || !MemeSansCasseAscii(tel, min);
        return TMotifs{colonne, tel, std::move(maj), std::move(min), formes};
    };
    const TMotifs filtres[] = {motifs("Libelle", libelle), motifs("Libelle2", libelle2)};
    std::string conditions;
    for (const TMotifs& f : filtres) {
        const std::string colonne = "ifnull(" + std::string(f.colonne) + ", '') like :" + f.colonne;
        conditions += conditions.empty() ? "(" : " and (";
        conditions += colonne;
        if (f.formes) conditions += " or " + colonne + "Maj or " + colonne + "Min";
        conditions += ")";
    }
    TQuery requete(base);
    requete.Add(std::string(kColonnes) + conditions + " ORDER BY Libelle, Libelle2 ASC");
    if (maximum > 0) requete.Add("LIMIT :Maximum");
    for (const TMotifs& f : filtres) {
        requete.ParamByName(f.colonne).SetAsString(f.tel);
        if (!f.formes) continue;
        requete.ParamByName(std::string(f.colonne) + "Maj").SetAsString(f.maj);
        requete.ParamByName(std::string(f.colonne) + "Min").SetAsString(f.min);
    }
    if (maximum > 0) requete.ParamByName("Maximum").SetAsInteger(maximum + 1);
    requete.Open();

    std::vector<TArticleCatalogue> articles;
    articles.reserve(static_cast<std::size_t>(requete.RecordCount()));
    for (; !requete.Eof() && (maximum <= 0 || static_cast<int>(articles.size()) < maximum); requete.Next())
        articles.push_back(LigneCourante(requete));
    if (tronque) *tronque = maximum > 0 && requete.RecordCount() > maximum;
    return articles;
}

std::string TextePrixVente(const TArticleCatalogue& article) { return Regional::DeuxDecimales(article.TarifVente); }

std::string TextePrixMetre(const TArticleCatalogue& article) {
    if (article.NbPieces == 0.0) return {};
    return Regional::DeuxDecimales(article.TarifVente / article.NbPieces * article.NbPiecesMl);
}

std::string TexteSecable(const TArticleCatalogue& article) { return article.Secable == 1 ? "OUI" : ""; }

}  // namespace CatalogueQuincaillerie
