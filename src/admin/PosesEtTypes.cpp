/*
 * Reads and writes category types and poses by key. Each Lire opens one row through OuvrirAvecCle
 * and returns nothing unless exactly one row came back. Each Enregistrer builds an INSERT when the
 * key is empty and an UPDATE bound to :Cle otherwise, binds the same named parameters in both
 * cases, runs it, and checks updates with VerifierModification. For poses, the amount and
 * export-code columns come from the Supplements table, so that table and the statements must name
 * the same columns.
 */
#include "admin/PosesEtTypes.h"

#include "engine/TQuery.h"

namespace {

std::string Texte(const TQuery& requete, const char* nom) { return requete.FieldByName(nom).AsString(); }

}  // namespace

namespace TypesCategorie {

std::vector<TChoix> Modeles(TDatabase& base) {
    // Ordered by label for the form's drop-down, whereas the list's lookup of the same table is
    // ordered by code.
    return Requetes::LireChoix(base, "SELECT Code, Nom as Libelle FROM ZorvatekLibelle ORDER BY Libelle ASC");
}

std::optional<TTypeCategorie> Lire(TDatabase& base, const std::string& cle) {
    TQuery requete(base);
    Requetes::OuvrirAvecCle(
        requete, "SELECT Libelle, ZorvatekLibelle, MotsClefs FROM CategorieType WHERE IdCategorieType = :Cle", cle);
    if (requete.RecordCount() != 1) return std::nullopt;
    // The ZorvatekLibelle column fills Modele.
    return TTypeCategorie{Texte(requete, "Libelle"), Texte(requete, "ZorvatekLibelle"), Texte(requete, "MotsClefs")};
}

void Enregistrer(TDatabase& base, const std::string& cle, const TTypeCategorie& type) {
    TQuery requete(base);
    if (cle.empty()) {
        requete.Add("INSERT INTO CategorieType ( Libelle, ZorvatekLibelle, MotsClefs) VALUES ( :Libelle, "
                    ":ZorvatekLibelle, :MotsClefs )");
    } else {
        requete.Add("UPDATE CategorieType SET Libelle = :Libelle , ZorvatekLibelle = :ZorvatekLibelle , MotsClefs = "
                    ":MotsClefs WHERE IdCategorieType = :Cle");
        // Only the UPDATE has :Cle, so the key is bound in this branch alone.
        Requetes::LierCle(requete.ParamByName("Cle"), cle);
    }
    requete.ParamByName("Libelle").SetAsString(type.Libelle);
    requete.ParamByName("ZorvatekLibelle").SetAsString(type.Modele);
    requete.ParamByName("MotsClefs").SetAsString(type.MotsClefs);
    requete.ExecSQL();
    if (!cle.empty()) Requetes::VerifierModification(requete);
}

}  // namespace TypesCategorie

// Built on the first call and kept for later ones. Its column names must match those in the Pose
// statements below, for example Livraison and CodeExportLivraison.
const std::array<TLigneSupplement, kNbSupplements>& Supplements() {
    static const std::array<TLigneSupplement, kNbSupplements> lignes = {{
        {"Livraison", "edtLivraison", "edtLivraisonCodeExport", "Livraison", "CodeExportLivraison",
         "Veuillez renseigner/corriger la livraison."},
        {"Livraison compliquée", "edtLivraisonCompliquee", "edtLivraisonCompliqueeCodeExport", "LivraisonCompliquee",
         "CodeExportLivraisonCompliquee", "Veuillez renseigner/corriger la livraison compliquée."},
        {"Autorisation de voirie pour chauffeur et/ou artisan", "edtAutorisation", "edtAutorisationCodeExport",
         "Autorisation", "CodeExportAutorisation", "Veuillez renseigner/corriger l'autorisation."},
        {"Manutention (Etage, ...)", "edtManutention", "edtManutentionCodeExport", "Manutention",
         "CodeExportManutention", "Veuillez renseigner/corriger la manutention."},
    }};
    return lignes;
}

namespace Poses {

std::optional<TPoseSaisie> Lire(TDatabase& base, const std::string& cle) {
    TQuery requete(base);
    Requetes::OuvrirAvecCle(requete,
                            "SELECT Libelle, CodeExport, Livraison, LivraisonCompliquee, Autorisation, Manutention, "
                            "TypeTva, CodeExportLivraison, CodeExportLivraisonCompliquee, CodeExportAutorisation, "
                            "CodeExportManutention FROM Pose WHERE IdPose = :Cle",
                            cle);
    if (requete.RecordCount() != 1) return std::nullopt;
    TPoseSaisie pose;
    pose.Libelle = Texte(requete, "Libelle");
    pose.CodeExport = Texte(requete, "CodeExport");
    for (int i = 0; i < kNbSupplements; ++i) {
        pose.Montants[i] = requete.FieldByName(Supplements()[i].ColonneMontant).AsFloat();
        pose.CodesExport[i] = Texte(requete, Supplements()[i].ColonneCode);
    }
    // A NULL TypeTva reads as -1, and Enregistrer writes -1 back as that integer rather than as
    // NULL.
    pose.TypeTva = requete.FieldByName("TypeTva").IsNull() ? -1 : requete.FieldByName("TypeTva").AsInteger();
    return pose;
}

void Enregistrer(TDatabase& base, const std::string& cle, const TPoseSaisie& pose) {
    TQuery requete(base);
    if (cle.empty()) {
        requete.Add("INSERT INTO Pose ( Libelle, CodeExport, Livraison, LivraisonCompliquee, Autorisation, "
                    "Manutention, TypeTva, CodeExportLivraison, CodeExportLivraisonCompliquee, "
                    "CodeExportAutorisation, CodeExportManutention) VALUES ( :Libelle , :CodeExport, :Livraison, "
                    ":LivraisonCompliquee, :Autorisation, :Manutention , :TypeTva, :CodeExportLivraison, "
                    ":CodeExportLivraisonCompliquee, :CodeExportAutorisation, :CodeExportManutention)");
    } else {
        requete.Add("UPDATE Pose SET Libelle = :Libelle , CodeExport = :CodeExport, Livraison = :Livraison, "
                    "LivraisonCompliquee = :LivraisonCompliquee, Autorisation = :Autorisation, Manutention = "
                    ":Manutention, Typetva = :TypeTva, CodeExportLivraison = :CodeExportLivraison, "
                    "CodeExportLivraisonCompliquee = :CodeExportLivraisonCompliquee, CodeExportAutorisation = "
                    ":CodeExportAutorisation, CodeExportManutention = :CodeExportManutention WHERE IdPose = :Cle");
        Requetes::LierCle(requete.ParamByName("Cle"), cle);
    }
    requete.ParamByName("Libelle").SetAsString(pose.Libelle);
    requete.ParamByName("CodeExport").SetAsString(pose.CodeExport);
    for (int i = 0; i < kNbSupplements; ++i) {
        requete.ParamByName(Supplements()[i].ColonneMontant).SetAsFloat(pose.Montants[i]);
        requete.ParamByName(Supplements()[i].ColonneCode).SetAsString(pose.CodesExport[i]);
    }
    requete.ParamByName("TypeTva").SetAsInteger(pose.TypeTva);
    requete.ExecSQL();
    // Only updates are checked; unlike Categories::Enregistrer, no key is read back after an
    // insert.
    if (!cle.empty()) Requetes::VerifierModification(requete);
}

}  // namespace Poses
