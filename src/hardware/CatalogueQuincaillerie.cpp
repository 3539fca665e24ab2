#include "hardware/CatalogueQuincaillerie.h"

#include "admin/Requetes.h"
#include "common/Chemins.h"
#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "common/Regional.h"
#include "engine/EBaseDeDonnees.h"
#include "engine/TDatabase.h"
#include "engine/TQuery.h"

#include <QCollator>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace CatalogueQuincaillerie {
namespace {

constexpr const char* kColonnes = "CodeExport, Libelle, Libelle2, TarifVente, TarifAchat, NbPieces, NbPiecesML, Secable";

// The engine's own words, without the statement it adds for developers.
std::string Raison(const std::exception& e) {
    if (const auto* base = dynamic_cast<const EBaseDeDonnees*>(&e)) return base->Message();
    return e.what();
}

TArticle ArticleCourant(const TQuery& q) {
    TArticle a;
    a.CodeExport = q.FieldByName("CodeExport").AsString();
    a.Libelle = q.FieldByName("Libelle").AsString();
    a.Libelle2 = q.FieldByName("Libelle2").AsString();
    a.TarifVente = q.FieldByName("TarifVente").AsFloat();
    a.TarifAchat = q.FieldByName("TarifAchat").AsFloat();
    a.NbPieces = q.FieldByName("NbPieces").AsFloat();
    a.NbPiecesML = q.FieldByName("NbPiecesML").AsFloat();
    a.Secable = q.FieldByName("Secable").AsInteger() == 1;
    return a;
}

// Sets the parameters that name the article's columns.
void LierArticle(TQuery& q, const TArticle& a) {
    q.ParamByName("CodeExport").SetAsString(a.CodeExport);
    q.ParamByName("Libelle").SetAsString(a.Libelle);
    q.ParamByName("Libelle2").SetAsString(a.Libelle2);
    q.ParamByName("TarifVente").SetAsFloat(a.TarifVente);
    q.ParamByName("TarifAchat").SetAsFloat(a.TarifAchat);
    q.ParamByName("NbPieces").SetAsFloat(a.NbPieces);
    q.ParamByName("NbPiecesML").SetAsFloat(a.NbPiecesML);
    q.ParamByName("Secable").SetAsInteger(a.Secable ? 1 : 0);
}

// A key as the integer the statements compare; a text that is no key
// matches no row.
int Cle(const std::string& id) { return Regional::LireEntier(id).value_or(-1); }

void PreparerInsertion(TQuery& q) {
    q.Clear();
    q.Add("INSERT INTO Quincaillerie ( CodeExport, Libelle, Libelle2, TarifVente, TarifAchat, NbPieces, NbPiecesML, "
          "Secable) VALUES ( :CodeExport, :Libelle, :Libelle2, :TarifVente, :TarifAchat, :NbPieces, :NbPiecesML, "
          ":Secable)");
}

}  // namespace

