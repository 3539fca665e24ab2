/*
 * Two table models for the hardware dialogs. TModeleGrilleQuincailleries holds no rows of its own.
 * It keeps a pointer to a TDetailQuincailleries and asks it for the row count, the cell texts and
 * the out-of-date flag, and it passes typed quantities to it. Views therefore learn of a change to
 * that state as a whole only through Recharger or Definir. TModeleRechercheQuincailleries keeps
 * its own vector of search results, replaced in one reset, and formats prices and the divisible
 * flag through the CatalogueQuincaillerie helpers.
 */
#include "hardware/ModelesQuincailleries.h"

#include "pricing/DetailQuincailleries.h"

#include <QBrush>

namespace {

QString Texte(const std::string& texte) { return QString::fromStdString(texte); }

}  // namespace

// --- Detail grid ------------------------------------------------------------

TModeleGrilleQuincailleries::TModeleGrilleQuincailleries(TDetailQuincailleries& detail, QObject* parent)
    : QAbstractTableModel(parent), detail_(&detail) {}

// The pointer changes inside the reset, so no view reads cells of the new state while it still
// counts the rows of the old one.
void TModeleGrilleQuincailleries::Definir(TDetailQuincailleries& detail) {
    beginResetModel();
    detail_ = &detail;
    endResetModel();
}

// A reset with no change here: views query rowCount and every cell of detail_ again, which picks
// up a grid a command has rebuilt.
void TModeleGrilleQuincailleries::Recharger() {
    beginResetModel();
    endResetModel();
}

int TModeleGrilleQuincailleries::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : detail_->NombreLignes();
}

int TModeleGrilleQuincailleries::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : TDetailQuincailleries::NombreColonnes;
}

// DisplayRole and EditRole give the same text, so an editor opens on what the cell shows. Rows of
// out-of-date articles get a red foreground.
QVariant TModeleGrilleQuincailleries::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return Texte(detail_->Texte(index.row(), index.column()));
        case Qt::ForegroundRole: return detail_->Obsolete(index.row()) ? QVariant(QBrush(Qt::red)) : QVariant();
        case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::AlignLeft | Qt::AlignTop);
        default: return {};
    }
}

QVariant TModeleGrilleQuincailleries::headerData(int section, Qt::Orientation orientation, int role) const {
    // The four titles follow the detail's column order and are read only for sections below
    // TDetailQuincailleries::NombreColonnes.
    static const char* const kEntetes[] = {"Libellé", "Libellé 2", "Tarif Vente", "Quantité"};
    // Other orientations, roles and sections go to the base class, which gives its defaults, such
    // as row numbers for the vertical header.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= TDetailQuincailleries::NombreColonnes)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf8(kEntetes[section]);
}

Qt::ItemFlags TModeleGrilleQuincailleries::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Cells other than the quantity are enabled but can be neither selected nor edited, so
    // selection and typing land only on quantities.
    if (index.column() != TDetailQuincailleries::Quantite) return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool TModeleGrilleQuincailleries::setData(const QModelIndex& index, const QVariant& valeur, int role) {
    // Only an edit of the quantity column is accepted.
    if (!index.isValid() || role != Qt::EditRole || index.column() != TDetailQuincailleries::Quantite) return false;
    // When the detail refuses the text, false is returned and no dataChanged is sent, so the view
    // keeps showing the detail's own text.
    if (!detail_->SaisirQuantite(index.row(), valeur.toString().toStdString())) return false;
    // Only this cell is reported, not a reset, so the view keeps its current cell and selection.
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

// --- Search list ------------------------------------------------------------

TModeleRechercheQuincailleries::TModeleRechercheQuincailleries(QObject* parent) : QAbstractTableModel(parent) {}

void TModeleRechercheQuincailleries::Remplacer(std::vector<TArticleCatalogue> articles) {
    beginResetModel();
    articles_ = std::move(articles);
    endResetModel();
}

// A row of -1 or one past the end gives "", and the choice dialog treats "" as no choice.
std::string TModeleRechercheQuincailleries::Id(int ligne) const {
    if (ligne < 0 || ligne >= static_cast<int>(articles_.size())) return {};
    return articles_[static_cast<std::size_t>(ligne)].Id;
}

int TModeleRechercheQuincailleries::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(articles_.size());
}

int TModeleRechercheQuincailleries::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : NombreColonnes;
}

QVariant TModeleRechercheQuincailleries::data(const QModelIndex& index, int role) const {
    // Rows past the end get nothing.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    // Columns from PrixVente onward (P.V., P.V. / ML, Sécable) align right, which depends on the
    // enum order of Colonne.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue((index.column() >= PrixVente ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    const TArticleCatalogue& article = articles_[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
        case Libelle: return Texte(article.Libelle);
        case Libelle2: return Texte(article.Libelle2);
        case PrixVente: return Texte(CatalogueQuincaillerie::TextePrixVente(article));
        case PrixMetre: return Texte(CatalogueQuincaillerie::TextePrixMetre(article));
        case Secable: return Texte(CatalogueQuincaillerie::TexteSecable(article));
        default: return {};
    }
}

QVariant TModeleRechercheQuincailleries::headerData(int section, Qt::Orientation orientation, int role) const {
    static const char* const kEntetes[] = {"Libellé", "Libellé 2", "P.V.", "P.V. / ML", "Sécable"};
    if (orientation != Qt::Horizontal || section < 0 || section >= NombreColonnes)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Header alignment uses the same rule as the cells, so each title lines up with its column.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue((section >= PrixVente ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    return QString::fromUtf8(kEntetes[section]);
}
