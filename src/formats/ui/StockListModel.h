#pragma once

#include "formats/StockCatalogue.h"

#include <QAbstractTableModel>
#include <vector>

namespace quillet {

// The products a search found, one row each: brand, part, description, paper, label
// size, labels per sheet, and what the program uses when the layout cannot hold the
// product exactly.
class StockListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Brand, Part, Description, Paper, LabelSize, Labels, UsedAs, ColumnCount };

    explicit StockListModel(const StockCatalogue &catalogue, QObject *parent = nullptr);

    void setRows(std::vector<int> rows);
    const StockProduct *product(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const StockCatalogue &m_catalogue;
    std::vector<int> m_rows;
};

} // namespace quillet
