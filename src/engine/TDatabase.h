#pragma once
// The connection to the reference database. One per process; queries and
// table handles are attached to it and share its prepared statements.
//
// Two engines behind one interface: the file beside the executable (SQLite,
// the default) and a PostgreSQL server shared by several workstations, which
// behaves as the file does for every statement of the module.
//
// Several processes may use the same file at once: a connection that finds
// the file locked by another one waits (busy timeout) instead of failing. A
// single statement takes the write lock before it reads anything, and so does
// an explicit transaction, so that the waiting cannot turn into a deadlock
// between a reader wanting to write and a writer wanting to commit.
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum class TEngine { SQLite, PostgreSQL };

class TDatabase {
public:
    explicit TDatabase(std::string databaseName);
    ~TDatabase();
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    const std::string& DatabaseName() const;

    // The engine, SQLite unless changed; fixed while the connection is open.
    void SetEngine(TEngine engine);
    TEngine Engine() const;
    // The file (SQLite) or the connection string of the server (PostgreSQL:
    // a libpq string, "host=... dbname=... user=...", or a URI).
    void SetFileName(const std::string& fileName);
    const std::string& FileName() const;
    // A "postgresql://" or "postgres://" URI: the server; anything else: a file.
    static bool IsServerAddress(const std::string& adresse);
    // Sets the engine from the address, then the address.
    void SetLocation(const std::string& adresse);

    // Kept for a build of the engine that encrypts its file; this one does not.
    void SetPassword(const std::string& password);
    const std::string& Password() const;

    // How long a statement waits for another connection's lock before it
    // fails with the busy message. 10 seconds unless changed.
    void SetBusyTimeout(int millisecondes);
    int BusyTimeout() const;

    // Opens the existing file (nothing is created: a missing file raises
    // EBaseDeDonnees naming it). Opening an open connection does nothing.
    void Open();
    // Creates a new, empty database file and opens it. Raises EBaseDeDonnees
    // when the file already exists: an existing file is never replaced.
    void CreateDatabase();
    bool Connected() const;
    // Closing a closed connection does nothing. An open transaction is
    // rolled back.
    void Close();

    // Explicit transactions (the write lock is taken at the start). Statements
    // run outside one are each their own transaction.
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;

    // The base as messages name it: "« Kelvra.abs path »", or "« base » du
    // serveur « host »" (never a password).
    std::string Description() const;

    // The tables of the open base, named as they were created.
    std::vector<std::string> TableNames() const;

    // Called each time a statement finds the file locked by another connection
    // and is about to wait, with the number of earlier waits for that lock.
    // Lets tests release the other connection at the right moment (SQLite;
    // a server's waits are not observed).
    void SetBusyObserver(std::function<void(int attente)> observateur);

    // Inner state shared with TQuery and TTable (engine layer only).
    struct Impl;
    Impl& Interne() const;

private:
    std::unique_ptr<Impl> impl_;
};

// A transaction that is rolled back when it goes out of scope without Commit().
class TTransaction {
public:
    explicit TTransaction(TDatabase& database);
    ~TTransaction();
    TTransaction(const TTransaction&) = delete;
    TTransaction& operator=(const TTransaction&) = delete;

    void Commit();

private:
    TDatabase& database_;
    bool termine_ = false;
};
