#pragma once
// What daily pricing adds to the normal-mode window, built over its
// components once the window is built:
// - the margin: the lines' column "Marge %", the lines and items under the
//   minimum margin of Module_Kelvra.ini marked, the quote's margin and the
//   number of lines under the minimum in the totals panel;
// - the item filter above the item list ("<" and ">" walk the items shown);
// - the keyboard shortcuts (shown in the buttons' hints) and the tab order;
// - undo and redo of every change made to the quote, one step per action;
// - the question before closing a changed quote without "Valider".
// The rules are windowless (pricing/Marge.h, pricing/FiltreMenuiseries.h,
// pricing/HistoriqueDevis.h); the window's handlers bracket each action with
// Action().
#include "pricing/FiltreMenuiseries.h"
#include "pricing/HistoriqueDevis.h"

#include <QObject>

#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QToolButton;
class TFicheModeNormal;

class TEditionQuotidienne : public QObject {
    Q_OBJECT
public:
    explicit TEditionQuotidienne(TFicheModeNormal& fiche);

    // The question of the close box when the quote changed.
    static constexpr const char* kQuestionFermer = "Fermer sans enregistrer les modifications du devis ?";

    QLineEdit* edtFiltre;
    QLabel* lblFiltre;  // "N sur M" while the filter hides items
    QToolButton* btnAnnuler;
    QToolButton* btnRetablir;
    QLabel* lblMargeHt;
    QLabel* lblMargeTaux;
    QLabel* lblLignesSousMinimum;

    // After the first activation: the minimum margin is read beside the
    // executable, the history starts from the quote as it now stands.
    void Activer();
    const std::optional<double>& MargeMini() const { return margeMini_; }
    THistoriqueDevis& Historique() { return historique_; }

    // One user action, from now to the end of the caller's scope; `fusion`
    // names the amount field whose keystrokes make one step. Nothing is
    // recorded before the activation or while a step is put back.
    [[nodiscard]] TActionDevis Action(std::string fusion = {});

    void Annuler();
    void Retablir();

    // The margin lines of the totals panel.
    void AfficherMarge();

    // The shown item before / after the current one.
    std::optional<int> Precedente() const;
    std::optional<int> Suivante() const;

    // Whether the window may close without "Valider": at once when nothing
    // changed, else on Yes to kQuestionFermer.
    bool FermetureAcceptee();

private:
    void ConstruireFiltre();
    void ConstruireHistorique();
    void ConstruireMarge();
    void ConstruireClavier();
    void OrdreTabulation();
    void MajBoutonsHistorique();
    void edtFiltreChange();
    void AppliquerFiltre();
    // The window shows the model again after a step was put back.
    void Restaurer(const TSelectionDevis& selection);
    TSelectionDevis Selection() const;

    TFicheModeNormal& fiche_;
    THistoriqueDevis historique_;
    TFiltreMenuiseries filtre_;
    std::vector<int> visibles_;
    std::optional<double> margeMini_;
    bool actif_ = false;
    bool restauration_ = false;
    bool priseDeCoteInitiale_ = true;
};
