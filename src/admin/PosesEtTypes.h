#pragma once
// Reading and writing a category type and a pose for their edit forms; no
// widget code.
#include "admin/Requetes.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class TDatabase;

struct TTypeCategorie {
    std::string Libelle;
    std::string Modele;  // code of the host's model; "00000" for none chosen
    std::string MotsClefs;
};

namespace TypesCategorie {

// The host's model codes in alphabetical order of name.
std::vector<TChoix> Modeles(TDatabase& base);
// Empty when no single row has that key.
std::optional<TTypeCategorie> Lire(TDatabase& base, const std::string& cle);
// Inserts when `cle` is empty, updates otherwise.
void Enregistrer(TDatabase& base, const std::string& cle, const TTypeCategorie& type);

}  // namespace TypesCategorie

// One of the four delivery surcharges of a pose, in the order the form shows
// them.
struct TLigneSupplement {
    const char* Libelle;
    const char* EditMontant;  // object names of the form's edits
    const char* EditCode;
    const char* ColonneMontant;
    const char* ColonneCode;
    const char* Message;  // when the amount is missing or negative
};
inline constexpr int kNbSupplements = 4;
const std::array<TLigneSupplement, kNbSupplements>& Supplements();

struct TPoseSaisie {
    std::string Libelle;
    std::string CodeExport;
    std::array<double, kNbSupplements> Montants{};
    std::array<std::string, kNbSupplements> CodesExport;
    int TypeTva = -1;
};

namespace Poses {

std::optional<TPoseSaisie> Lire(TDatabase& base, const std::string& cle);
void Enregistrer(TDatabase& base, const std::string& cle, const TPoseSaisie& pose);

}  // namespace Poses
