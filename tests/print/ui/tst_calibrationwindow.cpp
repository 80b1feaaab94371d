/*
 * Drives Print Control and its calibration dialog with simulated clicks and key strokes, then
 * checks the stored settings, the texts on screen and the printed PDF. Each test shows a window
 * through ShownPrintControl, while ScriptedPrompts answers its questions from lists filled
 * beforehand and collects its messages. storeCalibration and storedCalibration reach the same user
 * settings as the windows, keyed by printer name, where an empty name means PDF files. The tests
 * share those settings, so they are emptied before each one.
 */
#include "print/ui/CalibrationDialog.h"
#include "print/ui/PrintControlWindow.h"

#include "app/AppState.h"
#include "formats/RecentStocks.h"
#include "formats/Units.h"
#include "print/Calibration.h"
#include "print/PdfTools.h"
#include "print/PrintFixtures.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/TempSettings.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace quillet;
using namespace quillet::test;

namespace {

// Calibration offsets are kept in twips, 1440 to the inch, so 0.5 mm is stored as about 28.35.
constexpr double kMm = kTwipsPerMillimetre;

// QVERIFY needs a function returning void, and on failure it leaves only this helper: the calling
// test goes on to its next line with the failure recorded.
void click(QWidget *widget)
{
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton);
}

// Replaces a field's text as a user does: a click in it, select all, type.
void retype(QLineEdit *field, const QString &text)
{
    QVERIFY(field);
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    // Deletes the selection even when no text follows: keyClicks sends nothing for an empty
    // string, so without this the old value would stay in the field.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

QLabel *calibrationBox(QWidget &window)
{
    return window.findChild<QLabel *>(QStringLiteral("Calibrationbox"));
}

// Clicks Calibration... and returns the window it opens.
CalibrationDialog *openCalibration(QWidget &window)
{
    // The search below runs as soon as the click returns, so the dialog must open without holding
    // up the caller until it is closed.
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("Calibratebutton")), Qt::LeftButton);
    // A dialog closed before may wait for its deletion, hidden.
    for (CalibrationDialog *dialog : window.findChildren<CalibrationDialog *>())
        if (dialog->isVisible())
            return dialog;
    return nullptr;
}

// Gives null for an unknown name; retype() checks for that, while the direct text() comparisons do
// not.
QLineEdit *field(QWidget *dialog, const char *name)
{
    return dialog->findChild<QLineEdit *>(QLatin1String(name));
}

void pressOk(QWidget *dialog)
{
    // Finds the button by its standard role, so its caption and object name do not matter.
    click(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok));
}

// Returns the state it was given so that the unit can be set inside a constructor's initialiser
// list.
AppState &inMillimetres(AppState &state)
{
    state.sheetFormat.setUnit(false);
    return state;
}

// Print Control on a layout in millimetres, printing to PDF files, on the screen.
struct ShownPrintControl {
    // The unit is switched before the window is built from the state, so the window starts out in
    // millimetres.
    explicit ShownPrintControl(AppState &state) : window(inMillimetres(state))
    {
        // A default choice names no printer, which selects the calibration for PDF files.
        window.setPrinterChoice(PrinterChoice{});
        window.show();
    }
    PrintControlWindow window;
};

} // namespace

class CalibrationWindowTest : public QObject {
    Q_OBJECT

    TempSettings settings;

private slots:
    // QtTest calls this before each test function and each data row. Without it the offsets kept
    // by typedOffsetsAreKeptAndShown() would break later checks that expect no calibration.
    void init() { userSettings()->clear(); }

