/*
 * Holds the grid's rows in memory and tells the attached views about each change. The editor
 * replaces the rows with setRows, writes single cells with setCell and adds rows at the end, while
 * the view reads through data and headerData.
 */
#include "merge/ui/MergeGridModel.h"

namespace quillet {

int MergeGridModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent has none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int MergeGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant MergeGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const QString &text = m_rows[size_t(index.row())][size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole: {
        // One line per row: a hard return shows as a pilcrow; the tip shows the lines.
        QString shown = text;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\u00b6"));
        return shown;
    }
    case Qt::ToolTipRole:
        // A text without a line break gives an empty variant, and no tip appears.
        return text.contains(u'\n') ? QVariant(text) : QVariant();
    default:
        return {};
    }
}

QVariant MergeGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return QStringLiteral("Field %1").arg(section + 1);
    return section + 1;
}

// The reset makes views forget their current cell; the caller has to choose one again.
void MergeGridModel::setRows(std::vector<MergeRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

QString MergeGridModel::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= kColumns)
        return {};
    return m_rows[size_t(row)][size_t(column)];
}

void MergeGridModel::setCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= kColumns)
        return;
    QString &stored = m_rows[size_t(row)][size_t(column)];
    // Stops the echo when Entry is loaded from this same cell: no signal, no repaint.
    if (stored == text)
        return;
    stored = text;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::ToolTipRole});
}

void MergeGridModel::appendBlankRows(int count)
{
    if (count <= 0)
        return;
    // The range is inclusive and taken before the insert: 2 rows added to 11 are rows 11 to 12.
    beginInsertRows({}, rowCount(), rowCount() + count - 1);
    m_rows.insert(m_rows.end(), size_t(count), MergeRow());
    endInsertRows();
}

} // namespace quillet
