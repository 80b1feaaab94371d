#include "app/BatchPrint.h"
#include "app/RunFromState.h"
#include "model/DesignFile.h"
#include "print/PrintRun.h"

#include "print/PrintFixtures.h"
#include "print/RecordedTexts.h"
#include "print/RecordingDevice.h"
#include "support/ScriptedPrompts.h"
#include "support/StderrCapture.h"
#include "support/TempFolder.h"

#include <QtTest>

using namespace quillet;
using namespace quillet::test;

namespace {

using Kind = DrawnItem::Kind;

// Adds the bar code as an ordinary text object whose tag names the symbology, then gives it a
// fixed box. From (240, 240) the box ends at y 1240, so a second text placed at y 1600 stays clear
// of it.
int addBarcode(AppState &state, const QString &caption, const QString &tag)
{
    const int index = addText(state, caption, tag, 240, 240);
    state.design.text(index)->width = 4400;
    state.design.text(index)->height = 1000;
    return index;
}

// Field 1 is the code and field 2 is "name" with the record's number from 1, so a printed "name3"
// proves that record 3 reached the paper. Codes are quoted but not escaped, so they must not
// contain a quote themselves.
QString writeTwoFieldRecords(const TempFolder &folder, const QStringList &codes)
{
    QByteArray bytes;
    for (int at = 0; at < codes.size(); ++at)
        bytes += "\"" + codes[at].toLatin1() + "\",\"name" + QByteArray::number(at + 1) + "\"\r\n";
    return folder.write(QStringLiteral("data.txt"), bytes);
}

} // namespace

class BarcodePrintTest : public QObject {
    Q_OBJECT
private slots:
    // Records a symbology cannot hold leave their whole label blank (text and images
    // too) and are named by record number once the run ends; the rest print.
    void badRecordsLeaveTheirLabelsBlank()
    {
        ScriptedPrompts answers;
        TempFolder folder;
        AppState state;
        useBusinessCards(state);
        addBarcode(state, QStringLiteral("*Import*[1]"), QStringLiteral("barcode:ean13"));
        addText(state, QStringLiteral("*Import*[2]"), QStringLiteral("text"), 240, 1600);
        addGraphics(state, writeImage(folder, QStringLiteral("logo.png"), Qt::red));
        QStringList codes(12, QStringLiteral("590123412345"));
        codes[2] = QStringLiteral("12345");
        codes[11] = QStringLiteral("59012341234A");
        RecordingDevice device;
        PrintRun run = printRunOf(state, device);
        run.importFileName = writeTwoFieldRecords(folder, codes);
        run.sheetCountText = QStringLiteral("...");
        QCOMPARE(run.run(), PrintOutcome::Printed);

        const QStringList skipped = {"Record 3: EAN-13 needs 12 or 13 digits.",
                                     "Record 12: EAN-13 takes digits only."};
        QCOMPARE(run.skippedLabels(), skipped);
        QCOMPARE(answers.messageTexts(),
                 QStringList{"2 labels were left blank:\r\n" + skipped.join(QStringLiteral("\r\n"))});
        QCOMPARE(run.labelsPrinted(), qint64(10));
        const QStringList page1 = textsOn(device, 1);
        QVERIFY(page1.contains(QStringLiteral("name2")));
        QVERIFY(!page1.contains(QStringLiteral("name3")));
        QVERIFY(textsOn(device, 2).contains(QStringLiteral("name11")));
        QVERIFY(!textsOn(device, 2).contains(QStringLiteral("name12")));
        // The blank labels get no image either: nine on sheet 1, one of sheet 2's two.
        QCOMPARE(device.itemsOf(Kind::Image, 1).size(), size_t(9));
        QCOMPARE(device.itemsOf(Kind::Image, 2).size(), size_t(1));
        // The symbol's digits under the bars, once for each printed label.
        QCOMPARE(textsOn(device).count(QStringLiteral("901234")), 10);
    }

