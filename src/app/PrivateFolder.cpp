#include "app/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace quillet {

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// A folder above the program's own: the user's or root's, and no one else may add or
// remove entries in it, unless the sticky bit keeps them to their own entries.
QString ancestorProblem(const QString &path, const struct stat &info)
{
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("%1 is not a folder").arg(shown(path));
    if (info.st_uid != ::geteuid() && info.st_uid != 0)
        return QStringLiteral("%1 belongs to another user").arg(shown(path));
    const bool sticky = info.st_mode & S_ISVTX;
    const bool othersWrite = info.st_mode & S_IWOTH;
    // A group of the user's own (the usual private group) is the user.
    const bool groupWrite = (info.st_mode & S_IWGRP) && info.st_gid != ::getegid();
    if (!sticky && (othersWrite || groupWrite))
        return QStringLiteral("%1 can be changed by other users").arg(shown(path));
    return {};
}

QString ownProblem(const QString &path, const struct stat &info)
{
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("%1 is not a folder").arg(shown(path));
    if (info.st_uid != ::geteuid())
        return QStringLiteral("%1 belongs to another user").arg(shown(path));
    if (info.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("%1 can be changed by other users").arg(shown(path));
    return {};
}

// The folders an existing path leads to, links followed, from the root down; the last
// own of them are the program's own.
QString resolvedProblem(const QString &path, bool own)
{
    char resolved[PATH_MAX];
    if (!::realpath(QFile::encodeName(path).constData(), resolved))
        return QStringLiteral("%1 cannot be read (%2)")
            .arg(shown(path), QString::fromLocal8Bit(std::strerror(errno)));
    const QStringList parts = QFile::decodeName(resolved).split(u'/', Qt::SkipEmptyParts);
    QString at;
    for (qsizetype index = -1; index < parts.size(); ++index) {
        if (index >= 0)
            at += u'/' + parts[index];
        const QString folder = at.isEmpty() ? QStringLiteral("/") : at;
        struct stat info {};
        if (::stat(QFile::encodeName(folder).constData(), &info) != 0)
            return QStringLiteral("%1 cannot be read (%2)")
                .arg(shown(folder), QString::fromLocal8Bit(std::strerror(errno)));
        const QString problem = own && index == parts.size() - 1 ? ownProblem(folder, info)
                                                                 : ancestorProblem(folder, info);
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

} // namespace

QString makePrivateFolder(const QString &folder, int ownLevels)
{
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    const qsizetype firstOwn = parts.size() - ownLevels;
    // Folder by folder: each is checked before anything is made in it.
    QString prefix;
    for (qsizetype at = 0; at < parts.size(); ++at) {
        prefix += u'/' + parts[at];
        const QByteArray native = QFile::encodeName(prefix);
        const bool own = at >= firstOwn;
        struct stat entry {};
        if (::lstat(native.constData(), &entry) != 0) {
            if (errno != ENOENT || ::mkdir(native.constData(), 0700) != 0)
                return QStringLiteral("%1 cannot be made (%2)")
                    .arg(shown(prefix), QString::fromLocal8Bit(std::strerror(errno)));
            if (::lstat(native.constData(), &entry) != 0)
                return QStringLiteral("%1 cannot be read (%2)")
                    .arg(shown(prefix), QString::fromLocal8Bit(std::strerror(errno)));
        }
        if (S_ISLNK(entry.st_mode)) {
            if (own)
                return QStringLiteral("%1 is a link, not a folder").arg(shown(prefix));
            if (entry.st_uid != ::geteuid() && entry.st_uid != 0)
                return QStringLiteral("%1 is a link that another user made").arg(shown(prefix));
        }
        if (const QString problem = resolvedProblem(prefix, own); !problem.isEmpty())
            return problem;
    }
    return {};
}

} // namespace quillet
