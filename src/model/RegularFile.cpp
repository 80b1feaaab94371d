/*
 * Opens a path through POSIX calls, checks the kind of the opened descriptor, and only then hands
 * that descriptor to the caller's QFile.
 */
#include "model/RegularFile.h"

#include <QDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillet {

bool openRegularFile(QFile &file, const QString &path, QString *error)
{
    const auto failed = [&](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (file.isOpen())
        file.close();
    file.setFileName(path);
    if (path.isEmpty())
        return failed(QString::fromLocal8Bit(std::strerror(ENOENT)));
    // Without blocking: opening a FIFO for reading would wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return failed(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return failed(QStringLiteral("%1 is not a regular file").arg(QDir::toNativeSeparators(path)));
    }
    // Non-blocking mode was wanted for the open alone, so it is cleared before the first read. If
    // the flags cannot be fetched, the descriptor is used as it is.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // AutoCloseHandle makes the QFile own fd once this open succeeds; until then each failure path
    // has to close fd itself.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failed(file.errorString());
    }
    return true;
}

} // namespace quillet
