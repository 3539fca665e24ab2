#pragma once
// The hardware catalogue (table Quincaillerie) without any window: reading
// the articles, writing and deleting one, and the exchange of the whole
// catalogue with CSV files. The list and edit windows and kelvra-outil run
// this same code.
#include "common/ChampCsv.h"

#include <optional>
#include <string>
#include <vector>

class TDatabase;

struct TArticle {
    std::string IdQuincaillerie;  // "" for an article not yet stored
    std::string CodeExport;
    std::string Libelle;
    std::string Libelle2;
    double TarifVente = 0;
    double TarifAchat = 0;
    double NbPieces = 0;
    double NbPiecesML = 0;
    bool Secable = false;
};

namespace CatalogueQuincaillerie {

inline constexpr const char* kFichierExport = "export_quincaillerie.csv";
inline constexpr const char* kFichierImport = "import_quincaillerie.csv";

// Every article, in the order of the list: by export code as the locale
// sorts texts (case and accents aside), then by label and second label.
std::vector<TArticle> LireArticles(TDatabase& base);

// One article; nothing when the key matches no row.
std::optional<TArticle> LireArticle(TDatabase& base, const std::string& idQuincaillerie);

// Inserts the article when its key is empty, updates it otherwise; raises
// EKelvra when the article to update no longer exists (deleted from another
// workstation meanwhile).
void EnregistrerArticle(TDatabase& base, const TArticle& article);

// False when no row had that key.
bool SupprimerArticle(TDatabase& base, const std::string& idQuincaillerie);

// Writes every article to `chemin`. Raises EFichier with the export's
// message on failure.
void Exporter(TDatabase& base, const std::string& chemin, const TSuiviExport& suivi = {});

// Replaces the whole catalogue by the lines of `chemin`, in one transaction:
// every line is stored, or on any failure the catalogue stays as it was and
// EKelvra names the line that failed. An empty file, a file holding a zero
// byte (not text) and a named pipe are refused before anything is changed.
// Lines may end with CR LF, LF, or CR alone when the file has no LF at all.
// Returns the number of articles stored.
int Importer(TDatabase& base, const std::string& chemin);

// One line of an import file, cut into its eight fields (missing ones
// empty, extra ones dropped). A field that opens with a double quote runs to
// the quote that is followed by a semicolon or ends the line, and a doubled
// quote inside it stands for one quote, so every text the export writes
// (semicolons and quotes included) reads back unchanged; a bare field ends at
// the next semicolon. Carriage returns are ignored.
std::vector<std::string> DecouperLigne(std::string_view ligne);

// The article of one import line's fields (numbers with the regional
// separator, 0 when not a number; divisible when the last field is O or o).
TArticle ArticleDeLigne(const std::vector<std::string>& champs);

}  // namespace CatalogueQuincaillerie
