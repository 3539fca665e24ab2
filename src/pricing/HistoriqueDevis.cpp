/*
 * Records undoable steps of a quote. EtatDevis copies the pose and delivery, the global hardware
 * and each item's pose and tariffs into plain values, compares them with the live objects and
 * writes them back. THistoriqueDevis::Debut takes a copy; Fin compares it with the quote and keeps
 * as a step only the parts that changed. Annuler and Retablir write a step's before or after
 * values back. Debut and Fin nest through a depth counter, so only the outermost pair records, and
 * TActionDevis closes a pair from its destructor.
 */
#include "pricing/HistoriqueDevis.h"

#include "model/TMenuiseries.h"
#include "model/TPoseLivraison.h"
#include "model/TQuincailleries.h"

#include <algorithm>
#include <map>

namespace EtatDevis {

namespace {

Tva LireTva(const TTva& tva) { return {tva.TypeTva, tva.Libelle, tva.Valeur}; }

void EcrireTva(const Tva& etat, TTva& tva) {
    tva.TypeTva = etat.TypeTva;
    tva.Libelle = etat.Libelle;
    tva.Valeur = etat.Valeur;
}

Pose LirePose(const TPose& pose) { return {pose.Id, pose.Libelle, pose.CodeExport, LireTva(pose.Tva)}; }

void EcrirePose(const Pose& etat, TPose& pose) {
    pose.Id = etat.Id;
    pose.Libelle = etat.Libelle;
    pose.CodeExport = etat.CodeExport;
    EcrireTva(etat.TvaPose, pose.Tva);
}

Tarif LireTarif(const TTarif& tarif) {
    return {tarif.Id,        tarif.Libelle,   tarif.Prix,       tarif.CodeExport,
            tarif.PoseurId,  tarif.PoseurNom, tarif.PoseurPrix, LireTva(tarif.Tva),
            tarif.QuincaillerieIncluse, Lire(tarif.Quincailleries)};
}

void EcrireTarif(const Tarif& etat, TTarif& tarif) {
    tarif.Id = etat.Id;
    tarif.Libelle = etat.Libelle;
    tarif.Prix = etat.Prix;
    tarif.CodeExport = etat.CodeExport;
    tarif.PoseurId = etat.PoseurId;
    tarif.PoseurNom = etat.PoseurNom;
    tarif.PoseurPrix = etat.PoseurPrix;
    EcrireTva(etat.TvaTarif, tarif.Tva);
    tarif.QuincaillerieIncluse = etat.QuincaillerieIncluse;
    Ecrire(etat.Articles, tarif.Quincailleries);
}

// Doubles are compared with ==, so a value changed and then set back exactly compares equal.
bool Egal(const Tva& etat, const TTva& tva) {
    return etat.TypeTva == tva.TypeTva && etat.Valeur == tva.Valeur && etat.Libelle == tva.Libelle;
}

bool Egal(const Pose& etat, const TPose& pose) {
    return etat.Id == pose.Id && etat.Libelle == pose.Libelle && etat.CodeExport == pose.CodeExport &&
           Egal(etat.TvaPose, pose.Tva);
}

bool Egal(const Quincaillerie& e, const TQuincaillerie& a) {
    return e.Id == a.Id && e.Libelle == a.Libelle && e.Libelle2 == a.Libelle2 && e.TarifAchat == a.TarifAchat &&
           e.TarifVente == a.TarifVente && e.NbPieces == a.NbPieces && e.NbPiecesMl == a.NbPiecesMl &&
           e.Quantite == a.Quantite && e.Secable == a.Secable && e.CodeExport == a.CodeExport;
}

// The TVA rate and the count are checked first, then each article by position; the same articles
// in another order differ.
bool Egal(const Quincailleries& etat, const TQuincailleries& quincailleries) {
    if (etat.TauxTva != quincailleries.TauxTva ||
        etat.Articles.size() != static_cast<std::size_t>(quincailleries.Nombre()))
        return false;
    std::size_t i = 0;
    for (const TQuincaillerie& article : quincailleries.Elements())
        if (!Egal(etat.Articles[i++], article)) return false;
    return true;
}

bool Egal(const Tarif& e, const TTarif& t) {
    return e.Id == t.Id && e.Libelle == t.Libelle && e.Prix == t.Prix && e.CodeExport == t.CodeExport &&
           e.PoseurId == t.PoseurId && e.PoseurNom == t.PoseurNom && e.PoseurPrix == t.PoseurPrix &&
           Egal(e.TvaTarif, t.Tva) && e.QuincaillerieIncluse == t.QuincaillerieIncluse &&
           Egal(e.Articles, t.Quincailleries);
}

}  // namespace

// Only the item's pose and its tariffs make up its state here; a change elsewhere in the item
// leaves it equal.
bool Egal(const Menuiserie& etat, const TMenuiserie& menuiserie) {
    if (!Egal(etat.PoseMenuiserie, menuiserie.Pose) ||
        etat.Tarifs.size() != static_cast<std::size_t>(menuiserie.Tarifs.Nombre()))
        return false;
    std::size_t i = 0;
    for (const TTarif& tarif : menuiserie.Tarifs.Elements())
        if (!Egal(etat.Tarifs[i++], tarif)) return false;
    return true;
}

Quincailleries Lire(const TQuincailleries& quincailleries) {
    Quincailleries etat{quincailleries.TauxTva, {}};
    etat.Articles.reserve(static_cast<std::size_t>(quincailleries.Nombre()));
    for (const TQuincaillerie& a : quincailleries.Elements())
        etat.Articles.push_back({a.Id, a.Libelle, a.Libelle2, a.TarifAchat, a.TarifVente, a.NbPieces, a.NbPiecesMl,
                                 a.Quantite, a.Secable, a.CodeExport});
    return etat;
}

void Ecrire(const Quincailleries& etat, TQuincailleries& quincailleries) {
    quincailleries.TauxTva = etat.TauxTva;
    // The list is emptied and refilled from the copy, article by article, in the copy's order.
    quincailleries.Vider();
    for (const Quincaillerie& e : etat.Articles) {
        TQuincaillerie& a = quincailleries.Ajouter();
        a.Id = e.Id;
        a.Libelle = e.Libelle;
        a.Libelle2 = e.Libelle2;
        a.TarifAchat = e.TarifAchat;
        a.TarifVente = e.TarifVente;
        a.NbPieces = e.NbPieces;
        a.NbPiecesMl = e.NbPiecesMl;
        a.Quantite = e.Quantite;
        a.Secable = e.Secable;
        a.CodeExport = e.CodeExport;
    }
}

Menuiserie Lire(const TMenuiserie& menuiserie) {
    Menuiserie etat{LirePose(menuiserie.Pose), {}};
    etat.Tarifs.reserve(static_cast<std::size_t>(menuiserie.Tarifs.Nombre()));
    for (const TTarif& tarif : menuiserie.Tarifs.Elements()) etat.Tarifs.push_back(LireTarif(tarif));
    return etat;
}

void Ecrire(const Menuiserie& etat, TMenuiserie& menuiserie) {
    EcrirePose(etat.PoseMenuiserie, menuiserie.Pose);
    menuiserie.Tarifs.Vider();
    for (const Tarif& tarif : etat.Tarifs) EcrireTarif(tarif, menuiserie.Tarifs.Ajouter());
}

PoseLivraison Lire(const TPoseLivraison& pose) {
    PoseLivraison etat{LirePose(pose), {}};
    // There is one option per entry of kDescriptionsLivraison, read through member pointers, so
    // the options keep that table's order.
    for (const TDescriptionLivraison& d : kDescriptionsLivraison)
        etat.Options.push_back({pose.*d.Choix, pose.*d.Prix, pose.*d.CodeExport});
    return etat;
}

void Ecrire(const PoseLivraison& etat, TPoseLivraison& pose) {
    EcrirePose(etat.PoseDevis, pose);
    // Only as many options as both the table and the copy hold are written; any extra entries are
    // left as they are.
    for (std::size_t i = 0; i < kDescriptionsLivraison.size() && i < etat.Options.size(); ++i) {
        const TDescriptionLivraison& d = kDescriptionsLivraison[i];
        pose.*d.Choix = etat.Options[i].Choix;
        pose.*d.Prix = etat.Options[i].Prix;
        pose.*d.CodeExport = etat.Options[i].CodeExport;
    }
}

}  // namespace EtatDevis

