#pragma once

#include <QString>
#include <optional>

namespace quillet {

// Printing part of a run: the first sheet starts at a later label position (a partly
// used sheet), and a reprint takes only the records first to last of the import file.
// A reprint keeps each record's serial number: the label counter starts at
// firstRecord - 1, so record k is numbered as in a run from the first record.
struct RunPart {
    int startPosition = 1;
    qint64 firstRecord = 1;
    std::optional<qint64> lastRecord;   // nothing: to the end of the data

    bool isRecordRange() const { return firstRecord > 1 || lastRecord.has_value(); }
};

// Reads "12-20" ("12" alone: one record; "12-": to the end of the data) into the part's record range; an empty text
// is the whole file. Returns the message for a range that makes no sense.
QString readRecordRange(const QString &text, RunPart &part);

// Reads a start position typed as text; the message when it is no whole number of 1 or more.
QString readStartPosition(const QString &text, RunPart &part);

// The message for a start position past the sheet's label positions (empty when it fits).
QString startPositionProblem(const RunPart &part, int positionsPerSheet);

// The message for a range reaching past the records the import file holds.
QString recordRangeProblem(const RunPart &part, const QString &fileName, qint64 recordsInFile);

} // namespace quillet
