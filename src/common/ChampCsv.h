#pragma once
// The CSV files exchanged with spreadsheets (the hardware catalogue and the
// tariffs): semicolon-separated, every field quoted and followed by its
// semicolon, the last one too, lines ended by CR LF, 8-bit Windows text.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TFichierAtomique;

// A double quote, the text with every double quote doubled, a double quote
// and a semicolon.
std::string ChampCsv(std::string_view texte);

// ChampCsv of each field, one after the other (no line end).
std::string LigneCsv(const std::vector<std::string>& champs);

// The UTF-8 text of a CSV file's bytes, whatever the host's files may be:
// UTF-8 when the file begins with its byte-order mark (which is dropped) or
// is valid UTF-8 holding a byte of 0x80 or above, as a spreadsheet writes it
// on Linux; UTF-16 after its mark; Windows-1252 otherwise.
std::string DecoderCsv(std::string_view octets);

// Whether every character of a UTF-8 text has a Windows-1252 byte.
bool TientEnWindows1252(std::string_view utf8);

// One export file. It is written beside its target and put in its place only
// when complete, so that a failure never leaves a half-written file (the
// previous export, if any, stays as it was). The lines are Windows-1252,
// unless a text of the export holds a character that code page cannot
// hold: the whole file is then UTF-8 with a byte-order mark, so that nothing
// is lost and the import reads it back. Failures raise EFichier with the
// export's messages.
class TFichierCsv {
public:
    enum class Encodage { Windows1252, Utf8 };

    // Raises "Exportation - Une erreur est survenue pendant la création du
    // fichier." when the file cannot be created.
    TFichierCsv(const std::string& chemin, Encodage encodage);
    ~TFichierCsv();
    TFichierCsv(const TFichierCsv&) = delete;
    TFichierCsv& operator=(const TFichierCsv&) = delete;

    // The header line; "... l'écriture du fichier : EN-TETE" on failure.
    void EcrireEntete(const std::vector<std::string>& noms);
    // A data line; "... l'écriture du fichier : " + the line on failure.
    void EcrireLigne(const std::vector<std::string>& champs);
    // Puts the file in place; a failure names the last line written.
    void Terminer();

private:
    void Ecrire(const std::string& ligne, const std::string& nomDansMessage);

    std::unique_ptr<TFichierAtomique> fichier_;
    Encodage encodage_;
    std::string derniere_;
};

// What an export tells the window while it runs: the number of lines to
// come, then one call after each line written.
struct TSuiviExport {
    std::function<void(int total)> Debut;
    std::function<void()> Ligne;
};
