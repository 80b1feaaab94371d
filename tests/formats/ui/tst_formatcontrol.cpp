/*
 * Drives the Format Control window through Qt Test, checking how a label sheet layout is shown,
 * edited, saved and opened. The layout lives in one shared AppState in twips, 1440 to the inch,
 * while the window shows it as eight texts in inches or millimetres. Typed text reaches the state
 * through ok(), applyFormatFields() or Save As, and activated() goes the other way and overwrites
 * the texts. Dialogs and messages are answered from queues in ScriptedPrompts, so a case pushes
 * its files and answers before it runs the command that asks. Cases about MDI behaviour drop the
 * prepared window and editor and build a MainFrame instead.
 */
#include "app/AppState.h"
#include "app/ui/MainFrame.h"
#include "editor/ui/FormEditor.h"
#include "formats/FormatTemplateFile.h"
#include "formats/ui/FormatCommands.h"
#include "formats/ui/FormatControlWindow.h"
#include "ui/Twips.h"

#include "../../support/ScriptedPrompts.h"
#include "../../support/FileSizeLimit.h"
#include "../../support/TempFolder.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

using namespace quillet;
using quillet::test::FileSizeLimit;
using quillet::test::ScriptedPrompts;
using quillet::test::TempFolder;

namespace {

// Eleven values, then one empty line.
const QByteArray kBusinessCards = "True\r\nFalse\r\n1080\r\n720\r\n5040\r\n2880\r\n5\r\n2\r\n0\r\n0\r\n0\r\n\r\n";

// Starts from a fresh SheetFormat so that gaps and crop marks left by an earlier case cannot leak
// in. The lengths are twips whatever the unit: 1080 is 0.75 in or 19.05 mm, and 5040 is 3.50 in or
// 88.90 mm.
void setBusinessCards(SheetFormat &sheet, bool inches)
{
    // This must come first, because the assignment would wipe out a unit or length set before it.
    sheet = SheetFormat();
    sheet.setUnit(inches);
    sheet.sheetLeftMargin = 1080;
    sheet.sheetTopMargin = 720;
    sheet.labelWidth = 5040;
    sheet.labelHeight = 2880;
    sheet.rowCount = 5;
    sheet.columnCount = 2;
}

} // namespace

// The state is a reference to the shared AppState, so changes outlive a case; init() puts back the
// parts these cases depend on. The three owned objects are declared in the order they are built,
// so implicit destruction also runs window, editor, prompts.
class FormatControlTest : public QObject {
    Q_OBJECT

    AppState &state = appState();
    // Never passed to the window or the editor, yet it records what they ask: shown lists the
    // prompts in order, while files and answers hold the replies still to be given.
    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<FormEditor> editor;
    std::unique_ptr<FormatControlWindow> window;

