#pragma once

#include <QString>

namespace quillet {

// The format code of a built-in number format id of Office Open XML, as a US-English
// spreadsheet shows it; empty for an id with no fixed code.
QString builtInNumberFormat(int id);

// A stored number as a spreadsheet shows it under the format code: dates and times
// (from the day count since 1900, or 1904 when date1904), fixed decimals, thousands
// separators, percentages, leading zeros, literal text and currency symbols. A code
// this program cannot follow (fractions, conditions) shows the number as stored, with
// at most 15 significant digits as every spreadsheet does.
QString formatCellNumber(const QString &stored, const QString &formatCode, bool date1904);

// True when the format code shows a date or a time.
bool isDateFormat(const QString &formatCode);

} // namespace quillet
