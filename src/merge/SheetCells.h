#pragma once

#include "merge/WorkbookReader.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace quillet {

// Gathers a sheet's cells row by row within the limits. Empty cells and empty rows are
// only counted until something filled follows them, so a file may repeat an empty row
// a billion times at its end (spreadsheets do, to the last row of the grid) at no
// cost, while filled cells or rows past a bound refuse the sheet.
class SheetCells {
public:
    explicit SheetCells(const WorkbookLimits &limits) : m_limits(limits) {}

    // Appends a cell to the row being built, repeated; false (see error) past a bound.
    bool addCell(const QString &value, qint64 repeat = 1);
    // Column index (from 0) the next cell lands in; skipCells leaves a gap before it.
    qint64 nextColumn() const { return m_row.size() + m_emptyCells; }
    void skipCells(qint64 count) { m_emptyCells = saturatedAdd(m_emptyCells, count); }

    // Ends the row being built, repeated; false (see error) past a bound.
    bool endRow(qint64 repeat = 1);
    // Row index (from 0) the next row lands in; skipRows leaves empty rows before it.
    qint64 nextRow() const { return m_rows.size() + m_emptyRows; }
    void skipRows(qint64 count) { m_emptyRows = saturatedAdd(m_emptyRows, count); }

    // Every row with a filled cell in it or after it, each padded to the widest row.
    QList<QStringList> takeRows();
    QString error() const { return m_error; }

    static qint64 saturatedAdd(qint64 a, qint64 b);

private:
    bool fail(const QString &why);

    WorkbookLimits m_limits;
    QList<QStringList> m_rows;
    QStringList m_row;
    qint64 m_emptyCells = 0;
    qint64 m_emptyRows = 0;
    qint64 m_width = 0;
    qint64 m_chars = 0;
    QString m_error;
};

} // namespace quillet
