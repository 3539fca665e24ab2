/*
 * Two table models read the quote session on demand, and a delegate paints their cells.
 * TModeleMenuiseries lists every item, and TModeleLignes lists the tariff lines of the current
 * item. Each keeps its own row count, nombre_, which is refreshed only inside the reset, insert
 * and remove brackets, so the session must change between a Debut… call and its Fin… call, or
 * before Reinitialiser. data() asks MarqueMarge first, then falls back to its own text, alignment
 * and drift colour, which TDelegueDerive uses unless the cell is selected.
 */
#include "quote/ModelesDevis.h"

#include "common/Regional.h"
#include "model/TMenuiserie.h"
#include "pricing/SessionDevis.h"
#include "quote/MarqueMarge.h"

#include <QPainter>

#include <array>
#include <exception>

namespace {

QString Q(const std::string& texte) { return QString::fromStdString(texte); }

// Drawing must never fail: a base that cannot be read marks nothing (the
// commands that need it report its error).
template <class Test>
QVariant Couleur(Test test) {
    try {
        return test() ? QColor(Qt::red) : QColor(Qt::black);
    } catch (const std::exception&) {
        return QColor(Qt::black);
    }
}

const std::array<const char*, 5> kColonnesMenuiseries = {"Menuiserie", "Qté", "Hauteur", "Largeur", "Vtx"};
// This array is one shorter than the column titles because column 0 is the label: column c reads
// property c - 1, so column 2, "Hauteur", reads entry 1.
const std::array<const char*, 4> kProprietesColonnes = {"Quantite", "Hauteur", "Largeur", "Vantail"};
const std::array<int, 5> kLargeursMenuiseries = {210, 30, 50, 50, 30};
const std::array<const char*, 5> kColonnesLignes = {"Tarif de pose", "HT", "TVA", "TTC", MarqueMarge::kTitreColonne};
const std::array<int, 5> kLargeursLignes = {250, 50, 50, 50, MarqueMarge::kLargeurColonne};

}  // namespace

// --- Items ------------------------------------------------------------------

TModeleMenuiseries::TModeleMenuiseries(TSessionDevis& session, QObject* parent)
    : QAbstractTableModel(parent), session_(session) {}

void TModeleMenuiseries::Reinitialiser() {
    beginResetModel();
    // The count is taken between begin and end, so views learn of the new count only through the
    // reset.
    nombre_ = session_.menuiseries.Nombre();
    endResetModel();
}

void TModeleMenuiseries::MenuiserieModifiee(int ligne) {
    // Out-of-range rows are ignored; the whole row is signalled because any column may have
    // changed.
    if (ligne >= 0 && ligne < nombre_) emit dataChanged(index(ligne, 0), index(ligne, columnCount() - 1));
}

int TModeleMenuiseries::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : nombre_; }

int TModeleMenuiseries::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kColonnesMenuiseries.size());
}

QVariant TModeleMenuiseries::data(const QModelIndex& index, int role) const {
    // Rows at or past nombre_ get nothing, even if the session already holds more items.
    if (!index.isValid() || index.row() >= nombre_) return {};
    const TMenuiserie& menuiserie = session_.menuiseries.Element(index.row());
    // A valid answer from MarqueMarge wins over everything below, for example the tooltip of a row
    // under the minimum.
    if (QVariant marge = MarqueMarge::Menuiserie(menuiserie, index.column(), role, margeMini_); marge.isValid())
        return marge;
    switch (role) {
        case Qt::DisplayRole:
            if (index.column() == 0) return Q(menuiserie.Libelle);
            return Q(menuiserie.Proprietes.ValeurPropriete(kProprietesColonnes[static_cast<std::size_t>(index.column() - 1)]));
        case Qt::TextAlignmentRole:
            // Columns 2 and up (Hauteur, Largeur, Vtx) are right-aligned, and headerData matches
            // this.
            return index.column() >= 2 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::ForegroundRole:
            // Red when the session reports the item as drifting from its tariff.
            return Couleur([&] { return session_.MenuiserieEnDerive(index.row()); });
        default:
            return {};
    }
}

QVariant TModeleMenuiseries::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole) return QString::fromUtf8(kColonnesMenuiseries[static_cast<std::size_t>(section)]);
    // The width is the column's starting width in the views; the height is fixed at 20.
    if (role == Qt::SizeHintRole) return QSize(kLargeursMenuiseries[static_cast<std::size_t>(section)], 20);
    if (role == Qt::TextAlignmentRole && section >= 2) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

