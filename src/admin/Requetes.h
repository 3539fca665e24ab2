#pragma once
// Small helpers shared by the statements of the administration: keys bound
// as parameters, and the key of the row this connection just inserted.
#include <string>
#include <vector>

class TDatabase;
class TParam;
class TQuery;

// An entry of a choice list or a look-up: the code it carries and its text.
struct TChoix {
    std::string Code;
    std::string Libelle;
};

namespace Requetes {

// The rows of `sql`: its first column as code, its column Libelle as text.
std::vector<TChoix> LireChoix(TDatabase& base, const char* sql);

// Keys travel as decimal text; a key that reads as an integer is bound as
// one, anything else as text (which then matches no row).
void LierCle(TParam& parametre, const std::string& cle);

// The key of the last row this connection inserted into `table`, as decimal
// text; another workstation inserting at the same moment does not change it.
std::string CleInseree(TDatabase& base, const std::string& table, const std::string& colonne);

// After an UPDATE of one row by its key: raises EKelvra when no row was
// changed (another workstation deleted it since the form was shown), so
// that nothing is taken for saved.
void VerifierModification(const TQuery& requete);

// Opens `sql` with its parameter :Cle bound to `cle`.
void OuvrirAvecCle(TQuery& requete, const std::string& sql, const std::string& cle);

}  // namespace Requetes
