#pragma once
// The normal-mode window's first activation around the reading of the
// recovery file, without the window: the delivery boxes start cleared, then
// "Livraison" is ticked (its handler records the choice) and "Prise de côte"
// is ticked; the reading then sets the boxes and edits, whose handlers run
// on every change exactly as on screen. The command-line tool reads quotes
// this way so that what it writes is what "Valider" would write.
#include "exchange/FormulaireEntree.h"
#include "model/TMenuiseries.h"
#include "model/TPoseLivraison.h"
#include "model/TQuincailleries.h"
#include "pricing/Livraison.h"

#include <array>
#include <string>
#include <vector>

class TFormulaireSansFenetre : public IFormulaireEntree, public IControlesLivraison {
public:
    struct TLigneMenuiserie {
        std::string Libelle;
        std::array<std::string, 4> Colonnes;  // quantity, height, width, leaves
    };

    // The controls as the window shows them when built: boxes cleared, edits
    // empty, "Prise de côte" ticked.
    explicit TFormulaireSansFenetre(TPoseLivraison& poseLivraison) : pose_(poseLivraison) {}

    // The activation's step before the reading: "Livraison" is ticked.
    void Activer() { Cocher(OptionLivraison::Livraison, true); }

    void DefinirLibellePose(const std::string& libelle) override { libellePose_ = libelle; }
    void DefinirTvaValeur(const std::string& texte) override { tvaValeur_ = texte; }
    void DefinirCaseLivraison(OptionLivraison option, bool cochee) override { Cocher(option, cochee); }
    void DefinirMontantLivraison(OptionLivraison option, const std::string& texte) override;
    void DefinirPriseDeCote(bool cochee) override { priseDeCote_ = cochee; }
    void AfficherQuincailleriesGlobales() override {}
    void AjouterLigneMenuiserie(const std::string& libelle, const std::array<std::string, 4>& colonnes) override {
        lignes_.push_back({libelle, colonnes});
    }

    bool EstCochee(OptionLivraison option) const override { return cases_[Index(option)]; }
    void Cocher(OptionLivraison option, bool cochee) override;

    bool PriseDeCote() const { return priseDeCote_; }
    const std::string& LibellePose() const { return libellePose_; }
    const std::string& TvaValeur() const { return tvaValeur_; }
    const std::string& TexteMontant(OptionLivraison option) const { return textes_[Index(option)]; }
    const std::vector<TLigneMenuiserie>& Lignes() const { return lignes_; }

private:
    static std::size_t Index(OptionLivraison option) { return static_cast<std::size_t>(option); }

    TPoseLivraison& pose_;
    std::array<bool, kOptionsLivraison.size()> cases_{};
    std::array<std::string, kOptionsLivraison.size()> textes_{};
    bool priseDeCote_ = true;
    std::string libellePose_;
    std::string tvaValeur_;
    std::vector<TLigneMenuiserie> lignes_;
};

// A quote read as the window's first activation reads it: no archive copy,
// no pose choice, no tariff proposal.
class TDevisSansFenetre {
public:
    TDevisSansFenetre() = default;
    TDevisSansFenetre(const TDevisSansFenetre&) = delete;
    TDevisSansFenetre& operator=(const TDevisSansFenetre&) = delete;

    void Lire(const std::string& cheminRecuperation);

    TMenuiseries Menuiseries;
    TQuincailleries QuincailleriesGlobales{20.0};
    TPoseLivraison PoseLivraison;
    TFormulaireSansFenetre Formulaire{PoseLivraison};
};