// --- Lines of the current item ------------------------------------------------

TModeleLignes::TModeleLignes(TSessionDevis& session, QObject* parent)
    : QAbstractTableModel(parent), session_(session) {}

int TModeleLignes::NombreReel() const {
    const TMenuiserie* menuiserie = session_.MenuiserieCourante();
    // Zero when there is no current item, so the list empties at the next Fin call.
    return menuiserie ? menuiserie->Tarifs.Nombre() : 0;
}

// Each Debut/Fin pair wraps one session change; nombre_ is read from the session only in the Fin
// half, after the change.
void TModeleLignes::DebutRemplacement() { beginResetModel(); }

void TModeleLignes::FinRemplacement() {
    nombre_ = NombreReel();
    endResetModel();
}

// Insertions and removals cover one row at a time.
void TModeleLignes::DebutAjout(int ligne) { beginInsertRows({}, ligne, ligne); }

void TModeleLignes::FinAjout() {
    nombre_ = NombreReel();
    endInsertRows();
}

void TModeleLignes::DebutSuppression(int ligne) { beginRemoveRows({}, ligne, ligne); }

void TModeleLignes::FinSuppression() {
    nombre_ = NombreReel();
    endRemoveRows();
}

void TModeleLignes::LigneModifiee(int ligne) {
    if (ligne >= 0 && ligne < nombre_) emit dataChanged(index(ligne, 0), index(ligne, columnCount() - 1));
}

int TModeleLignes::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : nombre_; }

int TModeleLignes::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kColonnesLignes.size());
}

QVariant TModeleLignes::data(const QModelIndex& index, int role) const {
    const TMenuiserie* menuiserie = session_.MenuiserieCourante();
    // Both counts are checked: a row within nombre_ but past the current item's lines gives
    // nothing instead of reading past the end.
    if (!index.isValid() || !menuiserie || index.row() >= nombre_ || index.row() >= menuiserie->Tarifs.Nombre())
        return {};
    const TTarif& tarif = menuiserie->Tarifs.Element(index.row());
    if (QVariant marge = MarqueMarge::Ligne(tarif, index.column(), role, margeMini_); marge.isValid()) return marge;
    switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
                case 0: return Q(tarif.Libelle);
                case 1: return Q(Regional::DeuxDecimales(tarif.Prix));
                case 2: return Q(Regional::DeuxDecimales(tarif.MontantTVA()));
                // Column 4's text was already answered by MarqueMarge, so only column 3 reaches
                // this case.
                default: return Q(Regional::DeuxDecimales(tarif.PrixTTC()));
            }
        case Qt::TextAlignmentRole:
            return index.column() >= 1 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::ForegroundRole:
            return Couleur([&] { return session_.LigneEnDerive(tarif); });
        default:
            return {};
    }
}

QVariant TModeleLignes::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole) return QString::fromUtf8(kColonnesLignes[static_cast<std::size_t>(section)]);
    if (role == Qt::SizeHintRole) return QSize(kLargeursLignes[static_cast<std::size_t>(section)], 20);
    if (role == Qt::TextAlignmentRole && section >= 1) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

// --- Drawing ------------------------------------------------------------------

void TDelegueDerive::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const bool selectionnee = option.state & QStyle::State_Selected;
    // Selected cells get white text on the selection colour whatever the model says; other cells
    // use the model's ForegroundRole, or black when there is none.
    QColor texte = Qt::white;
    if (!selectionnee) {
        const QVariant couleur = index.data(Qt::ForegroundRole);
        texte = couleur.canConvert<QColor>() ? couleur.value<QColor>() : QColor(Qt::black);
    }
    // save and restore keep this cell's pen and font from carrying over to the next cell.
    painter->save();
    painter->fillRect(option.rect, selectionnee ? CouleurFondSelection() : QColor(Qt::white));
    painter->setPen(texte);
    painter->setFont(option.font);
    // 3 px padding on each side; the text is elided to that width, and an alignment of zero (none
    // from the model) falls back to left, vertically centred.
    const QRect zone = option.rect.adjusted(3, 0, -3, 0);
    const auto alignement = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
    const QString valeur = option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, zone.width());
    painter->drawText(zone, static_cast<int>(alignement ? alignement : (Qt::AlignLeft | Qt::AlignVCenter)), valeur);
    painter->restore();
}
