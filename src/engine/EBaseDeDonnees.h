#pragma once
// An error of the database engine. Its message is meant for the user (French
// for the errors a user can meet: busy, read-only, not a database...). The
// engine's own text and the statement concerned are for support: they are
// written to standard error when the error is raised, never into the message.
// The result code is the engine's (0 when the error is raised by the engine
// layer itself: unknown parameter, closed query...).
#include "common/Erreur.h"

#include <string>

class EBaseDeDonnees : public EKelvra {
public:
    explicit EBaseDeDonnees(const std::string& message, int codeSqlite = 0,
                            const std::string& instruction = {}, const std::string& detail = {});

    // The message alone (what() gives the same text).
    const std::string& Message() const noexcept { return message_; }
    const std::string& Instruction() const noexcept { return instruction_; }
    // The engine's own text of the error, when it differs from the message.
    const std::string& Detail() const noexcept { return detail_; }
    int CodeSqlite() const noexcept { return codeSqlite_; }

private:
    std::string message_;
    std::string instruction_;
    std::string detail_;
    int codeSqlite_;
};
