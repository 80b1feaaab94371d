// Print Control with a spreadsheet's CSV: what the window says it read, the delimiter and
// header choices, the design remembering its merge file, and the warnings before a print.
#include "print/ui/PrintControlWindow.h"

#include "app/AppState.h"
#include "formats/RecentStocks.h"
#include "merge/MergeFileMemory.h"
#include "print/PdfTools.h"
#include "print/PrintFixtures.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/TempSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace quillet;
using namespace quillet::test;

namespace {

template <typename T> T *named(QWidget &window, const QString &name)
{
    return window.findChild<T *>(name);
}

// An address list as a spreadsheet saves it: a byte-order mark, a header, CR LF, and a
// field quoted only because it holds a comma.
QString writeAddressList(const TempFolder &folder, int rows)
{
    QByteArray bytes = "\xEF\xBB\xBFName,Street,City\r\n";
    for (int row = 1; row <= rows; ++row)
        bytes += (row == 2 ? "\"Smith, Person 2\"" : "Person " + QByteArray::number(row)) + ","
                 + QByteArray::number(row) + " Oak Road,Springfield\r\n";
    return folder.write(QStringLiteral("list.csv"), bytes);
}

// Fields 1 to 3 on 30-up address labels, saved as a design file.
void makeAddressDesign(AppState &state, const TempFolder &folder)
{
    state.sheetFormat.labelWidth = 3780;
    state.sheetFormat.labelHeight = 1440;
    state.sheetFormat.columnCount = 3;
    state.sheetFormat.rowCount = 10;
    state.sheetFormat.columnGap = 200;
    state.sheetFormat.sheetTopMargin = 720;
    state.sheetFormat.sheetLeftMargin = 270;
    const int text = addText(state, QStringLiteral("*Import*<[1]>\r\n[2]\r\n[3]"));
    state.design.text(text)->width = 3600;
    state.design.text(text)->height = 1200;
    state.designFileName = folder.write(QStringLiteral("labels.frm"), "FORMAT2\r\n");
}

} // namespace

class MergeFileControlsTest : public QObject {
    Q_OBJECT
    TempSettings m_settings;
private slots:
    void browsePrintAndReopen()
    {
        ScriptedPrompts answers;
        TempFolder folder;
        AppState state;
        makeAddressDesign(state, folder);
        const QString list = writeAddressList(folder, 30);
        {
            PrintControlWindow window(state);
            window.setPrinterChoice({});
            answers.files.push_back(list);
            window.browse();
            QCOMPARE(named<QLabel>(window, "Mergeinfo")->text(),
                     QStringLiteral("CSV, comma, 30 records, first line names the fields"));
            QVERIFY(named<QCheckBox>(window, "Headercheck")->isChecked());
            answers.files.push_back(folder.path(QStringLiteral("out.pdf")));
            window.runPrint();
            QCOMPARE(named<QLabel>(window, "Statusbox")->text(), QStringLiteral("Printed 1 sheet, 30 labels to out.pdf."));
        }
        const QString text = pdfText(folder.path(QStringLiteral("out.pdf")));
        QCOMPARE(text.count(u'<'), 30);
        QCOMPARE(text.count(QStringLiteral("<Person 30>")), 1);
        QCOMPARE(text.count(QStringLiteral("<Smith, Person 2>")), 1);
        QVERIFY(!text.contains(QStringLiteral("<Name>")));

        // The next day: a new Print Control for the same design starts with the file.
        PrintControlWindow again(state);
        QCOMPARE(named<QLabel>(again, "Filepanel")->text(), list);
        QCOMPARE(named<QLineEdit>(again, "Field(11)")->text(), QStringLiteral("..."));
        QVERIFY(named<QLabel>(again, "Mergeinfo")->text().startsWith(QStringLiteral("CSV, comma, 30 records")));

        // A file that has moved says so, and is not put in the panel.
        QVERIFY(QFile::rename(list, folder.path(QStringLiteral("moved.csv"))));
        PrintControlWindow moved(state);
        QCOMPARE(named<QLabel>(moved, "Filepanel")->text(), QString());
        QVERIFY(named<QLabel>(moved, "Mergeinfo")->text().contains(QStringLiteral("moved or deleted")));
    }

