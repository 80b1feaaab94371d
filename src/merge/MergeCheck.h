#pragma once

#include "merge/MergeOptions.h"

#include <QString>
#include <QStringList>

namespace quillet {

// What a merge file holds, read through once before a print or an Open, and what in it
// would not print as the file says: records whose number of fields differs from the
// first line's, records cut at the reader's bound, records with fields past the 15th,
// and lines that look like a header line but print as labels. Text import files are
// only counted: their records have no fixed number of fields.
struct MergeFileReport {
    bool readable = false;
    QString error;               // why it cannot be read, where the reader says
    qint64 records = 0;          // data records, the header line not counted
    qsizetype mostFields = 0;    // the most fields of any record
    QStringList fieldNames;      // of the header line
    QStringList warnings;        // one sentence each, naming the records
};

MergeFileReport checkMergeFile(const QString &path, const ResolvedMerge &how);

// "CSV, comma, 30 records, first line names the fields"
QString mergeFileDescription(const ResolvedMerge &how, const MergeFileReport &report);

// "Records 5, 9 and 12", "Record 3", "Records 1, 2, ... 10 and 25 more".
QString recordNumbersText(const QList<qint64> &numbers, qint64 total);

// The question before a print whose file has warnings.
QString mergeWarningsQuestion(const QString &fileName, const QStringList &warnings);

} // namespace quillet
