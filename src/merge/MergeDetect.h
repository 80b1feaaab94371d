#pragma once

#include "merge/MergeOptions.h"

#include <QString>
#include <QStringList>

namespace quillet {

// How a merge file is to be read: what the options leave open is decided from the file's
// extension and its first records. The extensions .csv, .tsv and .tab are delimited
// files; any other file (.txt) is read by the import format when every record of its
// first lines begins and ends with a double quote, as the Merge File Editor writes them,
// and as a delimited file otherwise.
ResolvedMerge resolveMerge(const QString &path, const MergeOptions &options);

// The byte-order mark, else UTF-8 when the whole file is valid UTF-8, else Windows-1252.
// A file without a mark whose first bytes are every other one zero is UTF-16.
struct DetectedEncoding {
    TextEncoding encoding = TextEncoding::Utf8;
    qint64 bomBytes = 0;
};
DetectedEncoding detectEncoding(const QString &path);

// The field separator of delimited records, from the candidates comma, tab, semicolon,
// colon and bar: the one that splits the most records into the same number of fields
// (two at least); a comma when none does.
QChar detectDelimiter(const QString &path, const ResolvedMerge &how);

// Whether a first record names the fields: every field filled, none a number, no two
// alike, and either one of them a usual field name (Name, Street, Zip, E-mail...) or a
// column whose first entry has no digit where most of the records below have one.
bool looksLikeHeader(const QStringList &first, const QList<QStringList> &following);

// The first records of a file read as how says, header line included (at most count).
QList<QStringList> firstRecords(const QString &path, const ResolvedMerge &how, int count);

} // namespace quillet
