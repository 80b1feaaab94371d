#pragma once

#include "formats/SheetFormat.h"

#include <QString>
#include <QStringList>
#include <optional>

// Format template files: eleven value lines (unit flags, margins, label size, rows,
// columns, crop marks, gaps) and a final empty line.
namespace quillet {

// The values a template stores, lengths in twips. Rows and columns are plain numbers
// because the Format Control window writes them as they were typed.
struct FormatTemplateValues {
    bool inchFormat = true;
    bool metricFormat = false;
    double sheetLeftMargin = 0;
    double sheetTopMargin = 0;
    double labelWidth = 0;
    double labelHeight = 0;
    double rowCount = 0;
    double columnCount = 0;
    int cropMarks = 0;
    double columnGap = 0;
    double rowGap = 0;
};

FormatTemplateValues templateValuesOf(const SheetFormat &sheet);

// The whole file: eleven CR LF ended lines, numbers in their shortest plain form.
QString formatTemplateText(const FormatTemplateValues &values);

// Writes a template. The previous file is replaced only once the new one is complete;
// an empty result means success, otherwise it is the platform's description of the failure.
QString writeFormatTemplate(const QString &path, const FormatTemplateValues &values);

// A template read line by line. A value is missing when its line is missing or does
// not convert, so that a short or damaged file loads as far as it goes.
struct FormatTemplateLines {
    std::optional<bool> inchFormat;
    std::optional<bool> metricFormat;
    std::optional<double> sheetLeftMargin;
    std::optional<double> sheetTopMargin;
    std::optional<double> labelWidth;
    std::optional<double> labelHeight;
    std::optional<double> rowCount;
    std::optional<double> columnCount;
    std::optional<int> cropMarks; // 0 or 1
    std::optional<double> columnGap;
    std::optional<double> rowGap;
};

FormatTemplateLines parseTemplateLines(const QStringList &lines);

struct FormatTemplateRead {
    bool ok = false;
    QStringList lines;
    QString error; // the platform's description when the file cannot be opened
};

FormatTemplateRead readFormatTemplate(const QString &path);

// Assigns the first lineCount value lines in file order. Numbers are read as the
// number at the start of the line; a line that is missing or does not convert
// leaves its field as it was.
void applyTemplateLines(const QStringList &lines, int lineCount, SheetFormat &sheet);

// Start-up reads only lines 1 to 8 of DEFAULT.fmt. False when the file cannot be
// opened; the sheet is then unchanged.
bool readStartupFormat(const QString &path, SheetFormat &sheet);

// Private Formats reads all eleven lines. On failure the sheet is unchanged and the
// reason is returned in error.
bool readPrivateFormat(const QString &path, SheetFormat &sheet, QString *error = nullptr);

} // namespace quillet
