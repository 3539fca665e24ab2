#include "admin/ParamMarge.h"

#include "common/Ini.h"
#include "common/Regional.h"

namespace ParamMarge {

std::string LireMini(const std::string& cheminIni) {
    return TFichierIni(cheminIni).ReadString("Marge", "Mini", "0");
}

bool MiniValide(const std::string& texte) {
    // A text that is not a number counts as -1, and -1 itself is refused.
    return Regional::LireReel(texte).value_or(-1) != -1;
}

void EcrireMini(const std::string& cheminIni, const std::string& texte) {
    TFichierIni(cheminIni).WriteString("Marge", "Mini", texte);
}

}  // namespace ParamMarge