    // Calibration..., offsets typed in the layout's millimetres, OK: kept for PDF files
    // and shown in Print Control; the window opens again with the values kept.
    void typedOffsetsAreKeptAndShown()
    {
        ScriptedPrompts answers;
        AppState state;
        ShownPrintControl shown(state);
        PrintControlWindow &window = shown.window;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(calibrationBox(window)->text(), QString());

        // The dialog may be deleted once it closes; the QPointer then turns null instead of
        // dangling, which the wait after OK relies on.
        QPointer<CalibrationDialog> dialog = openCalibration(window);
        QVERIFY(dialog);
        QVERIFY(dialog->findChild<QLabel *>(QStringLiteral("Calibrationfor"))->text().startsWith(
            QStringLiteral("Calibration for PDF files.")));
        retype(field(dialog, "Offsetx"), QStringLiteral("0.5"));
        retype(field(dialog, "Offsety"), QStringLiteral("-0.3"));
        // Scalex is left alone, so the 100 expected for it below is the dialog's starting value.
        retype(field(dialog, "Scaley"), QStringLiteral("99.5"));
        pressOk(dialog);
        QTRY_VERIFY(!dialog || !dialog->isVisible());

        // The parentheses around the braced value keep its commas from splitting the macro's
        // arguments.
        QCOMPARE(storedCalibration(*userSettings(), QString()), (Calibration{0.5 * kMm, -0.3 * kMm, 100, 99.5}));
        // The box writes a true minus sign (U+2212), while the field further down holds a plain
        // hyphen that can be typed back. Both scales appear although only one differs from 100 %.
        QCOMPARE(calibrationBox(window)->text(),
                 QString::fromUtf8("Calibrated: +0.5 mm, \u22120.3 mm, scale 100.0 %, 99.5 %"));
        QVERIFY(answers.messageTexts().isEmpty());

        CalibrationDialog *again = openCalibration(window);
        QVERIFY(again);
        QCOMPARE(field(again, "Offsetx")->text(), QStringLiteral("0.5"));
        QCOMPARE(field(again, "Offsety")->text(), QStringLiteral("-0.3"));
        QCOMPARE(field(again, "Scaley")->text(), QStringLiteral("99.5"));
        // Closes the dialog without keeping anything.
        again->reject();
    }

