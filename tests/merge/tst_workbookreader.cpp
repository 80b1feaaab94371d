/*
 * Reads spreadsheet files and compares the cells with the text a spreadsheet program shows for
 * them. Fixtures cover whole ODS and XLSX books. Other cases build an archive member by member,
 * write it to a temporary folder through readMembers and read it back, which makes odd or damaged
 * content easy to state. A refused file gives an error text and no rows. Number formatting, sheet
 * lookup and the cache are also tested on their own.
 */
#include "merge/WorkbookReader.h"

#include "merge/CellNumberFormat.h"
#include "merge/WorkbookCache.h"
#include "merge/WorkbookFiles.h"
#include "support/TempFolder.h"

#include <QtTest>

using namespace quillet;
using namespace quillet::test;

using Rows = QList<QStringList>;
// Needed for the table columns that hold expected rows. QTest finds the type through the alias.
Q_DECLARE_METATYPE(Rows)

namespace {

QString fixture(const QString &name)
{
    return QStringLiteral(QUILLET_FIXTURES "/merge/") + name;
}

// The expected cells are text as displayed, not stored values. The last column is twice the
// balance: 1234.5 shows as $1,234.50 and its double as 2469. Alan's empty street keeps its place,
// so the columns after it do not move.
const Rows kPeople = {
    {"Name", "Street", "City", "Joined", "Balance", "Share", "Double"},
    {"Ada Lovelace", "12 St James's Square", "London", "1843-07-05", "$1,234.50", "12.50%", "2469"},
    {"Alan Turing", "", "Wilmslow", "1954-06-07", "-42", "50.00%", "-84"},
    {"Grace Hopper", "1 Navy Way", "Arlington", "1992-01-01", "0.125", "100.00%", "0.25"},
};

// Two empty rows lie between filled ones and have to stay, or the x row would move up. Short rows
// are filled with empty cells to the sheet's width of four.
const Rows kLayout = {
    {"Code", "Label", "Flag", "Note"},
    {"00123", "Same", "TRUE", "two\nlines"},
    {"00123", "Same", "TRUE", "two\nlines"},
    {"", "", "", ""},
    {"", "", "", ""},
    {"x", "", "", ""},
    {"7", "7", "7", "7"},
};

// The people sheet as the two-sheet workbook has it: its formula took the currency
// format of the cell it reads.
Rows peopleWithCurrencyFormula()
{
    // Works on a copy, since kPeople is the expected result of other cases. Row 1 is the first
    // person and column 6 is "Double".
    Rows rows = kPeople;
    rows[1][6] = QStringLiteral("$2,469.00");
    return rows;
}

// Reads a workbook written member by member into a temporary folder.
WorkbookTable readMembers(const QList<ZipMember> &members, int sheet = 0, const WorkbookLimits &limits = {},
                          const QString &name = QStringLiteral("book.xlsx"))
{
    // The folder lives only for this call, so the table returned has to hold its own text and not
    // refer back to the file.
    TempFolder folder;
    const QString path = folder.path(name);
    // A failed write is reported through the table's error, the third member, so a test that
    // compares errors shows the cause instead of a puzzling read failure.
    if (!writeZip(path, members))
        return {{}, {}, QStringLiteral("the test could not write its archive")};
    return readWorkbook(path, sheet, limits);
}

// Both arguments go into the XML as they are, so a caller has to escape special characters itself.
QByteArray odsCell(const QByteArray &text, const QByteArray &attributes = {})
{
    return "<table:table-cell " + attributes + "><text:p>" + text + "</text:p></table:table-cell>";
}

} // namespace

