#pragma once
// A query object: an SQL text with named parameters ":Name", opened to read
// its rows or executed to write.
//
// Names are compared without regard to case everywhere: keywords, tables and
// columns (by SQLite itself), fields read by name, and parameters (":idPose"
// in the text is set by ParamByName("IdPose"); a name written twice in
// different cases is one parameter).
//
// Open reads every row into memory and releases the statement at once, so
// that no lock is held on the file while a form walks the rows (reference
// data is small). Each distinct SQL text is prepared once per connection and
// reused.
#include "engine/TField.h"

#include <string>
#include <vector>

class TDatabase;

class TParam {
public:
    explicit TParam(std::string name);

    const std::string& Name() const { return name_; }

    void SetAsString(std::string valeur);
    void SetAsInteger(int valeur);
    void SetAsFloat(double valeur);
    void SetNull();
    // A value as a query reads it (copying rows from one base to another).
    void SetValue(TValeur valeur);
    // Forgets the value: executing the statement then raises EBaseDeDonnees.
    void Clear();

    bool Assigned() const { return assigne_; }
    const TValeur& Valeur() const { return valeur_; }

private:
    std::string name_;
    TValeur valeur_;
    bool assigne_ = false;
};

class TQuery {
public:
    explicit TQuery(TDatabase& database);
    TQuery(const TQuery&) = delete;
    TQuery& operator=(const TQuery&) = delete;

    TDatabase& Database() const { return database_; }

    // Empties the SQL text and the parameters (closing the query first).
    void Clear();
    // Appends a line to the SQL text (closing the query first). Parameters
    // already set keep their values.
    void Add(const std::string& line);
    const std::string& SQL() const { return sql_; }

    // Runs the statement and keeps its rows, positioned on the first one.
    // Opening an open query does nothing. A statement that returns no rows
    // (INSERT, UPDATE...) raises EBaseDeDonnees without being run.
    void Open();
    bool Active() const { return actif_; }
    void Close();

    // True on an empty result and after Next() from the last row (which stays
    // the current row). A closed query is at its end.
    bool Eof() const;
    void First();
    void Next();
    int RecordCount() const;

    // The field of the current row. An unknown name raises EBaseDeDonnees
    // naming it; on an empty result every field is NULL.
    TField FieldByName(const std::string& name) const;
    int FieldCount() const;
    const std::vector<std::string>& FieldNames() const { return colonnes_; }

    // An unknown name raises EBaseDeDonnees naming it.
    TParam& ParamByName(const std::string& name);
    const std::vector<TParam>& Params() const { return params_; }
    // Forgets every parameter's value; the names stay those of the text.
    void ClearParams();

    // Runs an INSERT, UPDATE, DELETE or CREATE statement. Every parameter of
    // the text must have a value.
    void ExecSQL();
    // Rows inserted, changed or deleted by this query's last ExecSQL.
    int RowsAffected() const { return lignesModifiees_; }

private:
    void VerifierOuverte() const;
    void RelireParametres();

    TDatabase& database_;
    std::string sql_;
    std::vector<TParam> params_;
    std::vector<std::string> colonnes_;
    std::vector<std::vector<TValeur>> lignes_;
    std::size_t position_ = 0;
    bool fin_ = true;
    bool actif_ = false;
    int lignesModifiees_ = 0;
};
