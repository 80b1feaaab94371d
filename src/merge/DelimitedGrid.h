#pragma once

#include "merge/MergeFileCodec.h"
#include "merge/MergeOptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace quillet {

// The Merge File Editor's side of delimited files and of keeping a file's encoding.

// A file's form as Save As writes it back: the reader it was opened with, its delimiter,
// its encoding and whether it began with a byte-order mark.
struct GridFileForm {
    MergeFormat format = MergeFormat::ImportFile;
    QChar delimiter = u',';
    TextEncoding encoding = TextEncoding::Windows1252;
    bool byteOrderMark = false;
    bool known = false;   // read from a file (a new grid has no form of its own)
};

struct GridLoad {
    std::vector<MergeRow> rows;   // every record (a header line too), then five blank rows
    QStringList warnings;         // what the grid cannot show, with the rows it is in
};

// A delimited file's records as grid rows: the first nine fields each. The warnings name
// the rows with more than nine fields, with another number of fields than row 1, and
// those cut at the reader's bound.
GridLoad loadDelimitedGrid(const QString &path, const ResolvedMerge &how);

// A workbook sheet's rows as grid rows, with the same warning for rows of more than
// nine fields.
GridLoad loadTableGrid(const QList<QStringList> &rows);

// The rows of an import file's text that hold more than nine fields (by the editor's rule:
// fields end at a quote followed by a comma), as the warning Open shows; empty when none.
QString importGridWarning(const QString &fileText);

// The grid's data rows as a delimited file: every row that is not blank, with as many
// fields as the widest row, a field quoted only when it holds the delimiter, a quote or a
// line break (its quotes doubled), each row ended by CR LF.
QString delimitedGridText(const std::vector<MergeRow> &rows, QChar delimiter);

// The text in a file's own encoding; Windows-1252 text that does not fit goes as UTF-8.
QByteArray encodeGridText(const QString &text, const GridFileForm &form);

// What Save As writes for a name: its extension (.csv, .tsv, .tab) makes a delimited
// file, otherwise the grid keeps the form it was opened from.
GridFileForm saveFormFor(const QString &fileName, const GridFileForm &opened);

} // namespace quillet