THistoriqueDevis::THistoriqueDevis(TPoseLivraison& poseLivraison, TMenuiseries& menuiseries,
                                   TQuincailleries& quincailleriesGlobales)
    : pose_(poseLivraison), menuiseries_(menuiseries), globales_(quincailleriesGlobales) {}

void THistoriqueDevis::Debut(TSelectionDevis selection) {
    // Only the outermost Debut takes the copy. Nested calls only count, and their selection is
    // ignored.
    if (profondeur_++ > 0) return;
    Copie copie{EtatDevis::Lire(pose_), {}, EtatDevis::Lire(globales_), selection};
    copie.Menuiseries.reserve(static_cast<std::size_t>(menuiseries_.Nombre()));
    for (const TMenuiserie& menuiserie : menuiseries_.Elements()) copie.Menuiseries.push_back(EtatDevis::Lire(menuiserie));
    copie_ = std::move(copie);
}

bool THistoriqueDevis::Fin(TSelectionDevis selection, std::string_view fusion) {
    // Returns false for a Fin without a Debut, for the inner Fin of a nest, and when no copy is
    // held.
    if (profondeur_ == 0 || --profondeur_ > 0 || !copie_) return false;
    // The copy is moved out and reset before the comparison, so the next Debut starts from nothing
    // even when no step results.
    Copie avant = std::move(*copie_);
    copie_.reset();

    Etape etape;
    int index = 0;
    for (const TMenuiserie& menuiserie : menuiseries_.Elements()) {
        // Items are compared by position, and only those present both in the copy and now.
        if (static_cast<std::size_t>(index) < avant.Menuiseries.size()) {
            EtatDevis::Menuiserie& etatAvant = avant.Menuiseries[static_cast<std::size_t>(index)];
            if (!EtatDevis::Egal(etatAvant, menuiserie))
                etape.Menuiseries.push_back({index, std::move(etatAvant), EtatDevis::Lire(menuiserie)});
        }
        ++index;
    }
    EtatDevis::PoseLivraison pose = EtatDevis::Lire(pose_);
    if (!(pose == avant.Pose)) {
        etape.PoseAvant = std::move(avant.Pose);
        etape.PoseApres = std::move(pose);
    }
    EtatDevis::Quincailleries globales = EtatDevis::Lire(globales_);
    if (!(globales == avant.Globales)) {
        etape.GlobalesAvant = std::move(avant.Globales);
        etape.GlobalesApres = std::move(globales);
    }
    // When nothing changed, there is no step and no notification, and the undone steps are kept.
    if (etape.SansEffet()) return false;

    etape.SelectionAvant = avant.Selection;
    etape.SelectionApres = selection;
    etape.Fusion = std::string(fusion);
    etapes_.resize(position_);  // a new step drops what was undone
    // A step is merged only into the last step with the same non-empty fusion key, and never right
    // after an undo, redo or Oublier, which clear fusionPossible_. For example, two edits under
    // one key that set a value to "1" and then "12" become one step from the earlier value to
    // "12".
    if (fusionPossible_ && !fusion.empty() && !etapes_.empty() && etapes_.back().Fusion == fusion) {
        Fusionner(etapes_.back(), std::move(etape));
        if (etapes_.back().SansEffet()) {  // typed, then typed back
            etapes_.pop_back();
            --position_;
        }
    } else {
        etapes_.push_back(std::move(etape));
        ++position_;
    }
    fusionPossible_ = true;
    if (surChangement_) surChangement_();
    return true;
}