class WorkbookReaderTest : public QObject {
    Q_OBJECT
private slots:
    // Sheets count from 0 here. The same expected rows serve the ODS and the XLSX form of each
    // book, so the two readers have to agree cell by cell.
    void spreadsheetFilesGiveTheSheetAsShown_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("sheet");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<Rows>("rows");
        const QStringList two{"people", "Codes"};
        QTest::newRow("people.ods") << "people.ods" << 0 << QStringList{"people"} << kPeople;
        QTest::newRow("people.xlsx") << "people.xlsx" << 0 << QStringList{"people"} << kPeople;
        QTest::newRow("layout.ods") << "layout.ods" << 0 << QStringList{"layout"} << kLayout;
        QTest::newRow("layout.xlsx") << "layout.xlsx" << 0 << QStringList{"layout"} << kLayout;
        QTest::newRow("two_sheets.ods first") << "two_sheets.ods" << 0 << two << peopleWithCurrencyFormula();
        QTest::newRow("two_sheets.ods second") << "two_sheets.ods" << 1 << two << kLayout;
        QTest::newRow("two_sheets.xlsx first") << "two_sheets.xlsx" << 0 << two << peopleWithCurrencyFormula();
        QTest::newRow("two_sheets.xlsx second") << "two_sheets.xlsx" << 1 << two << kLayout;
    }

    void spreadsheetFilesGiveTheSheetAsShown()
    {
        QFETCH(QString, file);
        QFETCH(int, sheet);
        QFETCH(QStringList, names);
        QFETCH(Rows, rows);
        QVERIFY(isWorkbookFile(fixture(file)));
        // Sheet -1 asks for the names alone: the list is filled, no rows are read and there is no
        // error.
        const WorkbookTable namesOnly = readWorkbook(fixture(file), -1);
        QCOMPARE(namesOnly.error, QString());
        QCOMPARE(namesOnly.sheetNames, names);
        QVERIFY(namesOnly.rows.isEmpty());
        const WorkbookTable table = readWorkbook(fixture(file), sheet);
        QCOMPARE(table.error, QString());
        QCOMPARE(table.sheetNames, names);
        QCOMPARE(table.rows, rows);
    }

    // Either sign is enough: LIST.XLSX passes by its extension, in capitals and with no archive
    // inside, and data.bin by its first four bytes. A file that has neither, or is not there, is
    // no workbook.
    void workbooksAreKnownByNameOrSignature()
    {
        TempFolder folder;
        QVERIFY(isWorkbookFile(folder.write(QStringLiteral("LIST.XLSX"), "not a zip")));
        QVERIFY(isWorkbookFile(folder.write(QStringLiteral("data.bin"), "PK\x03\x04rest")));
        QVERIFY(!isWorkbookFile(folder.write(QStringLiteral("list.csv"), "Name,City\nAda,London\n")));
        QVERIFY(!isWorkbookFile(fixture(QStringLiteral("people.csv"))));
        QVERIFY(!isWorkbookFile(folder.path(QStringLiteral("missing.txt"))));
    }

    // Cells a writer may put in ways LibreOffice does not: each case one small sheet.
    void xlsxCellsAsTheSheetShowsThem_data()
    {
        QTest::addColumn<QByteArray>("sheetData");
        QTest::addColumn<QByteArray>("strings");
        QTest::addColumn<QByteArray>("styles");
        QTest::addColumn<QByteArray>("workbookPr");
        QTest::addColumn<Rows>("rows");
        // A cell's s attribute is an index from 0 into cellXfs, which has six entries here. So
        // s="1" leads to format 14, and s="4" leads to format 164, whose code 00000 is given in
        // numFmts.
        const QByteArray dateStyles =
            "<numFmts><numFmt numFmtId=\"164\" formatCode=\"00000\"/></numFmts>"
            "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"22\"/><xf numFmtId=\"18\"/>"
            "<xf numFmtId=\"164\"/><xf numFmtId=\"4\"/></cellXfs>";
        // The first cell is B2 and the widest row ends at D. Row 1, row 3 and the skipped cells
        // therefore come out empty, each row four cells wide.
        QTest::newRow("gaps between cells and rows")
            << QByteArray("<row r=\"2\"><c r=\"B2\" t=\"inlineStr\"><is><t>b</t></is></c>"
                          "<c r=\"D2\" t=\"inlineStr\"><is><t>d</t></is></c></row>"
                          "<row r=\"4\"><c r=\"A4\"><v>1</v></c></row>")
            << QByteArray() << QByteArray() << QByteArray()
            << Rows{{"", "", "", ""}, {"", "b", "", "d"}, {"", "", "", ""}, {"1", "", "", ""}};
        // A cell or row without a reference takes the place after the one before it: the cell
        // after C2 becomes D2. That widens the sheet to four columns, so the first row is filled
        // up as well.
        QTest::newRow("cells and rows without references follow on")
            << QByteArray("<row><c><v>1</v></c><c><v>2</v></c></row><row><c r=\"C2\"><v>3</v></c><c><v>4</v></c></row>")
            << QByteArray() << QByteArray() << QByteArray() << Rows{{"1", "2", "", ""}, {"", "", "3", "4"}};
        // The value of a t="s" cell is an index from 0 into the string table. Index 1 is joined
        // from its runs Ri and ch, while the rPh text is no part of the cell.
        QTest::newRow("rich shared strings without their reading aid")
            << QByteArray("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c><c r=\"B1\" t=\"s\"><v>0</v></c></row>")
            << QByteArray("<si><t>plain</t></si><si><r><t>Ri</t></r><r><rPr><b/></rPr><t>ch</t></r>"
                          "<rPh sb=\"0\" eb=\"1\"><t>reading</t></rPh></si>")
            << QByteArray() << QByteArray() << Rows{{"Rich", "plain"}};
        // A formula without a stored result gives an empty cell; nothing is calculated. In the
        // last cell _x000D_ stands for a CR and _x005F_ for an underscore, so b_x005F_x becomes
        // b_x and is not decoded a second time.
        QTest::newRow("inline strings, booleans, errors, formula text")
            << QByteArray("<row r=\"1\"><c t=\"inlineStr\"><is><r><t>in</t></r><r><t>line</t></r></is></c>"
                          "<c t=\"b\"><v>0</v></c><c t=\"b\"><v>1</v></c><c t=\"e\"><v>#DIV/0!</v></c>"
                          "<c t=\"str\"><f>A1&amp;\"!\"</f><v>inline!</v></c><c><f>1/0</f></c>"
                          "<c t=\"inlineStr\"><is><t>a_x000D_b_x005F_x</t></is></c></row>")
            << QByteArray() << QByteArray() << QByteArray()
            << Rows{{"inline", "FALSE", "TRUE", "#DIV/0!", "inline!", "", "a\rb_x"}};
        // The fraction of a date is the time of day, so 45366.75 is 18:00 on day 45366. Style 9
        // lies past the six entries of the table, and its number is shown as if it had no format:
        // 0.3.
        QTest::newRow("built-in date formats, leading zeros, thousands")
            << QByteArray("<row r=\"1\"><c s=\"1\"><v>45366</v></c><c s=\"2\"><v>45366.75</v></c>"
                          "<c s=\"3\"><v>0.25</v></c><c s=\"4\"><v>2134</v></c><c s=\"5\"><v>1234567.891</v></c>"
                          "<c s=\"9\"><v>0.30000000000000004</v></c></row>")
            << QByteArray() << dateStyles << QByteArray()
            << Rows{{"3/15/2024", "3/15/2024 18:00", "6:00 AM", "02134", "1,234,567.89", "0.3"}};
        // The 1904 count starts 1462 days later, so 43904 + 1462 = 45366, the same day as in the
        // row above.
        QTest::newRow("dates counted from 1904")
            << QByteArray("<row r=\"1\"><c s=\"1\"><v>43904</v></c></row>") << QByteArray() << dateStyles
            << QByteArray("date1904=\"1\"") << Rows{{"3/15/2024"}};
    }

    void xlsxCellsAsTheSheetShowsThem()
    {
        QFETCH(QByteArray, sheetData);
        QFETCH(QByteArray, strings);
        QFETCH(QByteArray, styles);
        QFETCH(QByteArray, workbookPr);
        QFETCH(Rows, rows);
        XlsxParts parts;
        parts.sheetData = sheetData;
        parts.sharedStrings = strings;
        parts.styles = styles;
        parts.workbookPr = workbookPr;
        const WorkbookTable table = readMembers(xlsxMembers(parts));
        QCOMPARE(table.error, QString());
        QCOMPARE(table.rows, rows);
    }

    void odsCellsAsTheSheetShowsThem_data()
    {
        // The last row's repeat counts, four and three thousand million, are beyond a signed
        // 32-bit integer. They have to be read in a wider type and must not turn into real rows or
        // cells while the cells are empty.
        QTest::addColumn<QByteArray>("rowsXml");
        QTest::addColumn<Rows>("rows");
        // text:c="3" stands for three blanks, and a line break inside a cell is an LF. The comment
        // has a paragraph of its own ahead of the cell's text, so the reader must tell whose
        // paragraph it is in.
        QTest::newRow("spaces, tabs, breaks, spans; comments and notes left out")
            << QByteArray("<table:table-row><table:table-cell><office:annotation><text:p>a comment</text:p></office:annotation>"
                "<text:p>a<text:s text:c=\"3\"/>b<text:tab/>c<text:line-break/><text:span>d</text:span>"
                "<text:note><text:note-body><text:p>note</text:p></text:note-body></text:note></text:p>"
                "</table:table-cell></table:table-row>")
            << Rows{{"a   b\tc\nd"}};
        // These cells have no text:p, so the value comes from the attribute that belongs to the
        // type, in its stored form: the boolean stays "true" and the date stays in ISO form.
        QTest::newRow("stored values where no text is shown")
            << QByteArray("<table:table-row><table:table-cell office:value-type=\"float\" office:value=\"2.5\"/>"
                          "<table:table-cell office:value-type=\"date\" office:date-value=\"2024-03-15\"/>"
                          "<table:table-cell office:value-type=\"boolean\" office:boolean-value=\"true\"/>"
                          "<table:table-cell office:value-type=\"string\" office:string-value=\"s\"/>"
                          "</table:table-row>")
            << Rows{{"2.5", "2024-03-15", "true", "s"}};
        // A sheet with formatting to its last row and column says so in repeat counts of
        // about a million; empty, they cost nothing and are no records.
        QTest::newRow("merged cells and the grid's empty rest")
            << ("<table:table-header-rows><table:table-row>" + odsCell("Merged", "table:number-columns-spanned=\"2\"")
                + "<table:covered-table-cell/>" + odsCell("c")
                + "<table:table-cell table:number-columns-repeated=\"16381\"/></table:table-row></table:table-header-rows>"
                  "<table:table-row-group><table:table-row>" + odsCell("1") + odsCell("2") + odsCell("3")
                + "</table:table-row></table:table-row-group>"
                  "<table:table-row table:number-rows-repeated=\"4000000000\">"
                  "<table:table-cell table:number-columns-repeated=\"3000000000\"/></table:table-row>")
            << Rows{{"Merged", "", "c"}, {"1", "2", "3"}};
    }

    void odsCellsAsTheSheetShowsThem()
    {
        QFETCH(QByteArray, rowsXml);
        QFETCH(Rows, rows);
        // The rows are wrapped in a table named S, so the row data needs to hold only what is
        // under test.
        const WorkbookTable table =
            readMembers(odsMembers("<table:table table:name=\"S\">" + rowsXml + "</table:table>"), 0, {},
                        QStringLiteral("book.ods"));
        QCOMPARE(table.error, QString());
        QCOMPARE(table.sheetNames, QStringList{"S"});
        QCOMPARE(table.rows, rows);
    }

    void numbersAsTheirFormatShowsThem_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("date1904");
        QTest::addColumn<QString>("shown");
        QTest::newRow("general drops binary noise") << "0.30000000000000004" << "General" << false << "0.3";
        QTest::newRow("general whole number") << "-42" << "General" << false << "-42";
        QTest::newRow("fixed decimals, rounded") << "2.345" << "0.00" << false << "2.35";
        QTest::newRow("negative sign kept") << "-1234.5" << "#,##0.00" << false << "-1,234.50";
        // The second section formats negative numbers and brings its own parentheses, so no minus
        // sign is added to them.
        QTest::newRow("negative section") << "-42" << "#,##0.00;(#,##0.00)" << false << "(42.00)";
        QTest::newRow("zero section") << "0" << "0;-0;\"none\"" << false << "none";
        QTest::newRow("ZIP code") << "2134" << "00000" << false << "02134";
        // Digits fill the places from the right across the hyphen. 21345678 is padded to nine
        // places, 021345678, and split into 02134 and 5678.
        QTest::newRow("ZIP+4") << "21345678" << "00000-0000" << false << "02134-5678";
        QTest::newRow("optional digits") << "3.1" << "#.##" << false << "3.1";
        QTest::newRow("percent") << "0.125" << "0.0%" << false << "12.5%";
        // Only the symbol is taken from the brackets. The code after the hyphen changes neither
        // the comma nor the point in the number.
        QTest::newRow("currency symbol") << "1234.5" << "[$€-407] #,##0.00" << false << "€ 1,234.50";
        QTest::newRow("quoted text and colour") << "7" << "[Red]\"No. \"0" << false << "No. 7";
        // Each comma after the last digit place divides by 1000, so 1500000 becomes 1.5.
        QTest::newRow("thousands scaling") << "1500000" << "#,##0.0,," << false << "1.5";
        QTest::newRow("scientific") << "1234" << "0.00E+00" << false << "1.23E+03";
        QTest::newRow("ISO date") << "45366" << "yyyy\\-mm\\-dd" << false << "2024-03-15";
        // Day 45366 is 2024-03-15, and counting back past zero gives dates before 1900: -20632
        // days from 1899-12-30 is 1843-07-05.
        QTest::newRow("before 1900") << "-20632" << "yyyy-mm-dd" << false << "1843-07-05";
        // Days below 60 count from 1899-12-31, one day later than the others, so 31 is 31 January
        // and not the 30th.
        QTest::newRow("day in January 1900") << "31" << "d mmm yyyy" << false << "31 Jan 1900";
        QTest::newRow("names") << "45366" << "dddd, mmmm d" << false << "Friday, March 15";
        // mm means months or minutes depending on its neighbours. After hours it means minutes:
        // 0.5104166667 of a day is 12.25 hours, or 12:15.
        QTest::newRow("minutes beside hours") << "45366.5104166667" << "hh:mm" << false << "12:15";
        // 0.000706018518519 of a day is 61 seconds. Here the seconds after m make it minutes.
        QTest::newRow("minutes before seconds") << "0.000706018518519" << "m:ss" << false << "1:01";
        QTest::newRow("seconds rounded to tenths") << "0.0000115740740741" << "mm:ss.0" << false << "00:01.0";
        // The time is about 0.009 seconds short of midnight. Rounding to whole seconds has to
        // happen before the date is split off, or the old date would appear beside 00:00:00.
        QTest::newRow("midnight rolls the day") << "45366.9999999" << "yyyy-mm-dd hh:mm:ss" << false
                                                << "2024-03-16 00:00:00";
        // Hours in brackets do not start again after 24: one and a half days are 36 hours.
        QTest::newRow("elapsed hours") << "1.5" << "[h]:mm:ss" << false << "36:00:00";
        QTest::newRow("12-hour clock") << "0.75" << "h:mm AM/PM" << false << "6:00 PM";
        QTest::newRow("1904 dates") << "0" << "yyyy-mm-dd" << true << "1904-01-01";
        // Day 60 would be 29 February 1900, which spreadsheets count although that year had no
        // such day. With no date to show, the number itself is given.
        QTest::newRow("the day that never was") << "60" << "yyyy-mm-dd" << false << "60";
        QTest::newRow("not a number") << "n/a" << "0.00" << false << "n/a";
        // Conditions in brackets are not worked out. The number is shown plainly, although 5 is
        // below 10 and the first section would say "small".
        QTest::newRow("condition not followed") << "5" << "[<10]\"small\";0" << false << "5";
    }

    void numbersAsTheirFormatShowsThem()
    {
        QFETCH(QString, stored);
        QFETCH(QString, code);
        QFETCH(bool, date1904);
        QFETCH(QString, shown);
        QCOMPARE(formatCellNumber(stored, code, date1904), shown);
    }

    void filesThatAreNoWorkbookSayWhy_data()
    {
        QTest::addColumn<QList<ZipMember>>("members");
        QTest::addColumn<int>("sheet");
        QTest::addColumn<QString>("reason");
        // Each of the three parts has one thing wrong: an index of 7 into a table of one string, a
        // cell A1 listed after C1, and a v element that is never closed.
        XlsxParts badString;
        badString.sheetData = "<row><c t=\"s\"><v>7</v></c></row>";
        badString.sharedStrings = "<si><t>only</t></si>";
        XlsxParts outOfOrder;
        outOfOrder.sheetData = "<row r=\"1\"><c r=\"C1\"><v>1</v></c><c r=\"A1\"><v>2</v></c></row>";
        XlsxParts badXml;
        badXml.sheetData = "<row><c><v>1</c></row>";
        QTest::newRow("another OpenDocument kind")
            << QList<ZipMember>{{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text", true}} << 0
            << "an OpenDocument file of another kind (application/vnd.oasis.opendocument.text)";
        QTest::newRow("some other archive") << QList<ZipMember>{{QStringLiteral("readme.txt"), "hello"}} << 0
                                            << "neither an OpenDocument nor an Office Open XML workbook";
        // The index 2 asks for the third sheet. The message counts from 1, as a user does, and
        // also says how many sheets there are.
        QTest::newRow("no such sheet") << odsMembers("<table:table table:name=\"A\"/><table:table table:name=\"B\"/>")
                                       << 2 << "it has no sheet 3 (it has 2)";
        QTest::newRow("shared string not there") << xlsxMembers(badString) << 0
                                                 << "a cell refers to shared string 7, which is not there";
        QTest::newRow("cells out of order") << xlsxMembers(outOfOrder) << 0
                                            << "lists cell A1 after a cell to its right";
        QTest::newRow("not well-formed") << xlsxMembers(badXml) << 0 << "xl/worksheets/sheet1.xml is not well-formed XML";
        // The sheet list leads through rId2 to sheet2.xml, which the archive does not hold, so the
        // lookup succeeds and the part itself is not found.
        QTest::newRow("sheet part missing") << xlsxMembers(XlsxParts{.sheets = "<sheet name=\"B\" r:id=\"rId2\"/>"}) << 0
                                            << "xl/worksheets/sheet2.xml is missing";
    }

    void filesThatAreNoWorkbookSayWhy()
    {
        QFETCH(QList<ZipMember>, members);
        QFETCH(int, sheet);
        QFETCH(QString, reason);
        // The ODS archives here are written as book.xlsx too, and still get ODS answers: which
        // kind of workbook it is follows from the members, not from the extension.
        const WorkbookTable table = readMembers(members, sheet);
        // The message names the file without its folder, ahead of the reason.
        QVERIFY2(table.error.startsWith(QStringLiteral("book.xlsx could not be read as a spreadsheet: ")), qPrintable(table.error));
        QVERIFY2(table.error.contains(reason), qPrintable(table.error));
        QVERIFY(table.rows.isEmpty());
    }

    void aFileThatIsNoZipSaysSo()
    {
        TempFolder folder;
        const WorkbookTable table = readWorkbook(folder.write(QStringLiteral("list.xlsx"), "Name,City\n"));
        QCOMPARE(table.error, QStringLiteral("list.xlsx could not be read as a spreadsheet: it is not a zip archive, "
                                             "or a damaged one."));
        // A file that is not there gives an error in the same form, so callers need no check of
        // their own first.
        QVERIFY(readWorkbook(folder.path(QStringLiteral("gone.ods"))).error.startsWith(QStringLiteral("gone.ods could not be read")));
    }

    // Archives made to cost time or memory are refused at the bounds every reader keeps,
    // with the bounds as they ship.
    void hostileArchivesAreRefused_data()
    {
        QTest::addColumn<QList<ZipMember>>("members");
        QTest::addColumn<QString>("reason");

        QList<ZipMember> bomb = odsMembers(QByteArray());
        // Index 1 is content.xml, as the messages show. 48 MB of blanks stay well below the 512 MB
        // bound but pack to far less than a 500th, so it is the ratio that stops them.
        bomb[1].bytes = "<?xml version=\"1.0\"?><a>" + QByteArray(48 * 1024 * 1024, ' ') + "</a>";
        QTest::newRow("zip bomb") << bomb << "content.xml unpacks to more than 500 times its packed size";
        QList<ZipMember> lying = bomb;
        lying[1].claimedSize = 100;
        // The inflater stops at the size the archive claims, and the check sum fails.
        QTest::newRow("zip bomb claiming to be small") << lying << "content.xml is damaged";
        QList<ZipMember> huge = odsMembers(QByteArray());
        // The ull suffix is needed: 3000 * 1024 * 1024 is over three thousand million and would
        // overflow an int. Only the claim is changed, so the size is refused without that much
        // data being there.
        huge[1].claimedSize = 3000ull * 1024 * 1024;
        QTest::newRow("huge unpacked size") << huge << "content.xml is larger than 512 MB when unpacked";
        QList<ZipMember> crowd = odsMembers(QByteArray());
        // The 10000 pictures come on top of the members the book already has, which takes the
        // count just past the bound.
        for (int i = 0; i < 10000; ++i)
            crowd.append({QStringLiteral("Pictures/%1").arg(i), QByteArray(), true});
        QTest::newRow("many members") << crowd << "the archive has more than 10000 members";
        QList<ZipMember> deep = odsMembers(QByteArray());
        // Each element is closed again, so the XML is well-formed and only its depth can be the
        // reason.
        deep[1].bytes = "<?xml version=\"1.0\"?>" + QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000);
        QTest::newRow("deep XML") << deep << "content.xml nests elements more than 256 deep";
        QList<ZipMember> entities = odsMembers(QByteArray());
        // The entities would expand to just 40 characters. It is the declaration that is refused,
        // before its size could matter.
        entities[1].bytes = "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x \"xxxxxxxxxx\"><!ENTITY y \"&x;&x;&x;&x;\">]><a>&y;</a>";
        QTest::newRow("entities") << entities << "content.xml has a document type declaration";
        QList<ZipMember> damaged = odsMembers(odsCell("x"));
        damaged[1].claimedCrc = 12345;
        QTest::newRow("check sum") << damaged << "content.xml is damaged (its check sum does not match)";
        // One filled cell makes the repeat count matter. In the ODS cell table above the same
        // count on an empty row is dropped without an error.
        QTest::newRow("a filled row a billion times")
            << odsMembers("<table:table><table:table-row table:number-rows-repeated=\"4000000000\">" + odsCell("x")
                          + "</table:table-row></table:table>")
            << "the sheet has more than 1048576 rows";
        QTest::newRow("a filled cell a billion times")
            << odsMembers("<table:table><table:table-row>" + odsCell("x", "table:number-columns-repeated=\"3000000000\"")
                          + "</table:table-row></table:table>")
            << "row 1 has more than 16384 columns";
        // The count does not fit a 64-bit number. It has to be taken as too large, not wrap round
        // or be read as no repeat at all.
        QTest::newRow("repeat count past 64 bits")
            << odsMembers("<table:table><table:table-row>"
                          + odsCell("x", "table:number-columns-repeated=\"99999999999999999999999\"")
                          + "</table:table-row></table:table>")
            << "row 1 has more than 16384 columns";
        QTest::newRow("spaces by the billion")
            << odsMembers("<table:table><table:table-row><table:table-cell><text:p><text:s text:c=\"4000000000\"/>"
                          "</text:p></table:table-cell></table:table-row></table:table>")
            << "a cell holds more than 64 million characters";
        // A million rows of one cell keep within the row and cell bounds, but 200 characters each
        // make 200 million, so only the sheet's total of text can stop it.
        QTest::newRow("a long text repeated")
            << odsMembers("<table:table><table:table-row table:number-rows-repeated=\"1000000\">"
                          + odsCell(QByteArray(200, 'x'))
                          + "</table:table-row></table:table>")
            << "the sheet holds more than 64 million characters";
        XlsxParts corner;
        // Two cells, each inside the grid, but the table between them would have 1048576 x 16384
        // cells, over 17 thousand million. The bound on cells has to be checked before the gap is
        // filled.
        corner.sheetData = "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row>";
        QTest::newRow("the grid's far corner") << xlsxMembers(corner) << "the sheet has more than 4000000 cells";
        XlsxParts farRow;
        farRow.sheetData = "<row r=\"99999999999\"><c><v>1</v></c></row>";
        QTest::newRow("a row past the grid") << xlsxMembers(farRow) << "the sheet has more than 1048576 rows";
    }

    void hostileArchivesAreRefused()
    {
        QFETCH(QList<ZipMember>, members);
        QFETCH(QString, reason);
        const WorkbookTable table = readMembers(members);
        QVERIFY2(table.error.contains(reason), qPrintable(table.error));
        // Rows read before the bound was met must not be handed out with the error.
        QVERIFY(table.rows.isEmpty());
    }

    void sheetsAreNamedByNumberOrName()
    {
        // The third sheet's name is itself a number, to show which reading wins.
        const QStringList names{"people", "Codes", "7"};
        // Users count sheets from 1, the result counts from 0, and -1 means there is no such
        // sheet. That is why "0" finds nothing.
        QCOMPARE(workbookSheetIndex(names, QStringLiteral("2")), 1);
        QCOMPARE(workbookSheetIndex(names, QStringLiteral("codes")), 1);
        // Blanks around the name and differences in case do not matter.
        QCOMPARE(workbookSheetIndex(names, QStringLiteral(" People ")), 0);
        QCOMPARE(workbookSheetIndex(names, QStringLiteral("7")), -1); // a number is a position
        QCOMPARE(workbookSheetIndex(names, QStringLiteral("0")), -1);
        QCOMPARE(workbookSheetIndex(names, QStringLiteral("Other")), -1);
    }

    // Every reader of one print gets the sheet read once; a file saved again is read again.
    void theCachedSheetFollowsTheFile()
    {
        TempFolder folder;
        const QString path = folder.path(QStringLiteral("list.ods"));
        QVERIFY(QFile::copy(fixture(QStringLiteral("people.ods")), path));
        QCOMPARE(cachedWorkbook(path, 0).rows, kPeople);
        QCOMPARE(cachedWorkbook(path, 0).rows, kPeople);
        // QFile::copy does not overwrite, so the old file has to go before the other takes its
        // name.
        QFile::remove(path);
        QVERIFY(QFile::copy(fixture(QStringLiteral("layout.ods")), path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // setFileTime needs an open file. A time 60 seconds ahead makes sure the new file does not
        // share the old one's modification time, however fast the test runs.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        file.close();
        QCOMPARE(cachedWorkbook(path, 0).rows, kLayout);
        // Another sheet of the same file is a question of its own: the rows kept for sheet 0 must
        // not answer it.
        QCOMPARE(cachedWorkbook(path, 1).error, QStringLiteral("list.ods could not be read as a spreadsheet: it has no "
                                                               "sheet 2 (it has 1)."));
    }

    // The bounds on the shared-string table, met with smaller bounds than ship.
    void sharedStringTableIsBounded()
    {
        XlsxParts parts;
        parts.sheetData = "<row><c t=\"s\"><v>0</v></c></row>";
        // Five strings of four characters, 20 in all. Each bound below is set just under what this
        // table needs.
        parts.sharedStrings = QByteArray("<si><t>abcd</t></si>").repeated(5);
        WorkbookLimits fewStrings;
        fewStrings.maxSharedStrings = 4;
        QVERIFY(readMembers(xlsxMembers(parts), 0, fewStrings)
                    .error.contains(QStringLiteral("xl/sharedStrings.xml holds more than 4 strings")));
        WorkbookLimits fewCharacters;
        // One less than the 20 characters in the table.
        fewCharacters.maxTextChars = 19;
        QVERIFY(readMembers(xlsxMembers(parts), 0, fewCharacters)
                    .error.contains(QStringLiteral("xl/sharedStrings.xml holds more than 19 characters")));
        WorkbookLimits smallTable;
        // One entry is 20 bytes, so the five alone come to 100, and the element around them takes
        // the part past the bound.
        smallTable.maxStringsBytes = 100;
        QVERIFY(readMembers(xlsxMembers(parts), 0, smallTable)
                    .error.contains(QStringLiteral("xl/sharedStrings.xml is larger than 100 bytes when unpacked")));
        // The same book reads normally with the default bounds, so the errors above come from the
        // bounds and not from the book.
        QCOMPARE(readMembers(xlsxMembers(parts), 0, WorkbookLimits()).rows, Rows{{"abcd"}});
    }
};

QTEST_GUILESS_MAIN(WorkbookReaderTest)
#include "tst_workbookreader.moc"
