#pragma once
// The minimum margin, kept in the module's own INI file beside the
// executable (section Marge, key Mini) as the user typed it; no widget code.
#include <string>

namespace ParamMarge {

// The text stored; "0" when the file or the key is missing.
std::string LireMini(const std::string& cheminIni);

// A number with the user's decimal separator, other than -1.
bool MiniValide(const std::string& texte);

// Writes the text as typed, leaving the rest of the file as it was.
void EcrireMini(const std::string& cheminIni, const std::string& texte);

}  // namespace ParamMarge
