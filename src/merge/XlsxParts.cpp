/*
 * Reads the supporting parts of an Office Open XML workbook: relationships, the sheet list, cell
 * number formats and shared strings. Each reader hands walkMember a visitor that picks what it
 * needs from the token stream, mostly by remembering the depth of the element it is inside. The
 * visitors work before the member's check sum is known, so what they gathered counts only when the
 * function returns true.
 */
#include "merge/XlsxParts.h"

#include "merge/CellNumberFormat.h"
#include "merge/WorkbookXml.h"

#include <QDir>

namespace quillet {

namespace {

// Keeps the slash, so a name can be appended directly: "xl/workbook.xml" gives "xl/", and a name
// without a folder gives an empty string.
QString folderOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash + 1);
}

// A relationship's target as a member name: from the archive's root when it starts
// with a slash, else from the folder of the part it belongs to.
QString memberOf(const QString &partPath, const QString &target)
{
    // For the part "xl/workbook.xml", "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml",
    // while "/xl/styles.xml" becomes "xl/styles.xml".
    QString joined = target.startsWith(u'/') ? target.mid(1) : folderOf(partPath) + target;
    joined = QDir::cleanPath(joined);
    // cleanPath keeps ".." steps that climb above the start; they are cut so the name stays within
    // the archive, as "../a.xml" becomes "a.xml".
    while (joined.startsWith(QStringLiteral("../")))
        joined = joined.mid(3);
    return joined;
}

// Reads a member's XML from start to end, calling visit at every token.
template <typename Visit>
bool walkMember(WorkbookArchive &archive, const QString &path, qint64 maxBytes, const WorkbookLimits &limits,
                QString *error, Visit visit)
{
    // Declared before xml, which refers to it, so that it is destroyed after it.
    const std::unique_ptr<WorkbookMember> member = archive.openMember(path, maxBytes);
    if (!member) {
        *error = archive.error();
        return false;
    }
    WorkbookXml xml(*member, path, limits.maxDepth);
    while (xml.next()) {
        if (!visit(xml)) {
            // A visitor may set its own message before returning false. Text already in *error
            // would hide the general one, so it should come in empty.
            if (error->isEmpty())
                *error = QStringLiteral("%1 is damaged").arg(path);
            return false;
        }
    }
    // The loop also ends on a failure, so only this call tells a whole member from a broken one.
    if (!xml.finishedWell()) {
        *error = xml.error();
        return false;
    }
    return true;
}

} // namespace

bool readXlsxRelationships(WorkbookArchive &archive, const QString &partPath, const WorkbookLimits &limits,
                           XlsxRelationships *relationships, QString *error)
{
    const QString fileName = partPath.mid(partPath.lastIndexOf(u'/') + 1);
    // "xl/workbook.xml" has its relationships in "xl/_rels/workbook.xml.rels".
    const QString relsPath = folderOf(partPath) + QStringLiteral("_rels/") + fileName + QStringLiteral(".rels");
    relationships->clear();
    // A part without relationships is no error; the result is just empty.
    if (!archive.contains(relsPath))
        return true;
    return walkMember(archive, relsPath, limits.maxSmallPartBytes, limits, error, [&](WorkbookXml &xml) {
        // External targets lie outside the archive and name no member.
        if (xml.isStart() && xml.name() == u"Relationship" && xml.attribute(u"TargetMode") != u"External") {
            if (relationships->size() >= limits.maxEntries) {
                *error = QStringLiteral("%1 has more than %2 relationships").arg(relsPath).arg(limits.maxEntries);
                return false;
            }
            // Only the last segment is kept, so a type ending in "/relationships/worksheet" is
            // stored as "worksheet" whatever URI precedes it. A type without a slash is kept
            // whole.
            const QString type = xml.attribute(u"Type");
            relationships->insert(xml.attribute(u"Id"),
                                  {type.mid(type.lastIndexOf(u'/') + 1), memberOf(partPath, xml.attribute(u"Target"))});
        }
        return true;
    });
}

bool readXlsxWorkbook(WorkbookArchive &archive, const QString &path, const WorkbookLimits &limits,
                      XlsxWorkbook *workbook, QString *error)
{
    return walkMember(archive, path, limits.maxSmallPartBytes, limits, error, [&](WorkbookXml &xml) {
        if (!xml.isStart())
            return true;
        if (xml.name() == u"workbookPr") {
            const QString date1904 = xml.attribute(u"date1904");
            // Both spellings of an XML boolean count; a missing attribute means false.
            workbook->date1904 = date1904 == u"1" || date1904 == u"true";
        } else if (xml.name() == u"sheet") {
            if (workbook->sheets.size() >= limits.maxEntries) {
                *error = QStringLiteral("%1 names more than %2 sheets").arg(path).arg(limits.maxEntries);
                return false;
            }
            // The sheet's r:id is in the relationships namespace, whichever URI it has.
            QString id;
            for (const QXmlStreamAttribute &attribute : xml.xml().attributes()) {
                if (attribute.name() == u"id" && attribute.namespaceUri().contains(u"relationships"))
                    id = attribute.value().toString();
            }
            // Sheets are appended in file order to whatever the list holds, so the caller should
            // pass an empty one.
            workbook->sheets.append({xml.attribute(u"name"), id});
        }
        return true;
    });
}

