#pragma once
// The two lists of the hardware dialogs as Qt models: the detail's grid
// over its windowless state (row i is article i; only the quantity can be
// selected and typed; out-of-date articles in red), and the choice's result
// list over the rows the search returned.
#include "pricing/CatalogueQuincaillerie.h"

#include <QAbstractTableModel>

#include <vector>

class TDetailQuincailleries;

class TModeleGrilleQuincailleries : public QAbstractTableModel {
    Q_OBJECT
public:
    TModeleGrilleQuincailleries(TDetailQuincailleries& detail, QObject* parent);

    // The state changed as a whole (a command rebuilt the grid), or another
    // state is shown.
    void Recharger();
    void Definir(TDetailQuincailleries& detail);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A text typed in a quantity cell; kept as text until the next command.
    bool setData(const QModelIndex& index, const QVariant& valeur, int role) override;

private:
    TDetailQuincailleries* detail_;
};

class TModeleRechercheQuincailleries : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Colonne { Libelle, Libelle2, PrixVente, PrixMetre, Secable, NombreColonnes };

    explicit TModeleRechercheQuincailleries(QObject* parent);

    void Remplacer(std::vector<TArticleCatalogue> articles);
    void Vider() { Remplacer({}); }
    // The key of the row's article; "" outside the rows.
    std::string Id(int ligne) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<TArticleCatalogue> articles_;
};
