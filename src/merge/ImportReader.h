#pragma once

#include "app/AppState.h"

#include <QFile>
#include <QString>
#include <optional>

namespace quillet {

// Reads the records of a text import file one at a time for the print run; the file
// is never read whole.
class ImportReader {
public:
    bool open(const QString &path);
    void close();
    bool isOpen() const;
    bool atEnd() const;
    // The next record, or nothing at the end of the file.
    std::optional<QString> readImportRecord();

private:
    QFile m_file;
};

// Splits a record into fields 1 to 60; all 61 entries are emptied first.
void splitImportRecord(const QString &record, ImportFields &fields);

} // namespace quillet
