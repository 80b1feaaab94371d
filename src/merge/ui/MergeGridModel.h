#pragma once

#include "merge/MergeFileCodec.h"

#include <QAbstractTableModel>

#include <vector>

namespace quillet {

// The Merge File Editor's records as a table of nine "Field n" columns, one row per
// record. The view asks only for the cells it shows, so a file of any length opens
// without a widget or an item per cell.
class MergeGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 9;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    const std::vector<MergeRow> &rows() const { return m_rows; }
    void setRows(std::vector<MergeRow> rows);
    // The cell's text as stored in the file: hard returns are CR LF.
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    void appendBlankRows(int count);

private:
    std::vector<MergeRow> m_rows;
};

} // namespace quillet
