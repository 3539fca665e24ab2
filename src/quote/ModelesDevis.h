#pragma once
// The two lists of the normal-mode window as Qt models over the quote being
// edited: the items (lvListe) and the lines of the current item
// (lvCategorie). Row k shows item or line k by construction; the red marking
// of prices that drifted from the reference tariff is the ForegroundRole,
// answered by the session. Both models keep their own row count, moved only
// between the begin and end of a change, as Qt's views require.
#include <QAbstractTableModel>
#include <QStyledItemDelegate>

#include <optional>

class TSessionDevis;

class TModeleMenuiseries : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TModeleMenuiseries(TSessionDevis& session, QObject* parent = nullptr);

    // The items were read: every row anew.
    void Reinitialiser();
    void MenuiserieModifiee(int ligne);
    // The minimum margin under which an item's row is marked (none: no marking).
    void DefinirMargeMini(std::optional<double> minimum) { margeMini_ = minimum; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    TSessionDevis& session_;
    int nombre_ = 0;
    std::optional<double> margeMini_;
};

class TModeleLignes : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TModeleLignes(TSessionDevis& session, QObject* parent = nullptr);

    void DebutRemplacement();
    void FinRemplacement();
    void DebutAjout(int ligne);
    void FinAjout();
    void DebutSuppression(int ligne);
    void FinSuppression();
    void LigneModifiee(int ligne);
    void DefinirMargeMini(std::optional<double> minimum) { margeMini_ = minimum; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    int NombreReel() const;

    TSessionDevis& session_;
    int nombre_ = 0;
    std::optional<double> margeMini_;
};

// The rows as the window draws them: black on white, red text for a price
// that drifted, and the selected row white on RGB(0, 102, 153) whatever its
// price. The red state is asked only for rows that are not selected.
class TDelegueDerive : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static QColor CouleurFondSelection() { return QColor(0, 102, 153); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