    // The header box and the delimiter list, used with the mouse and the keyboard, change
    // how the file is read, and the design remembers the choice.
    void headerAndDelimiterChoices()
    {
        ScriptedPrompts answers;
        TempFolder folder;
        AppState state;
        makeAddressDesign(state, folder);
        const QString list = writeAddressList(folder, 4);
        PrintControlWindow window(state);
        window.show();
        answers.files.push_back(list);
        window.browse();
        auto *header = named<QCheckBox>(window, "Headercheck");
        QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(4, header->height() / 2));
        QVERIFY(!header->isChecked());
        QVERIFY(named<QLabel>(window, "Mergeinfo")->text().startsWith(QStringLiteral("CSV, comma, 5 records\r\n")));
        QVERIFY(named<QLabel>(window, "Mergeinfo")->text().contains(QStringLiteral("looks like a header line")));
        QCOMPARE(rememberedMergeFile(*userSettings(), state.designFileName)->options.header, HeaderChoice::No);

        auto *delimiter = named<QComboBox>(window, "Delimiterlist");
        delimiter->setFocus();
        QTest::keyClick(delimiter, Qt::Key_Down);   // Comma
        QTest::keyClick(delimiter, Qt::Key_Down);   // Semicolon
        QCOMPARE(delimiter->currentText(), QStringLiteral("Semicolon"));
        QVERIFY(named<QLabel>(window, "Mergeinfo")->text().startsWith(QStringLiteral("CSV, semicolon, 5 records")));
        const std::optional<RememberedMerge> remembered = rememberedMergeFile(*userSettings(), state.designFileName);
        QCOMPARE(remembered->options.delimiter, QChar(u';'));
        QCOMPARE(remembered->options.format, MergeFormat::Delimited);
    }

    // A file with records of differing lengths asks before printing; Cancel prints nothing.
    void warningsAskBeforePrinting()
    {
        ScriptedPrompts answers;
        TempFolder folder;
        AppState state;
        makeAddressDesign(state, folder);
        const QString list = folder.write(QStringLiteral("short.csv"), "Name,Street,City\r\nAnn,1 Oak Rd,X\r\nBob\r\n");
        PrintControlWindow window(state);
        window.setPrinterChoice({});
        answers.files.push_back(list);
        window.browse();
        QVERIFY(named<QLabel>(window, "Mergeinfo")->text().contains(QStringLiteral("Record 2 has a number of fields")));
        answers.answers.push_back(PromptAnswer::Cancel);
        const qsizetype before = answers.shown.size();
        window.runPrint();
        QCOMPARE(answers.shown.size(), before + 1);   // the question, and no PDF name asked
        QCOMPARE(answers.shown.last().title, QStringLiteral("Warning"));
        QVERIFY(answers.shown.last().text.contains(
            QStringLiteral("Record 2 has a number of fields other than the 3 of the header line.")));
        QVERIFY(answers.shown.last().text.endsWith(QStringLiteral("OK to print anyway?")));
    }

    // A workbook's sheets are listed by name; choosing one reads it, and the design
    // remembers the choice. Other files have no sheets to choose.
    void sheetChoiceOfAWorkbook()
    {
        ScriptedPrompts answers;
        TempFolder folder;
        AppState state;
        makeAddressDesign(state, folder);
        PrintControlWindow window(state);
        window.show();
        answers.files.push_back(QStringLiteral(QUILLET_FIXTURES "/merge/two_sheets.xlsx"));
        window.browse();
        auto *sheets = named<QComboBox>(window, "Sheetlist");
        QCOMPARE(named<QLabel>(window, "Mergeinfo")->text(),
                 QStringLiteral("Spreadsheet, sheet 1, 3 records, first line names the fields"));
        QVERIFY(sheets->isEnabled());
        QCOMPARE(sheets->count(), 2);
        QCOMPARE(sheets->itemText(1), QStringLiteral("Codes"));
        sheets->setFocus();
        QTest::keyClick(sheets, Qt::Key_Down);
        QCOMPARE(named<QLabel>(window, "Mergeinfo")->text(),
                 QStringLiteral("Spreadsheet, sheet 2, 6 records, first line names the fields"));
        QCOMPARE(rememberedMergeFile(*userSettings(), state.designFileName)->options.sheet, 1);

        answers.files.push_back(writeAddressList(folder, 2));
        window.browse();
        QVERIFY(!sheets->isEnabled());
        QCOMPARE(sheets->count(), 0);
    }
};

QTEST_MAIN(MergeFileControlsTest)
#include "tst_mergefilecontrols.moc"
