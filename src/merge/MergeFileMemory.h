#pragma once

#include "merge/MergeOptions.h"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <optional>

namespace quillet {

// The merge file a design was last printed with, and how it was read, kept in the user's
// settings under the design file's name. A merge file in the design's folder (or below
// it) is kept relative to the design, so the two can move together.
struct RememberedMerge {
    QString path;            // absolute
    MergeOptions options;
    bool exists = false;     // the file is still there
};

void rememberMergeFile(QSettings &settings, const QString &designFile, const QString &mergeFile,
                       const MergeOptions &options);
void forgetMergeFile(QSettings &settings, const QString &designFile);
std::optional<RememberedMerge> rememberedMergeFile(const QSettings &settings, const QString &designFile);

// "The merge file list.csv last used with this design is not there any more (moved or
// deleted): /home/ann/list.csv"
QString missingMergeFileText(const RememberedMerge &remembered);

// The field names of a merge file's header line (empty: none, or it cannot be read). A
// file is read again only when it or the options changed since the last call.
QStringList mergeFieldNames(const QString &mergeFile, const MergeOptions &options);

// The Import list entries: "1 Name", "2 Street" for named fields, else "1", "2" ...
QString importEntryText(int field, const QStringList &names);

} // namespace quillet
