/*
 * Looks up installer prices and names in the database and assigns an installer to tariff lines of
 * the quote. Key texts are converted by Cles::Lire before any query, and an invalid key returns
 * nothing without querying. AffecterPoseur runs every lookup first, asks its question through the
 * caller's callback, and only then writes the lines, so the answer decides which lines change.
 */
#include "pricing/PrixPoseur.h"

#include "engine/TQuery.h"
#include "model/TMenuiseries.h"
#include "pricing/Cles.h"

#include <vector>

const char* const kQuestionPoseurTous = "Voulez-vous affecter le poseur à tous les tarifs de pose ?";

std::optional<double> ChercherPrixPoseur(TDatabase& base, std::string_view idTarif, std::string_view idPoseur) {
    // If either key fails to convert, no query is run.
    const std::optional<int> tarif = Cles::Lire(idTarif);
    const std::optional<int> poseur = Cles::Lire(idPoseur);
    if (!tarif || !poseur) return std::nullopt;
    TQuery requete(base);
    // t2 is the line's own row and t1 the installer's row sharing its pose and category. DESC puts
    // the highest IdTarif first, and only that row is read.
    requete.Add("SELECT t1.Prix FROM Tarif t1, Tarif t2 WHERE t2.IdTarif = :IdTarif AND t1.IdPose = t2.IdPose "
                "AND t1.IdCategorie = t2.IdCategorie AND t1.IdPoseur = :IdPoseur ORDER BY t1.IdTarif DESC");
    requete.ParamByName("IdTarif").SetAsInteger(*tarif);
    requete.ParamByName("IdPoseur").SetAsInteger(*poseur);
    requete.Open();
    if (requete.Eof()) return std::nullopt;
    // A cleared price is no price: the refresh keeps the line's own.
    const TField prix = requete.FieldByName("Prix");
    if (prix.IsNull()) return std::nullopt;
    return prix.AsFloat();
}

double PrixPoseur(TDatabase& base, std::string_view idTarif, std::string_view idPoseur) {
    return ChercherPrixPoseur(base, idTarif, idPoseur).value_or(0.0);
}

std::string NomPoseur(TDatabase& base, std::string_view idPoseur) {
    const std::optional<int> cle = Cles::Lire(idPoseur);
    if (!cle) return {};
    TQuery requete(base);
    requete.Add("SELECT Nom FROM Poseur WHERE IdPoseur = :IdPoseur ORDER BY Nom ASC");
    requete.ParamByName("IdPoseur").SetAsInteger(*cle);
    requete.Open();
    // Zero or several matching rows both give an empty name.
    return requete.RecordCount() == 1 ? requete.FieldByName("Nom").AsString() : std::string();
}

namespace {

// A line with an empty label never counts as lacking an installer, whatever its installer fields
// hold.
bool SansPoseur(const TTarif& tarif) { return tarif.PoseurNom.empty() && !tarif.Libelle.empty(); }

}  // namespace

int CompterTarifsSansPoseur(const TMenuiseries& menuiseries) {
    int nombre = 0;
    for (const TMenuiserie& menuiserie : menuiseries.Elements())
        for (const TTarif& tarif : menuiserie.Tarifs.Elements())
            if (SansPoseur(tarif)) ++nombre;
    return nombre;
}

std::string AffecterPoseur(TDatabase& base, TMenuiseries& menuiseries, TTarif& courant, const std::string& idPoseur,
                           const std::function<bool(const std::string&)>& demander) {
    // Everything is read before anything changes, so that a failing query
    // leaves the quote as it was.
    const std::string nom = NomPoseur(base, idPoseur);
    const double prix = PrixPoseur(base, courant.Id, idPoseur);
    std::vector<TTarif*> autres;
    for (TMenuiserie& menuiserie : menuiseries.Elements())
        for (TTarif& tarif : menuiserie.Tarifs.Elements())
            if (&tarif == &courant ? nom.empty() && !tarif.Libelle.empty() : SansPoseur(tarif)) autres.push_back(&tarif);
    std::vector<double> prixAutres;
    // demander is called only when some line qualifies. On No the list is emptied, so only the
    // current line changes.
    if (!autres.empty() && demander(kQuestionPoseurTous)) {
        // Each line's price is looked up with its own Id, all before any write.
        for (const TTarif* tarif : autres) prixAutres.push_back(PrixPoseur(base, tarif->Id, idPoseur));
    } else {
        autres.clear();
    }
    // If the current line is also in the list, the loop rewrites it with the same name and key and
    // the price read for it.
    courant.PoseurId = idPoseur;
    courant.PoseurNom = nom;
    courant.PoseurPrix = prix;
    for (std::size_t i = 0; i < autres.size(); ++i) {
        autres[i]->PoseurId = idPoseur;
        autres[i]->PoseurNom = nom;
        autres[i]->PoseurPrix = prixAutres[i];
    }
    return nom;
}
