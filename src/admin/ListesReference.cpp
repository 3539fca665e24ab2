/*
 * Holds one description for each of the five reference lists and the code that reads and deletes
 * their rows. LireListe loads the optional lookup list, runs the description's reading statement,
 * and builds each row's key and cells through its Cellules function. It then re-sorts the rows by
 * caption with the regional collator when the description asks for it. SupprimerLigne runs the
 * row's delete and the dependent deletes in one transaction. The descriptions are positional
 * aggregates, so each value must stay in the order of TDescriptionListe's fields.
 */
#include "admin/ListesReference.h"

#include "admin/Requetes.h"
#include "common/Erreur.h"
#include "common/Regional.h"
#include "data/TTableTva.h"
#include "engine/TDatabase.h"
#include "engine/TQuery.h"

#include <QCollator>
#include <QLocale>
#include <QString>

#include <algorithm>

namespace {

using TRecherche = std::vector<TChoix>;

std::string Champ(const TQuery& ligne, const char* nom) { return ligne.FieldByName(nom).AsString(); }

// The label of `code`; the last equal code wins; nullptr when none.
const std::string* Chercher(const TRecherche& recherche, const std::string& code) {
    // The whole list is scanned rather than stopping at the first match, which is what makes the
    // last equal code win.
    const std::string* trouve = nullptr;
    for (const TChoix& choix : recherche)
        if (choix.Code == code) trouve = &choix.Libelle;
    return trouve;
}

// The caption puts the type label before the category label: type "Fenêtre" with label "PVC" gives
// "Fenêtre PVC". An unknown or empty type code leaves the label alone.
std::vector<std::string> CellulesCategorie(const TQuery& ligne, const TRecherche& types, const TTableTva&) {
    const std::string libelle = Champ(ligne, "Libelle");
    const std::string* type = Chercher(types, Champ(ligne, "IdCategorieType"));
    return {type ? *type + " " + libelle : libelle};
}

std::vector<std::string> CellulesPose(const TQuery& ligne, const TRecherche&, const TTableTva& tva) {
    // The rate that Derniere returns for the row's TypeTva is shown with two decimals; when no
    // rate is found the cell is left empty.
    const TLigneTva* taux = tva.Derniere(ligne.FieldByName("TypeTva").AsInteger());
    return {Champ(ligne, "Libelle"), taux ? Regional::DeuxDecimales(taux->Valeur) : std::string(),
            Champ(ligne, "CodeExport")};
}

std::vector<std::string> CellulesCategorieType(const TQuery& ligne, const TRecherche& modeles, const TTableTva&) {
    // The stored ZorvatekLibelle value is a code, looked up among the Code and label pairs of the
    // description's lookup statement.
    const std::string* modele = Chercher(modeles, Champ(ligne, "ZorvatekLibelle"));
    return {Champ(ligne, "Libelle"), modele ? *modele : std::string()};
}

std::vector<std::string> CellulesOperande(const TQuery& ligne, const TRecherche&, const TTableTva&) {
    return {Champ(ligne, "Libelle"), Champ(ligne, "Code")};
}

std::vector<std::string> CellulesPoseur(const TQuery& ligne, const TRecherche&, const TTableTva&) {
    return {Champ(ligne, "Code"), Champ(ligne, "Nom"), Champ(ligne, "Rue1"),
            Champ(ligne, "Rue2"), Champ(ligne, "Cp"),  Champ(ligne, "Ville")};
}

// This is the only list sorted again by caption. The statement orders rows by Libelle alone, while
// the caption starts with the type label.
const TDescriptionListe kCategories{
    "Liste des catégories",
    {{"Libellé", 600}},
    "SELECT IdCategorie, Libelle, IdCategorieType FROM Categorie ORDER BY Libelle ASC",
    "IdCategorie",
    "SELECT IdCategorieType, Libelle FROM CategorieType ORDER BY Libelle ASC",
    CellulesCategorie,
    true,
    true,
    true,
    true,
    "Vous devez sélectionner une catégorie pour effectuer une duplication.",
    "Vous devez sélectionner une catégorie pour effectuer une modification.",
    "Vous devez sélectionner une catégorie pour effectuer une suppression.",
    "Etes-vous sûr de vouloir supprimer cette catégorie : ",
    "DELETE FROM Categorie WHERE IdCategorie = :Cle",
    {"DELETE FROM CategorieContrainte WHERE IdCategorie = :Cle", "DELETE FROM Tarif WHERE IdCategorie = :Cle"},
    "La suppression de la catégorie (",
};

// No duplication message, so this list has no duplicate button.
const TDescriptionListe kPoses{
    "Liste des poses",
    {{"Libelle", 550}, {"Tva", 50, true}, {"CodeExport", 130}},
    "SELECT IdPose, Libelle, CodeExport, TypeTva FROM Pose ORDER BY Libelle ASC",
    "IdPose",
    nullptr,
    CellulesPose,
    false,
    true,
    true,
    true,
    nullptr,
    "Vous devez sélectionner une pose pour effectuer une modification.",
    "Vous devez sélectionner une pose pour effectuer une suppression.",
    "Etes-vous sûr de vouloir supprimer cette pose : ",
    "DELETE FROM Pose WHERE IdPose = :Cle",
    {},
    "La suppression de la pose (",
};

const TDescriptionListe kCategoriesTypes{
    "Liste des types de catégorie",
    {{"Libelle", 500}, {"Zorvatek Libellé", 200}},
    "SELECT IdCategorieType, Libelle, ZorvatekLibelle FROM CategorieType ORDER BY Libelle ASC",
    "IdCategorieType",
    "SELECT Code, Nom as Libelle FROM ZorvatekLibelle ORDER BY Code ASC",
    CellulesCategorieType,
    false,
    false,
    false,
    true,
    "Vous devez sélectionner un type de catégorie pour effectuer une duplication.",
    "Vous devez sélectionner un type de catégorie pour effectuer une modification.",
    "Vous devez sélectionner un type de catégorie pour effectuer une suppression.",
    "Etes-vous sûr de vouloir supprimer ce type de catégorie : ",
    "DELETE FROM CategorieType WHERE IdCategorieType = :Cle",
    {},
    "La suppression du type de catégorie (",
};

// No messages and no delete statement: by the header's rule, the list has no duplicate, modify or
// delete button.
const TDescriptionListe kOperandes{
    "Liste des opérandes",
    {{"Libelle", 250}, {"Code", 200}},
    "SELECT IdOperande, Libelle, Code FROM Operande ORDER BY Libelle ASC",
    "IdOperande",
    nullptr,
    CellulesOperande,
    false,
    false,
    true,
    false,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    {},
    nullptr,
};

// Only the delete message is set, so the delete button is the only one that needs a selection.
const TDescriptionListe kPoseurs{
    "Liste des poseurs",
    {{"Code", 60}, {"Nom", 150}, {"Rue1", 150}, {"Rue2", 150}, {"Cp", 50}, {"Ville", 170}},
    "SELECT IdPoseur, Code, Nom, Rue1, Rue2, cp, Ville FROM poseur ORDER BY Nom ASC",
    "IdPoseur",
    nullptr,
    CellulesPoseur,
    false,
    false,
    true,
    false,
    nullptr,
    nullptr,
    "Vous devez sélectionner un poseur pour effectuer une suppression.",
    "Etes-vous sûr de vouloir supprimer ce poseur : ",
    "DELETE FROM Poseur WHERE IdPoseur = :Cle",
    {},
    "La suppression du poseur (",
};

// Executes `sql` with its :Cle bound to `cle`; the rows it touched.
int ExecuterAvecCle(TQuery& requete, const char* sql, const std::string& cle) {
    // Clear comes first because the same query runs the main delete and then each dependent one in
    // turn.
    requete.Clear();
    requete.Add(sql);
    Requetes::LierCle(requete.ParamByName("Cle"), cle);
    requete.ExecSQL();
    return requete.RowsAffected();
}

}  // namespace

