#include "app/RunFromState.h"
#include "print/BarcodeLookahead.h"
#include "print/ObjectRenderer.h"
#include "print/PreviewPages.h"
#include "print/PrintRun.h"

#include "print/PrintFixtures.h"
#include "print/RecordingDevice.h"
#include "support/ScriptedPrompts.h"

#include <QThread>
#include <QtTest>
#include <thread>

using namespace quillet;
using namespace quillet::test;

namespace {

const BarcodeSpec kQrCode{Symbology::QrCode, QrErrorCorrection::M, false};
const QSizeF kBox(1440, 1440);

int addQrCode(AppState &state, const QString &caption)
{
    const int index = addText(state, caption, QStringLiteral("barcode:qr;ecc=M"), 2400, 240);
    state.design.text(index)->width = kBox.width();
    state.design.text(index)->height = kBox.height();
    return index;
}

// The symbol as a thread that has encoded nothing before makes it.
std::vector<SymbolMark> freshlyEncoded(const QString &data)
{
    std::vector<SymbolMark> marks;
    std::thread([&] { marks = encodeBarcode(kQrCode, data, kBox).marks; }).join();
    return marks;
}

// The boxes of a page, one line each, in the order they were drawn.
QStringList boxesOn(const RecordingDevice &device, int page)
{
    QStringList lines;
    for (const DrawnItem &item : device.itemsOf(DrawnItem::Kind::Box, page)) {
        lines << QStringLiteral("%1,%2 %3x%4")
                     .arg(item.rect.x()).arg(item.rect.y()).arg(item.rect.width()).arg(item.rect.height());
    }
    return lines;
}

} // namespace

