#pragma once
// INI files as Windows profile functions read them: section and key names
// compare without regard to case, names and values are trimmed, a value in
// matching quotes loses them, lines starting with ';' are comments, the first
// section and the first key of a name win, and a missing key gives the
// default. A line ends at a line feed or a carriage return; a section name
// runs to the last "]" of its line, and a line "[A" without one starts no
// section. The host writes Windows-1252; a byte-order mark (UTF-8, UTF-16),
// or valid UTF-8 holding a byte of 0x80 or above, says otherwise. Writing
// keeps the file's encoding and its line ends (CR LF, LF or CR).
#include "common/Encodage.h"

#include <string>
#include <unordered_map>
#include <vector>

class TFichierIni {
public:
    // Reads the whole file now and releases it; a missing file reads as
    // empty. A file that exists but cannot be read raises EFichier.
    explicit TFichierIni(std::string chemin);

    bool SectionExists(const std::string& section) const;
    std::string ReadString(const std::string& section, const std::string& cle,
                           const std::string& defaut) const;
    // A decimal integer; anything else gives the default.
    int ReadInteger(const std::string& section, const std::string& cle, int defaut) const;
    // A decimal number with the user's decimal separator; anything else gives
    // the default.
    double ReadFloat(const std::string& section, const std::string& cle, double defaut) const;

    // The names `prefixe`0 to `prefixe`(nombre - 1) (decimal, no leading
    // zero) of the sections the file holds, in the order of their numbers:
    // what a loop over that range finds, without walking the whole range.
    std::vector<std::string> SectionsNumerotees(const std::string& prefixe, int nombre) const;

    // Sets a value (adding the key or the section when missing) and writes the
    // file back at once, atomically, in the encoding it was read in.
    void WriteString(const std::string& section, const std::string& cle, const std::string& valeur);

private:
    struct Ligne {
        std::string texte;    // the line as read (UTF-8), kept for writing back
        std::string section;  // for a section header: its name
        std::string cle;      // for a key line: its name
        std::string valeur;   // for a key line: its value, trimmed and unquoted
        enum Genre { Autre, Section, Cle } genre = Autre;
    };

    // Index of the first header of `section`, or -1.
    int TrouverSection(const std::string& section) const;
    // Index of the first line of `cle` in the section starting at `debut`, or -1.
    int TrouverCle(int debut, const std::string& cle) const;
    const std::string* Valeur(const std::string& section, const std::string& cle) const;
    static Ligne Analyser(const std::string& texte);
    void Indexer();

    std::string chemin_;
    std::vector<Ligne> lignes_;
    // The first header of each section, by its name folded to one case.
    std::unordered_map<std::string, std::size_t> sections_;
    TEncodage encodage_ = TEncodage::HuitBits;
    bool marque_ = false;  // the file began with a byte-order mark
    std::string finLigne_ = "\r\n";  // the file's own line end; CR LF for a new file
};
