#pragma once

#include "merge/WorkbookArchive.h"
#include "merge/WorkbookReader.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace quillet {

// The parts of an Office Open XML workbook that say what its sheets are and how their
// cells show: each reader returns false with *error set.
struct XlsxRelationship {
    QString type;   // the last part of the type's URI: "worksheet", "sharedStrings", ...
    QString target; // a member name of the archive
};
using XlsxRelationships = QHash<QString, XlsxRelationship>;

struct XlsxSheetEntry {
    QString name;
    QString relationshipId;
};

struct XlsxWorkbook {
    QList<XlsxSheetEntry> sheets;
    bool date1904 = false;
};

// The relationships of the member at partPath, from its .rels member beside it (a
// missing .rels member is no relationships).
bool readXlsxRelationships(WorkbookArchive &archive, const QString &partPath, const WorkbookLimits &limits,
                           XlsxRelationships *relationships, QString *error);
bool readXlsxWorkbook(WorkbookArchive &archive, const QString &path, const WorkbookLimits &limits,
                      XlsxWorkbook *workbook, QString *error);
// The number format code of every cell style, in the order cells refer to them.
bool readXlsxStyles(WorkbookArchive &archive, const QString &path, const WorkbookLimits &limits,
                    QStringList *formatCodes, QString *error);
bool readXlsxSharedStrings(WorkbookArchive &archive, const QString &path, const WorkbookLimits &limits,
                           QStringList *strings, QString *error);

// Office Open XML writes characters XML cannot hold as _xHHHH_ (_x000D_ for a carriage
// return, _x005F_ for an underscore itself); this gives the characters back.
QString decodeXlsxEscapes(const QString &text);

} // namespace quillet
