/*
 * Turns a workbook file into a table, or into one sentence saying why it was refused. readWorkbook
 * opens the archive, readFrom picks the OpenDocument or Office Open XML reader by the members it
 * finds, and readWorkbook then words any error around the file's name. isWorkbookFile is a cheaper
 * test that opens no archive.
 */
#include "merge/WorkbookReader.h"

#include "merge/OdsSheetReader.h"
#include "merge/WorkbookArchive.h"
#include "merge/XlsxSheetReader.h"
#include "model/RegularFile.h"

#include <QFileInfo>

namespace quillet {

namespace {

const QByteArray kOdsMime = QByteArrayLiteral("application/vnd.oasis.opendocument.spreadsheet");

// Expects why as a clause without a capital or full stop, since it lands between the colon and the
// final stop.
QString refusal(const QString &path, const QString &why)
{
    return QStringLiteral("%1 could not be read as a spreadsheet: %2.").arg(QFileInfo(path).fileName(), why);
}

WorkbookTable readFrom(WorkbookArchive &archive, int sheetIndex, const WorkbookLimits &limits)
{
    // OpenDocument names its kind in a "mimetype" member; Office Open XML lists its
    // content types, and every writer puts the workbook at the same place.
    if (archive.contains(QStringLiteral("mimetype"))) {
        // The 4096-byte bound is ample for a type name; a longer member is refused as an error.
        const std::optional<QByteArray> mime = archive.readMember(QStringLiteral("mimetype"), 4096);
        if (!mime)
            return {{}, {}, archive.error()};
        // A spreadsheet template is read like a spreadsheet.
        if (!mime->trimmed().startsWith(kOdsMime))
            return {{}, {}, QStringLiteral("it is an OpenDocument file of another kind (%1)")
                                .arg(QString::fromLatin1(mime->trimmed().left(80)))};
        return readOdsSheet(archive, sheetIndex, limits);
    }
    if (archive.contains(QStringLiteral("[Content_Types].xml")))
        return readXlsxSheet(archive, sheetIndex, limits);
    // An OpenDocument file that lacks its mimetype member is still accepted by its content.
    if (archive.contains(QStringLiteral("content.xml")))
        return readOdsSheet(archive, sheetIndex, limits);
    return {{}, {}, QStringLiteral("it is a zip archive, but neither an OpenDocument nor an Office Open XML workbook")};
}

} // namespace

// A matching suffix is enough without opening the file, so even a missing report.XLSX gives true.
bool isWorkbookFile(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"ods" || suffix == u"xlsx")
        return true;
    QFile file;
    if (!openRegularFile(file, path))
        return false;
    // A file shorter than four bytes compares unequal and gives false.
    return file.read(4) == QByteArrayLiteral("PK\x03\x04");
}

WorkbookTable readWorkbook(const QString &path, int sheetIndex)
{
    return readWorkbook(path, sheetIndex, WorkbookLimits());
}

WorkbookTable readWorkbook(const QString &path, int sheetIndex, const WorkbookLimits &limits)
{
    WorkbookArchive archive(limits);
    WorkbookTable table;
    if (!archive.open(path)) {
        table.error = refusal(path, archive.error());
        return table;
    }
    table = readFrom(archive, sheetIndex, limits);
    // Rows read before the failure are dropped so that no caller takes part of a sheet for the
    // whole; any sheet names stay.
    if (!table.error.isEmpty()) {
        table.rows.clear();
        table.error = refusal(path, table.error);
    }
    return table;
}

} // namespace quillet