    // Whatever a label loses is named with its record once the run ends: a record cut at
    // the reader's bound and a POSTNET code of the wrong length leave the label blank, a
    // picture that cannot be loaded is left out (a fixed one is named once, not at every
    // label); the rest of the label prints.
    void everythingALabelLosesIsNamedOnceTheRunEnds()
    {
        ScriptedPrompts answers;
        TempFolder folder;
        AppState state;
        useBusinessCards(state);
        addText(state, QStringLiteral("*Import*[1]"), QStringLiteral("postnet"), 240, 240);
        addText(state, QStringLiteral("*Import*[3]"), QStringLiteral("text"), 240, 1600);
        addGraphics(state, QStringLiteral("*Import*[2]"));
        addGraphics(state, folder.path(QStringLiteral("gone.png")));
        writeImage(folder, QStringLiteral("logo.png"), Qt::red);
        folder.write(QStringLiteral("damaged.png"), "\x89PNG not really");
        const QByteArray records = "\"12345\",\"" + QFile::encodeName(folder.path("logo.png")) + "\",\"one\"\r\n"
                                   "\"1234\",\"\",\"two\"\r\n"
                                   "\"12345\",\"" + QFile::encodeName(folder.path("damaged.png")) + "\",\"three\"\r\n"
                                   "\"12345\",\"\",\"" + QByteArray(200, 'x') + "\"\r\n"
                                   "\"\",\"\",\"five\"\r\n";
        RecordingDevice device;
        PrintRun run = printRunOf(state, device);
        run.maxRecordBytes = 100;
        run.importFileName = folder.write(QStringLiteral("data.txt"), records);
        run.sheetCountText = QStringLiteral("...");
        QCOMPARE(run.run(), PrintOutcome::Printed);

        const QString gone = QDir::toNativeSeparators(folder.path("gone.png"));
        const QString damaged = QDir::toNativeSeparators(folder.path("damaged.png"));
        // The sheet's text pass comes first, then its pictures.
        const QStringList expected = {
            "Record 2: POSTNET needs 5, 9 or 11 digits.",
            "Record 4: the record is longer than 100 bytes and was cut there.",
            "Record 1: the picture " + gone + " cannot be loaded (it does not exist); it is left out of every label.",
            "Record 3: the picture " + damaged
                + " cannot be loaded (it is damaged or no picture this program reads); it was left out.",
        };
        QCOMPARE(run.skippedLabels(), expected.mid(0, 2));
        QCOMPARE(run.leftOutPictures(), expected.mid(2));
        QCOMPARE(answers.messageTexts(),
                 QStringList{"2 labels were left blank and 2 pictures were left out:\r\n"
                             + expected.join(QStringLiteral("\r\n"))});
        const QStringList texts = textsOn(device, 1);
        QVERIFY(texts.contains("one") && texts.contains("three") && texts.contains("five"));
        QVERIFY(!texts.contains("two"));
        QCOMPARE(device.itemsOf(Kind::Image, 1).size(), size_t(1));   // record 1's logo
    }

    // A record wrong for several bar codes at once is named once, with every object's
    // problem, in the window's message as on the batch printer's standard error.
    void everyProblemOfARecordInOneMessage()
    {
        ScriptedPrompts answers;
        TempFolder folder;
        AppState state;
        useBusinessCards(state);
        const QStringList tags = {"barcode:qr", "barcode:ean13", "barcode:upca", "barcode:itf14", "barcode:code128"};
        for (int at = 0; at < tags.size(); ++at)
            addBarcode(state, QStringLiteral("*Import*[%1]").arg(at + 1), tags[at]);
        // A QR Code that could not hold its text, a wrong check digit, 10 digits for
        // UPC-A, letters for ITF-14; Code 128 takes its data.
        const QByteArray record = "\"" + QByteArray(8000, '9')
                                  + "\",\"5901234123458\",\"0360002914\",\"09501A0153000\",\"ok\"\r\n";
        const QString data = folder.write(QStringLiteral("data.txt"), record);
        const QStringList expected = {"Record 1: QR Code", "EAN-13 check digit should be 7.",
                                      "UPC-A needs 11 or 12 digits.", "ITF-14 takes digits only."};
        const auto namesAll = [&](const QString &message) {
            return std::all_of(expected.begin(), expected.end(),
                               [&](const QString &part) { return message.contains(part); });
        };

        RecordingDevice device;
        PrintRun run = printRunOf(state, device);
        run.importFileName = data;
        run.sheetCountText = QStringLiteral("...");
        QCOMPARE(run.run(), PrintOutcome::Printed);
        QCOMPARE(run.skippedLabels().size(), 1);
        QVERIFY2(run.skippedLabels().first().startsWith(u"Record 1: QR Code"), qPrintable(run.skippedLabels().first()));
        QVERIFY2(namesAll(run.skippedLabels().first()), qPrintable(run.skippedLabels().first()));
        QCOMPARE(answers.messageTexts().size(), 1);
        QVERIFY(namesAll(answers.messageTexts().first()));

        const QString design = folder.path(QStringLiteral("codes.frm"));
        QVERIFY(writeDesignFile(design, state.design, state.sheetFormat).isEmpty());
        StderrCapture errors;
        QCOMPARE(runBatchPrint({"--print", design, "--merge", data, "--output", folder.path(QStringLiteral("out.pdf")),
                                "--force"},
                               QCoreApplication::applicationFilePath()),
                 0);
        const QStringList said = errors.text().split(u'\n', Qt::SkipEmptyParts).filter(QStringLiteral("Record 1"));
        QCOMPARE(said.size(), 1);
        QVERIFY2(namesAll(said.first()), qPrintable(said.first()));
    }

