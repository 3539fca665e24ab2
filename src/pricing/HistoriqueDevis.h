#pragma once
// Undo and redo of the changes made to the quote in the normal-mode window.
//
// One user action is one step, whatever it changes: the window brackets each
// action (a button, a box, a list choice, with the dialogs and questions it
// opens and the cascades they bring) between Debut and Fin. Debut takes a
// copy of the edited state of the quote (the quote's pose with its delivery
// options, the pose and lines of every item, the quote's own hardware); Fin
// compares it with the state reached and keeps, for what changed only, the
// state before and after. Annuler puts back the state before the last step,
// Retablir the state after it. An action that changes nothing leaves no step.
//
// The items themselves (their code, texts, properties, their number) never
// change in the window and are not part of the copy.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TMenuiserie;
class TMenuiseries;
class TPoseLivraison;
class TQuincailleries;

// What the window shows as current: restored with the state of a step.
struct TSelectionDevis {
    int Menuiserie = -1;
    int Ligne = -1;
    bool operator==(const TSelectionDevis&) const = default;
};

namespace EtatDevis {

struct Tva {
    int TypeTva = -1;
    std::string Libelle;
    double Valeur = 0.0;
    bool operator==(const Tva&) const = default;
};

struct Quincaillerie {
    std::string Id, Libelle, Libelle2;
    double TarifAchat = 0.0, TarifVente = 0.0, NbPieces = 0.0, NbPiecesMl = 0.0, Quantite = 0.0;
    int Secable = 0;
    std::string CodeExport;
    bool operator==(const Quincaillerie&) const = default;
};

struct Quincailleries {
    double TauxTva = 20.0;
    std::vector<Quincaillerie> Articles;
    bool operator==(const Quincailleries&) const = default;
};

struct Tarif {
    std::string Id, Libelle;
    double Prix = 0.0;
    std::string CodeExport, PoseurId, PoseurNom;
    double PoseurPrix = 0.0;
    Tva TvaTarif;
    bool QuincaillerieIncluse = true;
    Quincailleries Articles;
    bool operator==(const Tarif&) const = default;
};

struct Pose {
    std::string Id, Libelle, CodeExport;
    Tva TvaPose;
    bool operator==(const Pose&) const = default;
};

struct Menuiserie {
    Pose PoseMenuiserie;
    std::vector<Tarif> Tarifs;
    bool operator==(const Menuiserie&) const = default;
};

struct PoseLivraison {
    Pose PoseDevis;
    struct Option {
        bool Choix = false;
        double Prix = 0.0;
        std::string CodeExport;
        bool operator==(const Option&) const = default;
    };
    std::vector<Option> Options;  // in the order of the delivery options
    bool operator==(const PoseLivraison&) const = default;
};

Menuiserie Lire(const TMenuiserie& menuiserie);
// Whether the item still holds `etat`, without copying it.
bool Egal(const Menuiserie& etat, const TMenuiserie& menuiserie);
void Ecrire(const Menuiserie& etat, TMenuiserie& menuiserie);
PoseLivraison Lire(const TPoseLivraison& pose);
void Ecrire(const PoseLivraison& etat, TPoseLivraison& pose);
Quincailleries Lire(const TQuincailleries& quincailleries);
void Ecrire(const Quincailleries& etat, TQuincailleries& quincailleries);

}  // namespace EtatDevis

class THistoriqueDevis {
public:
    THistoriqueDevis(TPoseLivraison& poseLivraison, TMenuiseries& menuiseries, TQuincailleries& quincailleriesGlobales);
    THistoriqueDevis(const THistoriqueDevis&) = delete;
    THistoriqueDevis& operator=(const THistoriqueDevis&) = delete;

    // Brackets one action. Brackets may nest (a handler running another
    // handler): only the outermost pair makes a step.
    void Debut(TSelectionDevis selection);
    // Ends the action; `selection` is what the window shows after it. When
    // `fusion` is not empty and the previous step was made by an action of
    // the same `fusion` right before, both make one step (the keystrokes
    // typed in one amount field). Returns whether the quote changed.
    bool Fin(TSelectionDevis selection, std::string_view fusion = {});

    bool PeutAnnuler() const { return position_ > 0; }
    bool PeutRetablir() const { return position_ < etapes_.size(); }
    // Whether the quote differs from what it was when the history began (or
    // after the last Oublier): some step is in force.
    bool Modifie() const { return position_ > 0; }

    // Puts back the state before the last step in force; returns the
    // selection the window showed before that step. None when there is none.
    std::optional<TSelectionDevis> Annuler();
    // Puts back the state after the next step undone; returns the selection
    // the window showed after it.
    std::optional<TSelectionDevis> Retablir();

    // Forgets every step: the present state becomes the start.
    void Oublier();

    // Called whenever a step is made, undone, redone or forgotten (the
    // window enables its buttons there).
    void DefinirSurChangement(std::function<void()> surChangement) { surChangement_ = std::move(surChangement); }

private:
    struct ModificationMenuiserie {
        int Index;
        EtatDevis::Menuiserie Avant, Apres;
    };
    struct Etape {
        std::vector<ModificationMenuiserie> Menuiseries;
        std::optional<EtatDevis::PoseLivraison> PoseAvant, PoseApres;
        std::optional<EtatDevis::Quincailleries> GlobalesAvant, GlobalesApres;
        TSelectionDevis SelectionAvant, SelectionApres;
        std::string Fusion;
        bool SansEffet() const { return Menuiseries.empty() && !PoseAvant && !GlobalesAvant; }
    };
    struct Copie {
        EtatDevis::PoseLivraison Pose;
        std::vector<EtatDevis::Menuiserie> Menuiseries;
        EtatDevis::Quincailleries Globales;
        TSelectionDevis Selection;
    };

    void Appliquer(const Etape& etape, bool avant);
    // Merges `suite` into `etape`: what `suite` changes is changed from the
    // state before `etape`.
    static void Fusionner(Etape& etape, Etape&& suite);

    TPoseLivraison& pose_;
    TMenuiseries& menuiseries_;
    TQuincailleries& globales_;
    int profondeur_ = 0;
    std::optional<Copie> copie_;
    std::vector<Etape> etapes_;
    std::size_t position_ = 0;  // steps [0, position_) are in force
    bool fusionPossible_ = false;  // nothing was undone or redone since the last step
    std::function<void()> surChangement_;
};

// Debut at construction, Fin when it goes out of scope (an action stopped by
// an error still leaves its changes undoable).
class TActionDevis {
public:
    template <class Selection>
    TActionDevis(THistoriqueDevis* historique, Selection selection, std::string fusion = {})
        : historique_(historique), selection_(std::move(selection)), fusion_(std::move(fusion)) {
        if (historique_) historique_->Debut(selection_());
    }
    ~TActionDevis();
    TActionDevis(const TActionDevis&) = delete;
    TActionDevis& operator=(const TActionDevis&) = delete;

private:
    THistoriqueDevis* historique_;
    std::function<TSelectionDevis()> selection_;
    std::string fusion_;
};
