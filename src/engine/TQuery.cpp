#include "engine/TQuery.h"

#include "engine/EBaseDeDonnees.h"
#include "engine/SqliteInterne.h"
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

void TParam::Clear() {
    valeur_ = std::monostate{};
    assigne_ = false;
}

// --- TQuery ---------------------------------------------------------------

namespace {

// Binds every parameter of the prepared statement from the query's values.
// SQLite tells ":idPose" and ":IdPose" apart; the module does not.
void Lier(sqlite3_stmt* instruction, const std::vector<TParam>& params, const std::string& sql) {
    const int n = sqlite3_bind_parameter_count(instruction);
    for (int i = 1; i <= n; ++i) {
        const char* brut = sqlite3_bind_parameter_name(instruction, i);
        if (!brut) throw EBaseDeDonnees("Les paramètres anonymes « ? » ne sont pas admis.", 0, sql);
        const std::string_view nom(brut + 1);
        const TParam* param = nullptr;
        for (const auto& p : params)
            if (Moteur::EgauxSansCasse(p.Name(), nom)) param = &p;
        if (!param) throw EBaseDeDonnees("Le paramètre « " + std::string(brut) + " » n'est pas admis.", 0, sql);
        if (!param->Assigned())
            throw EBaseDeDonnees("Le paramètre « " + param->Name() + " » n'a pas de valeur.", 0, sql);
        const TValeur& v = param->Valeur();
        int code = SQLITE_OK;
        if (const auto* texte = std::get_if<std::string>(&v))
            code = sqlite3_bind_text(instruction, i, texte->data(), static_cast<int>(texte->size()), SQLITE_TRANSIENT);
        else if (const auto* entier = std::get_if<long long>(&v))
            code = sqlite3_bind_int64(instruction, i, *entier);
        else if (const auto* reel = std::get_if<double>(&v))
            code = sqlite3_bind_double(instruction, i, *reel);
        else
            code = sqlite3_bind_null(instruction, i);
        if (code != SQLITE_OK) throw EBaseDeDonnees(sqlite3_errstr(code), code, sql);
    }
}

}  // namespace

TQuery::TQuery(TDatabase& database) : database_(database) {}

void TQuery::Clear() {
    Close();
    sql_.clear();
    params_.clear();
}

void TQuery::Add(const std::string& line) {
    Close();
    if (!sql_.empty()) sql_ += '\n';
    sql_ += line;
    RelireParametres();
}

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
    auto& impl = database_.Interne();
    sqlite3_stmt* instruction = impl.Preparer(sql_);
    Moteur::RemiseAZero remise(instruction);
    Lier(instruction, params_, sql_);
    if (sqlite3_column_count(instruction) == 0)
        throw EBaseDeDonnees("Cette instruction ne renvoie pas de lignes : elle s'exécute, elle ne s'ouvre pas.", 0, sql_);
    int code = sqlite3_step(instruction);
    // Names after the first step: a statement prepared before a change of the
    // table is prepared again by it, and "SELECT *" may have more columns.
    std::vector<std::string> colonnes;
    const int n = sqlite3_column_count(instruction);
    for (int i = 0; i < n; ++i) {
        const char* nom = sqlite3_column_name(instruction, i);
        colonnes.emplace_back(nom ? nom : "");
    }
    std::vector<std::vector<TValeur>> lignes;
    while (code == SQLITE_ROW) {
        auto& ligne = lignes.emplace_back();
        ligne.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) ligne.push_back(Moteur::LireValeur(instruction, i));
        code = sqlite3_step(instruction);
    }
    if (code != SQLITE_DONE) impl.Echouer(code, sql_);
    colonnes_ = std::move(colonnes);
    lignes_ = std::move(lignes);
    position_ = 0;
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
    if (position_ + 1 < lignes_.size()) ++position_;
    else fin_ = true;
}

int TQuery::RecordCount() const {
    VerifierOuverte();
    return static_cast<int>(lignes_.size());
}

int TQuery::FieldCount() const { return static_cast<int>(colonnes_.size()); }

TField TQuery::FieldByName(const std::string& name) const {
    VerifierOuverte();
    for (std::size_t i = 0; i < colonnes_.size(); ++i) {
        if (!Moteur::EgauxSansCasse(colonnes_[i], name)) continue;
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
    auto& impl = database_.Interne();
    sqlite3_stmt* instruction = impl.Preparer(sql_);
    Moteur::RemiseAZero remise(instruction);
    Lier(instruction, params_, sql_);
    lignesModifiees_ = 0;
    lignesModifiees_ = static_cast<int>(impl.Ecrire(instruction, sql_));
}
