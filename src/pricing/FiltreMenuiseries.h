#pragma once
// The item filter of the normal-mode window: an item is shown when its label
// or its code contains the typed text, case and accents ignored ("FENETRE"
// finds "Fenêtre"). An empty text shows every item. The navigation buttons
// walk the shown items only; the totals stay those of the whole quote.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TMenuiserie;
class TMenuiseries;

// The text reduced for the comparison: accents taken off, case folded
// ("Œil-de-Bœuf" -> "oeil-de-boeuf").
std::string TexteSansAccentsNiCasse(std::string_view texte);

class TFiltreMenuiseries {
public:
    void DefinirTexte(std::string_view texte);
    const std::string& Texte() const { return texte_; }
    bool EstActif() const { return !cle_.empty(); }

    bool Correspond(const TMenuiserie& menuiserie) const;
    // Indexes of the items shown, in the quote's order.
    std::vector<int> Visibles(const TMenuiseries& menuiseries) const;

    // The shown item before / after `courante` (which may itself be hidden);
    // none at either end.
    static std::optional<int> Precedente(const std::vector<int>& visibles, int courante);
    static std::optional<int> Suivante(const std::vector<int>& visibles, int courante);

private:
    std::string texte_;
    std::string cle_;  // texte_ reduced
};
