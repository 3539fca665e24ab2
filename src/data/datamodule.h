#pragma once
// The data module: the connection to the reference database, the queries
// that every form borrows, the category table handle, and the VAT rates of
// the run. Created first at start-up and alive until the process ends; the
// global DMPose points at it.
#include "data/TTableTva.h"
#include "engine/TDatabase.h"
#include "engine/TQuery.h"
#include "engine/TTable.h"

#include <memory>

class TTva;

class TDMPose {
public:
    TDMPose();
    ~TDMPose();
    TDMPose(const TDMPose&) = delete;
    TDMPose& operator=(const TDMPose&) = delete;

    TDatabase Kelvra;         // closed until the launch step opens it
    TQuery qrySelect;         // reading
    TQuery qrySousSelect;     // look-ups while qrySelect is walked
    TQuery qryDelete;         // DELETE statements of the list forms
    TQuery qryExec;           // INSERT, UPDATE and CREATE statements
    TQuery qryComparaison;    // constraints of the tariff choice
    TTable tblCategorie;      // opened only to read the key of the last insert
    TTableTva rxTva;          // the host's VAT rates, filled at launch

    // Brings the schema of an older file up to date: creates and seeds the
    // table of the host's model codes, adds the model-code column of the
    // category types. Idempotent: on an up-to-date file it writes nothing.
    // Its failures are shown to the user and do not stop the launch.
    void RestructureBase();

    // The rate of the last VAT row of that type; -1 when there is none.
    double GetValeurTva(int typeTva) const;
    // A copy of the last VAT row of that type, owned by the caller; nullptr
    // when there is none.
    std::unique_ptr<TTva> GetTva(int typeTva) const;

private:
    TTable tblZorvatekLibelle_;
};

// Set by the program entry (and by test fixtures) for the life of the module.
extern TDMPose* DMPose;
