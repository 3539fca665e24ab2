#pragma once
// The catalogue as a table model: row k shows article k, the numbers
// formatted only for the rows on screen, so that a catalogue of 100,000
// articles opens at once.
#include "hardware/CatalogueQuincaillerie.h"

#include <QAbstractTableModel>

#include <vector>

class TModeleQuincaillerie : public QAbstractTableModel {
public:
    explicit TModeleQuincaillerie(QObject* parent = nullptr);

    void Remplacer(std::vector<TArticle> articles);
    const TArticle& Article(int ligne) const { return articles_[static_cast<std::size_t>(ligne)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Width of each column, in pixels.
    static int Largeur(int colonne);

private:
    std::vector<TArticle> articles_;
};
