/*
 * Answers the model roles that show margin on the lists: the rate text of the margin column, and
 * for rows under the minimum the warning icon and the tooltip. Ligne and Menuiserie both go
 * through Marque and return an invalid QVariant when they have nothing to say, so the models fall
 * back to their own data. TDelegueIcone paints that icon at the cell's left and leaves the rest of
 * the cell to TDelegueDerive.
 */
#include "quote/MarqueMarge.h"

#include "model/TMenuiserie.h"
#include "pricing/Marge.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace MarqueMarge {

QIcon IconeSousMinimum() {
    // Built on the first call and reused for every row.
    static const QIcon icone = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    return icone;
}

namespace {

QVariant Marque(bool sousMinimum, bool colonneIcone, int role, const std::optional<double>& minimum) {
    if (!sousMinimum) return {};
    if (role == Qt::DecorationRole && colonneIcone) return IconeSousMinimum();
    // The tooltip dereferences minimum; this branch is reached only for a row already found under
    // the minimum.
    if (role == Qt::ToolTipRole) return QString::fromStdString(TexteMargeSousMinimum(*minimum));
    return {};
}

}  // namespace

QVariant Ligne(const TTarif& tarif, int colonne, int role, const std::optional<double>& minimum) {
    if (colonne == kColonneMarge && role == Qt::DisplayRole) {
        const std::optional<TMarge> marge = MargeTarif(tarif);
        // Without a margin, TexteTaux gets an empty optional.
        return QString::fromStdString(TexteTaux(marge ? marge->Taux : std::nullopt));
    }
    // Any other role gives an invalid QVariant, so the model answers it itself.
    if (role != Qt::DecorationRole && role != Qt::ToolTipRole) return {};
    return Marque(TarifSousMinimum(tarif, minimum), colonne == kColonneMarge, role, minimum);
}

QVariant Menuiserie(const TMenuiserie& menuiserie, int colonne, int role, const std::optional<double>& minimum) {
    if (role != Qt::DecorationRole && role != Qt::ToolTipRole) return {};
    return Marque(MenuiserieSousMinimum(menuiserie, minimum), colonne == 0, role, minimum);
}

}  // namespace MarqueMarge

void TDelegueIcone::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QVariant decoration = index.data(Qt::DecorationRole);
    if (!decoration.canConvert<QIcon>() || decoration.value<QIcon>().isNull())
        return TDelegueDerive::paint(painter, option, index);
    // The icon side is 16 px, or the row height when that is smaller, in a strip 4 px wider. For
    // example, a 20 px row gets a 16 px icon in a 20 px strip, and the text starts 20 px from the
    // cell's left.
    const int cote = std::min(16, option.rect.height());
    const QRect place(option.rect.left(), option.rect.top(), cote + 4, option.rect.height());
    const bool selectionnee = option.state & QStyle::State_Selected;
    painter->fillRect(place, selectionnee ? CouleurFondSelection() : QColor(Qt::white));
    decoration.value<QIcon>().paint(painter, place.adjusted(2, 0, -2, 0), Qt::AlignCenter);
    QStyleOptionViewItem reste = option;
    reste.rect.setLeft(place.right() + 1);
    TDelegueDerive::paint(painter, reste, index);
}
