#pragma once

#include "merge/ImportFields.h"
#include "merge/MergeOptions.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace quillet {

// The records of a merge file as the print run takes them: one record a label, its
// fields into ImportFields. Every reader (the text import format, delimited files, a
// table read whole such as a workbook's sheet) is one of these, so the run, its bar-code
// helper and the preview do not know which file they read.
class MergeSource {
public:
    virtual ~MergeSource() = default;

    virtual bool atEnd() const = 0;
    // The next record's fields 1 to 60 (every entry emptied first); fields null: the
    // record is passed over. False at the end of the data.
    virtual bool readRecord(ImportFields *fields) = 0;
    // Where the next record starts (bytes into a file, or a row of a table); seek goes
    // back to such a place.
    virtual qint64 position() const = 0;
    virtual bool seek(qint64 position) = 0;
    // The record last read was cut at the reader's size bound.
    virtual bool lastRecordCut() const { return false; }
    // Records past this many bytes are cut there (16 MB unless set; tests use less).
    virtual void setMaxRecordBytes(qint64) {}
    // The fields of the record last read, counted in full (past the 60th too); 0 where
    // the format does not count them.
    virtual qsizetype lastFieldCount() const { return 0; }
    // The header line's fields (empty when the first line is a record).
    const QStringList &fieldNames() const { return m_fieldNames; }

protected:
    QStringList m_fieldNames;
};

// Opens a merge file as how says; the first record read is the first data record (a
// header line is passed over). Nothing, and *error said why, when it cannot be read.
std::unique_ptr<MergeSource> openMergeSource(const QString &path, const ResolvedMerge &how,
                                             QString *error = nullptr);

// Rows already in memory (a workbook's sheet): row 0 is the header when header is set.
std::unique_ptr<MergeSource> makeTableSource(QList<QStringList> rows, bool header);

// Copies fields 1 to 60 of a record (fields[0] is field 1) into ImportFields.
void storeImportFields(const QStringList &fields, ImportFields &into);

} // namespace quillet