void THistoriqueDevis::Fusionner(Etape& etape, Etape&& suite) {
    // Changes are matched by item index. An item in both steps keeps the first step's Avant and
    // takes the later Apres.
    std::map<int, ModificationMenuiserie*> parIndex;
    for (ModificationMenuiserie& m : etape.Menuiseries) parIndex[m.Index] = &m;
    for (ModificationMenuiserie& m : suite.Menuiseries) {
        if (auto trouve = parIndex.find(m.Index); trouve != parIndex.end())
            trouve->second->Apres = std::move(m.Apres);
        else
            etape.Menuiseries.push_back(std::move(m));
    }
    if (suite.PoseApres) {
        // The earliest before is kept; the later step's before is used only when the first step
        // had none.
        if (!etape.PoseAvant) etape.PoseAvant = std::move(suite.PoseAvant);
        etape.PoseApres = std::move(suite.PoseApres);
    }
    if (suite.GlobalesApres) {
        if (!etape.GlobalesAvant) etape.GlobalesAvant = std::move(suite.GlobalesAvant);
        etape.GlobalesApres = std::move(suite.GlobalesApres);
    }
    etape.SelectionApres = suite.SelectionApres;
    // Parts whose before now equals their after are dropped, which lets the caller see a step that
    // was typed back.
    std::erase_if(etape.Menuiseries, [](const ModificationMenuiserie& m) { return m.Avant == m.Apres; });
    if (etape.PoseAvant && *etape.PoseAvant == *etape.PoseApres) etape.PoseAvant = etape.PoseApres = std::nullopt;
    if (etape.GlobalesAvant && *etape.GlobalesAvant == *etape.GlobalesApres)
        etape.GlobalesAvant = etape.GlobalesApres = std::nullopt;
}

