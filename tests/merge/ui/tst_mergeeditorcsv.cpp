// The Merge File Editor with the files people keep: CSV and TSV opened and saved back in
// their own form and encoding, and the warning when the grid cannot show a record whole.
#include "app/AppState.h"
#include "app/ui/MainFrame.h"
#include "editor/ui/FormEditor.h"
#include "merge/ui/MergeFileEditor.h"
#include "merge/ui/MergeGridModel.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QPlainTextEdit>
#include <QtTest>

using namespace quillet;
using namespace quillet::test;

namespace {

QByteArray fixtureBytes(const QString &name)
{
    QFile file(QStringLiteral(QUILLET_FIXTURES "/merge/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Typing, one key event a character (the test library maps ASCII keys only).
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

struct EditorFixture {
    ScriptedPrompts prompts;
    TempFolder folder;
    MainFrame frame{appState()};
    MergeFileEditor *editor = nullptr;

    EditorFixture()
    {
        frame.show();
        frame.activateWindow();
        if (!QTest::qWaitForWindowActive(&frame))
            qWarning("the frame did not become active");
        frame.formEditor()->action("mnuMergefile")->trigger();
        editor = frame.findChildWindow<MergeFileEditor>();
    }
    QAction *item(const char *name) const { return editor->findChild<QAction *>(name); }
    QString cell(int row, int column) const { return editor->model().cell(row, column); }
    void open(const QString &path)
    {
        prompts.files.push_back(path);
        item("mnuMergeOpen")->trigger();
    }
    QByteArray saveAs(const QString &name)
    {
        prompts.files.push_back(folder.path(name));
        item("mnuMergeSaveAs")->trigger();
        return folder.read(name);
    }
};

} // namespace

class MergeEditorCsvTest : public QObject {
    Q_OBJECT
private slots:
    // Opened and saved under its own kind of name, a file comes back byte for byte: its
    // delimiter, its quoting, its byte-order mark and its encoding.
    void savedBackAsItWasRead_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("savedAs");
        QTest::addColumn<QStringList>("secondRow");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("spreadsheet CSV with a mark") << "spreadsheet.csv" << "out.csv"
                                                     << QStringList{"Ann Lee", "12 Oak Road", "Springfield"}
                                                     << fixtureBytes("spreadsheet.csv");
        // Quotes only where a field needs them: "1 Main St" loses its own.
        QTest::newRow("quoted line break") << "line_break.csv" << "out.csv" << QStringList{"Ann Lee", "12 Oak Road\r\nFlat 2"}
                                           << fixtureBytes("line_break.csv").replace("\"1 Main St\"", "1 Main St");
        QTest::newRow("Latin-1 with semicolons") << "latin1.csv" << "out.csv" << QStringList{"José", "Genève"}
                                                 << fixtureBytes("latin1.csv");
        QTest::newRow("UTF-16 tabs") << "unicode_text.txt" << "out.txt" << QStringList{"Ann Lee", "Springfield"}
                                     << fixtureBytes("unicode_text.txt");
    }
    void savedBackAsItWasRead()
    {
        QFETCH(QString, file);
        QFETCH(QString, savedAs);
        QFETCH(QStringList, secondRow);
        QFETCH(QByteArray, saved);
        EditorFixture f;
        f.open(QStringLiteral(QUILLET_FIXTURES "/merge/") + file);
        for (int column = 0; column < secondRow.size(); ++column)
            QCOMPARE(f.cell(1, column), secondRow.at(column));
        QCOMPARE(f.prompts.shown.size(), 1);   // the open dialog, and no warning
        QCOMPARE(f.saveAs(savedAs), saved);
    }

    // A UTF-8 import file goes back as UTF-8, not as Windows-1252 (which a spreadsheet
    // would show garbled); an edit in an 8-bit file that does not fit goes as UTF-8.
    void importFileKeepsItsEncoding()
    {
        EditorFixture f;
        const QByteArray utf8 = "\"Zo\xC3\xAB\",\"Caf\xC3\xA9\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n\r\n";
        f.open(f.folder.write("utf8.txt", utf8));
        QCOMPARE(f.cell(0, 0), QStringLiteral("Zoë"));
        QCOMPARE(f.saveAs("back.txt"), utf8);

        const QByteArray latin = "\"Zo\xEB\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n\r\n";
        f.open(f.folder.write("latin.txt", latin));
        QCOMPARE(f.saveAs("latin_back.txt"), latin);
        f.editor->setCurrentCell(0, 1);
        typeText(f.editor->entry(), QStringLiteral("Ω"));
        QVERIFY(f.saveAs("latin_more.txt").contains("\"Zo\xC3\xAB\",\"\xCE\xA9\""));
    }

    // Save As takes the name's kind: a .csv or .tsv of the grid, fields quoted only where
    // needed; a new grid's CSV is UTF-8 with a mark, which spreadsheets read as UTF-8.
    void saveAsCsvOrTsvByName()
    {
        EditorFixture f;
        f.open(QStringLiteral(QUILLET_FIXTURES "/merge/three_records.txt"));
        const QByteArray csv = f.saveAs("three.csv");
        QVERIFY(csv.startsWith("Ann,Lee,12 High St,Springfield,IL,62701,,,x\r\n"));
        QVERIFY(csv.contains("Bob,\"Smith, Jr.\",PO Box 5,"));
        const QByteArray tsv = f.saveAs("three.tsv");
        QVERIFY(tsv.startsWith("Ann\tLee\t12 High St\tSpringfield\tIL\t62701\t\t\tx\r\n"));

        f.item("mnuMergeNew")->trigger();
        f.editor->setCurrentCell(0, 0);
        typeText(f.editor->entry(), QStringLiteral("Zoë \"Z\""));
        QCOMPARE(f.saveAs("new.csv"), QByteArray("\xEF\xBB\xBF\"Zo\xC3\xAB \"\"Z\"\"\"\r\n"));
    }

    // Records with more than nine fields load their first nine, and Open says which ones.
    void warnsWhenSaveAsWouldDropFields()
    {
        EditorFixture f;
        f.open(f.folder.write("wide.csv", "a,b\r\n1,2,3,4,5,6,7,8,9,10,11\r\nc,d\r\n"));
        QCOMPARE(f.cell(1, 8), QStringLiteral("9"));
        QCOMPARE(f.prompts.shown.last().title, QStringLiteral("Open"));
        QCOMPARE(f.prompts.shown.last().text,
                 QStringLiteral("wide.csv:\r\nRow 2 has more than nine fields: the grid shows the first nine, and "
                                "Save As would drop the others.\r\nRow 2 has a number of fields other than the 2 "
                                "of row 1."));
        QByteArray ten;
        for (int field = 1; field <= 10; ++field)
            ten += (field > 1 ? ",\"" : "\"") + QByteArray::number(field) + "\"";
        f.open(f.folder.write("wide.txt", "\"x\"\r\n" + ten + "\r\n" + ten + "\r\n"));
        QVERIFY(f.prompts.shown.last().text.contains(QStringLiteral("Rows 2 and 3 have more than nine fields")));
    }

    // A workbook opens as its first sheet, header row included, the other sheets named;
    // Save As writes it as CSV (UTF-8), since the editor writes no workbooks.
    void workbookOpensAndSavesAsCsv()
    {
        EditorFixture f;
        f.open(QStringLiteral(QUILLET_FIXTURES "/merge/two_sheets.xlsx"));
        QCOMPARE(f.prompts.shown.size(), 2);
        QCOMPARE(f.prompts.shown[1].text, QString("two_sheets.xlsx:\r\nThe grid shows the first of its 2 sheets, \"people\"."));
        QCOMPARE(f.editor->model().rowCount(), 4 + 5);
        QCOMPARE(f.cell(0, 0), QString("Name"));
        QCOMPARE(f.cell(1, 3), QString("1843-07-05"));
        QCOMPARE(f.cell(1, 4), QString("$1,234.50"));
        QCOMPARE(f.cell(2, 1), QString());
        QVERIFY(f.saveAs("out.csv").startsWith("Name,Street,City,Joined,Balance,Share,Double\r\n"
                                               "Ada Lovelace,12 St James's Square,London,1843-07-05,\"$1,234.50\","));
        // A workbook's name is refused: text under it would destroy the workbook there.
        const QByteArray workbook = f.folder.write(QStringLiteral("book.xlsx"), "PK\x03\x04 the user's workbook")
                                        .isEmpty() ? QByteArray() : f.folder.read(QStringLiteral("book.xlsx"));
        QCOMPARE(f.saveAs("book.xlsx"), workbook);
        QCOMPARE(f.prompts.shown.last().text,
                 QDir::toNativeSeparators(f.folder.path(QStringLiteral("book.xlsx")))
                     + QStringLiteral(" was not saved: the grid is saved as text, and a .xlsx name is a "
                                      "spreadsheet workbook's. Choose a .csv, .tsv or .txt name."));
        QVERIFY(f.saveAs("again.ods").isEmpty());
        QVERIFY(!QFileInfo::exists(f.folder.path(QStringLiteral("again.ods"))));

        // A damaged workbook leaves the grid as it was.
        const QString damaged = f.folder.write(QStringLiteral("bad.ods"), "PK\x03\x04 not really");
        f.open(damaged);
        QVERIFY2(f.prompts.shown.last().text.startsWith(QStringLiteral("bad.ods could not be read as a spreadsheet: ")),
                 qPrintable(f.prompts.shown.last().text));
        QVERIFY(f.prompts.shown.last().text.endsWith(QStringLiteral("The grid is unchanged.")));
        QCOMPARE(f.cell(0, 0), QString("Name"));
    }
};

QTEST_MAIN(MergeEditorCsvTest)
#include "tst_mergeeditorcsv.moc"