    // Serial numbers count through the symbol's data, check digit and all.
    void serialNumbersCountInTheSymbol()
    {
        ScriptedPrompts answers;
        AppState state;
        useBusinessCards(state);
        addBarcode(state, QStringLiteral("*Numbering* 400638133390"), QStringLiteral("barcode:ean13"));
        RecordingDevice device;
        PrintRun run = printRunOf(state, device);
        QCOMPARE(run.run(), PrintOutcome::Printed);
        QVERIFY(run.skippedLabels().isEmpty());
        const QStringList texts = textsOn(device);
        // 400638133390 + 0, 1, 2 with check digits 0, 7 and 4: "4", "006381", then the
        // last group.
        QCOMPARE(texts.count(QStringLiteral("006381")), 10);
        QVERIFY(texts.contains(QStringLiteral("333900")));
        QVERIFY(texts.contains(QStringLiteral("333917")));
        QVERIFY(texts.contains(QStringLiteral("333924")));
    }

    // Without merged data every label repeats the same refused data: label numbers.
    void unmergedDataIsNamedByLabel()
    {
        ScriptedPrompts answers;
        AppState state;
        useBusinessCards(state);
        addBarcode(state, QStringLiteral("Barcode"), QStringLiteral("barcode:upca"));
        addText(state, QStringLiteral("Hello"), QStringLiteral("text"), 240, 1600);
        RecordingDevice device;
        PrintRun run = printRunOf(state, device);
        QCOMPARE(run.run(), PrintOutcome::Printed);
        QCOMPARE(run.skippedLabels().size(), 10);
        QCOMPARE(run.skippedLabels().first(), QStringLiteral("Label 1: UPC-A takes digits only."));
        QCOMPARE(run.skippedLabels().last(), QStringLiteral("Label 10: UPC-A takes digits only."));
        QVERIFY(textsOn(device).isEmpty());
        QCOMPARE(answers.messageTexts().size(), 1);
        QVERIFY(answers.messageTexts().first().startsWith(u"10 labels were left blank:\r\nLabel 1: "));
        QVERIFY(answers.messageTexts().first().endsWith(u"Label 10: UPC-A takes digits only."));
    }

    // A symbology from a newer program is only a text object here: its caption prints.
    void unknownSymbologyPrintsItsCaption()
    {
        ScriptedPrompts answers;
        AppState state;
        useBusinessCards(state);
        addBarcode(state, QStringLiteral("Hello"), QStringLiteral("barcode:maxicode;mode=2"));
        RecordingDevice device;
        PrintRun run = printRunOf(state, device);
        QCOMPARE(run.run(), PrintOutcome::Printed);
        QCOMPARE(textsOn(device, 1), QStringList(10, QStringLiteral("Hello")));
        QVERIFY(device.itemsOf(Kind::Box).empty());
    }

    // The bars are exact filled boxes without an outline, whatever drew before them.
    void barsHaveNoOutline()
    {
        ScriptedPrompts answers;
        AppState state;
        useBusinessCards(state);
        addBarcode(state, QStringLiteral("https://example.com"), QStringLiteral("barcode:qr;ecc=M"));
        RecordingDevice device;
        PrintRun run = printRunOf(state, device);
        QCOMPARE(run.run(), PrintOutcome::Printed);
        const std::vector<DrawnItem> boxes = device.itemsOf(Kind::Box);
        QVERIFY(boxes.size() > 100);
        for (const DrawnItem &box : boxes) {
            QCOMPARE(box.drawStyle, 5);
            QCOMPARE(box.fillStyle, 0);
            QCOMPARE(box.fillColor, QColor(Qt::black));
        }
    }

    // The batch printer stops with 1 before a run that would leave labels blank; --force
    // prints the good labels and exits with 0.
    void batchStopsForBlankLabelsUnlessForced()
    {
        TempFolder folder;
        AppState state;
        useBusinessCards(state);
        addBarcode(state, QStringLiteral("*Import*[1]"), QStringLiteral("barcode:ean8"));
        const QString design = folder.path(QStringLiteral("card.frm"));
        QVERIFY(writeDesignFile(design, state.design, state.sheetFormat).isEmpty());
        const QString data = writeTwoFieldRecords(folder, {"9638507", "123", "55123457"});
        for (const bool force : {false, true}) {
            const QString pdf = folder.path(force ? QStringLiteral("forced.pdf") : QStringLiteral("out.pdf"));
            QStringList arguments = {"--print", design, "--output", pdf, "--merge", data};
            if (force)
                arguments << QStringLiteral("--force");
            QCOMPARE(runBatchPrint(arguments, QCoreApplication::applicationFilePath()), force ? 0 : 1);
            QCOMPARE(QFileInfo(pdf).size() > 0, force);
        }
        const QString good = writeTwoFieldRecords(folder, {"9638507", "55123457"});
        QCOMPARE(runBatchPrint({"--print", design, "--output", folder.path(QStringLiteral("good.pdf")),
                                "--merge", good},
                               QCoreApplication::applicationFilePath()),
                 0);
    }
};

// QTEST_MAIN creates the application object that applicationFilePath() relies on. The .moc include
// has to stay because a Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(BarcodePrintTest)
#include "tst_barcodeprint.moc"