    // The texts come in field order, which every expected list here follows: left margin, top
    // margin, label width, label height, rows, columns, column gap, row gap.
    QStringList fieldTexts() const
    {
        QStringList texts;
        for (int i = 0; i < FormatControlWindow::kFieldCount; ++i)
            texts << window->field(i)->text();
        return texts;
    }
    // Sets the texts from the program's side, which does not pass through the filter for typed
    // keys, so a case can plant "abc" or a number with a comma. QStringList::value() gives an
    // empty string past the end, so a short list blanks the remaining fields.
    void setFields(const QStringList &texts)
    {
        for (int i = 0; i < FormatControlWindow::kFieldCount; ++i)
            window->field(i)->setText(texts.value(i));
    }
    // Index 0 is inches and 1 is millimetres. The lookup goes by object name, so renaming the
    // button makes this return null and the callers crash instead of reporting a failed check.
    QRadioButton *option(int index) const
    {
        return window->findChild<QRadioButton *>(QStringLiteral("Measurebox%1").arg(index));
    }
    QCheckBox *markerBox() const { return window->findChild<QCheckBox *>(QStringLiteral("Markerbox")); }
    // The red bar laid over the sketch to point out the dimension of the focused field.
    QWidget *marker() const { return window->findChild<QWidget *>(QStringLiteral("Shape3")); }
    // Splits at CR LF, so indexes match the template's line order: 0 and 1 are the unit flags, 2
    // the left margin, 3 the top margin. A file that ends in CR LF yields an empty last entry.
    QStringList lines(const QByteArray &bytes) const
    {
        return QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    }
    // QApplication::focusWidget() is only meaningful while one of the program's windows is active,
    // so cases that check focus, or rely on focus events, call this first.
    void showActive()
    {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

private slots:
    // Runs before each case. The window is built last because its constructor takes the editor and
    // loads the layout from the state; filling the state afterwards would leave the fields showing
    // older values until activated() is called.
    void init()
    {
        prompts = std::make_unique<ScriptedPrompts>();
        editor = std::make_unique<FormEditor>(state);
        editor->startUp(19200, 14400);
        // Placed after startUp(), so the case begins with the business cards whatever layout the
        // editor's start leaves in the state.
        setBusinessCards(state.sheetFormat, true);
        state.cropMarksChoice = 0;
        window = std::make_unique<FormatControlWindow>(state, *editor);
    }
    // Runs after each case, failed ones included. The window goes before the editor it was given,
    // and the prompts go last so that they outlive both. Cases that reset the window and editor
    // themselves leave null pointers here, on which reset() does nothing.
    void cleanup()
    {
        window.reset();
        editor.reset();
        prompts.reset();
    }

    // Pins the object names as well as the visible texts, because the other cases find their
    // widgets by these names.
    void windowHasItsControlsAndMenus()
    {
        QCOMPARE(window->objectName(), QStringLiteral("Formats"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Format Control"));
        for (int i = 0; i < FormatControlWindow::kFieldCount; ++i)
            QVERIFY(window->findChild<QLineEdit *>(QStringLiteral("Field%1").arg(i)));
        QCOMPARE(option(0)->text(), QStringLiteral("Inches"));
        QCOMPARE(option(1)->text(), QStringLiteral("Millimeters"));
        QCOMPARE(markerBox()->text(), QStringLiteral("Crop Marks"));
        const QStringList buttons = {"OKButton", "Restorebutton", "Clearbutton", "Closebutton"};
        const QStringList captions = {"&OK", "&Restore", "C&lear", "&Close"};
        for (int i = 0; i < buttons.size(); ++i)
            QCOMPARE(window->findChild<QPushButton *>(buttons[i])->text(), captions[i]);
        QCOMPARE(window->findChild<QGroupBox *>(QStringLiteral("Dimensionpanel"))->title(),
                 QStringLiteral("Dimensions"));
        QVERIFY(marker()->isHidden());

        // Flattens the menus into one list: each title, followed by its entries as text, a space
        // and the shortcut. An entry without a shortcut therefore ends in a space, as "E&xit "
        // does. Separators are left out.
        QStringList menuItems;
        for (QMenu *menu : window->menus()) {
            menuItems << menu->title();
            for (QAction *action : menu->actions())
                if (!action->isSeparator())
                    menuItems << action->text() + u' ' + action->shortcut().toString();
        }
        QCOMPARE(menuItems, QStringList({"&File", "&New Ctrl+N", "&Open Ctrl+O", "Save &As Ctrl+A",
                                         "E&xit ", "&Help", "Online &Help "}));
    }

    // Compares the sketch with positions in twips, passed through the same twipRect() that the
    // focus bar case uses, so that the bars and the sketch can be checked against one set of
    // numbers.
    void sketchStandsWhereTheLayoutSays()
    {
        auto *panel = window->findChild<QGroupBox *>(QStringLiteral("Dimensionpanel"));
        auto *sheet = panel->findChild<QWidget *>(QStringLiteral("Shape1"));
        QCOMPARE(sheet->parentWidget(), panel);
        QCOMPARE(sheet->geometry(), twipRect(240, 300, 2715, 2955));
        const double tops[] = {600, 1020, 1440, 1860, 2280, 2700};
        const double lefts[] = {540, 1260, 1980};
        // Eighteen labels in six rows of three, numbered along the rows: label 7 has column 7 % 3
        // = 1 and row 7 / 3 = 2, so it stands at left 1260, top 1440. Columns are 720 apart with
        // labels 675 wide, which leaves a gap of 45; rows are 420 apart with labels 360 high,
        // which leaves 60.
        for (int i = 0; i < 18; ++i) {
            auto *label = panel->findChild<QWidget *>(QStringLiteral("Shape2_%1").arg(i));
            QVERIFY(label);
            QCOMPARE(label->geometry(), twipRect(lefts[i % 3], tops[i / 3], 675, 360));
        }
        auto *caption = panel->findChild<QLabel *>(QStringLiteral("Label2"));
        QCOMPARE(caption->text(), QStringLiteral(" Label"));
        // The caption is a child of the first label and not of the panel, so it moves with that
        // label.
        QCOMPARE(caption->parentWidget()->objectName(), QStringLiteral("Shape2_0"));
        // Child widgets inherit the window's bold font, so the caption has to switch bold off for
        // itself.
        QVERIFY(!caption->font().bold());
        QVERIFY(window->font().bold());
        QCOMPARE(window->font().pointSizeF(), 8.25);
    }

    // The unit flags are given as the strings the state stores, which allows combinations that
    // setUnit() is not used for here. Each row changes the label width or the flags and leaves the
    // rest of the business cards as init() set them.
    void fieldsShowTheLayoutInItsUnit_data()
    {
        QTest::addColumn<QString>("inchFlag");
        QTest::addColumn<QString>("metricFlag");
        QTest::addColumn<float>("labelWidth");
        QTest::addColumn<bool>("inches");   // the option shown and the unit of the fields
        QTest::addColumn<QStringList>("expected");
        const QStringList inchCards{"0.75", "0.50", "3.50", "2.00", "5", "2", "0.00", "0.00"};
        const QStringList metricCards{"19.05", "12.70", "88.90", "50.80", "5", "2", "0.00", "0.00"};
        QTest::newRow("business cards in inches") << "True" << "False" << 5040.f << true << inchCards;
        QTest::newRow("business cards in millimetres") << "False" << "True" << 5040.f << false << metricCards;
        // The width is built backwards from the wanted text: 1234.5 mm is about 69987.4 twips,
        // which must come back as 1,234.50 with a comma at the thousands.
        QTest::newRow("digit grouping")
            << "False" << "True" << float(1234.5 * 1440 / 25.4) << false
            << QStringList{"19.05", "12.70", "1,234.50", "50.80", "5", "2", "0.00", "0.00"};
        // A file may carry both unit flags or neither: the inch flag alone decides.
        QTest::newRow("both flags true") << "True" << "True" << 5040.f << true << inchCards;
        QTest::newRow("both flags false") << "False" << "False" << 5040.f << false << metricCards;
    }
    void fieldsShowTheLayoutInItsUnit()
    {
        QFETCH(QString, inchFlag);
        QFETCH(QString, metricFlag);
        QFETCH(float, labelWidth);
        QFETCH(bool, inches);
        QFETCH(QStringList, expected);
        state.sheetFormat.inchFormat = inchFlag;
        state.sheetFormat.metricFormat = metricFlag;
        state.sheetFormat.labelWidth = labelWidth;
        // The fields were filled when the window was built, so they need this call to pick up the
        // state changed above.
        window->activated();
        QCOMPARE(fieldTexts(), expected);
        QCOMPARE(option(0)->isChecked(), inches);
        QCOMPARE(option(1)->isChecked(), !inches);
    }

    // Switching converts by what the fields hold, not by the unit shown before. Going to
    // millimetres, the fields are converted if the label width or height is at most 12; going to
    // inches, if either is above 12. Otherwise the numbers are taken to be in the new unit already
    // and stay. Rows and columns are counts and are never converted.
    void unitSwitch_data()
    {
        QTest::addColumn<bool>("toInches");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("inch card to millimetres")
            << false << QStringList{"0.75", "0.50", "3.50", "2.00", "5", "2", "0.00", "0.00"}
            << QStringList{"19.05", "12.70", "88.90", "50.80", "5", "2", "0.00", "0.00"};
        QTest::newRow("already millimetres stays")
            << false << QStringList{"10.00", "10.00", "100.00", "60.00", "3", "2", "5.00", "0.00"}
            << QStringList{"10.00", "10.00", "100.00", "60.00", "3", "2", "5.00", "0.00"};
        // A single small size is enough: the height of 2.00 makes the whole card count as inches,
        // so the width of 100.00 is multiplied too and becomes 2,540.00.
        QTest::newRow("one size up to 12 converts to millimetres")
            << false << QStringList{"0.50", "0.50", "100.00", "2.00", "3", "2", "0.00", "0.00"}
            << QStringList{"12.70", "12.70", "2,540.00", "50.80", "3", "2", "0.00", "0.00"};
        // The height of 14.00 is above 12, so the card counts as millimetres and every length is
        // divided by 25.4: 8.50 becomes 0.33 and 14.00 becomes 0.55.
        QTest::newRow("legal height 14 converts to inches")
            << true << QStringList{"0.25", "0.25", "8.50", "14.00", "1", "1", "0.00", "0.00"}
            << QStringList{"0.01", "0.01", "0.33", "0.55", "1", "1", "0.00", "0.00"};
        QTest::newRow("millimetre card to inches")
            << true << QStringList{"19.05", "12.70", "88.90", "50.80", "5", "2", "0.00", "2,540.00"}
            << QStringList{"0.75", "0.50", "3.50", "2.00", "5", "2", "0.00", "100.00"};
        QTest::newRow("inch sizes stay inches")
            << true << QStringList{"0.75", "0.50", "3.50", "2.00", "5", "2", "0.00", "0.00"}
            << QStringList{"0.75", "0.50", "3.50", "2.00", "5", "2", "0.00", "0.00"};
        // At exactly 12 the sizes count as inches.
        QTest::newRow("12 by 12 converts to millimetres")
            << false << QStringList{"1.00", "1.00", "12.00", "12.00", "1", "1", "0.00", "0.00"}
            << QStringList{"25.40", "25.40", "304.80", "304.80", "1", "1", "0.00", "0.00"};
        QTest::newRow("12 by 12 stays inches")
            << true << QStringList{"1.00", "1.00", "12.00", "12.00", "1", "1", "0.00", "0.00"}
            << QStringList{"1.00", "1.00", "12.00", "12.00", "1", "1", "0.00", "0.00"};
        // The width alone passes the limit, yet the height of exactly 12.00 is converted along
        // with it: 12 / 25.4 is 0.47.
        QTest::newRow("12.01 converts to inches")
            << true << QStringList{"25.40", "25.40", "12.01", "12.00", "1", "1", "0.00", "0.00"}
            << QStringList{"1.00", "1.00", "0.47", "0.47", "1", "1", "0.00", "0.00"};
        // The height of 200.00 would leave a numeric card alone, but with a width that is no
        // number the size test does not apply and the conversion goes ahead. Texts that are not
        // numbers, here "", "abc" and "x1", pass through untouched.
        QTest::newRow("non-numeric width skips the test")
            << false << QStringList{"1.00", "", "abc", "200.00", "5", "2", "x1", "0.10"}
            << QStringList{"25.40", "", "abc", "5,080.00", "5", "2", "x1", "2.54"};
    }
    void unitSwitch()
    {
        QFETCH(bool, toInches);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        // Starts in the opposite unit so that the click below is a real change of option. The
        // fields are set after activated(), which would otherwise overwrite them.
        state.sheetFormat.setUnit(!toInches);
        window->activated();
        setFields(before);
        option(toInches ? 0 : 1)->click();
        QCOMPARE(fieldTexts(), after);
        // Choosing the option that is already selected converts nothing.
        option(toInches ? 0 : 1)->click();
        // The row with the width "abc" is the one that would expose a second conversion, since no
        // size test holds it back: 5,080.00 would grow to 129,032.00.
        QCOMPARE(fieldTexts(), after);
    }

    // Takes the cards through millimetres and back: 1080 twips show as 19.05 mm, and 19.05 / 25.4
    // * 1440 is 1080 again. ok() also stores the unit from the option and the crop marks from the
    // box, and asks nothing when no field is blank.
    void okAfterSwitchStoresTheSameTwips()
    {
        option(1)->click();
        markerBox()->setChecked(true);
        window->ok();
        const SheetFormat &sheet = state.sheetFormat;
        QCOMPARE(sheet.sheetLeftMargin, 1080.f);
        QCOMPARE(sheet.sheetTopMargin, 720.f);
        QCOMPARE(sheet.labelWidth, 5040.f);
        QCOMPARE(sheet.labelHeight, 2880.f);
        QCOMPARE(sheet.metricFormat, QStringLiteral("True"));
        QCOMPARE(sheet.inchFormat, QStringLiteral("False"));
        QCOMPARE(sheet.cropMarks, 1);
        QCOMPARE(state.cropMarksChoice, 1);
        QVERIFY(prompts->shown.isEmpty());
    }

    // An A4 sheet of 3 x 7 labels of 63.5 x 38.1 mm typed in millimetres: the inch is
    // 25.4 mm, so the twips are exact (2.5 in, 1.5 in) and nothing drifts down the sheet.
    void millimetresAreTrueMillimetres()
    {
        // The switch comes before the typing, because it converts whatever the fields hold at that
        // moment.
        option(1)->click();
        setFields({"7.20", "15.15", "63.50", "38.10", "7", "3", "2.54", "0.00"});
        window->ok();
        const SheetFormat &sheet = state.sheetFormat;
        QCOMPARE(sheet.labelWidth, 3600.f);
        QCOMPARE(sheet.labelHeight, 2160.f);
        QCOMPARE(sheet.columnGap, 144.f);
        // These margins have no exact twip value, 7.2 mm being about 408.19 twips, so they are
        // compared within a hundredth of a twip.
        QVERIFY(qAbs(sheet.sheetLeftMargin - 7.2 * 1440 / 25.4) < 0.01);
        QVERIFY(qAbs(sheet.sheetTopMargin - 15.15 * 1440 / 25.4) < 0.01);
        // Reading the stored twips back has to give the typed two decimals again, or each OK would
        // shift the layout a little.
        window->activated();
        QCOMPARE(fieldTexts(), QStringList({"7.20", "15.15", "63.50", "38.10", "7", "3", "2.54", "0.00"}));
    }

    // One unreadable field must not stop the others from being applied, and what it falls back to
    // depends on the field. The window is in inches here, so 0.25 becomes 360 twips.
    void applyReadsEachFieldOnItsOwn_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QList<float>>("lengths"); // left, top, width, height, column gap, row gap
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::newRow("rows typed with a period")
            << QStringList{"0.25", "0.5", "2", "1", "3.", "2", "0.1", "0.05"}
            << QList<float>{360, 720, 2880, 1440, 144, 72} << 3 << 2;
        // A comma is accepted where it groups thousands, as in "1,234.50", while "1,2" in the next
        // row counts as text. The column count 4.5 is rounded to the even neighbour, 4.
        QTest::newRow("digit grouping as shown")
            << QStringList{"0.00", "0.00", "1,234.50", "1.00", "12", "4.5", "0.00", "0.00"}
            << QList<float>{0, 0, 1234.5f * 1440, 1440, 0, 0} << 12 << 4;
        // Pasted text that is no number: margins 0, rows and columns 1, the rest as they were.
        QTest::newRow("pasted text")
            << QStringList{"abc", "1x", "big", "-", "a", "b", "?", "1,2"}
            << QList<float>{0, 0, 5040, 2880, 144, 72} << 1 << 1;
        // Too large for a length: skipped like text, so the card never becomes infinite.
        const QString huge(45, u'9');
        QTest::newRow("too large for a length")
            << QStringList{huge, "1", huge, "1", "2", "3", huge, "0"}
            << QList<float>{0, 1440, 5040, 1440, 144, 0} << 2 << 3;
    }
    // The gaps get values other than 0 first, so that a gap left as it was (144, 72) can be told
    // from one that was set to 0.
    void applyReadsEachFieldOnItsOwn()
    {
        QFETCH(QStringList, fields);
        QFETCH(QList<float>, lengths);
        QFETCH(int, rows);
        QFETCH(int, columns);
        state.sheetFormat.columnGap = 144;
        state.sheetFormat.rowGap = 72;
        setFields(fields);
        // True is the result even when fields hold text that is no number; unreadable text is
        // handled field by field and is not reported as missing data.
        QVERIFY(window->applyFormatFields());
        const SheetFormat &sheet = state.sheetFormat;
        QCOMPARE(QList<float>({sheet.sheetLeftMargin, sheet.sheetTopMargin, sheet.labelWidth,
                               sheet.labelHeight, sheet.columnGap, sheet.rowGap}),
                 lengths);
        // The casts give QCOMPARE the same type on both sides.
        QCOMPARE(int(sheet.rowCount), rows);
        QCOMPARE(int(sheet.columnCount), columns);
    }

    // Lists the blanked fields and the one that must get the focus, which is the blank with the
    // lowest index: with 7 and 6 blank it is 6. A field of spaces counts as blank.
    void blankFieldStopsOk_data()
    {
        QTest::addColumn<QList<int>>("blanks");
        QTest::addColumn<int>("focused");
        QTest::newRow("cleared") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << 0;
        QTest::newRow("only spaces in columns") << QList<int>{5} << 5;
        QTest::newRow("gaps") << QList<int>{7, 6} << 6;
    }
    void blankFieldStopsOk()
    {
        QFETCH(QList<int>, blanks);
        QFETCH(int, focused);
        // Without an active window the focus check near the end would have nothing to report.
        showActive();
        setFields({"1", "1", "1", "1", "1", "1", "1", "1"});
        // A row that names all eight fields goes through the Clear button, so that button is
        // tested on the way; the other rows put spaces into the fields they name.
        if (blanks.size() == FormatControlWindow::kFieldCount)
            window->findChild<QPushButton *>(QStringLiteral("Clearbutton"))->click();
        else
            for (int i : blanks)
                window->field(i)->setText(QStringLiteral("  "));
        // Taken after the fields were filled with "1", which differs from the stored cards, so a
        // partly applied layout would show up in the last comparison.
        const SheetFormat before = state.sheetFormat;
        window->findChild<QPushButton *>(QStringLiteral("OKButton"))->click();

        // One message in all, not one for each blank field: the check stops at the first.
        QCOMPARE(prompts->shown.size(), 1);
        const auto &shown = prompts->shown.first();
        QCOMPARE(shown.text, QStringLiteral("Missing data"));
        QCOMPARE(shown.title, QString());
        QCOMPARE(shown.buttons, PromptButtons::Ok);
        QCOMPARE(QApplication::focusWidget(), window->field(focused));
        QCOMPARE(state.sheetFormat, before);
    }

    // Typing lets through digits and periods only, so even the comma that the window itself shows
    // for thousands is dropped. The row and column fields also stop at two characters, and a
    // period counts as one of them.
    void keyFilter_data()
    {
        QTest::addColumn<int>("fieldIndex");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("digits and period") << 0 << "1a2.5,-x" << "12.5";
        QTest::newRow("letters and signs") << 2 << "+-e E" << "";
        QTest::newRow("rows take a period") << 4 << "3." << "3.";
        QTest::newRow("rows take two characters") << 4 << "123" << "12";
        QTest::newRow("columns take two characters") << 5 << "9x87" << "98";
    }
    void keyFilter()
    {
        QFETCH(int, fieldIndex);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QLineEdit *edit = window->field(fieldIndex);
        edit->clear();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), expected);
    }

