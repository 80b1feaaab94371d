/*
 * Builds the member lists of small OpenDocument and Office Open XML workbooks from XML fragments
 * the caller supplies. The fragments are pasted in as they are, without escaping or checking, so a
 * test can also write odd or broken markup. The functions only return names and contents in order;
 * packing them into a file is left to the caller, who can change or add members first.
 */
#pragma once

#include "support/ZipFiles.h"

#include <QByteArray>
#include <QList>

// Small workbooks written by hand, member by member, for the cases a spreadsheet
// program's own files do not show.
namespace quillet::test {

inline QList<ZipMember> odsMembers(const QByteArray &tables)
{
    // The office, table and text prefixes are declared on the root, so the tables fragment can use
    // them without declarations of its own.
    const QByteArray content =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
        " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
        " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.3\">"
        "<office:body><office:spreadsheet>"
        + tables + "</office:spreadsheet></office:body></office:document-content>";
    // An OpenDocument package has its mimetype member first, so keep this order.
    return {{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet", true},
            {QStringLiteral("content.xml"), content}};
}

struct XlsxParts {
    QByteArray sheetData;        // the rows, inside <sheetData>
    QByteArray sharedStrings;    // the <si> items; no table when empty
    QByteArray styles;           // <numFmts> and <cellXfs>; no styles when empty
    QByteArray workbookPr;       // attributes of <workbookPr>
    // The r:id picks the sheet's part through the workbook relationships: rId1 leads to sheet1.xml
    // and rId2 to sheet2.xml.
    QByteArray sheets = "<sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/>";
};

inline QList<ZipMember> xlsxMembers(const XlsxParts &parts)
{
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    QList<ZipMember> members;
    members.append({QStringLiteral("[Content_Types].xml"),
                    "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                    "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
                    "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/></Types>"});
    members.append({QStringLiteral("_rels/.rels"),
                    "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                    "<Relationship Id=\"rId1\" Type=\"" + rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"});
    members.append({QStringLiteral("xl/workbook.xml"),
                    "<?xml version=\"1.0\"?><workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel + "\"><workbookPr "
                        + parts.workbookPr + "/><sheets>" + parts.sheets + "</sheets></workbook>"});
    // The two targets are written differently on purpose of coverage: the leading slash counts
    // from the package root, while the other is relative to the workbook's folder and resolves to
    // xl/worksheets/sheet2.xml. Only sheet1.xml is written below, so a caller whose sheets use
    // rId2 appends the second member itself.
    QByteArray rels = "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                      "<Relationship Id=\"rId1\" Type=\"" + rel + "/worksheet\" Target=\"/xl/worksheets/sheet1.xml\"/>"
                      "<Relationship Id=\"rId2\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet2.xml\"/>";
    // The relationship and its member are added together, so an empty fragment leaves neither
    // behind.
    if (!parts.sharedStrings.isEmpty()) {
        rels += "<Relationship Id=\"rId3\" Type=\"" + rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
        members.append({QStringLiteral("xl/sharedStrings.xml"),
                        "<?xml version=\"1.0\"?><sst xmlns=\"" + main + "\">" + parts.sharedStrings + "</sst>"});
    }
    // The ids are fixed, not counted: styles stay rId4 even when there are no shared strings and
    // rId3 is absent.
    if (!parts.styles.isEmpty()) {
        rels += "<Relationship Id=\"rId4\" Type=\"" + rel + "/styles\" Target=\"styles.xml\"/>";
        members.append({QStringLiteral("xl/styles.xml"),
                        "<?xml version=\"1.0\"?><styleSheet xmlns=\"" + main + "\">" + parts.styles + "</styleSheet>"});
    }
    // Added only now because the optional parts above still extend the relationships; the closing
    // tag completes them.
    members.append({QStringLiteral("xl/_rels/workbook.xml.rels"), rels + "</Relationships>"});
    members.append({QStringLiteral("xl/worksheets/sheet1.xml"),
                    "<?xml version=\"1.0\"?><worksheet xmlns=\"" + main + "\"><sheetData>" + parts.sheetData
                        + "</sheetData></worksheet>"});
    return members;
}

} // namespace quillet::test
