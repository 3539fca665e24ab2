#pragma once
// INI files as Windows profile functions read them: section and key names
// compare without regard to case, names and values are trimmed, a value in
// matching quotes loses them, lines starting with ';' are comments, the first
// section and the first key of a name win, and a missing key gives the
// default. The host writes Windows-1252; a file that is valid UTF-8 (with or
// without a byte-order mark) is read as UTF-8.
#include <string>
#include <vector>

class TFichierIni {
public:
    // Reads the whole file now and releases it; a missing file reads as empty.
    explicit TFichierIni(std::string chemin);

    bool SectionExists(const std::string& section) const;
    std::string ReadString(const std::string& section, const std::string& cle,
                           const std::string& defaut) const;
    // A decimal integer; anything else gives the default.
    int ReadInteger(const std::string& section, const std::string& cle, int defaut) const;
    // A decimal number with the user's decimal separator; anything else gives
    // the default.
    double ReadFloat(const std::string& section, const std::string& cle, double defaut) const;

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

    std::string chemin_;
    std::vector<Ligne> lignes_;
    bool utf8_ = false;
    bool marqueUtf8_ = false;
};
