#pragma once
// A table handle: existence, row count, the last key an autoincrement column
// gave, and the column definitions with the adding of columns.
#include <string>
#include <vector>

class TDatabase;

enum class TFieldType { Unknown, String, Integer, Float, AutoInc };

struct TFieldDef {
    std::string Name;
    TFieldType Type = TFieldType::Unknown;
    int Size = 0;  // characters of a String column; 0: no limit declared
    bool Required = false;
};

// The SQL type of a column definition, as CREATE TABLE and ALTER TABLE take
// it: "VARCHAR(50)", "INTEGER", "FLOAT", "INTEGER PRIMARY KEY AUTOINCREMENT",
// followed by " NOT NULL" when required.
std::string TypeSql(const TFieldDef& definition);

class TFieldDefs {
public:
    // Without regard to case; nullptr when absent.
    const TFieldDef* Find(const std::string& name) const;
    // Raises EBaseDeDonnees when a definition of that name exists.
    void Add(TFieldDef definition);
    void Clear();

    int Count() const { return static_cast<int>(definitions_.size()); }
    const TFieldDef& operator[](int index) const { return definitions_.at(static_cast<std::size_t>(index)); }
    std::vector<TFieldDef>::const_iterator begin() const { return definitions_.begin(); }
    std::vector<TFieldDef>::const_iterator end() const { return definitions_.end(); }

private:
    std::vector<TFieldDef> definitions_;
};

class TTable {
public:
    TTable(TDatabase& database, std::string tableName);
    TTable(const TTable&) = delete;
    TTable& operator=(const TTable&) = delete;

    const std::string& TableName() const { return nom_; }

    // Without regard to the case of the name.
    bool Exists();
    // Loads the column definitions of the table; a missing table raises
    // EBaseDeDonnees.
    void Open();
    // The definitions stay loaded.
    void Close();
    bool Active() const { return actif_; }
    // The table's current number of rows (the table must be open).
    int RecordCount();

    // The key of the last row this connection inserted into the table
    // (another connection's inserts do not change it; deleting rows does not
    // either); 0 before this connection's first insert. A column that is not the
    // table's autoincrement key raises EBaseDeDonnees.
    long long LastAutoIncValue(const std::string& column);

    // After rows were written with their keys (a copied base): the next key
    // the autoincrement column gives follows the largest one present.
    void AlignAutoInc();

    TFieldDefs& FieldDefs() { return definitions_; }
    // Adds to the table every defined column it lacks, keeping its rows; the
    // added columns are empty (NULL) in the existing rows. Columns are never
    // removed or changed. A required or autoincrement column cannot be added
    // to an existing table (EBaseDeDonnees). Reloads the definitions.
    void Restructure();

private:
    std::vector<TFieldDef> LireColonnes();

    TDatabase& database_;
    std::string nom_;
    TFieldDefs definitions_;
    bool actif_ = false;
};
