#pragma once

#include <QFile>
#include <QString>

namespace quillet {

// Opens a file for reading only when it is a regular file: a FIFO would block the
// program in the open, and a device such as /dev/zero never ends. The kind is checked on
// the opened file itself, so nothing can be swapped in between. On failure the file is
// closed and *error holds the reason.
bool openRegularFile(QFile &file, const QString &path, QString *error = nullptr);

} // namespace quillet