    // The filter has to let editing keys pass and must count the characters left after the
    // deletion: "12" loses its 2, and the 5 then fits as the second character.
    void backspaceAndLongerRowsWork()
    {
        QLineEdit *rows = window->field(4);
        rows->clear();
        QTest::keyClicks(rows, "12");
        QTest::keyClick(rows, Qt::Key_Backspace);
        QTest::keyClicks(rows, "5");
        QCOMPARE(rows->text(), QStringLiteral("15"));
        // The program may show more than two characters (a template with 100 rows).
        rows->setText(QStringLiteral("100"));
        // A maximum length of 2 set on the line edit would cut this text to "10", so the limit has
        // to apply to user input alone.
        QCOMPARE(rows->text(), QStringLiteral("100"));
        // Pasted text keeps digits and periods, two at most.
        rows->clear();
        QApplication::clipboard()->setText(QStringLiteral("123x"));
        rows->paste();
        // Filtering comes before the limit is seen: "123x" loses the x and then the third digit.
        // In the next paste "x4" gives "4".
        QCOMPARE(rows->text(), QStringLiteral("12"));
        QLineEdit *columns = window->field(5);
        columns->clear();
        QApplication::clipboard()->setText(QStringLiteral("x4"));
        columns->paste();
        QCOMPARE(columns->text(), QStringLiteral("4"));
    }

