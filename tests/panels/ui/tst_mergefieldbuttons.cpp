/*
 * Drives the Import and Numbering buttons for text, bar code, PostNet and rotated objects, then
 * saves a design and prints it with merge records. Import takes two presses: the first opens the
 * field list, the second writes the chosen fields into the selected object's caption as a
 * placeholder. Numbering asks for a start value and writes that instead. Answers to prompts are
 * queued in the window's prompts before the click that asks for them. The last test follows both
 * placeholders through a saved file to the text and bar codes in the PDF.
 */
#include "app/BatchPrint.h"
#include "app/Startup.h"
#include "editor/DesignEdits.h"
#include "panels/MergeFieldText.h"

#include "support/EditorWindow.h"
#include "support/TempFolder.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

using namespace quillet;
using quillet::test::EditorWindow;

namespace {

// The controls of the Text Panel and of the Rotated Text Panel.
struct PanelNames {
    // Object names by which the tests find the widgets. The number at the end differs between
    // controls of one panel, as in Importbutton3 beside Numberingbutton2, so each name is stored
    // whole.
    QString field, importButton, list, numbering;
};
const PanelNames kTextPanel{"Field0", "Importbutton", "Importlist", "Numberingbutton"};
const PanelNames kRotatedPanel{"Field1", "Importbutton3", "Importlist3", "Numberingbutton2"};

// Adds an object of a kind by its menu command; the panel that edits it.
PanelNames add(EditorWindow &e, const QString &kind)
{
    // Any kind not listed here, "text" included, adds a plain text.
    const char *command = kind == "rotated" ? "mnuRotatedText"
                          : kind == "barcode" ? "mnuBarcode"
                          : kind == "postnet" ? "mnuPostnet"
                                              : "mnuTextObject";
    e.editor->action(QString::fromLatin1(command))->trigger();
    // Bar codes and PostNet codes are edited in the Text Panel too; only rotated text has a panel
    // of its own.
    return kind == "rotated" ? kRotatedPanel : kTextPanel;
}

QString captionOf(const EditorWindow &e)
{
    // Needs a selected object, since the optional is read without a check. add() leaves the new
    // object selected, which is what the tests count on.
    const ObjectRef ref = *e.selection.selectedObject();
    return ref.space == IndexSpace::Rotated ? appState().design.rotated(ref.index)->caption
                                            : appState().design.text(ref.index)->caption;
}

QString pdfText(const QString &pdf)
{
    QProcess process;
    // The "-" sends the text to standard output, and -layout keeps it arranged as on the page. If
    // the tool fails, the result is empty and the caller's search for text fails.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    process.waitForFinished(120000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Records of four fields: a name, a town, a code and a bar code value.
QString writeRecords(const test::TempFolder &folder, int count)
{
    QByteArray bytes;
    // Record 1 is "Name1","Town1","x","C1", so every field differs from record to record except
    // the third.
    for (int n = 1; n <= count; ++n)
        bytes += "\"Name" + QByteArray::number(n) + "\",\"Town" + QByteArray::number(n) + "\",\"x\",\"C"
                 + QByteArray::number(n) + "\"\r\n";
    return folder.write(QStringLiteral("people.txt"), bytes);
}

} // namespace

class TestMergeFieldButtons : public QObject {
    Q_OBJECT
private slots:
    // Object numbering starts over with the fresh state. Tests rely on that when they name an
    // object by its index, such as label 2 or rotated text 1.
    void init()
    {
        appState() = AppState();
        initialiseAppState(appState(), QCoreApplication::applicationFilePath(), QLocale::ImperialUSSystem);
    }

    // "caption" is what the design stores and "shown" what the field displays. Stored lines end in
    // CR LF and displayed ones in LF, and a rotated caption has a space at each end that the field
    // leaves out.
    void importWritesTheChosenFields_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<int>>("fields");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shown");
        QTest::newRow("text, one field") << "text" << QList<int>{2} << "*Import*[2]" << "*Import*[2]";
        // The word *Import* appears once, on the first line; each further field adds a line with
        // only its number.
        QTest::newRow("text, three fields") << "text" << QList<int>{1, 2, 4} << "*Import*[1]\r\n[2]\r\n[4]"
                                            << "*Import*[1]\n[2]\n[4]";
        // Confirming with nothing chosen still writes the bare marker.
        QTest::newRow("text, no field") << "text" << QList<int>{} << "*Import*" << "*Import*";
        QTest::newRow("rotated, one field") << "rotated" << QList<int>{15} << " *Import*[15] " << "*Import*[15]";
        // The fields are clicked as 3, 1, 2 but written in list order.
        QTest::newRow("rotated, three fields") << "rotated" << QList<int>{3, 1, 2} << " *Import*[1]\r\n[2]\r\n[3] "
                                               << "*Import*[1]\n[2]\n[3]";
        QTest::newRow("bar code, one field") << "barcode" << QList<int>{4} << "*Import*[4]" << "*Import*[4]";
        QTest::newRow("PostNet, one field") << "postnet" << QList<int>{5} << "*Import*[5]" << "*Import*[5]";
    }

