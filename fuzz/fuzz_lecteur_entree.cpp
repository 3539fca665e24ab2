// The recovery-file reader on any bytes, then the writer on what it read:
// the output must read again to the same bytes. One exception: the C1
// control characters (U+0080 to U+009F, only found in UTF-8 or UTF-16
// entries) cannot be held by Windows-1252 and are written "&#128;" to
// "&#159;", which an 8-bit file reads as characters of the code page; after
// that first change the output is stable.
#include "ParcoursXml.h"

#include "common/Erreur.h"
#include "exchange/EcrivainSortie.h"
#include "exchange/FormulaireEntree.h"
#include "exchange/LecteurEntree.h"
#include "model/TMenuiseries.h"
#include "model/TPoseLivraison.h"
#include "model/TQuincailleries.h"

#include <cstddef>
#include <cstdint>

namespace {

class Formulaire : public IFormulaireEntree {
public:
    void DefinirLibellePose(const std::string& libelle) override { taille += libelle.size(); }
    void DefinirTvaValeur(const std::string& texte) override { taille += texte.size(); }
    void DefinirCaseLivraison(OptionLivraison, bool cochee) override { taille += cochee; }
    void DefinirMontantLivraison(OptionLivraison, const std::string& texte) override { taille += texte.size(); }
    void DefinirPriseDeCote(bool cochee) override { priseDeCote = cochee; }
    void AfficherQuincailleriesGlobales() override {}
    void AjouterLigneMenuiserie(const std::string& libelle, const std::array<std::string, 4>& colonnes) override {
        taille += libelle.size() + colonnes[0].size() + colonnes[3].size();
    }

    std::size_t taille = 0;
    bool priseDeCote = true;
};

struct Devis {
    TMenuiseries menuiseries;
    TQuincailleries globales{20.0};
    TPoseLivraison pose;
    Formulaire formulaire;

    void Lire(std::string_view octets) {
        TDocumentXml document;
        document.ChargerOctets(octets);
        LireDocumentEntree(document, menuiseries, globales, pose, formulaire);
    }
    std::string Ecrire() const { return TexteFichierSortie(menuiseries, globales, pose, formulaire.priseDeCote); }
};

// Whether the text holds a reference to a C1 control character.
bool ReferenceC1(const std::string& texte) {
    for (std::size_t pos = texte.find("&#"); pos != std::string::npos; pos = texte.find("&#", pos + 2)) {
        unsigned valeur = 0;
        std::size_t i = pos + 2;
        for (; i < texte.size() && i < pos + 8 && texte[i] >= '0' && texte[i] <= '9'; ++i)
            valeur = valeur * 10 + static_cast<unsigned>(texte[i] - '0');
        if (i < texte.size() && texte[i] == ';' && valeur >= 128 && valeur <= 159) return true;
    }
    return false;
}

std::string Relire(const std::string& sortie) {
    Devis devis;
    devis.Lire(sortie);
    return devis.Ecrire();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FixerLocale();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    Devis devis;
    try {
        devis.Lire(std::string_view(reinterpret_cast<const char*>(donnees), taille));
    } catch (const EKelvra&) {
        return 0;
    }
    const std::string sortie = devis.Ecrire();
    const std::string relue = Relire(sortie);
    if (relue == sortie) return 0;
    if (!ReferenceC1(sortie) || Relire(relue) != relue) __builtin_trap();
    return 0;
}
