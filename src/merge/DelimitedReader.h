#pragma once

#include "merge/MergeOptions.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace quillet {

// Reads a CSV, TSV, semicolon or colon file record by record by the common rules: a
// field is quoted only where it needs to be, a quote inside a quoted field is doubled,
// a quoted field may hold delimiters and line breaks, the last line may lack its line
// break, and lines end with CR LF, LF or CR. Blank lines hold no record. The file is read
// in chunks and never whole, so memory does not grow with the number of records.
//
// Text that breaks the rules is read as a spreadsheet would: a quote inside an unquoted
// field is an ordinary character, text after a closing quote joins the field, and a
// quoted field still open at the end of the file ends there.
class DelimitedReader {
public:
    // A record that grows past this many bytes ends there (see lastRecordCut).
    static constexpr qint64 kDefaultMaxRecordBytes = 16ll * 1024 * 1024;
    // Fields kept of one record; those after it are counted (lastFieldCount) only.
    static constexpr qsizetype kMaxKeptFields = 4096;

    // how gives the delimiter, the encoding and the byte-order mark to step over.
    bool open(const QString &path, const ResolvedMerge &how, QString *error = nullptr);
    void close();
    bool isOpen() const { return m_file.isOpen(); }
    bool atEnd() const;

    // The next record's fields (all of them, a line break inside a field as CR LF);
    // false at the end of the file. fields null: the record is passed over.
    bool readRecord(QStringList *fields);

    // Where the next record starts, in bytes; seek goes back to such a place.
    qint64 position() const { return m_bufferStart + m_at; }
    bool seek(qint64 position);

    // The record last read was cut at the size bound: the fields up to the bound were
    // kept and the rest of the record was skipped.
    bool lastRecordCut() const { return m_lastCut; }
    // Fields of the record last read, counted in full even when it was cut.
    qsizetype lastFieldCount() const { return m_lastFieldCount; }
    void setMaxRecordBytes(qint64 bytes) { m_maxRecordBytes = bytes; }

private:
    char16_t unitAt(qsizetype at) const;
    bool fill();
    void skipBlankLines();
    void appendRange(qsizetype from, qsizetype to);
    void endField(QStringList *fields);
    QString decodeField() const;

    QFile m_file;
    QByteArray m_buffer;          // bytes from the file offset m_bufferStart on
    qint64 m_bufferStart = 0;
    qsizetype m_at = 0;           // next unread byte in m_buffer
    qsizetype m_end = 0;          // end of whole units in m_buffer
    bool m_eof = true;
    int m_width = 1;              // bytes a unit: 2 for UTF-16
    bool m_bigEndian = false;
    char16_t m_delimiter = u',';
    TextEncoding m_encoding = TextEncoding::Utf8;

    // The record being read.
    QByteArray m_field;
    bool m_fieldHasBreak = false;
    qint64 m_used = 0;
    bool m_keeping = true;
    qsizetype m_fieldCount = 0;

    qint64 m_maxRecordBytes = kDefaultMaxRecordBytes;
    bool m_lastCut = false;
    qsizetype m_lastFieldCount = 0;
};

} // namespace quillet
