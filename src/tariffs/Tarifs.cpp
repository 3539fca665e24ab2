/*
 * Reads and writes the Tarif table, which holds the prices of each installation type, installer
 * and category, for the tariff dialogs. Ids travel as text and are bound through LierCle.
 * ChargerGrille pairs every category with the selection's prices; EnregistrerGrille checks every
 * typed price before one transaction updates, deletes or inserts rows; Exporter writes the loaded
 * grid as CSV; RefusCopie and CopierTarifs check and perform the replacement of one selection's
 * prices by another's, the target's rows being deleted before the source's are copied.
 */
#include "tariffs/Tarifs.h"

#include "common/Erreur.h"
#include "common/Regional.h"
#include "engine/TDatabase.h"
#include "engine/TQuery.h"

#include <unordered_map>

std::string TLigneTarif::Libelle() const {
    // Example: type "Fenêtre" and category "PVC" give "Fenêtre PVC"; an empty category label gives
    // the type alone.
    return LibelleCategorie.empty() ? LibelleType : LibelleType + " " + LibelleCategorie;
}

namespace Tarifs {
namespace {

// A key given as text: the integer the columns hold; a text that is no key
// stays text and matches no row.
void LierCle(TQuery& q, const char* nom, const std::string& id) {
    if (const auto cle = Regional::LireEntier(id)) q.ParamByName(nom).SetAsInteger(*cle);
    else q.ParamByName(nom).SetAsString(id);
}

std::vector<TElementListe> Liste(TDatabase& base, const char* sql) {
    TQuery q(base);
    q.Add(sql);
    q.Open();
    std::vector<TElementListe> elements;
    // One element per row, in the statement's order, from its Id and Libelle columns read as text.
    for (; !q.Eof(); q.Next()) elements.push_back({q.FieldByName("Id").AsString(), q.FieldByName("Libelle").AsString()});
    return elements;
}

std::optional<std::string> Valeur(TDatabase& base, const char* sql, const std::string& id) {
    // Only a key names a row: the engine would take " 1" or "1.0" for 1.
    if (!Regional::LireEntier(id)) return std::nullopt;
    TQuery q(base);
    q.Add(sql);
    LierCle(q, "Id", id);
    q.Open();
    // No row gives no value, the same answer as an id that is not a key.
    if (q.Eof()) return std::nullopt;
    return q.FieldByName("Valeur").AsString();
}

}  // namespace

std::vector<TElementListe> Poses(TDatabase& base) {
    // Ordered by label so the combos list them alphabetically.
    return Liste(base, "SELECT IdPose AS Id, Libelle FROM Pose ORDER BY Libelle ASC");
}

std::vector<TElementListe> Poseurs(TDatabase& base) {
    return Liste(base, "SELECT IdPoseur AS Id, Nom AS Libelle FROM Poseur ORDER BY Nom ASC");
}

std::optional<std::string> LibellePose(TDatabase& base, const std::string& idPose) {
    return Valeur(base, "SELECT Libelle AS Valeur FROM Pose WHERE IdPose = :Id", idPose);
}

std::optional<std::string> NomPoseur(TDatabase& base, const std::string& idPoseur) {
    // The general tariff is named from its constant without a query, so it has a name even with no
    // Poseur row of that id.
    if (idPoseur == kIdTarifGeneral) return kTarifGeneral;
    return Valeur(base, "SELECT Nom AS Valeur FROM Poseur WHERE IdPoseur = :Id", idPoseur);
}

std::vector<TLigneTarif> ChargerGrille(TDatabase& base, const std::string& idPose, const std::string& idPoseur) {
    // The selection's rows by category; a later row (higher IdTarif) of the
    // same category replaces an earlier one, its null price included.
    struct Prix {
        std::string idTarif;
        std::optional<double> prix;
    };
    std::unordered_map<std::string, Prix> parCategorie;
    {
        TQuery q(base);
        q.Add("SELECT IdTarif, IdPose, IdCategorie, IdPoseur, Prix FROM Tarif WHERE IdPose = :IdPose AND IdPoseur = "
              ":IdPoseur ORDER BY IdTarif");
        LierCle(q, "IdPose", idPose);
        LierCle(q, "IdPoseur", idPoseur);
        q.Open();
        // The count only sizes the map; the loop reads every row.
        parCategorie.reserve(static_cast<std::size_t>(q.RecordCount()));
        for (; !q.Eof(); q.Next()) {
            const TField prix = q.FieldByName("Prix");
            // Keyed by the category id as text. Example: rows 5 (category 2, 10.0) then 9
            // (category 2, null) leave category 2 with tariff 9 and no price.
            parCategorie[q.FieldByName("IdCategorie").AsString()] = {
                q.FieldByName("IdTarif").AsString(), prix.IsNull() ? std::nullopt : std::optional(prix.AsFloat())};
        }
    }
    TQuery q(base);
    // Every category whose type exists, priced or not, ordered by type label then category label;
    // a category without its type row is left out by the join.
    q.Add("SELECT c.IdCategorie as IdCategorie, c.IdCategorieType as IdCategorieType, ct.Libelle as "
          "CategorieTypeLibelle, c.Libelle as CategorieLibelle FROM CategorieType ct, Categorie c WHERE "
          "c.IdCategorieType = ct.IdCategorieType ORDER BY ct.Libelle ASC, c.Libelle ASC");
    q.Open();
    std::vector<TLigneTarif> lignes;
    lignes.reserve(static_cast<std::size_t>(q.RecordCount()));
    for (; !q.Eof(); q.Next()) {
        TLigneTarif& ligne = lignes.emplace_back();
        ligne.IdCategorie = q.FieldByName("IdCategorie").AsString();
        ligne.IdCategorieType = q.FieldByName("IdCategorieType").AsString();
        ligne.LibelleType = q.FieldByName("CategorieTypeLibelle").AsString();
        ligne.LibelleCategorie = q.FieldByName("CategorieLibelle").AsString();
        // A category with no tariff row keeps an empty IdTarif and no price, shown as an empty
        // cell.
        if (const auto trouve = parCategorie.find(ligne.IdCategorie); trouve != parCategorie.end()) {
            ligne.IdTarif = trouve->second.idTarif;
            ligne.Prix = trouve->second.prix;
        }
    }
    return lignes;
}

void EnregistrerGrille(TDatabase& base, const std::string& idPose, const std::string& idPoseur,
                       const std::vector<TSaisieTarif>& saisies) {
    // Every price is parsed in this first pass, before any statement runs; an empty text stays as
    // no price.
    std::vector<std::optional<double>> prix(saisies.size());
    for (std::size_t i = 0; i < saisies.size(); ++i) {
        const TSaisieTarif& s = saisies[i];
        if (s.Prix.empty()) continue;
        prix[i] = Regional::LireReel(s.Prix);
        if (!prix[i])
            throw EPrixIncorrect("Le prix saisi pour la catégorie « " + s.Libelle + " » n'est pas un nombre : « " + s.Prix +
                          " ».\nAucun prix n'a été enregistré.");
        // A new row needs a pose; a price on an existing row does not.
        if (s.IdTarif.empty() && idPose.empty())
            throw EPrixIncorrect("Aucune pose n'est définie : le prix de la catégorie « " + s.Libelle +
                          " » ne peut pas être enregistré.\nAucun prix n'a été enregistré.");
    }

    TTransaction transaction(base);
    TQuery modifier(base);
    modifier.Add("UPDATE Tarif SET Prix = :Prix WHERE IdTarif = :IdTarif");
    TQuery supprimer(base);
    supprimer.Add("DELETE FROM Tarif WHERE IdTarif = :IdTarif");
    TQuery existante(base);
    existante.Add("SELECT IdTarif FROM Tarif WHERE IdPose = :IdPose AND IdPoseur = :IdPoseur AND IdCategorie = "
                  ":IdCategorie ORDER BY IdTarif DESC");
    TQuery inserer(base);
    inserer.Add("INSERT into Tarif ( IdPose, IdCategorie, IdPoseur, Prix) VALUES ( :IdPose, :IdCategorie, :IdPoseur, "
                ":Prix )");
    for (std::size_t i = 0; i < saisies.size(); ++i) {
        const TSaisieTarif& s = saisies[i];
        // Three cases: a row with a price is updated, a row without one is deleted, and a price
        // without a row goes to the lookup below.
        if (!s.IdTarif.empty() && prix[i]) {
            LierCle(modifier, "IdTarif", s.IdTarif);
            modifier.ParamByName("Prix").SetAsFloat(*prix[i]);
            modifier.ExecSQL();
            // The row was deleted from another workstation meanwhile: the
            // price typed is not lost, it goes in a new row.
            if (modifier.RowsAffected() >= 1) continue;
        } else if (!s.IdTarif.empty()) {
            LierCle(supprimer, "IdTarif", s.IdTarif);
            supprimer.ExecSQL();
            continue;
        }
        // No row and no price: nothing to write.
        if (!prix[i]) continue;
        // Another workstation may have priced the category since the grid
        // was loaded: its row (the one a reload would show) takes the price,
        // rather than a second row that the quotes would offer beside it.
        LierCle(existante, "IdPose", idPose);
        LierCle(existante, "IdPoseur", idPoseur);
        LierCle(existante, "IdCategorie", s.IdCategorie);
        existante.Open();
        // The highest IdTarif of the category, the row ChargerGrille shows.
        const std::string idExistant = existante.Eof() ? std::string() : existante.FieldByName("IdTarif").AsString();
        // Closed so that the same query can be opened again with the next category's parameters.
        existante.Close();
        if (!idExistant.empty()) {
            LierCle(modifier, "IdTarif", idExistant);
            modifier.ParamByName("Prix").SetAsFloat(*prix[i]);
            modifier.ExecSQL();
        } else {
            LierCle(inserer, "IdPose", idPose);
            LierCle(inserer, "IdCategorie", s.IdCategorie);
            LierCle(inserer, "IdPoseur", idPoseur);
            inserer.ParamByName("Prix").SetAsFloat(*prix[i]);
            inserer.ExecSQL();
        }
    }
    transaction.Commit();
}

void Exporter(TDatabase& base, const TSelectionTarif& selection, const std::string& chemin,
              const TSuiviExport& suivi) {
    const std::vector<TLigneTarif> lignes = ChargerGrille(base, selection.IdPose, selection.IdPoseur);
    // Windows-1252 is used only when every label written fits it; one label outside it makes the
    // whole file UTF-8.
    bool huitBits = TientEnWindows1252(selection.LibellePose) && TientEnWindows1252(selection.NomPoseur);
    for (const auto& l : lignes)
        huitBits = huitBits && TientEnWindows1252(l.LibelleType) && TientEnWindows1252(l.LibelleCategorie);

    TFichierCsv fichier(chemin, huitBits ? TFichierCsv::Encodage::Windows1252 : TFichierCsv::Encodage::Utf8);
    fichier.EcrireEntete({"IdPose", "Pose", "IdPoseur", "Poseur", "IdCategorieType", "CategorieType", "IdCatégorie",
                          "Catégorie", "CatégorieLibelle", "Prix"});
    // Debut gets the row count once, Ligne is called after each row written; either may be left
    // empty.
    if (suivi.Debut) suivi.Debut(static_cast<int>(lignes.size()));
    for (const auto& l : lignes) {
        fichier.EcrireLigne({selection.IdPose, selection.LibellePose, selection.IdPoseur, selection.NomPoseur,
                             l.IdCategorieType, l.LibelleType, l.IdCategorie, l.LibelleCategorie, l.Libelle(),
                             l.Prix ? Regional::DeuxDecimales(*l.Prix) : ""});
        if (suivi.Ligne) suivi.Ligne();
    }
    fichier.Terminer();
}

std::string RefusCopie(const std::string& idPoseSource, const std::string& idPoseurSource,
                       const std::string& idPoseCible, const std::string& idPoseurCible) {
    // The ids as the integers the statements compare: a target that is no
    // key is no target, and "01" is the selection "1".
    const auto poseCible = Regional::LireEntier(idPoseCible);
    const auto poseurCible = Regional::LireEntier(idPoseurCible);
    if (!poseCible || !poseurCible) return "Veuillez choisir la pose et le poseur de destination.";
    // Compared as integers, so a source "01" and a target "1" are the same selection. A source id
    // that is not a key matches no target here.
    if (poseCible == Regional::LireEntier(idPoseSource) && poseurCible == Regional::LireEntier(idPoseurSource))
        return "Vous ne pouvez pas copier sur la même sélection!";
    return {};
}

void CopierTarifs(TDatabase& base, const std::string& idPoseSource, const std::string& idPoseurSource,
                  const std::string& idPoseCible, const std::string& idPoseurCible) {
    // The engine would read " 1" or "1.0" as the row 1: such a target could be
    // the source itself, emptied before it is read.
    if (const std::string refus = RefusCopie(idPoseSource, idPoseurSource, idPoseCible, idPoseurCible); !refus.empty())
        throw EKelvra(refus);
    // The source is checked after the target, so a bad target is reported first.
    if (!Regional::LireEntier(idPoseSource) || !Regional::LireEntier(idPoseurSource))
        throw EKelvra("La pose et le poseur à copier ne sont pas choisis.");
    TTransaction transaction(base);
    TQuery q(base);
    // The target's rows go first, in the same transaction as the copy.
    q.Add("DELETE FROM Tarif WHERE idPose = :idPose AND idPoseur = :idPoseur");
    LierCle(q, "idPose", idPoseCible);
    LierCle(q, "idPoseur", idPoseurCible);
    q.ExecSQL();
    q.Clear();
    // DISTINCT drops source rows with the same category and price; one category with two different
    // prices still gives two target rows.
    q.Add("INSERT INTO Tarif (idPose, idCategorie, idPoseur, Prix) SELECT DISTINCT :idPoseSec AS idPose, idCategorie, "
          ":idPoseurSec AS idPoseur, Prix FROM Tarif WHERE idPose = :idPoseInit AND idPoseur = :idPoseurInit");
    LierCle(q, "idPoseSec", idPoseCible);
    LierCle(q, "idPoseurSec", idPoseurCible);
    LierCle(q, "idPoseInit", idPoseSource);
    LierCle(q, "idPoseurInit", idPoseurSource);
    q.ExecSQL();
    transaction.Commit();
}

}  // namespace Tarifs