void THistoriqueDevis::Appliquer(const Etape& etape, bool avant) {
    for (const ModificationMenuiserie& m : etape.Menuiseries)
        if (m.Index < menuiseries_.Nombre()) EtatDevis::Ecrire(avant ? m.Avant : m.Apres, menuiseries_.Element(m.Index));
    // When PoseAvant is present, PoseApres is too, since Fin and Fusionner set or clear both
    // together.
    if (etape.PoseAvant) EtatDevis::Ecrire(avant ? *etape.PoseAvant : *etape.PoseApres, pose_);
    if (etape.GlobalesAvant) EtatDevis::Ecrire(avant ? *etape.GlobalesAvant : *etape.GlobalesApres, globales_);
}

std::optional<TSelectionDevis> THistoriqueDevis::Annuler() {
    // Refused while a Debut is open, so no step is applied under a pending copy.
    if (!PeutAnnuler() || profondeur_ > 0) return std::nullopt;
    // position_ counts the steps done. Undo steps it back and writes that step's before values;
    // Retablir writes the after values and steps forward.
    const Etape& etape = etapes_[--position_];
    Appliquer(etape, true);
    // The next recorded step starts a new one instead of merging into a step just undone.
    fusionPossible_ = false;
    if (surChangement_) surChangement_();
    return etape.SelectionAvant;
}

std::optional<TSelectionDevis> THistoriqueDevis::Retablir() {
    if (!PeutRetablir() || profondeur_ > 0) return std::nullopt;
    const Etape& etape = etapes_[position_++];
    Appliquer(etape, false);
    fusionPossible_ = false;
    if (surChangement_) surChangement_();
    return etape.SelectionApres;
}

// Clears the undo and redo steps alike; an open Debut copy and the depth are kept.
void THistoriqueDevis::Oublier() {
    etapes_.clear();
    position_ = 0;
    fusionPossible_ = false;
    if (surChangement_) surChangement_();
}

TActionDevis::~TActionDevis() {
    // Without a history there is nothing to record. The selection is read at destruction, so it is
    // the selection after the action.
    if (!historique_) return;
    // catch (...) keeps every exception inside the destructor, since one leaving it would end the
    // program.
    try {
        historique_->Fin(selection_(), fusion_);
    } catch (...) {
        // No memory left for the copy: the action simply cannot be undone.
    }
}
