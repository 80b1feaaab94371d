/*
 * Saves in QSettings which merge file and reading options go with a design, and restores or
 * removes them. All three operations derive the same settings group from the design's absolute
 * path, so a change to that derivation orphans what is already saved. Options are stored as words
 * and converted back on restoring, where an unknown word falls back to detection. Separately,
 * header names are read through resolveMerge and openMergeSource, and the last result is kept in a
 * static cache.
 */
#include "merge/MergeFileMemory.h"

#include "merge/MergeDetect.h"
#include "merge/MergeSource.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace quillet {

namespace {

// A relative name is resolved against the current directory, so a design opened by a relative or
// by its full path reaches the same group.
QString absoluteDesign(const QString &designFile)
{
    return QFileInfo(designFile).absoluteFilePath();
}

// One group per design; the key is a digest because a path's slashes would make groups.
QString groupFor(const QString &designFile)
{
    return QStringLiteral("mergeFiles/")
           + QString::fromLatin1(
               QCryptographicHash::hash(absoluteDesign(designFile).toUtf8(), QCryptographicHash::Sha1).toHex());
}

// These words are what the settings file holds, and formatFromName compares against them; after
// renaming one, settings saved earlier would read back as Detect.
QString formatName(MergeFormat format)
{
    switch (format) {
    case MergeFormat::Detect:
        return QStringLiteral("detect");
    case MergeFormat::ImportFile:
        return QStringLiteral("import");
    case MergeFormat::Delimited:
        return QStringLiteral("delimited");
    case MergeFormat::Workbook:
        return QStringLiteral("workbook");
    }
    return {};
}

// Reverses formatName by trying each format's word; "detect", an empty value and an unknown word
// all end as Detect.
MergeFormat formatFromName(const QString &name)
{
    for (MergeFormat format : {MergeFormat::ImportFile, MergeFormat::Delimited, MergeFormat::Workbook})
        if (name == formatName(format))
            return format;
    return MergeFormat::Detect;
}

} // namespace

void rememberMergeFile(QSettings &settings, const QString &designFile, const QString &mergeFile,
                       const MergeOptions &options)
{
    if (designFile.isEmpty() || mergeFile.trimmed().isEmpty())
        return;
    const QDir designFolder = QFileInfo(absoluteDesign(designFile)).absoluteDir();
    const QString absolute = QFileInfo(mergeFile.trimmed()).absoluteFilePath();
    QString stored = designFolder.relativeFilePath(absolute);
    // For a design in /work/cards, /work/cards/lists/a.csv becomes "lists/a.csv" and stays
    // relative, while /work/a.csv becomes "../a.csv" and is stored absolute. A file on another
    // Windows drive has no relative form and comes back absolute already.
    if (stored.startsWith(QStringLiteral("..")) || QFileInfo(stored).isAbsolute())
        stored = absolute;
    settings.beginGroup(groupFor(designFile));
    settings.setValue(QStringLiteral("design"), absoluteDesign(designFile));
    settings.setValue(QStringLiteral("file"), stored);
    settings.setValue(QStringLiteral("format"), formatName(options.format));
    // A null delimiter is saved as an empty string, which rememberedMergeFile turns back into
    // null, meaning detect.
    settings.setValue(QStringLiteral("delimiter"), options.delimiter.isNull() ? QString() : delimiterName(options.delimiter));
    settings.setValue(QStringLiteral("header"), options.header == HeaderChoice::Detect ? QStringLiteral("detect")
                                                : options.header == HeaderChoice::Yes   ? QStringLiteral("yes")
                                                                                        : QStringLiteral("no"));
    settings.setValue(QStringLiteral("sheet"), options.sheet);
    settings.endGroup();
    settings.sync();
}

void forgetMergeFile(QSettings &settings, const QString &designFile)
{
    if (designFile.isEmpty())
        return;
    settings.remove(groupFor(designFile));
    settings.sync();
}

std::optional<RememberedMerge> rememberedMergeFile(const QSettings &settings, const QString &designFile)
{
    if (designFile.isEmpty())
        return std::nullopt;
    // The settings are const here and beginGroup is not, so each key is spelled out with its
    // group.
    const QString group = groupFor(designFile) + u'/';
    const QString stored = settings.value(group + QStringLiteral("file")).toString();
    if (stored.isEmpty())
        return std::nullopt;
    RememberedMerge remembered;
    const QDir designFolder = QFileInfo(absoluteDesign(designFile)).absoluteDir();
    // An absolute stored path passes through absoluteFilePath unchanged, so both stored forms are
    // handled; cleanPath then removes "." and ".." parts.
    remembered.path = QDir::cleanPath(designFolder.absoluteFilePath(stored));
    remembered.exists = QFileInfo(remembered.path).isFile();
    MergeOptions &options = remembered.options;
    options.format = formatFromName(settings.value(group + QStringLiteral("format")).toString());
    const QString delimiter = settings.value(group + QStringLiteral("delimiter")).toString();
    // delimiterName writes an unnamed character in quotes, so "#" was saved as three characters
    // and the middle one is taken out; a word such as "semicolon" goes to delimiterFromText as it
    // is.
    options.delimiter = delimiter.isEmpty() ? QChar() : delimiterFromText(delimiter.startsWith(u'"') ? delimiter.mid(1, 1) : delimiter);
    const QString header = settings.value(group + QStringLiteral("header")).toString();
    options.header = header == u"yes" ? HeaderChoice::Yes : header == u"no" ? HeaderChoice::No : HeaderChoice::Detect;
    // A missing or non-numeric value gives sheet 0, and a negative one is raised to 0.
    options.sheet = std::max(0, settings.value(group + QStringLiteral("sheet")).toInt());
    return remembered;
}

QString missingMergeFileText(const RememberedMerge &remembered)
{
    // Both values go into one arg call, so a "%2" inside a file name is not taken for a
    // placeholder.
    return QStringLiteral("The merge file %1 last used with this design is not there any more (moved or deleted): %2")
        .arg(QFileInfo(remembered.path).fileName(), QDir::toNativeSeparators(remembered.path));
}

QStringList mergeFieldNames(const QString &mergeFile, const MergeOptions &options)
{
    struct Cached {
        QString path;
        MergeOptions options;
        QDateTime modified;
        qint64 size = -1;
        QStringList names;
    };
    static Cached cache;
    const QFileInfo info(mergeFile);
    if (mergeFile.isEmpty() || !info.isFile())
        return {};
    if (cache.path == info.absoluteFilePath() && cache.options == options
        && cache.modified == info.lastModified() && cache.size == info.size())
        return cache.names;
    // The key is stored with empty names before reading, so a file that has no header or cannot be
    // opened is not tried again until it or the options change.
    cache = {info.absoluteFilePath(), options, info.lastModified(), info.size(), {}};
    const ResolvedMerge how = resolveMerge(mergeFile, options);
    if (how.header) {
        if (std::unique_ptr<MergeSource> source = openMergeSource(mergeFile, how))
            cache.names = source->fieldNames();
    }
    return cache.names;
}

QString importEntryText(int field, const QStringList &names)
{
    // Fields count from 1 but the list from 0. Field 2 named " Home  street " gives "2 Home
    // street"; a blank name, or a field past the list, gives the number alone.
    if (field >= 1 && field <= names.size() && !names.at(field - 1).trimmed().isEmpty())
        return QStringLiteral("%1 %2").arg(field).arg(names.at(field - 1).simplified());
    return QString::number(field);
}

} // namespace quillet
