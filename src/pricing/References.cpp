/*
 * Reads the pricing reference tables through TQuery, binding every value taken from the quote as a
 * parameter. LirePose and the two list functions each run one query and copy its rows into plain
 * structs. ListerTarifsChoix runs two queries and joins them in memory by category key, then
 * applies the category constraints. TPrixGeneral keeps one prepared statement for its lifetime and
 * reopens it for each tariff line, closing it after every read so the next bind starts fresh.
 */
#include "pricing/References.h"

#include "model/TMenuiserie.h"
#include "pricing/Contraintes.h"

#include <unordered_map>

namespace {

// Shared reader for the text columns of any open query: the current row's value of that field as a
// string.
std::string Texte(const TQuery& q, const char* champ) { return q.FieldByName(champ).AsString(); }

}  // namespace

std::optional<TLignePose> LirePose(TDatabase& base, const std::string& idPose) {
    TQuery q(base);
    q.Add("SELECT IdPose, Libelle, Livraison, LivraisonCompliquee, Autorisation, Manutention, TypeTva, CodeExport,"
          " CodeExportLivraison, CodeExportLivraisonCompliquee, CodeExportAutorisation, CodeExportManutention"
          " FROM Pose where IdPose = :IdPose ORDER BY Libelle ASC");
    q.ParamByName("IdPose").SetAsString(idPose);
    q.Open();
    // Zero rows for an unknown key and more than one row both give none; only a single match is
    // copied.
    if (q.RecordCount() != 1) return std::nullopt;
    TLignePose pose;
    pose.IdPose = Texte(q, "IdPose");
    pose.Libelle = Texte(q, "Libelle");
    pose.CodeExport = Texte(q, "CodeExport");
    pose.Livraison = q.FieldByName("Livraison").AsFloat();
    pose.LivraisonCompliquee = q.FieldByName("LivraisonCompliquee").AsFloat();
    pose.Autorisation = q.FieldByName("Autorisation").AsFloat();
    pose.Manutention = q.FieldByName("Manutention").AsFloat();
    pose.TypeTva = q.FieldByName("TypeTva").AsInteger();
    pose.CodeExportLivraison = Texte(q, "CodeExportLivraison");
    pose.CodeExportLivraisonCompliquee = Texte(q, "CodeExportLivraisonCompliquee");
    pose.CodeExportAutorisation = Texte(q, "CodeExportAutorisation");
    pose.CodeExportManutention = Texte(q, "CodeExportManutention");
    return pose;
}

std::vector<TLignePose> ListePoses(TDatabase& base) {
    TQuery q(base);
    q.Add("SELECT IdPose, Libelle FROM Pose ORDER BY Libelle ASC");
    q.Open();
    // Only key and label are filled; the amounts keep 0 and TypeTva keeps -1 from the struct
    // defaults.
    std::vector<TLignePose> poses;
    for (; !q.Eof(); q.Next()) {
        TLignePose& pose = poses.emplace_back();
        pose.IdPose = Texte(q, "IdPose");
        pose.Libelle = Texte(q, "Libelle");
    }
    return poses;
}

std::vector<TLignePoseur> ListePoseurs(TDatabase& base) {
    TQuery q(base);
    q.Add("SELECT IdPoseur, Code, Nom, Rue1, Rue2, cp, Ville FROM poseur ORDER BY Nom ASC");
    q.Open();
    std::vector<TLignePoseur> poseurs;
    for (; !q.Eof(); q.Next())
        poseurs.push_back({Texte(q, "IdPoseur"), Texte(q, "Code"), Texte(q, "Nom"), Texte(q, "Rue1"),
                           Texte(q, "Rue2"), Texte(q, "Cp"), Texte(q, "Ville")});
    return poseurs;
}

std::string LibelleTarif(const std::string& libelleType, const std::string& libelleCategorie) {
    // Example: type "Porte" with category "Bois" gives "Porte Bois"; with an empty category it
    // gives just "Porte", with no trailing space.
    return libelleCategorie.empty() ? libelleType : libelleType + " " + libelleCategorie;
}