    // A value that is no number or out of bounds is said, the window stays open with the
    // field to mend focused, and nothing is kept.
    void badValuesAreRefused_data()
    {
        // The name column holds the object name of the field to fill, not its caption.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("word") << "Offsetx" << "left" << "The horizontal offset must be a number, not \"left\".";
        QTest::newRow("empty") << "Scalex" << "" << "The horizontal scale must be a number, not \"\".";
        // 0 and 1000 fall on either side of the allowed 80 to 120, so both bounds are tried.
        QTest::newRow("scale 0") << "Scaley" << "0" << "The vertical scale must lie between 80 % and 120 %.";
        QTest::newRow("scale 1000") << "Scalex" << "1000" << "The horizontal scale must lie between 80 % and 120 %.";
        // 300 mm is far outside the limit of 25.4 mm, one inch, either way.
        QTest::newRow("offset beyond the page") << "Offsety" << "300"
                                                << QString::fromUtf8("The vertical offset must lie between "
                                                                     "\u221225.4 mm and +25.4 mm.");
    }
    void badValuesAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        ScriptedPrompts answers;
        AppState state;
        ShownPrintControl shown(state);
        PrintControlWindow &window = shown.window;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        CalibrationDialog *dialog = openCalibration(window);
        QVERIFY(dialog);
        // A good value goes in first, so in the rows that spoil another field the test also shows
        // that a valid entry is not kept on its own. In the "word" row it is simply overwritten.
        retype(field(dialog, "Offsetx"), QStringLiteral("1"));
        retype(field(dialog, qPrintable(name)), typed);
        pressOk(dialog);
        // Compares the whole list, so a second message would fail the test too.
        QCOMPARE(answers.messageTexts(), QStringList{message});
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->focusWidget(), field(dialog, qPrintable(name)));
        QCOMPARE(storedCalibration(*userSettings(), QString()), Calibration());
        QCOMPARE(calibrationBox(window)->text(), QString());
        dialog->reject();
    }

    // The window shows, and the dialog edits, the calibration of the printer chosen in
    // Printer Setup; PDF files keep theirs apart.
    void eachPrinterHasItsOwn()
    {
        ScriptedPrompts answers;
        AppState state;
        // Stored before the window exists, under the name that the printer setup answer gives
        // below.
        storeCalibration(*userSettings(), QStringLiteral("Office"), Calibration{kMm, 2 * kMm, 100, 100});
        ShownPrintControl shown(state);
        PrintControlWindow &window = shown.window;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(calibrationBox(window)->text(), QString());

        // The answer must be queued before the click, because the click is what asks for it.
        answers.printers.push_back(PrinterChoice{QStringLiteral("Office"), QString(), 1});
        click(window.findChild<QPushButton *>(QStringLiteral("Setupbutton")));
        // With both scales at 100 % the summary leaves the scale out.
        QCOMPARE(calibrationBox(window)->text(), QStringLiteral("Calibrated: +1.0 mm, +2.0 mm"));
        CalibrationDialog *dialog = openCalibration(window);
        QVERIFY(dialog);
        QVERIFY(dialog->findChild<QLabel *>(QStringLiteral("Calibrationfor"))->text().startsWith(
            QStringLiteral("Calibration for Office.")));
        retype(field(dialog, "Offsetx"), QStringLiteral("0"));
        pressOk(dialog);
        QCOMPARE(calibrationBox(window)->text(), QStringLiteral("Calibrated: 0.0 mm, +2.0 mm"));
        // Offsety was not retyped, so its 2 mm must survive being shown as text and read back on
        // OK.
        QCOMPARE(storedCalibration(*userSettings(), QStringLiteral("Office")), (Calibration{0, 2 * kMm, 100, 100}));
        QCOMPARE(storedCalibration(*userSettings(), QString()), Calibration());
    }

    // Print Calibration Sheet writes the sheet with the kept calibration, and Print puts
    // the labels where the calibration says: the same word 1 mm right and 2 mm down of
    // where an uncalibrated print puts it.
    void printsTheSheetAndCalibratedLabels()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is needed");
        TempFolder folder;
        ScriptedPrompts answers;
        AppState state;
        useBusinessCards(state);
        addText(state, QStringLiteral("Hello"), QStringLiteral("text"), 600, 900);
        const Calibration calibration{kMm, 2 * kMm, 100, 100};
        storeCalibration(*userSettings(), QString(), calibration);
        ShownPrintControl shown(state);
        PrintControlWindow &window = shown.window;
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Each click that prints to a file takes a name from this list, so the name is added just
        // before its click.
        answers.files.push_back(folder.path(QStringLiteral("sheet.pdf")));
        click(window.findChild<QPushButton *>(QStringLiteral("Sheetbutton")));
        QCOMPARE(answers.shown.last().file.startName, QStringLiteral("calibration.pdf"));
        const QString sheet = pdfText(folder.path(QStringLiteral("sheet.pdf")));
        QVERIFY2(sheet.contains(QStringLiteral("Calibration sheet for PDF files")), qPrintable(sheet));
        QVERIFY(sheet.contains(calibrationSummary(calibration, false)));
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("Statusbox"))->text(),
                 QStringLiteral("Printed the calibration sheet to sheet.pdf."));

        answers.files.push_back(folder.path(QStringLiteral("calibrated.pdf")));
        click(window.findChild<QPushButton *>(QStringLiteral("Printbutton")));
        // The window stays open while the stored calibration is reset, so the second print comes
        // out plain only if Print reads the settings at the time of the click.
        storeCalibration(*userSettings(), QString(), Calibration());
        answers.files.push_back(folder.path(QStringLiteral("plain.pdf")));
        click(window.findChild<QPushButton *>(QStringLiteral("Printbutton")));
        QVERIFY(answers.messageTexts().isEmpty());

        const QList<PdfWord> calibrated = pdfWords(folder.path(QStringLiteral("calibrated.pdf")));
        const QList<PdfWord> plain = pdfWords(folder.path(QStringLiteral("plain.pdf")));
        // One word for each of the ten cards on the sheet.
        QCOMPARE(calibrated.size(), 10);
        QCOMPARE(plain.size(), calibrated.size());
        for (qsizetype at = 0; at < plain.size(); ++at) {
            // Words are paired by their position in the two lists, which works because both prints
            // hold the same labels in the same order.
            const QPointF moved = calibrated.at(at).box.topLeft() - plain.at(at).box.topLeft();
            // PDF boxes are in points of 20 twips: 1 mm is 56.69 twips or 2.835 pt, and 2 mm is
            // 5.669 pt. The tolerance of 0.01 pt is far below either.
            QVERIFY2(qAbs(moved.x() - kMm / 20) < 0.01 && qAbs(moved.y() - 2 * kMm / 20) < 0.01,
                     qPrintable(QStringLiteral("moved %1, %2 pt").arg(moved.x()).arg(moved.y())));
        }
    }
};

// The class is declared in a .cpp file, so the moc output has to be included after it.
QTEST_MAIN(CalibrationWindowTest)
#include "tst_calibrationwindow.moc"
