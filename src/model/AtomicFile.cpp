#include "model/AtomicFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace quillet {

namespace {

constexpr qint64 kWriteChunk = 256 * 1024;
constexpr int kMaxLinks = 40;   // the kernel gives up on a chain at the same length
constexpr char kTemporaryMark[] = ".quillet-";
constexpr int kRandomLength = 6;   // the XXXXXX of mkostemp

// When this program started, taken as the library is loaded: a temporary file last
// written before it belongs to a save that never finished.
const struct timespec kProgramStart = [] {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}();

QString platformText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

// The kernel's rule for links in shared folders: a link in a sticky folder everyone may
// write to is followed only when its owner is the user or the folder's owner.
bool linkMayBeFollowed(const struct stat &link, const struct stat &folder)
{
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || link.st_uid == geteuid() || link.st_uid == folder.st_uid;
}

mode_t newFileMode()
{
    // The umask can only be read by setting it; nothing else runs in between.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool isTemporaryLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool writtenBeforeStart(const struct stat &info)
{
    return info.st_mtim.tv_sec < kProgramStart.tv_sec
           || (info.st_mtim.tv_sec == kProgramStart.tv_sec
               && info.st_mtim.tv_nsec < kProgramStart.tv_nsec);
}

// Removes what a save of the same target left when it was killed: a regular file of the
// user's own, named like this program's temporary files for that target and written
// before this program started (another program may be saving it now).
void removeStaleTemporaries(const QString &folder, const QByteArray &prefix)
{
    const QByteArray folderPath = nativePath(folder);
    DIR *dir = ::opendir(folderPath.constData());
    if (!dir)
        return;
    const int folderFd = ::dirfd(dir);
    while (const struct dirent *entry = ::readdir(dir)) {
        const QByteArrayView name(entry->d_name);
        if (name.size() != prefix.size() + kRandomLength || !name.startsWith(prefix))
            continue;
        const QByteArrayView random = name.sliced(prefix.size());
        if (!std::all_of(random.begin(), random.end(), isTemporaryLetter))
            continue;
        struct stat info {};
        if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && info.st_nlink == 1
            && writtenBeforeStart(info))
            ::unlinkat(folderFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

} // namespace

QByteArray temporaryFilePrefix(const QString &fileName)
{
    // Cut so that the temporary name still fits in a folder entry.
    constexpr qsizetype kRoom = NAME_MAX - qsizetype(sizeof kTemporaryMark - 1) - kRandomLength;
    QByteArray name = nativePath(fileName);
    if (name.size() > kRoom)
        name.truncate(kRoom);
    return name + kTemporaryMark;
}

QString resolveWriteTarget(const QString &path, QString *error)
{
    QString current = QFileInfo(path).absoluteFilePath();
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat entry {};
        if (::lstat(nativePath(current).constData(), &entry) != 0)
            return current;     // a new file (or an error the open reports)
        if (!S_ISLNK(entry.st_mode))
            return current;
        const QString folder = QFileInfo(current).absolutePath();
        struct stat folderInfo {};
        if (::stat(nativePath(folder).constData(), &folderInfo) == 0
            && !linkMayBeFollowed(entry, folderInfo)) {
            *error = QStringLiteral("%1 is a link that another user made in the shared folder "
                                    "%2; it is not followed")
                         .arg(QDir::toNativeSeparators(current), QDir::toNativeSeparators(folder));
            return {};
        }
        QByteArray target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(nativePath(current).constData(), target.data(),
                                          size_t(target.size()));
        if (length < 0) {
            *error = platformText(errno);
            return {};
        }
        target.truncate(length);
        const QString next = QFile::decodeName(target);
        current = QDir::cleanPath(QFileInfo(next).isAbsolute() ? next : folder + u'/' + next);
    }
    *error = platformText(ELOOP);
    return {};
}

AtomicFile::AtomicFile(QString path) : m_path(std::move(path)) {}

AtomicFile::~AtomicFile()
{
    discard();
}

void AtomicFile::fail(const QString &reason)
{
    if (m_error.isEmpty())
        m_error = reason;
}

void AtomicFile::failWithErrno(int error)
{
    fail(platformText(error));
}

bool AtomicFile::open(OpenMode mode)
{
    if (isOpen() || (mode & ReadOnly) || !(mode & WriteOnly)) {
        fail(platformText(EINVAL));
        return false;
    }
    QString reason;
    m_target = resolveWriteTarget(m_path, &reason);
    if (m_target.isEmpty()) {
        fail(reason);
        return false;
    }
    struct stat old {};
    const bool exists = ::stat(nativePath(m_target).constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        fail(QStringLiteral("%1 is not a regular file").arg(QDir::toNativeSeparators(m_target)));
        return false;
    }
    // Renaming over a file needs only the folder's permission; a file the user may not
    // write is refused as an editor refuses it.
    if (exists && ::faccessat(AT_FDCWD, nativePath(m_target).constData(), W_OK, AT_EACCESS) != 0) {
        failWithErrno(errno);
        return false;
    }
    const QFileInfo target(m_target);
    const QByteArray prefix = temporaryFilePrefix(target.fileName());
    removeStaleTemporaries(target.absolutePath(), prefix);
    QByteArray pattern = nativePath(target.absolutePath()) + '/' + prefix
                         + QByteArray(kRandomLength, 'X');
    m_fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (m_fd < 0) {
        failWithErrno(errno);
        return false;
    }
    m_temporary = QFile::decodeName(pattern);
    // The new file gets the old one's permissions, or those of any new file.
    ::fchmod(m_fd, exists ? (old.st_mode & 07777) : newFileMode());
    return QIODevice::open(mode | Unbuffered);
}

qint64 AtomicFile::writeData(const char *data, qint64 length)
{
    if (m_fd < 0 || failed())
        return -1;
    m_pending.append(data, length);
    if (m_pending.size() >= kWriteChunk && !flushPending())
        return -1;
    return length;
}

bool AtomicFile::flushPending()
{
    const char *at = m_pending.constData();
    qint64 left = m_pending.size();
    while (left > 0 && !failed()) {
        // A short write (a nearly full disk) is followed by one that says why.
        const ssize_t written = ::write(m_fd, at, size_t(left));
        if (written < 0) {
            if (errno != EINTR)
                failWithErrno(errno);
            continue;
        }
        if (written == 0) {
            failWithErrno(ENOSPC); // no progress and no reason: taken as a full disk
            break;
        }
        at += written;
        left -= written;
    }
    m_pending.clear();
    return !failed();
}

bool AtomicFile::commit()
{
    if (m_fd < 0) {
        fail(platformText(EBADF));
        return false;
    }
    flushPending();
    if (!failed() && ::fsync(m_fd) != 0)
        failWithErrno(errno);
    if (::close(m_fd) != 0)
        failWithErrno(errno);
    m_fd = -1;
    if (!failed()
        && ::rename(nativePath(m_temporary).constData(), nativePath(m_target).constData()) != 0)
        failWithErrno(errno);
    if (failed()) {
        ::unlink(nativePath(m_temporary).constData());
        m_temporary.clear();
        QIODevice::close();
        return false;
    }
    m_temporary.clear();
    // The rename itself reaches the disk with the folder.
    const int folder = ::open(nativePath(QFileInfo(m_target).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    QIODevice::close();
    return true;
}

void AtomicFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(nativePath(m_temporary).constData());
        m_temporary.clear();
    }
    m_pending.clear();
    if (isOpen())
        QIODevice::close();
}

} // namespace quillet