// Gives one format code per xf in cellXfs, in file order, so that a cell's style number can index
// the list. The ids are resolved after the walk, which makes the order of numFmt and cellXfs
// irrelevant.
bool readXlsxStyles(WorkbookArchive &archive, const QString &path, const WorkbookLimits &limits,
                    QStringList *formatCodes, QString *error)
{
    QHash<int, QString> customCodes;
    QList<int> formatIds;
    int cellXfsDepth = -1;
    const bool read = walkMember(archive, path, limits.maxSmallPartBytes, limits, error, [&](WorkbookXml &xml) {
        if (xml.isStart() && xml.name() == u"numFmt") {
            customCodes.insert(xml.attribute(u"numFmtId").toInt(), xml.attribute(u"formatCode"));
        } else if (xml.isStart() && xml.name() == u"cellXfs") {
            cellXfsDepth = xml.depth();
        } else if (xml.isEnd() && xml.name() == u"cellXfs") {
            cellXfsDepth = -1;
        } else if (xml.isStart() && xml.name() == u"xf" && cellXfsDepth >= 0 && xml.depth() == cellXfsDepth + 1) {
            // Only direct children of cellXfs count: with cellXfs at depth 2, an xf at depth 3. An
            // xf elsewhere, as in cellStyleXfs, would shift the positions.
            formatIds.append(xml.attribute(u"numFmtId").toInt());
        }
        return true;
    });
    if (!read)
        return false;
    formatCodes->clear();
    // A code the file defines wins over the built-in one, and repeated ids stay so that positions
    // hold.
    for (const int id : std::as_const(formatIds))
        formatCodes->append(customCodes.contains(id) ? customCodes.value(id) : builtInNumberFormat(id));
    return true;
}

// Joins the text runs of each si into one string. Each depth variable holds the depth of the open
// element of its kind, or -1 outside one. An si with runs "Ab" and "c" and an rPh holding "x"
// gives "Abc".
bool readXlsxSharedStrings(WorkbookArchive &archive, const QString &path, const WorkbookLimits &limits,
                           QStringList *strings, QString *error)
{
    strings->clear();
    qint64 chars = 0;
    int itemDepth = -1;
    int phoneticDepth = -1; // a reading aid (rPh) whose text is not the string's
    int textDepth = -1;
    QString item;
    return walkMember(archive, path, limits.maxStringsBytes, limits, error, [&](WorkbookXml &xml) {
        if (xml.isStart()) {
            if (xml.name() == u"si" && itemDepth < 0) {
                itemDepth = xml.depth();
                item.clear();
            } else if (itemDepth >= 0 && xml.name() == u"rPh" && phoneticDepth < 0) {
                phoneticDepth = xml.depth();
            } else if (itemDepth >= 0 && phoneticDepth < 0 && xml.name() == u"t") {
                textDepth = xml.depth();
            }
        } else if (xml.isText() && textDepth >= 0) {
            // Counted before it is appended, so item cannot grow past the bound. One t may arrive
            // as several text tokens.
            chars += xml.xml().text().size();
            if (chars > limits.maxTextChars) {
                *error = QStringLiteral("%1 holds more than %2").arg(path, charactersText(limits.maxTextChars));
                return false;
            }
            item += xml.xml().text();
        } else if (xml.isEnd()) {
            // An end tag has its start's depth, and depths begin at 1, so a variable at -1 matches
            // nothing.
            if (xml.depth() == textDepth) {
                textDepth = -1;
            } else if (xml.depth() == phoneticDepth) {
                phoneticDepth = -1;
            } else if (xml.depth() == itemDepth) {
                itemDepth = -1;
                if (strings->size() >= limits.maxSharedStrings) {
                    *error = QStringLiteral("%1 holds more than %2 strings").arg(path).arg(limits.maxSharedStrings);
                    return false;
                }
                // An empty si is added too, because cells refer to strings by position. Decoding
                // waits for the joined text, so an escape split between tokens is still found.
                strings->append(decodeXlsxEscapes(item));
            }
        }
        return true;
    });
}

// Replaces each _xHHHH_ by the UTF-16 unit with that hexadecimal code: "a_x0041_b" gives "aAb".
QString decodeXlsxEscapes(const QString &text)
{
    if (!text.contains(QStringLiteral("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An escape takes seven characters, so i + 6 must still be inside the text.
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            bool ok = false;
            const ushort code = text.mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                out += QChar(code);
                // Moves to the closing underscore, and the loop steps past it. That underscore
                // cannot open another escape, so "_x005F_x000D_" gives the literal text "_x000D_".
                i += 6;
                continue;
            }
        }
        // Anything that is no valid escape, such as "_xyzab_", is kept as written.
        out += text[i];
    }
    return out;
}

} // namespace quillet
