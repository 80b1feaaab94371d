#pragma once

#include "merge/ImportFields.h"

#include <QFile>
#include <QString>
#include <optional>

namespace quillet {

// Reads the records of a text import file one at a time for the print run; the file
// is never read whole.
class ImportReader {
public:
    // A record that grows past this many bytes ends there (see lastRecordCut).
    static constexpr qint64 kDefaultMaxRecordBytes = 16ll * 1024 * 1024;

    bool open(const QString &path);
    void close();
    bool isOpen() const;
    bool atEnd() const;
    // The next record, or nothing at the end of the file (an empty last line ends it too).
    std::optional<QString> readImportRecord();

    // Where the next record starts, in bytes; seek goes back to such a place (a
    // preview draws one sheet from the record it starts with).
    qint64 position() const;
    bool seek(qint64 position);

    // True when the record last returned was cut at the size bound; the rest of that
    // record was skipped so the next record starts where the file says it does.
    bool lastRecordCut() const { return m_lastRecordCut; }
    void setMaxRecordBytes(qint64 bytes) { m_maxRecordBytes = bytes; }

private:
    QByteArray readLineBytes(qint64 limit, bool *complete);
    void skipRestOfRecord(bool lineComplete, bool lastWasQuote);

    QFile m_file;
    QByteArray m_buffer; // reused for every line, so reading a line allocates nothing new
    qint64 m_maxRecordBytes = kDefaultMaxRecordBytes;
    bool m_lastRecordCut = false;
};

// Splits a record into fields 1 to 60; all 61 entries are emptied first.
void splitImportRecord(const QString &record, ImportFields &fields);

} // namespace quillet
