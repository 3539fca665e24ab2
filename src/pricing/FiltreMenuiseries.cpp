/*
 * Filters the items of a quote by a typed text, comparing reduced forms: the typed text and each
 * item's label and code all go through TexteSansAccentsNiCasse. The reduced key is computed once
 * in DefinirTexte, while the items' texts are reduced at every test. Visibles returns ascending
 * indexes, which Precedente and Suivante need for their binary searches.
 */
#include "pricing/FiltreMenuiseries.h"

#include "model/TMenuiseries.h"

#include <QString>

#include <algorithm>

std::string TexteSansAccentsNiCasse(std::string_view texte) {
    // Compatibility decomposition splits an accented letter into its base letter and combining
    // marks, and the loop drops the marks: "ê" becomes "e".
    const QString decompose =
        QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size())).normalized(QString::NormalizationForm_KD);
    QString reduit;
    reduit.reserve(decompose.size());
    for (const QChar c : decompose) {
        if (c.category() == QChar::Mark_NonSpacing) continue;
        // Ligatures that no decomposition splits.
        switch (c.unicode()) {
        case 0x0152:
        case 0x0153: reduit += QStringLiteral("oe"); break;
        case 0x00C6:
        case 0x00E6: reduit += QStringLiteral("ae"); break;
        case 0x00DF: reduit += QStringLiteral("ss"); break;
        default: reduit += c;
        }
    }
    return reduit.toCaseFolded().toStdString();
}

void TFiltreMenuiseries::DefinirTexte(std::string_view texte) {
    texte_ = std::string(texte);
    cle_ = TexteSansAccentsNiCasse(texte);
}

bool TFiltreMenuiseries::Correspond(const TMenuiserie& menuiserie) const {
    // An empty key, which an empty text yields, matches every item.
    if (cle_.empty()) return true;
    return TexteSansAccentsNiCasse(menuiserie.Libelle).find(cle_) != std::string::npos ||
           TexteSansAccentsNiCasse(menuiserie.Code).find(cle_) != std::string::npos;
}

std::vector<int> TFiltreMenuiseries::Visibles(const TMenuiseries& menuiseries) const {
    std::vector<int> visibles;
    visibles.reserve(static_cast<std::size_t>(menuiseries.Nombre()));
    int index = 0;
    for (const TMenuiserie& menuiserie : menuiseries.Elements()) {
        if (Correspond(menuiserie)) visibles.push_back(index);
        ++index;
    }
    return visibles;
}

std::optional<int> TFiltreMenuiseries::Precedente(const std::vector<int>& visibles, int courante) {
    // With visibles {1, 4, 7} and a hidden courante 5, lower_bound stops at 7 and the one before
    // it, 4, is returned. Suivante's upper_bound gives 7.
    const auto position = std::lower_bound(visibles.begin(), visibles.end(), courante);
    if (position == visibles.begin()) return std::nullopt;
    return *std::prev(position);
}

std::optional<int> TFiltreMenuiseries::Suivante(const std::vector<int>& visibles, int courante) {
    const auto position = std::upper_bound(visibles.begin(), visibles.end(), courante);
    if (position == visibles.end()) return std::nullopt;
    return *position;
}
