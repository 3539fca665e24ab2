#pragma once
// Errors of the module. Everything that can fail raises one of these with a
// French message meant for the user; the window layer shows it unchanged.
#include <stdexcept>
#include <string>

// Base of every error the module raises itself.
class EKelvra : public std::runtime_error {
public:
    explicit EKelvra(const std::string& message) : std::runtime_error(message) {}
};

// A text that should have been a number (strict conversions of the exchange
// files, the width-per-leaf computation).
class EConversion : public EKelvra {
public:
    using EKelvra::EKelvra;
};

// A file or folder that cannot be opened, created, written or replaced.
class EFichier : public EKelvra {
public:
    using EKelvra::EKelvra;
};
