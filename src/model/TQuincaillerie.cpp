#include "model/TQuincaillerie.h"

#include "model/AttributsXml.h"

#include <algorithm>
#include <cmath>

void TQuincaillerie::Assign(const TQuincaillerie& autre) {
    Id = autre.Id;
    Libelle = autre.Libelle;
    Libelle2 = autre.Libelle2;
    TarifAchat = autre.TarifAchat;
    TarifVente = autre.TarifVente;
    NbPieces = autre.NbPieces;
    NbPiecesMl = autre.NbPiecesMl;
    Quantite = autre.Quantite;
    Secable = autre.Secable;
    CodeExport = autre.CodeExport;
}

void TQuincaillerie::CalculerQuantite(int nbHauteurs, int hauteur, int nbLargeurs, int largeur) {
    // The quantity is the run length over the length of one sale unit, taken
    // through the price per metre. The operations keep this order because the
    // last bit of the result, and so the rounding up, depends on it. A zero
    // divisor or a non-finite step leaves the quantity as it was.
    if (NbPieces == 0.0 || NbPiecesMl == 0.0 || TarifVente == 0.0) return;
    const double m = nbHauteurs * (hauteur * 0.001) + nbLargeurs * (largeur * 0.001);
    const double p = TarifVente / NbPieces / NbPiecesMl;
    double quantite = (m * p) / TarifVente;
    if (Secable == 0) {
        // Rounding error of the division must not cost a whole extra unit:
        // 0.6 m of 0.3 m pieces gives 2.0000000000000004, which is 2 units.
        const double entier = std::round(quantite);
        if (std::fabs(quantite - entier) <= 1e-9 * std::max(1.0, std::fabs(entier))) quantite = entier;
        quantite = std::ceil(quantite);
    }
    if (!std::isfinite(m) || !std::isfinite(p) || !std::isfinite(quantite)) return;
    Quantite = quantite;
}

std::string TQuincaillerie::ToXml() const { return AttributsXml::ElementSeul(*this); }

void TQuincaillerie::AjouterXml(std::string& sortie) const {
    sortie += "<quincaillerie";
    AttributsXml::Texte(sortie, "id", Id);
    AttributsXml::Texte(sortie, "libelle", Libelle);
    AttributsXml::Texte(sortie, "libelle2", Libelle2);
    AttributsXml::DeuxDecimales(sortie, "tarif_vente", TarifVente);
    AttributsXml::DeuxDecimales(sortie, "tarif_achat", TarifAchat);
    AttributsXml::DeuxDecimales(sortie, "nb_pieces", NbPieces);
    AttributsXml::DeuxDecimales(sortie, "nb_pieces_ml", NbPiecesMl);
    AttributsXml::DeuxDecimales(sortie, "quantite", Quantite);
    AttributsXml::Entier(sortie, "secable", Secable);
    AttributsXml::Texte(sortie, "code_export", CodeExport);
    sortie += "/>";
}