std::vector<TArticle> LireArticles(TDatabase& base) {
    TQuery q(base);
    // The list keeps its items sorted by their caption, the export code; among
    // equal codes they stay in the order of the labels.
    q.Add(std::string("SELECT IdQuincaillerie, ") + kColonnes +
          " FROM Quincaillerie ORDER BY CodeExport, Libelle, Libelle2 ASC");
    q.Open();
    std::vector<TArticle> articles;
    articles.reserve(static_cast<std::size_t>(q.RecordCount()));
    for (; !q.Eof(); q.Next()) {
        TArticle& a = articles.emplace_back(ArticleCourant(q));
        a.IdQuincaillerie = q.FieldByName("IdQuincaillerie").AsString();
    }
    // The caption as the user reads it: "e1" before "Équerre" before "Z9",
    // whatever the bytes of the accents and the case.
    QCollator ordre(Regional::Locale());
    ordre.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<std::pair<QCollatorSortKey, std::size_t>> cles;
    cles.reserve(articles.size());
    for (std::size_t i = 0; i < articles.size(); ++i)
        cles.emplace_back(ordre.sortKey(QString::fromStdString(articles[i].CodeExport)), i);
    std::stable_sort(cles.begin(), cles.end(), [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    std::vector<TArticle> triees;
    triees.reserve(articles.size());
    for (const auto& [cle, i] : cles) triees.push_back(std::move(articles[i]));
    return triees;
}

std::optional<TArticle> LireArticle(TDatabase& base, const std::string& idQuincaillerie) {
    TQuery q(base);
    q.Add(std::string("SELECT ") + kColonnes + " FROM Quincaillerie WHERE IdQuincaillerie = :IdQuincaillerie");
    q.ParamByName("IdQuincaillerie").SetAsInteger(Cle(idQuincaillerie));
    q.Open();
    if (q.RecordCount() != 1) return std::nullopt;
    TArticle a = ArticleCourant(q);
    a.IdQuincaillerie = idQuincaillerie;
    return a;
}

void EnregistrerArticle(TDatabase& base, const TArticle& article) {
    TQuery q(base);
    if (article.IdQuincaillerie.empty()) {
        PreparerInsertion(q);
    } else {
        q.Add("UPDATE Quincaillerie SET Libelle = :Libelle, Libelle2 = :Libelle2, TarifVente = :TarifVente, "
              "TarifAchat = :TarifAchat, NbPieces = :NbPieces, NbPiecesML = :NbPiecesML, Secable = :Secable, "
              "CodeExport = :CodeExport WHERE IdQuincaillerie = :IdQuincaillerie");
        q.ParamByName("IdQuincaillerie").SetAsInteger(Cle(article.IdQuincaillerie));
    }
    LierArticle(q, article);
    q.ExecSQL();
    if (!article.IdQuincaillerie.empty()) Requetes::VerifierModification(q);
}

bool SupprimerArticle(TDatabase& base, const std::string& idQuincaillerie) {
    TQuery q(base);
    q.Add("DELETE FROM Quincaillerie WHERE IdQuincaillerie = :IdQuincaillerie");
    q.ParamByName("IdQuincaillerie").SetAsInteger(Cle(idQuincaillerie));
    q.ExecSQL();
    return q.RowsAffected() >= 1;
}

void Exporter(TDatabase& base, const std::string& chemin, const TSuiviExport& suivi) {
    TQuery q(base);
    q.Add(std::string("SELECT ") + kColonnes + " FROM Quincaillerie ORDER BY CodeExport, Libelle, Libelle2 ASC");
    q.Open();
    std::vector<TArticle> articles;
    articles.reserve(static_cast<std::size_t>(q.RecordCount()));
    bool huitBits = true;
    for (; !q.Eof(); q.Next()) {
        const TArticle& a = articles.emplace_back(ArticleCourant(q));
        huitBits = huitBits && TientEnWindows1252(a.CodeExport) && TientEnWindows1252(a.Libelle) &&
                   TientEnWindows1252(a.Libelle2);
    }
    q.Close();

    TFichierCsv fichier(chemin, huitBits ? TFichierCsv::Encodage::Windows1252 : TFichierCsv::Encodage::Utf8);
    fichier.EcrireEntete(
        {"CodeExport", "Libelle", "Libelle2", "TarifVente", "TarifAchat", "NbPieces", "NbPiecesML", "Secable"});
    if (suivi.Debut) suivi.Debut(static_cast<int>(articles.size()));
    for (const TArticle& a : articles) {
        fichier.EcrireLigne({a.CodeExport, a.Libelle, a.Libelle2, Regional::DeuxDecimales(a.TarifVente),
                             Regional::DeuxDecimales(a.TarifAchat), Regional::DeuxDecimales(a.NbPieces),
                             Regional::DeuxDecimales(a.NbPiecesML), a.Secable ? "O" : "N"});
        if (suivi.Ligne) suivi.Ligne();
    }
    fichier.Terminer();
}

std::vector<std::string> DecouperLigne(std::string_view ligne) {
    std::vector<std::string> champs(8);
    std::size_t numero = 0;
    std::string* champ = &champs[0];
    auto suivant = [&] {
        ++numero;
        champ = numero < champs.size() ? &champs[numero] : nullptr;
    };
    auto ajouter = [&](char c) {
        if (champ) *champ += c;
    };
    // The next byte that is not a carriage return, or 0 at the end.
    auto apres = [&](std::size_t i) -> char {
        for (++i; i < ligne.size(); ++i)
            if (ligne[i] != '\r') return ligne[i];
        return '\n';
    };
    bool debutChamp = true;
    bool entreGuillemets = false;
    for (std::size_t i = 0; i < ligne.size(); ++i) {
        const char c = ligne[i];
        if (c == '\r') continue;
        if (entreGuillemets) {
            if (c != '"') {
                ajouter(c);
                continue;
            }
            const char suite = apres(i);
            if (suite == '"') {  // a doubled quote
                ajouter('"');
                while (ligne[++i] != '"') {}
            } else if (suite == ';' || suite == '\n') {
                entreGuillemets = false;  // the field's closing quote
            } else {
                ajouter('"');
            }
            continue;
        }
        if (c == '"' && debutChamp) {
            entreGuillemets = true;
            debutChamp = false;
        } else if (c == ';') {
            suivant();
            debutChamp = true;
        } else {
            debutChamp = false;
            if (c != '"' || apres(i) != ';') ajouter(c);
        }
    }
    return champs;
}

TArticle ArticleDeLigne(const std::vector<std::string>& champs) {
    auto nombre = [](const std::string& texte) { return Regional::LireReel(texte).value_or(0.0); };
    TArticle a;
    a.CodeExport = champs[0];
    a.Libelle = champs[1];
    a.Libelle2 = champs[2];
    a.TarifVente = nombre(champs[3]);
    a.TarifAchat = nombre(champs[4]);
    a.NbPieces = nombre(champs[5]);
    a.NbPiecesML = nombre(champs[6]);
    a.Secable = champs[7] == "O" || champs[7] == "o";
    return a;
}

int Importer(TDatabase& base, const std::string& chemin) {
    if (!CheminExiste(chemin)) throw EFichier("Importation - Le fichier d'importation n'existe pas : " + chemin);
    constexpr const char* kOuverture = "Importation - Une erreur est survenue pendant l'ouverture du fichier.\n";
    // A named pipe would keep the window waiting for a writer that never
    // comes: it is refused before it is opened.
    std::error_code erreur;
    const auto genre = std::filesystem::status(chemin, erreur).type();
    if (genre == std::filesystem::file_type::fifo || genre == std::filesystem::file_type::socket)
        throw EFichier(kOuverture + ("Impossible de lire le fichier " + chemin + " : c'est un tube, pas un fichier."));
    std::string texte;
    try {
        texte = DecoderCsv(LireFichier(chemin));
    } catch (const EFichier& e) {
        // The cause (a folder, a device, no permission) follows on its own line.
        throw EFichier(kOuverture + std::string(e.what()));
    }
    // The import replaces the whole catalogue: a file that cannot be the
    // catalogue leaves it as it is. An empty file is a save that went wrong
    // (a header line alone is how the catalogue is emptied on purpose); a
    // zero byte is found in no text file, but in a UTF-16 file without its
    // mark or in a binary file picked by mistake.
    if (texte.empty())
        throw EFichier("Importation - Le fichier d'importation est vide : " + chemin +
                       "\nLa quincaillerie est restée telle qu'elle était.");
    if (texte.find('\0') != std::string::npos)
        throw EFichier("Importation - Le fichier d'importation n'est pas un fichier texte : " + chemin +
                       "\nLa quincaillerie est restée telle qu'elle était.");
    // A file whose lines end with a carriage return alone (an old Macintosh
    // save) would otherwise read as one line, emptying the catalogue.
    if (texte.find('\n') == std::string::npos) std::replace(texte.begin(), texte.end(), '\r', '\n');

    std::unique_ptr<TTransaction> transaction;
    TQuery q(base);
    try {
        transaction = std::make_unique<TTransaction>(base);
        q.Add("DELETE FROM Quincaillerie");
        q.ExecSQL();
    } catch (const EKelvra& e) {
        throw EKelvra("Importation - Une erreur est survenue pendant le vidage de la table Quincaillerie.\n" +
                      Raison(e));
    }

    PreparerInsertion(q);
    int numero = 0;
    int inseres = 0;
    std::size_t debut = 0;
    while (debut < texte.size()) {
        ++numero;
        std::size_t fin = texte.find('\n', debut);
        const bool derniere = fin == std::string::npos;
        if (derniere) fin = texte.size();
        const std::string_view ligne(texte.data() + debut, fin - debut);
        debut = fin + 1;
        // A last line without its line feed counts, unless nothing is on it.
        if (derniere && ligne.find_first_not_of('\r') == std::string_view::npos) break;
        const auto champs = DecouperLigne(ligne);
        if (champs[0] == "CodeExport") continue;
        try {
            LierArticle(q, ArticleDeLigne(champs));
            q.ExecSQL();
        } catch (const EKelvra& e) {
            throw EKelvra("Importation - Une erreur est survenue pendant l'insertion de la ligne " +
                          std::to_string(numero) + " : " + Raison(e) +
                          "\nAucune ligne n'a été importée : la quincaillerie est restée telle qu'elle était.");
        }
        ++inseres;
    }
    try {
        transaction->Commit();
    } catch (const EKelvra& e) {
        throw EKelvra("Importation - Une erreur est survenue pendant l'enregistrement de la quincaillerie : " +
                      Raison(e) + "\nLa quincaillerie est restée telle qu'elle était.");
    }
    return inseres;
}

}  // namespace CatalogueQuincaillerie