class BarcodeLookaheadTest : public QObject {
    Q_OBJECT
private slots:
    // A print encodes its merged QR Codes ahead on a second thread; a preview draws each
    // page on its own, encoding every symbol itself. Both put out the same boxes, page by
    // page, from the first record, from a later start and for serial numbers alone.
    void printedSymbolsAreThePreviewsSymbols_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("records");
        QTest::addColumn<QString>("sheets");
        QTest::addColumn<int>("startPosition");
        QTest::addColumn<int>("firstRecord");
        QTest::addColumn<int>("lastRecord");
        QTest::addColumn<int>("pages");
        QTest::newRow("merged to the end") << "*Import*[1]" << 205 << "..." << 1 << 1 << 0 << 21;
        QTest::newRow("records 37 to 180 from position 4")
            << "*Import*https://example.com/[1]" << 300 << "..." << 4 << 37 << 180 << 15;
        QTest::newRow("serial numbers") << "*Numbering* Q-00990" << 0 << "12" << 1 << 1 << 0 << 12;
    }
    void printedSymbolsAreThePreviewsSymbols()
    {
        QFETCH(QString, caption);
        QFETCH(int, records);
        QFETCH(QString, sheets);
        QFETCH(int, startPosition);
        QFETCH(int, firstRecord);
        QFETCH(int, lastRecord);
        QFETCH(int, pages);
        ScriptedPrompts answers;
        TempFolder folder;
        AppState state;
        useBusinessCards(state);
        addQrCode(state, caption);
        const QString importFile = records > 0 ? writeRecords(folder, records) : QString();
        RunPart part;
        part.startPosition = startPosition;
        part.firstRecord = firstRecord;
        if (lastRecord > 0)
            part.lastRecord = lastRecord;

        // The preview first, so that none of the print's symbols are among the recent ones.
        RecordingDevice printed;
        PreviewPages preview(runStateFor(state), QSizeF(printed.pageWidth(), printed.pageHeight()));
        preview.importFileName = importFile;
        preview.sheetCountText = sheets;
        preview.part = part;
        QVERIFY(preview.check());
        QVERIFY(preview.reach(pages));
        std::vector<QStringList> shownPages;
        for (int page = 1; page <= pages; ++page) {
            RecordingDevice shown;
            preview.drawPage(page, shown);
            shownPages.push_back(boxesOn(shown, 1));
            QVERIFY(!shownPages.back().isEmpty());
        }

        PrintRun run = printRunOf(state, printed);
        run.importFileName = importFile;
        run.sheetCountText = sheets;
        run.part = part;
        QCOMPARE(run.run(), PrintOutcome::Printed);
        QVERIFY(run.skippedLabels().isEmpty());
        QCOMPARE(printed.pagesBegun(), pages);
        for (int page = 1; page <= pages; ++page)
            QCOMPARE(boxesOn(printed, page), shownPages[size_t(page - 1)]);
    }

    // Once the helper is ahead, each label's symbol is the helper's, and it is the
    // symbol of that label's data: its record, or its serial number.
    void theRunTakesTheSymbolsEncodedAhead_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("merged");
        QTest::addColumn<int>("objects");
        QTest::addColumn<QString>("firstData");
        QTest::addColumn<QString>("lastData");
        QTest::newRow("records") << "*Import*[1]" << true << 1 << "R1" << "R40";
        QTest::newRow("serial numbers") << "*Numbering* A-0099" << false << 1 << "A-0099" << "A-0138";
        // More symbols a label than the encoder keeps by default.
        QTest::newRow("ten objects") << "*Import*[1]/" << true << 10 << "R1/0" << "R40/9";
    }
    void theRunTakesTheSymbolsEncodedAhead()
    {
        QFETCH(QString, caption);
        QFETCH(bool, merged);
        QFETCH(int, objects);
        QFETCH(QString, firstData);
        QFETCH(QString, lastData);
        if (QThread::idealThreadCount() < 2)
            QSKIP("a single processor encodes no symbols ahead");
        TempFolder folder;
        AppState state;
        std::vector<int> indexes;
        QStringList captions;
        for (int object = 0; object < objects; ++object) {
            captions << (objects > 1 ? caption + QString::number(object) : caption);
            indexes.push_back(addQrCode(state, captions.back()));
        }
        const QString importFile = merged ? writeRecords(folder, 40) : QString();
        BarcodeLookahead lookahead(state.design, indexes, {importFile, 0, std::nullopt, 0});
        QVERIFY(lookahead.isRunning());
        lookahead.waitUntilEncoded(40);
        ImportFields fields;
        for (int label = 1; label <= 40; ++label) {
            lookahead.startLabel();
            fields[1] = QStringLiteral("R%1").arg(label);
            for (const QString &objectCaption : captions) {
                const QString data = textObjectText(objectCaption, fields, label);
                if (label == 1 && objectCaption == captions.first())
                    QCOMPARE(data, firstData);
                if (label == 40 && objectCaption == captions.last())
                    QCOMPARE(data, lastData);
                const qint64 encodedBefore = barcodesEncodedOnThisThread();
                QCOMPARE(encodeBarcode(kQrCode, data, kBox).marks, freshlyEncoded(data));
                QCOMPARE(barcodesEncodedOnThisThread(), encodedBefore);
            }
        }
    }

    // The helper reads the file on its own: if the run's records turn out different (the
    // file changed under the run), the run's symbols are still its own records'.
    void symbolsOfOtherDataAreNotUsed()
    {
        TempFolder folder;
        AppState state;
        const int qr = addQrCode(state, QStringLiteral("*Import*[1]"));
        QByteArray other;
        for (int record = 1; record <= 30; ++record)
            other += "\"X" + QByteArray::number(record) + "\"\r\n";
        const QString helpersFile = folder.write(QStringLiteral("other.txt"), other);
        BarcodeLookahead lookahead(state.design, {qr}, {helpersFile, 0, std::nullopt, 0});
        lookahead.waitUntilEncoded(30);
        for (int record = 1; record <= 30; ++record) {
            lookahead.startLabel();
            const QString data = QStringLiteral("R%1").arg(record);
            QCOMPARE(encodeBarcode(kQrCode, data, kBox).marks, freshlyEncoded(data));
        }
    }

    // A record range ends the helper's reading where it ends the run's; a run that stops
    // early (STOP, serial numbers without end) ends the helper with it.
    void theHelperStopsWithTheRun()
    {
        if (QThread::idealThreadCount() < 2)
            QSKIP("a single processor encodes no symbols ahead");
        TempFolder folder;
        AppState state;
        const int qr = addQrCode(state, QStringLiteral("*Import*[1]"));
        const QString importFile = writeRecords(folder, 100);
        {
            BarcodeLookahead lookahead(state.design, {qr}, {importFile, 0, 5, 0});
            lookahead.waitUntilEncoded(100);
            const qint64 encodedBefore = barcodesEncodedOnThisThread();
            for (int record = 1; record <= 10; ++record) {
                lookahead.startLabel();
                (void)encodeBarcode(kQrCode, QStringLiteral("R%1").arg(record), kBox);
            }
            QCOMPARE(barcodesEncodedOnThisThread(), encodedBefore + 5);
        }
        // Stopped in the middle of a batch, the helper frees what it had not handed over.
        AppState numbered;
        const int numberedQr = addQrCode(numbered, QStringLiteral("*Numbering* 1"));
        const qint64 aliveBefore = BarcodeLookahead::symbolsAlive();
        for (int run = 0; run < 40; ++run) {
            BarcodeLookahead lookahead(numbered.design, {numberedQr}, {QString(), 0, std::nullopt, 0});
            lookahead.waitUntilEncoded(BarcodeLookahead::kBatch + run % 7);
        }
        QCOMPARE(BarcodeLookahead::symbolsAlive(), aliveBefore);
    }

    // Large symbols stop the helper at its memory bound, long before its label window:
    // two symbols a label could otherwise be 128 symbols ahead.
    void largeSymbolsAreBoundByTheirMemory()
    {
        if (QThread::idealThreadCount() < 2)
            QSKIP("a single processor encodes no symbols ahead");
        TempFolder folder;
        AppState state;
        std::vector<int> indexes;
        for (const char *caption : {"*Import*[1]", "*Import*[1]y"}) {
            indexes.push_back(addQrCode(state, QString::fromLatin1(caption)));
            state.design.text(indexes.back())->width = state.design.text(indexes.back())->height = 4320;
        }
        QByteArray records;
        for (int record = 1; record <= 100; ++record)
            records += "\"" + QByteArray::number(record) + QByteArray(2300, 'x') + "\"\r\n";
        const QString importFile = folder.write(QStringLiteral("long.txt"), records);
        const qint64 aliveBefore = BarcodeLookahead::symbolsAlive();
        BarcodeLookahead lookahead(state.design, indexes, {importFile, 0, std::nullopt, 0});
        lookahead.waitUntilEncoded(100);
        const qint64 ahead = BarcodeLookahead::symbolsAlive() - aliveBefore;
        QVERIFY2(ahead > 0 && ahead < BarcodeLookahead::kWindow, qPrintable(QString::number(ahead)));
    }

    // Objects whose data never changes, and symbols with a text line (measured with the
    // program's fonts), are left to the run itself.
    void onlyChangingSymbolsWithoutTextAreEncodedAhead()
    {
        AppState state;
        const int fixed = addQrCode(state, QStringLiteral("https://example.com"));
        const int ean = addText(state, QStringLiteral("*Numbering* 400638133390"),
                                QStringLiteral("barcode:ean13"));
        const BarcodeLookahead lookahead(state.design, {fixed, ean}, {QString(), 0, std::nullopt, 0});
        QVERIFY(!lookahead.isRunning());
    }
};

QTEST_MAIN(BarcodeLookaheadTest)
#include "tst_barcodelookahead.moc"