std::vector<TLigneTarifChoix> ListerTarifsChoix(TDatabase& base, const TMenuiserie& menuiserie,
                                                const std::string& idPose, bool sansFiltrage) {
    TQuery tarifs(base);
    tarifs.Add("SELECT IdTarif, IdPose, IdCategorie, IdPoseur, Prix FROM Tarif"
               " WHERE IdPose = :IdPose AND IdPoseur = :IdPoseur ORDER BY IdTarif");
    tarifs.ParamByName("IdPose").SetAsString(idPose);
    // Installer key "0" selects the general rows, the ones not tied to an installer.
    tarifs.ParamByName("IdPoseur").SetAsString("0");
    tarifs.Open();

    TQuery categories(base);
    categories.Add(
        "SELECT c.IdCategorie as IdCategorie, c.IdCategorieType as IdCategorieType,"
        " ct.Libelle as CategorieTypeLibelle, c.Libelle as CategorieLibelle"
        " FROM Categorie c, CategorieType ct WHERE c.IdCategorieType = ct.IdCategorieType");
    const TPropriete* modele = menuiserie.Proprietes.Chercher("ZORVATEK_LIBELLE_CODE");
    // The category-type filter applies only when the item has that property and filtering is
    // wanted; otherwise every category is loaded.
    if (modele && !sansFiltrage) {
        categories.Add(" AND ct.ZorvatekLibelle = :ZorvatekLibelle");
        categories.ParamByName("ZorvatekLibelle").SetAsString(modele->Valeur);
    }
    categories.Add(" ORDER BY ct.Libelle ASC, c.Libelle ASC");
    categories.Open();
    // Maps each loaded category key to its caption, so each tariff row is matched with one hash
    // look-up.
    std::unordered_map<std::string, std::string> libelles;
    for (; !categories.Eof(); categories.Next())
        libelles[Texte(categories, "IdCategorie")] =
            LibelleTarif(Texte(categories, "CategorieTypeLibelle"), Texte(categories, "CategorieLibelle"));

    const TContraintesCategories contraintes(base);
    std::vector<TLigneTarifChoix> lignes;
    for (; !tarifs.Eof(); tarifs.Next()) {
        const std::string idCategorie = Texte(tarifs, "IdCategorie");
        const auto libelle = libelles.find(idCategorie);
        // A tariff is dropped when its category was not loaded (missing, or of another type when
        // filtering) or has an empty caption, which happens only when both type and category
        // labels are empty.
        if (libelle == libelles.end() || libelle->second.empty()) continue;
        // Constraints are checked per tariff against the item, and only when filtering.
        if (!sansFiltrage && !contraintes.Respectees(idCategorie, menuiserie)) continue;
        const TField prix = tarifs.FieldByName("Prix");
        // A NULL price stays none rather than 0, so callers can tell an unpriced tariff from a
        // free one.
        lignes.push_back({Texte(tarifs, "IdTarif"), libelle->second,
                          prix.IsNull() ? std::nullopt : std::optional<double>(prix.AsFloat())});
    }
    return lignes;
}

TPrixGeneral::TPrixGeneral(TDatabase& base) : requete_(base) {
    // t2 is the line's own tariff row; t1 is the row of the same pose and category with installer
    // 0, whatever installer t2 has.
    requete_.Add("SELECT t1.Prix FROM Tarif t1, Tarif t2 where t2.Idtarif = :IdTarif"
                 " and t1.IdPose = t2.IdPose and t1.IdCategorie = t2.IdCategorie and t1.IdPoseur = 0");
}

std::optional<double> TPrixGeneral::Prix(const TTarif& tarif) {
    requete_.ParamByName("IdTarif").SetAsString(tarif.Id);
    // Rebinding and then opening re-executes the same statement with the new key.
    requete_.Open();
    // A general row whose price was cleared gives no price either: read as
    // 0, it would draw the line in red and the refresh would set it to 0.
    std::optional<double> prix;
    if (!requete_.Eof()) {
        const TField champ = requete_.FieldByName("Prix");
        if (!champ.IsNull()) prix = champ.AsFloat();
    }
    // Closing after each read lets the next call reopen the statement with another key.
    requete_.Close();
    return prix;
}

bool TPrixGeneral::EnDerive(const TTarif& tarif) {
    const std::optional<double> general = Prix(tarif);
    // No general price means no drift; otherwise the comparison is exact, so 12.5 against 12.50001
    // counts as drift.
    return general && *general != tarif.Prix;
}

bool TPrixGeneral::EnDerive(const TMenuiserie& menuiserie) {
    // Stops at the first drifting line.
    for (const TTarif& tarif : menuiserie.Tarifs.Elements())
        if (EnDerive(tarif)) return true;
    return false;
}

// A one-off statement for a single look-up; repeated look-ups reuse one statement through a
// TPrixGeneral object instead.
std::optional<double> PrixGeneral(TDatabase& base, const TTarif& tarif) { return TPrixGeneral(base).Prix(tarif); }
