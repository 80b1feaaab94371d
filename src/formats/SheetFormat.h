#pragma once

#include <QPointF>
#include <QString>
#include <QtGlobal>

namespace quillet {

// The layout of label positions on a sheet. Lengths in twips.
struct SheetFormat {
    // The unit flags are kept as the text they were read from (a file may hold "1"
    // or "true") and read as truth values where a unit is needed.
    QString inchFormat = QStringLiteral("True");
    QString metricFormat = QStringLiteral("False");
    float sheetLeftMargin = 0;
    float sheetTopMargin = 0;
    float labelWidth = 0;
    float labelHeight = 0;
    qint16 rowCount = 0;
    qint16 columnCount = 0;
    int cropMarks = 0;
    float columnGap = 0;
    float rowGap = 0;

    bool inches() const; // anything but a true InchFormat means millimetres
    void setUnit(bool inch);

    double horizontalPitch() const { return double(labelWidth) + columnGap; }
    double verticalPitch() const { return double(labelHeight) + rowGap; }

    // Rows and columns of 0 count as 1 when printing.
    int printedRows() const { return rowCount == 0 ? 1 : rowCount; }
    int printedColumns() const { return columnCount == 0 ? 1 : columnCount; }

    // Top-left corner of 1-based label position p, positions counted row by row.
    QPointF labelOrigin(int position) const;

    // The fields a design file stores (all but the crop marks) are the same.
    bool sameStoredLayout(const SheetFormat &other) const;

    bool operator==(const SheetFormat &) const = default;
};

} // namespace quillet
