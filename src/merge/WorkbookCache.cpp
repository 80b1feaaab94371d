#include "merge/WorkbookCache.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMutex>

namespace quillet {

namespace {

struct CacheKey {
    QString path;
    qint64 size = -1;
    QDateTime modified;
    int sheet = 0;

    bool operator==(const CacheKey &) const = default;
};

CacheKey keyOf(const QString &path, int sheetIndex)
{
    const QFileInfo info(path);
    return {info.absoluteFilePath(), info.size(), info.lastModified(), sheetIndex};
}

QMutex cacheLock;
CacheKey cachedKey;
WorkbookTable cachedTable;

} // namespace

WorkbookTable cachedWorkbook(const QString &path, int sheetIndex)
{
    const CacheKey key = keyOf(path, sheetIndex);
    QMutexLocker locker(&cacheLock);
    if (!cachedKey.path.isEmpty() && cachedKey == key)
        return cachedTable;
    // Read under the lock: a second reader of the same sheet waits for this one rather
    // than reading the file again beside it.
    WorkbookTable table = readWorkbook(path, sheetIndex);
    // A file that changed while it was read is not kept.
    if (table.error.isEmpty() && keyOf(path, sheetIndex) == key) {
        cachedKey = key;
        cachedTable = table;
    }
    return table;
}

int workbookSheetIndex(const QStringList &sheetNames, const QString &choice)
{
    const QString wanted = choice.trimmed();
    bool number = false;
    const int index = wanted.toInt(&number);
    if (number)
        return index >= 1 && index <= sheetNames.size() ? index - 1 : -1;
    for (qsizetype i = 0; i < sheetNames.size(); ++i) {
        if (sheetNames.at(i).compare(wanted, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

} // namespace quillet
