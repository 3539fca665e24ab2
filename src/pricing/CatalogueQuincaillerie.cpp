#include "pricing/CatalogueQuincaillerie.h"

#include "common/Regional.h"
#include "engine/TQuery.h"
#include "model/TQuincaillerie.h"
#include "pricing/Cles.h"

namespace CatalogueQuincaillerie {

namespace {

constexpr const char* kColonnes =
    "SELECT IdQuincaillerie, Libelle, Libelle2, TarifVente, TarifAchat, NbPieces, NbPiecesML, Secable, CodeExport "
    "FROM Quincaillerie WHERE ";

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
    // A missing label reads as an empty one, so that the empty filters find
    // every article.
    TQuery requete(base);
    requete.Add(std::string(kColonnes) +
                "(ifnull(Libelle, '') like :Libelle or ifnull(Libelle, '') like UPPER(:Libelle) or "
                "ifnull(Libelle, '') like LOWER(:Libelle)) and (ifnull(Libelle2, '') like :Libelle2 or "
                "ifnull(Libelle2, '') like UPPER(:Libelle2) or ifnull(Libelle2, '') like LOWER(:Libelle2)) "
                "ORDER BY Libelle, Libelle2 ASC");
    if (maximum > 0) requete.Add("LIMIT :Maximum");
    auto motif = [](std::string_view texte) { return texte.empty() ? std::string("%") : "%" + std::string(texte) + "%"; };
    requete.ParamByName("Libelle").SetAsString(motif(libelle));
    requete.ParamByName("Libelle2").SetAsString(motif(libelle2));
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
