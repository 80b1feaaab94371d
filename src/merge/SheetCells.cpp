/*
 * Builds a sheet's rows from cells and row ends while holding them to the limits. addCell fills
 * the row in hand, endRow commits it as often as it repeats, and takeRows pads the rows and hands
 * them over. The first broken bound stays in m_error, after which addCell and endRow refuse
 * further input.
 */
#include "merge/SheetCells.h"

#include "merge/WorkbookArchive.h"

#include <limits>
#include <utility>

namespace quillet {

// Needs b to be zero or more, as top - b would overflow otherwise.
qint64 SheetCells::saturatedAdd(qint64 a, qint64 b)
{
    constexpr qint64 top = std::numeric_limits<qint64>::max();
    return a > top - b ? top : a + b;
}

bool SheetCells::addCell(const QString &value, qint64 repeat)
{
    if (!m_error.isEmpty())
        return false;
    if (repeat < 1)
        repeat = 1;
    if (value.isEmpty()) {
        skipCells(repeat);
        return true;
    }
    if (nextRow() >= m_limits.maxRows)
        return fail(QStringLiteral("the sheet has more than %1 rows").arg(m_limits.maxRows));
    const qint64 width = saturatedAdd(nextColumn(), repeat);
    if (width > m_limits.maxColumns)
        return fail(QStringLiteral("row %1 has more than %2 columns").arg(nextRow() + 1).arg(m_limits.maxColumns));
    if (saturatedAdd(m_rows.size() + 1, m_emptyRows) * qMax(width, m_width) > m_limits.maxCells)
        return fail(QStringLiteral("the sheet has more than %1 cells").arg(m_limits.maxCells));
    // A repeated value is shared, not copied, but it is counted as often as it shows.
    const qint64 chars = value.size() > m_limits.maxTextChars / repeat ? m_limits.maxTextChars + 1
                                                                       : value.size() * repeat;
    // The division above keeps size times repeat from overflowing: with a limit of 64,000,000 and
    // 16384 repeats, a value over 3906 characters counts as the limit plus one and fails below.
    m_chars = saturatedAdd(m_chars, chars);
    if (m_chars > m_limits.maxTextChars)
        return fail(QStringLiteral("the sheet holds more than %1").arg(charactersText(m_limits.maxTextChars)));
    // Only a filled cell turns the gap before it into real fields.
    for (; m_emptyCells > 0; --m_emptyCells)
        m_row.append(QString());
    for (qint64 i = 0; i < repeat; ++i)
        m_row.append(value);
    return true;
}

bool SheetCells::endRow(qint64 repeat)
{
    if (!m_error.isEmpty())
        return false;
    if (repeat < 1)
        repeat = 1;
    m_emptyCells = 0; // empty cells at the end of a row are no fields
    if (m_row.isEmpty()) {
        skipRows(repeat);
        return true;
    }
    const qint64 rows = saturatedAdd(nextRow(), repeat);
    if (rows > m_limits.maxRows)
        return fail(QStringLiteral("the sheet has more than %1 rows").arg(m_limits.maxRows));
    const qint64 width = qMax<qint64>(m_width, m_row.size());
    // The row holds a filled cell here, so width is at least 1.
    if (rows > m_limits.maxCells / width)
        return fail(QStringLiteral("the sheet has more than %1 cells").arg(m_limits.maxCells));
    // The row's own characters were counted as its cells came; its repeats count too.
    qint64 rowChars = 0;
    for (const QString &cell : std::as_const(m_row))
        rowChars += cell.size();
    // With a limit of 100, 40 characters counted and 20 in this row, (100 - 40) / 20 allows 3
    // further copies, so a repeat of 4 passes and 5 fails.
    if (rowChars > 0 && repeat - 1 > (m_limits.maxTextChars - m_chars) / rowChars)
        return fail(QStringLiteral("the sheet holds more than %1").arg(charactersText(m_limits.maxTextChars)));
    m_chars += rowChars * (repeat - 1);
    for (; m_emptyRows > 0; --m_emptyRows)
        m_rows.append(QStringList());
    for (qint64 i = 0; i < repeat; ++i)
        m_rows.append(m_row);
    m_width = width;
    m_row.clear();
    return true;
}

// Commits a row still in hand, so error() is final only after this call. Empty rows still merely
// counted are dropped.
QList<QStringList> SheetCells::takeRows()
{
    if (!m_row.isEmpty())
        endRow();
    for (QStringList &row : m_rows) {
        while (row.size() < m_width)
            row.append(QString());
    }
    m_emptyRows = 0;
    return std::exchange(m_rows, {});
}

bool SheetCells::fail(const QString &why)
{
    if (m_error.isEmpty())
        m_error = why;
    return false;
}

} // namespace quillet
