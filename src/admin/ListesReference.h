#pragma once
// The five lists of reference data (categories, poses, category types,
// operands, installers) follow one pattern: a read-only list of a table's
// rows with buttons to add, duplicate, modify or delete a row. What differs
// from one list to the next is held here as data, with the reading and the
// deleting that the list window runs; no widget code.
#include "admin/Requetes.h"

#include <string>
#include <vector>

class TDatabase;
class TQuery;
class TTableTva;

enum class TGenreListe { Categories, Poses, CategoriesTypes, Operandes, Poseurs };

struct TColonneListe {
    const char* Titre;
    int Largeur;
    bool ADroite = false;
};

// One row as the list shows it: its key and its cells (caption first).
struct TLigneListe {
    std::string Cle;
    std::vector<std::string> Cellules;
};

struct TDescriptionListe {
    const char* Titre;
    std::vector<TColonneListe> Colonnes;
    const char* Lecture;     // the reading statement
    const char* ColonneCle;  // its key column
    // Statement whose rows give a label ("Libelle") for a code (its first
    // column), the last equal code winning; nullptr when the rows need none.
    const char* Recherche;
    // The cells of the current row of the reading statement.
    std::vector<std::string> (*Cellules)(const TQuery& ligne, const std::vector<TChoix>& recherche,
                                         const TTableTva& tva);
    bool TrieeParLegende;
    bool PremiereSelectionnee;
    bool SelectionToujoursVisible;
    bool Ajout;  // Ajouter and Modifier open an edit form
    // Messages when no row is selected; nullptr: the list has no such button.
    const char* SansSelectionDuplication;
    const char* SansSelectionModification;
    const char* SansSelectionSuppression;
    const char* Confirmation;  // followed by the caption and " ?"
    // Deleting: the row's statement, then the rows that go with it; each
    // takes the key as :Cle.
    const char* Suppression;
    std::vector<const char*> AussiSupprimes;
    const char* Echec;  // followed by the key and ") n'a pas réussi."
};

const TDescriptionListe& DescriptionListe(TGenreListe genre);

// The rows in the order the list shows them.
std::vector<TLigneListe> LireListe(TDatabase& base, const TTableTva& tva, const TDescriptionListe& description);

// Deletes the row of key `cle` and the rows that go with it, all or nothing.
// False when the row itself was not found (the others are deleted all the
// same).
bool SupprimerLigne(TDatabase& base, const TDescriptionListe& description, const std::string& cle);

std::string MessageConfirmation(const TDescriptionListe& description, const std::string& legende);
std::string MessageEchec(const TDescriptionListe& description, const std::string& cle);