    void importWritesTheChosenFields()
    {
        QFETCH(QString, kind);
        QFETCH(QList<int>, fields);
        QFETCH(QString, caption);
        QFETCH(QString, shown);
        EditorWindow e;
        const PanelNames panel = add(e, kind);
        auto *button = e.find<QPushButton>(panel.importButton);
        // The label has a trailing space until the button is first used. After an import it
        // returns without that space, so the two comparisons differ on purpose.
        QCOMPARE(button->text(), QString("Im&port "));
        QVERIFY(!e.shown(panel.list));
        e.clickButton(panel.importButton);
        QCOMPARE(button->text(), QString("OK Im&port"));
        QVERIFY(e.shown(panel.list));
        for (int field : fields)
            e.clickListEntry(panel.list, field);
        // Cleared here so that the check below sees only the change made by the import.
        appState().modified = 0;
        e.clickButton(panel.importButton);

        QCOMPARE(captionOf(e), caption);
        QCOMPARE(e.find<QPlainTextEdit>(panel.field)->toPlainText(), shown);
        QCOMPARE(button->text(), QString("Im&port"));
        QVERIFY(!e.shown(panel.list));
        QCOMPARE(QApplication::focusWidget(), e.editor->utility());
        QCOMPARE(appState().modified, 1);
        QVERIFY(e.prompts.messageTexts().isEmpty());

        // The several lines survive selecting another object and coming back.
        const ObjectRef ref = *e.selection.selectedObject();
        // A click on an empty part of the card drops the selection. Selecting the object again
        // refills the field from the caption, which must neither lose lines nor write altered line
        // ends back into the design.
        e.clickCard(QPointF(4000, 2500));
        e.click(ref);
        QCOMPARE(e.find<QPlainTextEdit>(panel.field)->toPlainText(), shown);
        QCOMPARE(captionOf(e), caption);
        // Opening the list again starts with nothing chosen.
        e.clickButton(panel.importButton);
        QVERIFY(e.find<QListWidget>(panel.list)->selectedItems().isEmpty());
    }

