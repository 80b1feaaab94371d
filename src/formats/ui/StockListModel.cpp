/*
 * Presents search results as a read-only table without copying products. Each row holds an index
 * into the catalogue, and data() goes through product() to reach the entry and format the cell.
 * The catalogue is held by reference, so it must outlive the model, and its order must not change
 * while rows refer to it.
 */
#include "formats/ui/StockListModel.h"

#include <QBrush>
#include <QColor>

namespace quillet {

StockListModel::StockListModel(const StockCatalogue &catalogue, QObject *parent)
    : QAbstractTableModel(parent), m_catalogue(catalogue)
{
}

void StockListModel::setRows(std::vector<int> rows)
{
    // The reset tells views to drop their old indexes and selection, which would otherwise point
    // at other products.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

const StockProduct *StockListModel::product(int row) const
{
    if (row < 0 || size_t(row) >= m_rows.size())
        return nullptr;
    // With rows {7, 2}, row 1 gives catalogue entry 2. Only the row is checked; the stored index
    // must be valid for the catalogue.
    return &m_catalogue.products()[size_t(m_rows[size_t(row)])];
}

int StockListModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent gets 0.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int StockListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant StockListModel::data(const QModelIndex &index, int role) const
{
    const StockProduct *item = product(index.row());
    if (!item)
        return {};
    if (role == Qt::ForegroundRole && index.column() == UsedAs)
        return QBrush(QColor(128, 0, 0));
    // The tooltip does not depend on the column, so it appears across the whole row.
    if (role == Qt::ToolTipRole && !item->equivalentOf.isEmpty())
        return QStringLiteral("The same stock as %1 %2").arg(item->brand, item->equivalentOf);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Brand: return item->brand;
    case Part: return item->part;
    case Description: return item->description;
    case Paper: return item->paperName;
    case LabelSize:
        return item->shape == StockShape::Rectangle ? item->labelSizeText()
                                                    : item->shapeText() + u' ' + item->labelSizeText();
    case Labels:
        // A sheet of 30 labels of which the layout uses 20 shows "20 of 30"; when all are used,
        // the number stands alone.
        return item->labelsUsed() == item->labelsPerSheet()
                   ? QString::number(item->labelsUsed())
                   : QStringLiteral("%1 of %2").arg(item->labelsUsed()).arg(item->labelsPerSheet());
    case UsedAs: return item->exact() ? QString() : item->approximation();
    default: return {};
    }
}

QVariant StockListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Brand: return QStringLiteral("Brand");
    case Part: return QStringLiteral("Part");
    case Description: return QStringLiteral("Description");
    case Paper: return QStringLiteral("Paper");
    case LabelSize: return QStringLiteral("Label size");
    case Labels: return QStringLiteral("Labels");
    case UsedAs: return QStringLiteral("Used as");
    default: return {};
    }
}

} // namespace quillet
