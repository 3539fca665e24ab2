/*
 * Shows a vector of TArticle as a flat Qt table of eight columns, one row per article. The
 * kColonnes table drives the header titles, the alignments and the widths. Texte turns one field
 * into display text only when a view asks for that cell. Remplacer swaps the whole vector inside a
 * model reset, so attached views drop their old rows before reading again.
 */
#include "hardware/ModeleQuincaillerie.h"

#include "common/Regional.h"

namespace {

// One column: its header title, its width in pixels as Largeur returns it, and whether its cells
// and header align right.
struct Colonne {
    const char* titre;
    int largeur;
    bool aDroite;
};

constexpr Colonne kColonnes[] = {
    {"Code Export", 80, false}, {"Libellé", 380, false}, {"Libellé 2", 180, false},
    {"P.V.", 50, true},         {"P.A.", 50, true},      {"NbPieces", 75, true},
    {"NbPiecesML", 75, true},   {"S.", 30, false},
};
// Taken from the array length (8 here), so the bounds in columnCount, data and headerData all
// follow kColonnes.
constexpr int kNombreColonnes = static_cast<int>(sizeof kColonnes / sizeof kColonnes[0]);

// The column index follows kColonnes order: 0 to 2 are texts, 3 to 6 are numbers with two
// decimals, and any other index shows the divisible flag as "O" or an empty text.
QString Texte(const TArticle& a, int colonne) {
    auto s = [](const std::string& t) { return QString::fromStdString(t); };
    switch (colonne) {
        case 0: return s(a.CodeExport);
        case 1: return s(a.Libelle);
        case 2: return s(a.Libelle2);
        case 3: return s(Regional::DeuxDecimales(a.TarifVente));
        case 4: return s(Regional::DeuxDecimales(a.TarifAchat));
        case 5: return s(Regional::DeuxDecimales(a.NbPieces));
        case 6: return s(Regional::DeuxDecimales(a.NbPiecesML));
        default: return a.Secable ? QStringLiteral("O") : QString();
    }
}

}  // namespace

TModeleQuincaillerie::TModeleQuincaillerie(QObject* parent) : QAbstractTableModel(parent) {}

// The assignment sits between beginResetModel and endResetModel, so views treat every row as
// changed and query them again.
void TModeleQuincaillerie::Remplacer(std::vector<TArticle> articles) {
    beginResetModel();
    articles_ = std::move(articles);
    endResetModel();
}

int TModeleQuincaillerie::rowCount(const QModelIndex& parent) const {
    // A valid parent would be a child level, and this flat table has none.
    return parent.isValid() ? 0 : static_cast<int>(articles_.size());
}

int TModeleQuincaillerie::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kNombreColonnes;
}

QVariant TModeleQuincaillerie::data(const QModelIndex& index, int role) const {
    // A valid index never has a negative row or column, so these upper checks are enough before
    // the article is read.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= kNombreColonnes) return {};
    if (role == Qt::DisplayRole) return Texte(Article(index.row()), index.column());
    // Numbers align right and texts left, all centred vertically; any other role gets an empty
    // QVariant, so the view uses its defaults.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (kColonnes[index.column()].aDroite ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}

QVariant TModeleQuincaillerie::headerData(int section, Qt::Orientation orientation, int role) const {
    // The vertical header and out-of-range sections get no title.
    if (orientation != Qt::Horizontal || section < 0 || section >= kNombreColonnes) return {};
    if (role == Qt::DisplayRole) return QString::fromUtf8(kColonnes[section].titre);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (kColonnes[section].aDroite ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}

int TModeleQuincaillerie::Largeur(int colonne) { return kColonnes[colonne].largeur; }
