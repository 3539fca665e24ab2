#pragma once
// An error of the database engine: SQLite's own message, the statement it
// concerns (when there is one) and SQLite's result code (0 when the error is
// raised by the engine layer itself: unknown parameter, closed query...).
#include "common/Erreur.h"

#include <string>

class EBaseDeDonnees : public EKelvra {
public:
    explicit EBaseDeDonnees(const std::string& message, int codeSqlite = 0,
                            const std::string& instruction = {});

    // The message alone, without the statement.
    const std::string& Message() const noexcept { return message_; }
    const std::string& Instruction() const noexcept { return instruction_; }
    int CodeSqlite() const noexcept { return codeSqlite_; }

private:
    std::string message_;
    std::string instruction_;
    int codeSqlite_;
};
