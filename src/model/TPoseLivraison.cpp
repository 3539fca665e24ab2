#include "model/TPoseLivraison.h"

#include "model/AttributsXml.h"

namespace {

void AjouterOption(std::string& sortie, const char* element, bool choix, double prix,
                   const std::string& codeExport) {
    sortie += '<';
    sortie += element;
    AttributsXml::Booleen(sortie, "choix", choix);
    AttributsXml::DeuxDecimales(sortie, "prix", prix);
    AttributsXml::Texte(sortie, "code_export", codeExport);
    sortie += "/>";
}

}  // namespace

double TPoseLivraison::TotalLivraison() const {
    double total = 0.0;
    if (ChoixLivraison) total += PrixLivraison;
    if (ChoixLivraisonCompliquee) total += PrixLivraisonCompliquee;
    if (ChoixLivraisonAutorisation) total += PrixLivraisonAutorisation;
    if (ChoixLivraisonManutention) total += PrixLivraisonManutention;
    return total;
}

std::string TPoseLivraison::ToXml() const { return AttributsXml::ElementSeul(*this); }

void TPoseLivraison::AjouterXml(std::string& sortie) const {
    AjouterDebutXml(sortie);
    AjouterOption(sortie, "livraison", ChoixLivraison, PrixLivraison, CodeExportLivraison);
    AjouterOption(sortie, "livraison_compliquee", ChoixLivraisonCompliquee,
                  PrixLivraisonCompliquee, CodeExportLivraisonCompliquee);
    AjouterOption(sortie, "livraison_autorisation", ChoixLivraisonAutorisation,
                  PrixLivraisonAutorisation, CodeExportLivraisonAutorisation);
    AjouterOption(sortie, "livraison_manutention", ChoixLivraisonManutention,
                  PrixLivraisonManutention, CodeExportLivraisonManutention);
    Tva.AjouterXml(sortie);
    sortie += "</pose>";
}
