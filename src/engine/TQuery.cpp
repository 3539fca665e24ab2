/*
 * TParam holds a value with a flag that records whether it was set. TQuery keeps an SQL text, a
 * parameter list rebuilt from that text on each Add, and a copy in memory of all rows with a
 * cursor. Open reads the rows through the connection's Lire and resets the cursor; First, Next and
 * FieldByName work on that copy. ExecSQL sends the text and parameters to the connection's Ecrire.
 */
#include "engine/TQuery.h"

#include "engine/EBaseDeDonnees.h"
#include "engine/Moteur.h"
#include "engine/TDatabase.h"

// --- TParam ---------------------------------------------------------------

TParam::TParam(std::string name) : name_(std::move(name)) {}

void TParam::SetAsString(std::string valeur) {
    valeur_ = std::move(valeur);
    assigne_ = true;
}

void TParam::SetAsInteger(int valeur) {
    valeur_ = static_cast<long long>(valeur);
    assigne_ = true;
}

void TParam::SetAsFloat(double valeur) {
    valeur_ = valeur;
    assigne_ = true;
}

void TParam::SetNull() {
    valeur_ = std::monostate{};
    assigne_ = true;
}

void TParam::SetValue(TValeur valeur) {
    valeur_ = std::move(valeur);
    assigne_ = true;
}

// Unlike SetNull, which sets NULL as a value, this leaves the parameter unset.
void TParam::Clear() {
    valeur_ = std::monostate{};
    assigne_ = false;
}

// --- TQuery ---------------------------------------------------------------

TQuery::TQuery(TDatabase& database) : database_(database) {}

void TQuery::Clear() {
    Close();
    sql_.clear();
    params_.clear();
}

void TQuery::Add(const std::string& line) {
    // The query is closed before the text changes, so the rows of the old text are not read under
    // the new one.
    Close();
    if (!sql_.empty()) sql_ += '\n';
    sql_ += line;
    RelireParametres();
}

// Rebuilds the list in the order the text gives. A name matching an earlier parameter without
// regard to case copies that parameter whole, its value and its spelling of the name. Parameters
// no longer in the text are dropped.
void TQuery::RelireParametres() {
    std::vector<TParam> nouveaux;
    for (auto& nom : Moteur::NomsParametres(sql_)) {
        TParam param(nom);
        for (const auto& ancien : params_)
            if (Moteur::EgauxSansCasse(ancien.Name(), nom)) param = ancien;
        nouveaux.push_back(std::move(param));
    }
    params_ = std::move(nouveaux);
}

void TQuery::Open() {
    if (actif_) return;
    auto resultat = database_.Interne().Connexion().Lire(sql_, params_);
    colonnes_ = std::move(resultat.colonnes);
    lignes_ = std::move(resultat.lignes);
    position_ = 0;
    // A result with no rows is at its end as soon as it opens.
    fin_ = lignes_.empty();
    actif_ = true;
}

void TQuery::Close() {
    actif_ = false;
    fin_ = true;
    position_ = 0;
    lignes_.clear();
    colonnes_.clear();
}

void TQuery::VerifierOuverte() const {
    if (!actif_) throw EBaseDeDonnees("La requête n'est pas ouverte.", 0, sql_);
}

bool TQuery::Eof() const { return fin_; }

void TQuery::First() {
    VerifierOuverte();
    position_ = 0;
    fin_ = lignes_.empty();
}

void TQuery::Next() {
    VerifierOuverte();
    // Next on the last row only sets the end flag; that row stays current.
    if (position_ + 1 < lignes_.size()) ++position_;
    else fin_ = true;
}

int TQuery::RecordCount() const {
    VerifierOuverte();
    return static_cast<int>(lignes_.size());
}

// No open check: a closed query has no columns and gives 0.
int TQuery::FieldCount() const { return static_cast<int>(colonnes_.size()); }

TField TQuery::FieldByName(const std::string& name) const {
    VerifierOuverte();
    for (std::size_t i = 0; i < colonnes_.size(); ++i) {
        if (!Moteur::EgauxSansCasse(colonnes_[i], name)) continue;
        // With no rows there is no current row to index, so the field is NULL.
        if (lignes_.empty()) return TField(colonnes_[i], std::monostate{});
        return TField(colonnes_[i], lignes_[position_][i]);
    }
    throw EBaseDeDonnees("Le champ « " + name + " » n'existe pas dans la requête.", 0, sql_);
}

TParam& TQuery::ParamByName(const std::string& name) {
    for (auto& param : params_)
        if (Moteur::EgauxSansCasse(param.Name(), name)) return param;
    throw EBaseDeDonnees("Le paramètre « " + name + " » n'existe pas dans la requête.", 0, sql_);
}

void TQuery::ClearParams() {
    for (auto& param : params_) param.Clear();
}

void TQuery::ExecSQL() {
    auto& connexion = database_.Interne().Connexion();
    // Cleared first, so a failing Ecrire leaves RowsAffected at 0 and not at the count of an
    // earlier run.
    lignesModifiees_ = 0;
    lignesModifiees_ = static_cast<int>(connexion.Ecrire(sql_, params_));
}