const TDescriptionListe& DescriptionListe(TGenreListe genre) {
    switch (genre) {
        case TGenreListe::Categories: return kCategories;
        case TGenreListe::Poses: return kPoses;
        case TGenreListe::CategoriesTypes: return kCategoriesTypes;
        case TGenreListe::Operandes: return kOperandes;
        case TGenreListe::Poseurs: return kPoseurs;
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    throw EKelvra("Liste inconnue");
}

std::vector<TLigneListe> LireListe(TDatabase& base, const TTableTva& tva, const TDescriptionListe& description) {
    // The lookup is read once before the rows, so each row's lookup is a scan in memory.
    const TRecherche recherche =
        description.Recherche ? Requetes::LireChoix(base, description.Recherche) : TRecherche();
    std::vector<TLigneListe> lignes;
    TQuery requete(base);
    requete.Add(description.Lecture);
    requete.Open();
    for (; !requete.Eof(); requete.Next())
        lignes.push_back({Champ(requete, description.ColonneCle), description.Cellules(requete, recherche, tva)});
    if (description.TrieeParLegende) {
        // As the user reads them: accents and case do not split the groups.
        QCollator ordre(Regional::Locale());
        ordre.setCaseSensitivity(Qt::CaseInsensitive);
        // stable_sort keeps the SQL order among captions the collator finds equal, such as "Porte"
        // and "porte". at(0) relies on every Cellules function giving at least one cell, which
        // each one here does.
        std::stable_sort(lignes.begin(), lignes.end(), [&](const TLigneListe& a, const TLigneListe& b) {
            return ordre.compare(QString::fromStdString(a.Cellules.at(0)), QString::fromStdString(b.Cellules.at(0))) <
                   0;
        });
    }
    return lignes;
}

bool SupprimerLigne(TDatabase& base, const TDescriptionListe& description, const std::string& cle) {
    TTransaction transaction(base);
    TQuery requete(base);
    // The result is taken from the row's own delete; the dependent deletes run whether it found
    // the row or not.
    const bool supprimee = ExecuterAvecCle(requete, description.Suppression, cle) >= 1;
    for (const char* aussi : description.AussiSupprimes) ExecuterAvecCle(requete, aussi, cle);
    // If any delete throws, Commit is not reached.
    transaction.Commit();
    return supprimee;
}

std::string MessageConfirmation(const TDescriptionListe& description, const std::string& legende) {
    return std::string(description.Confirmation) + legende + " ?";
}

std::string MessageEchec(const TDescriptionListe& description, const std::string& cle) {
    // For poses and key "12" this gives "La suppression de la pose (12) n'a pas réussi.".
    return std::string(description.Echec) + cle + ") n'a pas réussi.";
}