    void barCodesAndPostNetCodesTakeOneField_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("bar code") << "barcode";
        QTest::newRow("PostNet") << "postnet";
    }

    // Two chosen fields are refused with a message. The caption stays as it was and the list stays
    // open with its choice, so the user can correct it without starting over.
    void barCodesAndPostNetCodesTakeOneField()
    {
        QFETCH(QString, kind);
        EditorWindow e;
        add(e, kind);
        const QString before = captionOf(e);
        e.importFields("Importbutton", "Importlist", {1, 4});
        QCOMPARE(e.prompts.messageTexts(), QStringList{"Select only one field."});
        QCOMPARE(captionOf(e), before);
        QCOMPARE(e.find<QPushButton>("Importbutton")->text(), QString("OK Im&port"));
        QVERIFY(e.shown("Importlist"));
        // With one of the two taken back, the other is written.
        e.clickListEntry("Importlist", 1);
        e.clickButton("Importbutton");
        QCOMPARE(captionOf(e), QString("*Import*[4]"));
        QVERIFY(!e.shown("Importlist"));
    }

    void theEmptyEntryLeavesTheKindsPlaceholder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("placeholder");
        QTest::newRow("text") << "text" << "Text Placeholder";
        QTest::newRow("bar code") << "barcode" << "Barcode";
        QTest::newRow("PostNet") << "postnet" << "Postnet";
        QTest::newRow("rotated") << "rotated" << "Text Placeholder";
    }

    // Entry 0 works at once, without a second press of the button: it closes the list, drops the
    // choice of field 3 and resets the text.
    void theEmptyEntryLeavesTheKindsPlaceholder()
    {
        QFETCH(QString, kind);
        QFETCH(QString, placeholder);
        EditorWindow e;
        const PanelNames panel = add(e, kind);
        // Typed first so that the caption is no longer the placeholder, and its return can be
        // noticed.
        QTest::keyClicks(e.find<QPlainTextEdit>(panel.field), "123");
        e.clickButton(panel.importButton);
        e.clickListEntry(panel.list, 3);
        e.clickListEntry(panel.list, 0);
        QVERIFY(!e.shown(panel.list));
        QCOMPARE(e.find<QPushButton>(panel.importButton)->text(), QString("Im&port"));
        QVERIFY(e.find<QListWidget>(panel.list)->selectedItems().isEmpty());
        QCOMPARE(captionOf(e), placeholder);
        // The placeholder stands only in the design; the field itself is shown empty.
        QCOMPARE(e.find<QPlainTextEdit>(panel.field)->toPlainText(), QString());
    }

    void numberingWritesTheStartValue_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("caption"); // empty: nothing written
        QTest::newRow("text") << "text" << "AA0001XX" << "*Numbering* AA0001XX";
        // The first blank after the marker is the separator, the second belongs to the answer, so
        // an answer is not trimmed.
        QTest::newRow("text, blanks kept") << "text" << " 7 " << "*Numbering*  7 ";
        QTest::newRow("bar code") << "barcode" << "100" << "*Numbering* 100";
        QTest::newRow("rotated") << "rotated" << "N-001" << " *Numbering* N-001 ";
        // An answer of blanks alone counts as none and leaves the caption untouched.
        QTest::newRow("blanks only") << "text" << "   " << "";
        // The column holds strings, so "\x01" stands for a cancelled prompt. The test turns it
        // into an empty optional.
        QTest::newRow("cancelled") << "rotated" << "\x01" << "";
    }

    void numberingWritesTheStartValue()
    {
        QFETCH(QString, kind);
        QFETCH(QString, answer);
        QFETCH(QString, caption);
        EditorWindow e;
        const PanelNames panel = add(e, kind);
        const QString before = captionOf(e);
        e.prompts.inputs.push_back(answer == "\x01" ? std::nullopt : std::optional(answer));
        appState().modified = 0;
        e.clickButton(panel.numbering);
        // A reference into the list of recorded prompts, good only while no further prompt is
        // recorded.
        const test::PromptRecord &asked = e.prompts.shown.last();
        QCOMPARE(asked.kind, QString("input"));
        QCOMPARE(asked.title, QString("Automatic Numbering"));
        QCOMPARE(asked.text, QString("Enter the starting number.  The incrementing serial number may be a prefix, "
                                     "a suffix or it may be embedded.  Leading zeros are retained as digit "
                                     "placeholders.\r\nExamples: 123, AA123, 123XX, AA123XX, AA0001XX."));
        QCOMPARE(captionOf(e), caption.isEmpty() ? before : caption);
        // A cancelled or blank answer must not mark the design as changed.
        QCOMPARE(appState().modified, caption.isEmpty() ? 0 : 1);
        QCOMPARE(QApplication::focusWidget(), e.editor->utility());
    }

    // The button follows the selected object, not the last one added: disabled for a PostNet code,
    // enabled for a bar code or a text, and disabled again on going back to the PostNet code.
    void postNetCodesGetNoSerialNumbers()
    {
        EditorWindow e;
        add(e, "postnet");
        QVERIFY(!e.find<QPushButton>("Numberingbutton")->isEnabled());
        add(e, "barcode");
        QVERIFY(e.find<QPushButton>("Numberingbutton")->isEnabled());
        // The bar code is moved away first so that the click reaches label 1.
        e.editor->edits().moveObject({IndexSpace::Label, 2}, QPointF(300, 1500));
        e.click({IndexSpace::Label, 1});
        QVERIFY(!e.find<QPushButton>("Numberingbutton")->isEnabled());
        add(e, "text");
        QVERIFY(e.find<QPushButton>("Numberingbutton")->isEnabled());
    }

    // The whole way of a merged card: a text importing fields 1 and 2, a bar code importing
    // field 4 and a rotated text turned Up numbering from N-001, saved and printed.
    void savedDesignPrintsTheFieldsAndCountsOn()
    {
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
        const QString zbarimg = QStandardPaths::findExecutable("zbarimg");
        // The tools are looked up before anything is built, and the test is skipped if one of them
        // is missing.
        if (pdftotext.isEmpty() || pdftoppm.isEmpty() || zbarimg.isEmpty())
            QSKIP("pdftotext, pdftoppm (poppler-utils) and zbarimg (zbar-tools) are needed");
        test::TempFolder folder;
        EditorWindow e;
        e.editor->chooseStandardFormat(0); // business cards, ten to a sheet
        add(e, "text");
        e.importFields("Importbutton", "Importlist", {1, 2});
        add(e, "barcode");
        // The objects are moved apart so that the bar code is not printed over the text and can be
        // scanned.
        e.editor->edits().moveObject(*e.selection.selectedObject(), QPointF(300, 1500));
        e.importFields("Importbutton", "Importlist", {4});
        add(e, "rotated");
        e.editor->edits().moveObject(*e.selection.selectedObject(), QPointF(4200, 100));
        QComboBox *rotation = e.find<QComboBox>("Rotatelist");
        rotation->setFocus();
        QTest::keyClick(rotation, Qt::Key_Down); // Down -> Up
        QCOMPARE(appState().design.rotated(1)->angle, 90);
        // Queued before the click, as is the file name for the save command below.
        e.prompts.inputs.push_back(QStringLiteral("N-001"));
        e.clickButton("Numberingbutton2");
        e.prompts.files.push_back(folder.path("merged.frm"));
        e.editor->action("savemenu")->trigger();

        const QString pdf = folder.path("merged.pdf");
        // The printing run reads the design back from the saved file, so the placeholders must
        // survive saving and loading. Ten records fill the ten cards of one sheet.
        QCOMPARE(runBatchPrint({"--print", folder.path("merged.frm"), "--output", pdf, "--merge",
                                writeRecords(folder, 10)},
                               QCoreApplication::applicationFilePath()),
                 0);
        const QString text = pdfText(pdf);
        for (int n = 1; n <= 10; ++n) {
            QVERIFY2(text.contains(QStringLiteral("Name%1").arg(n)), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("Town%1").arg(n)), qPrintable(text));
            // Pads the number to three digits, so 1 is looked for as N-001 and 10 as N-010: the
            // leading zeros of the start value are kept.
            QVERIFY2(text.contains(QStringLiteral("N-%1").arg(n, 3, 10, QLatin1Char('0'))), qPrintable(text));
        }
        // Every card's bar code scans as its record's fourth field.
        QProcess raster;
        // pdftoppm adds the page number to the given prefix, which is where page-1.png comes from.
        raster.start(pdftoppm, {"-r", "300", "-gray", "-png", pdf, folder.path("page")});
        QVERIFY(raster.waitForFinished(120000));
        QProcess scan;
        // Every symbology is switched off and then Code 39 alone switched on, so no other kind of
        // code can be reported. With --raw the output is the bare values, one to a line.
        scan.start(zbarimg, {"-q", "--raw", "-Sdisable", "-Scode39.enable", folder.path("page-1.png")});
        QVERIFY(scan.waitForFinished(120000));
        QStringList codes = QString::fromUtf8(scan.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        // The scanner's order need not be that of the cards, so both lists are sorted. They sort
        // as text, with C10 before C2, which does no harm as both follow the same rule.
        codes.sort();
        QStringList expected;
        for (int n = 1; n <= 10; ++n)
            expected << QStringLiteral("C%1").arg(n);
        expected.sort();
        QCOMPARE(codes, expected);

        // Two sheets of ten cards number on from one sheet to the next.
        const QString twoSheets = folder.path("numbers.pdf");
        // Two sheets hold 20 cards, fewer than the 25 records, so the sheet count sets the end.
        QCOMPARE(runBatchPrint({"--print", folder.path("merged.frm"), "--output", twoSheets, "--sheets", "2",
                                "--merge", writeRecords(folder, 25)},
                               QCoreApplication::applicationFilePath()),
                 0);
        const QString numbers = pdfText(twoSheets);
        // N-011 is the first card of the second sheet and N-020 its last. N-021 would mean that
        // numbering had gone on past the printed cards.
        QVERIFY2(numbers.contains("N-011") && numbers.contains("N-020"), qPrintable(numbers));
        QVERIFY(!numbers.contains("N-021"));
    }
};

QTEST_MAIN(TestMergeFieldButtons)
#include "tst_mergefieldbuttons.moc"