    // Covers both keys, Key_Return on the main block and Key_Enter on the keypad. For the last
    // field only leaving it is checked, not where the focus lands.
    void enterMovesToTheNextControl()
    {
        showActive();
        window->field(6)->setFocus();
        QTest::keyClick(window->field(6), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), window->field(7));
        // Copied before the row gap is typed, so an Enter that applied the fields would turn the
        // gap of 0 into 1440 and be noticed.
        const SheetFormat before = state.sheetFormat;
        window->field(7)->setText(QStringLiteral("1"));
        QTest::keyClick(window->field(7), Qt::Key_Enter);
        QVERIFY(QApplication::focusWidget() != window->field(7));
        QCOMPARE(window->field(7)->text(), QStringLiteral("1"));
        QCOMPARE(state.sheetFormat, before); // Enter does not apply
    }

    // The bars follow the first label of the sketch, which stands at 540, 600 and measures 675 by
    // 360. Rows and columns are counts with no length to point at, so their bar stays hidden.
    void focusedFieldShowsItsDimension_data()
    {
        QTest::addColumn<int>("fieldIndex");
        QTest::addColumn<QRect>("bar"); // empty: hidden
        // Starts at the sheet's left edge, 240, and ends at 555, just past the label's left edge
        // at 540.
        QTest::newRow("left margin") << 0 << twipRect(240, 780, 315, 48);
        QTest::newRow("top margin") << 1 << twipRect(810, 294, 48, 315);
        QTest::newRow("width") << 2 << twipRect(540, 744, 675, 48);
        QTest::newRow("height") << 3 << twipRect(840, 600, 48, 360);
        QTest::newRow("rows") << 4 << QRect();
        QTest::newRow("columns") << 5 << QRect();
        // Starts where the first label ends, 540 + 675 = 1215, and is 60 wide, so it spans the gap
        // of 45 to the next label. The row gap below starts at 600 + 360 = 960 in the same way.
        QTest::newRow("column gap") << 6 << twipRect(1215, 780, 60, 48);
        QTest::newRow("row gap") << 7 << twipRect(840, 960, 48, 75);
    }
    void focusedFieldShowsItsDimension()
    {
        QFETCH(int, fieldIndex);
        QFETCH(QRect, bar);
        showActive();
        QLineEdit *edit = window->field(fieldIndex);
        QLineEdit *other = window->field(fieldIndex == 0 ? 1 : 0);
        // Another field takes the focus first, so that the next line is a real change of focus
        // even for the field that had it from the start. That other field then serves as the
        // example of an unfocused, grey one.
        other->setFocus();
        edit->setFocus(Qt::TabFocusReason);
        // A line edit selects its whole text when it is reached by Tab, so typing replaces the old
        // value.
        QCOMPARE(edit->selectedText(), edit->text());
        QCOMPARE(edit->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(other->palette().color(QPalette::Base), QColor(192, 192, 192));
        if (bar.isNull()) {
            QVERIFY(marker()->isHidden());
        } else {
            QVERIFY(marker()->isVisible());
            QCOMPARE(marker()->geometry(), bar);
            QCOMPARE(marker()->grab().toImage().pixelColor(0, 0), QColor(255, 0, 0));
        }
        // Leaving the fields hides the bar and greys the field again.
        markerBox()->setFocus();
        QVERIFY(marker()->isHidden());
        QCOMPARE(edit->palette().color(QPalette::Base), QColor(192, 192, 192));
    }

    // The choice in the state follows the box at once, while the layout's own crop marks stay as
    // they were, since nothing is applied here.
    void cropMarksChoiceFollowsTheBox()
    {
        // Resetting first makes sure the old window is gone before the new one is built; the
        // assignment below would otherwise create the second while the first still existed.
        window.reset();
        state.sheetFormat.cropMarks = 1;
        state.cropMarksChoice = 0;
        window = std::make_unique<FormatControlWindow>(state, *editor);
        QVERIFY(markerBox()->isChecked()); // load ticks it from the layout
        QCOMPARE(state.cropMarksChoice, 1);
        markerBox()->setChecked(false);
        QCOMPARE(state.cropMarksChoice, 0);
        window->activated(); // shows what the user left, not the layout
        QVERIFY(!markerBox()->isChecked());
        QCOMPARE(state.sheetFormat.cropMarks, 1);
    }

    // Neither the typed text nor the switch of unit reached the state, so Restore and activation
    // can both rebuild the fields from it, the unit option included.
    void activationAndRestoreDiscardTypedValues()
    {
        window->field(2)->setText(QStringLiteral("9.99"));
        option(1)->click();
        window->findChild<QPushButton *>(QStringLiteral("Restorebutton"))->click();
        QCOMPARE(fieldTexts(), QStringList({"0.75", "0.50", "3.50", "2.00", "5", "2", "0.00", "0.00"}));
        QVERIFY(option(0)->isChecked());
        window->field(0)->setText(QStringLiteral("4"));
        window->activated();
        QCOMPARE(window->field(0)->text(), QStringLiteral("0.75"));
    }

    // The caption keeps its trailing space: opening a template shows the same words followed by
    // the path, and a new template has no path to add.
    void newClearsFieldsBoxAndCaption()
    {
        markerBox()->setChecked(true);
        window->newTemplate();
        QCOMPARE(fieldTexts(), QStringList(8, QString()));
        QVERIFY(!markerBox()->isChecked());
        QCOMPARE(editor->windowTitle(), QStringLiteral("Form Editor "));
    }

    // The expected bytes fix the line order: inch flag, metric flag, left, top, width, height,
    // rows, columns, crop marks, column gap, row gap, then an empty line. Lengths are saved in
    // twips whatever the unit.
    void saveAsWritesTheFields_data()
    {
        QTest::addColumn<bool>("inches");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("cropMarks");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("worked inch template")
            << true << QStringList{"0.75", "0.50", "3.50", "2.00", "5", "2", "0.00", "0.00"} << false
            << kBusinessCards;
        // 10 mm is 10 / 25.4 * 1440 = 566.9291 twips and 1,000 mm is 56692.91: seven significant
        // digits, with no trailing zeros, so 12.7 mm is written as plain 720. Rows typed as "3."
        // are saved as 3.
        QTest::newRow("millimetres")
            << false << QStringList{"10.00", "12.7", "1,000.00", "50", "3.", "2", "2.5", "0"} << true
            << QByteArray("False\r\nTrue\r\n566.9291\r\n720\r\n56692.91\r\n2834.646\r\n3\r\n2\r\n1\r\n141.7323\r\n0\r\n\r\n");
    }
    void saveAsWritesTheFields()
    {
        QFETCH(bool, inches);
        QFETCH(QStringList, fields);
        QFETCH(bool, cropMarks);
        QFETCH(QByteArray, expected);
        TempFolder folder;
        // The unit is chosen before the fields are filled, since changing it may convert their
        // contents.
        option(inches ? 0 : 1)->setChecked(true);
        setFields(fields);
        markerBox()->setChecked(cropMarks);
        prompts->files.push_back(folder.path(QStringLiteral("t.fmt")));
        window->saveTemplateAs();
        QCOMPARE(folder.read(QStringLiteral("t.fmt")), expected);
        // After saving, the path stands in parentheses; after opening a template it does not.
        QCOMPARE(editor->windowTitle(), QStringLiteral("Form Editor (%1)").arg(folder.path("t.fmt")));
        const auto &dialog = prompts->shown.last();
        QCOMPARE(dialog.kind, QStringLiteral("save"));
        QCOMPARE(dialog.file.filter, QStringLiteral("Form Templates (*.fmt)|*.fmt"));
        QCOMPARE(dialog.file.initialFolder, state.programFolder);
        // Save As applies the fields first.
        QCOMPARE(state.sheetFormat.inches(), inches);
        QCOMPARE(state.sheetFormat.cropMarks, int(cropMarks));
    }

    // Saves a layout and reads it back through the Form Editor's own command, so the writer and
    // the reader must agree on line order, flags and number format.
    void savedTemplateGivesTheSameLayoutThroughPrivateFormats_data()
    {
        QTest::addColumn<bool>("inches");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("millimetres")
            << false << QStringList{"10.00", "12.70", "63.50", "38.10", "7", "3", "2.54", "1,000.00"};
        QTest::newRow("inches") << true << QStringList{"0.19", "0.50", "2.63", "1.00", "10", "3", "0.13", "0.00"};
    }
    void savedTemplateGivesTheSameLayoutThroughPrivateFormats()
    {
        QFETCH(bool, inches);
        QFETCH(QStringList, fields);
        TempFolder folder;
        option(inches ? 0 : 1)->setChecked(true);
        setFields(fields);
        markerBox()->setChecked(true);
        // Given without an extension, so the file to read back is stock.fmt.
        prompts->files.push_back(folder.path(QStringLiteral("stock")));
        window->saveTemplateAs();
        const SheetFormat applied = state.sheetFormat;
        // Wiping the layout first means that the equality below can only come from the file.
        state.sheetFormat = SheetFormat();
        prompts->files.push_back(folder.path(QStringLiteral("stock.fmt")));
        choosePrivateFormat(*editor, state);
        QCOMPARE(state.sheetFormat, applied);
        QVERIFY(prompts->messageTexts().isEmpty());
    }

    // The extension is added only when the file name itself has none. A dot in a folder name does
    // not count, so stock.v2/labels becomes stock.v2/labels.fmt, while my.labels is kept as it is.
    void saveAsNamesAndOverwrite()
    {
        TempFolder folder;
        QDir(folder.folder()).mkdir(QStringLiteral("stock.v2"));
        const QString plain = folder.path(QStringLiteral("stock.v2/labels"));
        prompts->files.push_back(plain);
        window->saveTemplateAs();
        QVERIFY(QFile::exists(plain + QStringLiteral(".fmt")));
        prompts->files.push_back(folder.path(QStringLiteral("my.labels")));
        window->saveTemplateAs();
        QVERIFY(QFile::exists(folder.path(QStringLiteral("my.labels"))));
        // New files are written without a question; only an existing one asks.
        QVERIFY(prompts->messageTexts().isEmpty());

        // No keeps the old file; Yes replaces it.
        const QString path = folder.write(QStringLiteral("old.fmt"), "old");
        prompts->files.push_back(path);
        prompts->answers.push_back(PromptAnswer::No);
        window->saveTemplateAs();
        QCOMPARE(folder.read(QStringLiteral("old.fmt")), QByteArray("old"));
        const auto &question = prompts->shown.last();
        QCOMPARE(question.text, QStringLiteral("File already exists.  OK to overwrite?"));
        QCOMPARE(question.title, QStringLiteral("Save As"));
        QCOMPARE(question.icon, PromptIcon::Question);
        QCOMPARE(question.buttons, PromptButtons::YesNo);
        prompts->files.push_back(path);
        prompts->answers.push_back(PromptAnswer::Yes);
        window->saveTemplateAs();
        // The fields still show the cards from init(), so the replaced file must match them byte
        // for byte.
        QCOMPARE(folder.read(QStringLiteral("old.fmt")), kBusinessCards);
    }

    // A blank field stops the layout from being applied but not the file from being written. The
    // file takes its values from the fields, so the blank top margin is saved as 0 while the state
    // keeps 720.
    void saveAsWithBlankFieldWritesZero()
    {
        TempFolder folder;
        window->field(1)->clear();
        prompts->files.push_back(folder.path(QStringLiteral("t.fmt")));
        const SheetFormat before = state.sheetFormat;
        window->saveTemplateAs();
        QCOMPARE(prompts->messageTexts(), QStringList{QStringLiteral("Missing data")});
        QCOMPARE(state.sheetFormat, before);
        QCOMPARE(lines(folder.read(QStringLiteral("t.fmt"))).value(3), QStringLiteral("0"));
    }

    // The new contents must be complete before they take the old file's place; writing straight
    // into the old file would destroy it when the write fails.
    void failedSaveKeepsTheOldFileAndSaysSo()
    {
#ifdef Q_OS_UNIX
        TempFolder folder;
        const QByteArray old = "False\r\nTrue\r\n576\r\n576\r\n5760\r\n2880\r\n1\r\n1\r\n0\r\n0\r\n0\r\n";
        const QString path = folder.write(QStringLiteral("old.fmt"), old);
        const QString caption = editor->windowTitle();
        prompts->files.push_back(path);
        {
            // Eight bytes are less than any template needs, so the write fails partway. The inner
            // block ends the limit's lifetime before the checks run.
            FileSizeLimit limit(8);
            window->saveTemplateAs();
        }
        QCOMPARE(folder.read(QStringLiteral("old.fmt")), old);
        // The file already exists, so the overwrite question comes before this report; hence the
        // last prompt is the one to look at.
        const auto &report = prompts->shown.last();
        QCOMPARE(report.title, QStringLiteral("Save As"));
        QVERIFY2(report.text.startsWith(path + QStringLiteral(" was not saved: ")), qPrintable(report.text));
        QVERIFY(report.text.endsWith(QStringLiteral("The file on disk is unchanged.")));
        QCOMPARE(editor->windowTitle(), caption);
#else
        QSKIP("needs a file size limit");
#endif
    }

    // The state is put in millimetres and the file is in inches, so the option has to change by
    // way of the file and not because it was already right.
    void openShowsTheTemplateInTheFields()
    {
        TempFolder folder;
        state.sheetFormat.setUnit(false);
        window->activated();
        const QString path = folder.write(QStringLiteral("cards.fmt"), kBusinessCards);
        prompts->files.push_back(path);
        window->openTemplate();
        QVERIFY(option(0)->isChecked());
        QCOMPARE(fieldTexts(), QStringList({"0.75", "0.50", "3.50", "2.00", "5", "2", "0.00", "0.00"}));
        QCOMPARE(editor->windowTitle(), QStringLiteral("Form Editor ") + path);
        QVERIFY(!state.sheetFormat.inches()); // takes effect only on OK
        QCOMPARE(prompts->shown.first().file.filter, QStringLiteral("Form Templates (*.fmt)|*.fmt"));
    }

    // Opening reads line by line and tolerates what it finds: a number followed by other text
    // counts, plain text counts as 0, and a field whose line is absent keeps its text.
    void openLoadsShortAndDamagedFilesAsFarAsTheyGo()
    {
        TempFolder folder;
        markerBox()->setChecked(false);
        prompts->files.push_back(
            folder.write(QStringLiteral("short.fmt"), "False\r\n1\r\n576\r\n288 mm\r\nwide\r\n"));
        window->openTemplate();
        QVERIFY(option(1)->isChecked());
        // 576 twips are 10.16 mm and "288 mm" is read as 288 twips, 5.08 mm. "wide" gives 0.00.
        // The height and the fields after it have no line, so their old texts stay, without
        // conversion to the new unit.
        QCOMPARE(fieldTexts(), QStringList({"10.16", "5.08", "0.00", "2.00", "5", "2", "0.00", "0.00"}));
        QVERIFY(prompts->messageTexts().isEmpty());
    }

    // The message names the path, and both the caption and the fields stay as they were. The
    // second call finds no queued file, which stands for a cancelled dialog.
    void openOfAMissingFileChangesNothing()
    {
        TempFolder folder;
        const QString caption = editor->windowTitle();
        const QString path = folder.path(QStringLiteral("none.fmt"));
        prompts->files.push_back(path);
        window->openTemplate();
        QCOMPARE(fieldTexts(), QStringList({"0.75", "0.50", "3.50", "2.00", "5", "2", "0.00", "0.00"}));
        QCOMPARE(editor->windowTitle(), caption);
        QCOMPARE(prompts->messageTexts().size(), 1);
        QVERIFY(prompts->messageTexts().first().contains(path));

        // A cancelled dialog is silent.
        window->openTemplate();
        QCOMPARE(prompts->messageTexts().size(), 1);
    }

    // This command puts the file's twips into the state directly. Going through the window's
    // fields would round them: 731.52 twips are 12.9032 mm, shown as 12.90, which would come back
    // as about 731.34. The flags are accepted in lower case.
    void privateFormatsSetsTheExactTwips()
    {
        TempFolder folder;
        state.sheetFormat = SheetFormat();
        state.privateFormatName = QStringLiteral("kept");
        const QString path = folder.write(
            QStringLiteral("p.fmt"), "false\r\ntrue\r\n576\r\n731.52\r\n5760.5\r\n2880\r\n3\r\n2.5\r\n1\r\n144\r\n28.8\r\n");
        prompts->files.push_back(path);
        choosePrivateFormat(*editor, state);
        const SheetFormat &sheet = state.sheetFormat;
        QVERIFY(!sheet.inches());
        QCOMPARE(sheet.sheetLeftMargin, 576.f);
        QCOMPARE(sheet.sheetTopMargin, 731.52f);
        QCOMPARE(sheet.labelWidth, 5760.5f);
        QCOMPARE(sheet.labelHeight, 2880.f);
        QCOMPARE(int(sheet.rowCount), 3);
        QCOMPARE(int(sheet.columnCount), 2); // halves to even
        QCOMPARE(sheet.cropMarks, 1);
        QCOMPARE(sheet.columnGap, 144.f);
        QCOMPARE(sheet.rowGap, 28.8f);
        QCOMPARE(editor->windowTitle(), QStringLiteral("Form Editor (") + path + u')' + QString(31, u' '));
        QCOMPARE(state.privateFormatName, QStringLiteral("kept"));
        QCOMPARE(window->field(0)->text(), QStringLiteral("0.75")); // the window keeps its fields

        // A copy is needed, because sheet refers to the state itself and would compare equal to it
        // after any change.
        const SheetFormat read = sheet;
        prompts->files.push_back(folder.path(QStringLiteral("gone.fmt")));
        choosePrivateFormat(*editor, state);
        QCOMPARE(state.sheetFormat, read);
        QCOMPARE(prompts->messageTexts().size(), 1);
        QVERIFY(prompts->messageTexts().first().contains(folder.path(QStringLiteral("gone.fmt"))));
    }

    // A layout command that changes what the design file stores leaves unsaved changes;
    // one that gives the same layout (or only other crop marks) does not.
    void layoutChangesMarkTheDesignModified()
    {
        TempFolder folder;
        state.modified = 0;
        window->ok();                       // the fields show the layout as it is
        QCOMPARE(state.modified, 0);
        markerBox()->setChecked(true);
        window->ok();                       // crop marks are not stored in design files
        QCOMPARE(state.modified, 0);
        // 3.75 in is 5400 twips against the stored 5040, a change that design files do store.
        window->field(2)->setText(QStringLiteral("3.75"));
        window->ok();
        QCOMPARE(state.modified, 1);

        state.modified = 0;
        editor->action(QStringLiteral("mnuLegal"))->trigger();
        QCOMPARE(state.modified, 1);
        // Clearing the flag and choosing the same format again shows that the flag depends on a
        // difference in the layout, not on the command having run.
        state.modified = 0;
        editor->action(QStringLiteral("mnuLegal"))->trigger();
        QCOMPARE(state.modified, 0);

        // Describes the layout the Legal command has just set. The gaps are copied from the state
        // so that they match whatever it holds, and the crop marks line may differ because it does
        // not count.
        const QString same = folder.write(QStringLiteral("legal.fmt"),
                                          "True\r\nFalse\r\n360\r\n360\r\n11520\r\n19440\r\n1\r\n1\r\n1\r\n"
                                          + QByteArray::number(state.sheetFormat.columnGap) + "\r\n"
                                          + QByteArray::number(state.sheetFormat.rowGap) + "\r\n");
        prompts->files.push_back(same);
        choosePrivateFormat(*editor, state);
        QCOMPARE(state.modified, 0);
        prompts->files.push_back(folder.write(QStringLiteral("a.fmt"), kBusinessCards));
        choosePrivateFormat(*editor, state);
        QCOMPARE(state.modified, 1);
    }

    // The MainFrame owns a Form Editor of its own, so the objects from init() are dropped first;
    // instance() then refers to the frame's window and not to the one built there.
    void customizeOpensOneWindowInTheFrame()
    {
        window.reset();
        editor.reset();
        MainFrame frame(state);
        FormEditor *frameEditor = frame.formEditor();
        QAction *customize = frameEditor->action(QStringLiteral("mnuCustomize"));
        QVERIFY(customize->isEnabled());
        QVERIFY(frameEditor->action(QStringLiteral("mnuPrivateFormats"))->isEnabled());
        frameEditor->setCaption(QStringLiteral("Form Editor (Business Cards)"));
        customize->trigger();
        auto *open = FormatControlWindow::instance();
        QVERIFY(open);
        // Customize drops the format name set just above from the caption.
        QCOMPARE(frameEditor->windowTitle(), QStringLiteral("Form Editor"));
        QCOMPARE(frame.mdiArea()->activeSubWindow()->widget(), open);
        // A second Customize must reuse the open window instead of adding another to the frame.
        customize->trigger();
        QCOMPARE(frame.findChildren<FormatControlWindow *>().size(), 1);

        // OK brings the editor to the front and keeps the window open.
        open->ok();
        QCOMPARE(frame.mdiArea()->activeSubWindow()->widget(), frameEditor);
        QCOMPARE(FormatControlWindow::instance(), open);

        // A standard format closes the window without applying it.
        open->field(2)->setText(QStringLiteral("9"));
        const SheetFormat before = state.sheetFormat;
        FormatControlWindow::closeIfOpen();
        QVERIFY(!FormatControlWindow::instance());
        // instance() is null at once, but the window object is deleted later, from the event loop,
        // so this check has to wait. The pointer open must not be used from here on.
        QTRY_COMPARE(frame.findChildren<FormatControlWindow *>().size(), 0);
        QCOMPARE(state.sheetFormat, before);
        FormatControlWindow::closeIfOpen(); // nothing open: nothing happens
    }

    // Ctrl+A would normally select all text in a line edit, and the Form Editor has commands of
    // its own in the same frame. The window's File menu must win over both while a field has the
    // focus.
    void fileMenuKeysWorkFromAField_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("dialog"); // the dialog asked for, or empty
        QTest::newRow("Ctrl+A is Save As, not select all") << int(Qt::Key_A) << "save";
        QTest::newRow("Ctrl+O opens") << int(Qt::Key_O) << "open";
        QTest::newRow("Ctrl+N clears") << int(Qt::Key_N) << "";
    }
    void fileMenuKeysWorkFromAField()
    {
        QFETCH(int, key);
        QFETCH(QString, dialog);
        window.reset();
        editor.reset();
        MainFrame frame(state);
        frame.show();
        // Shortcuts are delivered according to the active window and the focus, so the frame has
        // to be shown and active before a key is sent.
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        FormatControlWindow *open = showFormatControl(frame, state);
        QLineEdit *edit = open->field(2);
        edit->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        QTest::keyClick(edit, Qt::Key(key), Qt::ControlModifier);
        if (dialog.isEmpty()) {
            // New asks nothing, so its effect is seen in the cleared width field instead of in a
            // prompt.
            QVERIFY(prompts->shown.isEmpty());
            QCOMPARE(edit->text(), QString());
        } else {
            QCOMPARE(prompts->shown.size(), 1); // the window's command alone, not the editor's
            QCOMPARE(prompts->shown.last().kind, dialog);
            QCOMPARE(prompts->shown.last().file.filter, QStringLiteral("Form Templates (*.fmt)|*.fmt"));
        }
        // Closed before the frame leaves its scope, which ends the window through its own route.
        open->closeWindow();
    }

    // Both commands replace the layout or the design, so a window still showing the old layout
    // must not stay open.
    void formEditorCommandsCloseTheWindowThroughTheFrame_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("standard format") << "mnubuscards";
        QTest::newRow("design Open") << "fileopen";
    }
    void formEditorCommandsCloseTheWindowThroughTheFrame()
    {
        QFETCH(QString, command);
        window.reset();
        editor.reset();
        MainFrame frame(state);
        FormEditor *frameEditor = frame.formEditor();
        // Starts from a width of 1440 so that neither the old value nor the typed 9, which is
        // 12960 twips, can be mistaken for the other.
        state.sheetFormat.labelWidth = 1440;
        FormatControlWindow *open = showFormatControl(frame, state);
        open->field(2)->setText(QStringLiteral("9"));
        frameEditor->action(command)->trigger();
        QCOMPARE(FormatControlWindow::instance(), nullptr); // at once, not only after deletion
        QTRY_COMPARE(frame.findChildren<FormatControlWindow *>().size(), 0);
        // Only the Form Editor's subwindow is left, so no empty frame stays behind; reopening
        // below brings the count to 2.
        QCOMPARE(frame.mdiArea()->subWindowList().size(), 1);
        QVERIFY(state.sheetFormat.labelWidth != 9 * 1440.f); // the typed field is not applied
        // Customize afterwards opens a fresh window.
        FormatControlWindow *again = showFormatControl(frame, state);
        QVERIFY(again);
        QCOMPARE(FormatControlWindow::instance(), again);
        QCOMPARE(frame.mdiArea()->subWindowList().size(), 2);
        again->closeWindow();
    }

    // Skipped unless the environment variable names a folder. The folder must already exist,
    // because saving a picture does not create it. A field is focused first, so the picture
    // includes the red bar and the white field.
    void screenshot()
    {
        const QString folder = qEnvironmentVariable("QUILLET_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("set QUILLET_SCREENSHOTS to a folder to keep a picture of the window");
        showActive();
        window->field(0)->setFocus(Qt::TabFocusReason);
        QVERIFY(window->grab().save(folder + QStringLiteral("/format-control.png")));
    }
};

// Creates the application object before the test object, then runs each private slot between
// init() and cleanup(), once per row where a matching _data slot exists. The class is declared in
// a .cpp file, so its moc output has to be included below.
QTEST_MAIN(FormatControlTest)
#include "tst_formatcontrol.moc"
