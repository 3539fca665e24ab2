#pragma once
// The margin on the normal-mode window's lists: the column "Marge %" of the
// lines (after "TTC"), and the marking of a line whose margin rate is under
// the minimum margin, and of an item holding such a line: an icon and the
// tooltip "Marge inférieure au minimum de N %". The red colour of a price
// that drifted from the reference tariff stays as it is.
#include "quote/ModelesDevis.h"

#include <QIcon>
#include <QVariant>

#include <optional>

class TMenuiserie;
class TTarif;

namespace MarqueMarge {

inline constexpr int kColonneMarge = 4;  // of the lines' list
inline constexpr const char* kTitreColonne = "Marge %";
inline constexpr int kLargeurColonne = 75;  // the icon and "100,00"

QIcon IconeSousMinimum();

// What the lines' model answers for `role` in `colonne` of the line of
// `tarif`; an invalid QVariant leaves the question to the model.
QVariant Ligne(const TTarif& tarif, int colonne, int role, const std::optional<double>& minimum);
// The same for the row of an item in the items' list (icon in column 0).
QVariant Menuiserie(const TMenuiserie& menuiserie, int colonne, int role, const std::optional<double>& minimum);

}  // namespace MarqueMarge

// The rows drawn as TDelegueDerive draws them, with the cell's icon, when it
// has one, at its left before the text.
class TDelegueIcone : public TDelegueDerive {
    Q_OBJECT
public:
    using TDelegueDerive::TDelegueDerive;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
