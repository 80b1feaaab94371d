/*
 * Turns typed record ranges and start positions into a RunPart and checks them against the sheet
 * and the import file. The two read functions judge the text alone; the two problem functions
 * compare an already filled part with a label or record count. All four answer with an empty
 * string when nothing is wrong and with a message for the user otherwise.
 */
#include "print/RunPart.h"

#include <QRegularExpression>

namespace quillet {

QString readRecordRange(const QString &text, RunPart &part)
{
    // Reset before parsing, so an empty or rejected text leaves the part on the whole file and not
    // on an earlier range.
    part.firstRecord = 1;
    part.lastRecord.reset();
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    // Twelve digits at most keep toLongLong from overflowing. "12 - 20" matches; "-20" and "12 20"
    // do not.
    static const QRegularExpression shape(QStringLiteral("^(\\d{1,12})\\s*(?:(-)\\s*(\\d{1,12})?)?$"));
    const QRegularExpressionMatch match = shape.match(trimmed);
    if (!match.hasMatch())
        return QStringLiteral("Records must be given as FIRST-LAST, for example 12-20; not \"%1\".")
            .arg(trimmed);
    const qint64 first = match.captured(1).toLongLong();
    // "12-" runs to the end of the data.
    const bool toTheEnd = match.hasCaptured(2) && !match.hasCaptured(3);
    const qint64 last = match.hasCaptured(3) ? match.captured(3).toLongLong() : first;
    if (first < 1)
        return QStringLiteral("Records are counted from 1; there is no record %1.").arg(first);
    if (toTheEnd) {
        part.firstRecord = first;
        return {};
    }
    if (last < first)
        return QStringLiteral("Records from %1 to %2: the last record comes before the first.")
            .arg(first)
            .arg(last);
    part.firstRecord = first;
    part.lastRecord = last;
    return {};
}

QString readStartPosition(const QString &text, RunPart &part)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    const qint64 position = trimmed.toLongLong(&ok);
    // An empty text also leaves ok false, so it has to be handled before ok is tested.
    if (trimmed.isEmpty()) {
        part.startPosition = 1;
        return {};
    }
    // The upper limit lets the value fit an int; startPositionProblem compares it with the sheet.
    if (!ok || position < 1 || position > 1000000)
        return QStringLiteral("Start at label position takes a label position from 1; not \"%1\".")
            .arg(trimmed);
    part.startPosition = int(position);
    return {};
}

QString startPositionProblem(const RunPart &part, int positionsPerSheet)
{
    if (part.startPosition >= 1 && part.startPosition <= positionsPerSheet)
        return {};
    return QStringLiteral("Start at label position must be from 1 to %1 (the label positions "
                          "of the sheet); not %2.")
        .arg(positionsPerSheet)
        .arg(part.startPosition);
}

QString recordRangeProblem(const RunPart &part, const QString &fileName, qint64 recordsInFile)
{
    // An open range needs at least its first record: "12-" on a file of 11 is refused.
    const qint64 last = part.lastRecord.value_or(part.firstRecord);
    if (last <= recordsInFile)
        return {};
    return QStringLiteral("%1 holds %2: records %3 to %4 cannot be printed; "
                          "nothing was printed.")
        .arg(fileName)
        .arg(recordsInFile == 1 ? QStringLiteral("1 record")
                                : QStringLiteral("%1 records").arg(recordsInFile))
        .arg(part.firstRecord)
        .arg(last);
}

} // namespace quillet
