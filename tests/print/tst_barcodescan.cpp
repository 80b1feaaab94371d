/*
 * Prints bar codes through the batch printer to PDF, turns the page into a 300 dpi image and
 * checks that the symbols can be read back from it. printCards does the whole way from records to
 * one image per card: it writes a design and a data file, runs the print, calls pdftoppm and cuts
 * the page up. mergedSymbolsDecode then saves each card and hands it to an outside decoder, while
 * intelligentMailMatchesPublishedBars measures the bars itself with fourStates. The outside tools
 * have to be installed, otherwise the tests are skipped.
 */
#include "app/BatchPrint.h"
#include "model/DesignFile.h"

#include "print/PrintFixtures.h"
#include "support/TempFolder.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

using namespace quillet;
using namespace quillet::test;

namespace {

// Business Cards on paper: margins 1080 / 720, cards 5040 x 2880 twips, 4.8 twips a dot
// at 300 dpi.
QRect cardPixels(int position)
{
    // Positions count from 1, across and then down. Position 3 is column 0, row 1: its cut starts
    // at pixel (225, 750) and is 1050 x 600 pixels.
    const int column = (position - 1) % 2;
    const int row = (position - 1) / 2;
    return QRect(qRound((1080 + column * 5040) / 4.8), qRound((720 + row * 2880) / 4.8),
                 qRound(5040 / 4.8), qRound(2880 / 4.8));
}

// Runs a tool to its end, for at most two minutes, and returns its standard output trimmed. The
// untouched output goes to bytes when a caller passes it. The exit status is not looked at, so a
// tool that fails shows up later as a missing page or a wrong reading.
QString run(const QString &tool, const QStringList &arguments, QByteArray *bytes = nullptr)
{
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(120000);
    const QByteArray out = process.readAllStandardOutput();
    if (bytes)
        *bytes = out;
    return QString::fromUtf8(out).trimmed();
}

// A one-object design: the bar code at (240, 240) holding field 1 of each record.
QString writeDesign(const TempFolder &folder, const QString &tag, QSizeF box)
{
    AppState state;
    useBusinessCards(state);
    const int index = addText(state, QStringLiteral("*Import*[1]"), tag, 240, 240);
    state.design.text(index)->width = box.width();
    state.design.text(index)->height = box.height();
    const QString path = folder.path(QStringLiteral("card.frm"));
    // An error while writing gives an empty path instead of the design's name.
    return writeDesignFile(path, state.design, state.sheetFormat).isEmpty() ? path : QString();
}

// One quoted field per record, so that the comma in "Ann Lee, Paris" does not split it in two.
// Quotes inside a record are not escaped, so the records must not hold any.
QString writeData(const TempFolder &folder, const QStringList &records)
{
    QByteArray bytes;
    for (const QString &record : records)
        bytes += "\"" + record.toUtf8() + "\"\r\n";
    return folder.write(QStringLiteral("data.txt"), bytes);
}

// Prints the records through the batch printer and cuts the 300 dpi page into cards.
// With a box, each card is cut down to the symbol and a quarter inch around it, the
// symbol in the middle, as a phone's camera is aimed at it (ZXing looks for the
// Aztec bull's-eye from the middle of the picture).
QList<QImage> printCards(const TempFolder &folder, const QString &tag, QSizeF box,
                         const QStringList &records, bool aimed = false)
{
    const QString design = writeDesign(folder, tag, box);
    const QString data = writeData(folder, records);
    const QString pdf = folder.path(QStringLiteral("out.pdf"));
    // After a failed print the list stays empty, and the callers notice it when they compare the
    // number of cards.
    if (runBatchPrint({"--print", design, "--output", pdf, "--merge", data},
                      QCoreApplication::applicationFilePath())
        != 0)
        return {};
    // With -singlefile pdftoppm writes just the first page and adds no page number to the name,
    // hence page.png below. The records must therefore fit on one sheet of ten cards. The 300 dpi
    // has to agree with the 4.8 twips a dot used for every cut.
    run(QStringLiteral("pdftoppm"),
        {"-r", "300", "-gray", "-png", "-singlefile", pdf, folder.path(QStringLiteral("page"))});
    const QImage page(folder.path(QStringLiteral("page.png")));
    QList<QImage> cards;
    // The symbol begins 240 twips, or 50 dots, inside the card, and the cut leaves 50 dots around
    // it, so it starts at the card's own corner. A 2000 x 2000 box is 417 dots wide and gives a
    // cut of 517 x 517.
    const QRect aim(qRound(240 / 4.8) - 50, qRound(240 / 4.8) - 50, qRound(box.width() / 4.8) + 100,
                    qRound(box.height() / 4.8) + 100);
    for (int position = 1; position <= records.size(); ++position) {
        const QImage card = page.copy(cardPixels(position));
        // The cut is kept inside the card because QImage::copy fills whatever lies outside the
        // picture with zero pixels, which could look like ink to a decoder.
        cards << (aimed ? card.copy(aim & card.rect()) : card);
    }
    return cards;
}

// The four states of the 65 bars of a 4-state symbol: F full, A ascender, D descender,
// T tracker, read from where each bar's ink begins and ends.
QString fourStates(const QImage &card)
{
    const QImage gray = card.convertToFormat(QImage::Format_Grayscale8);
    // The start values are such that the first inked row replaces both, and a bottom below 0 means
    // that no ink was found.
    struct Bar { int top = INT_MAX; int bottom = -1; };
    QList<Bar> bars;
    bool inBar = false;
    // Goes through the card column by column. Neighbouring inked columns belong to one bar and a
    // column without ink ends it, so the bars need at least one clear column between them.
    for (int x = 0; x < gray.width(); ++x) {
        Bar column;
        for (int y = 0; y < gray.height(); ++y) {
            if (qGray(gray.pixel(x, y)) < 128) {
                column.top = std::min(column.top, y);
                column.bottom = y;
            }
        }
        if (column.bottom < 0) {
            inBar = false;
            continue;
        }
        if (!inBar)
            bars << Bar();
        inBar = true;
        bars.last().top = std::min(bars.last().top, column.top);
        bars.last().bottom = std::max(bars.last().bottom, column.bottom);
    }
    // The symbol's full height comes from the bars themselves: the highest top and the lowest
    // bottom among them, which need not be of the same bar.
    int top = INT_MAX;
    int bottom = -1;
    for (const Bar &bar : bars) {
        top = std::min(top, bar.top);
        bottom = std::max(bottom, bar.bottom);
    }
    // An eighth of the height is allowed for uneven edges. If the symbol covers rows 10 to 90,
    // slack is 10: a bar from 12 to 60 reaches the top only and is A, one from 35 to 88 reaches
    // the bottom only and is D. A card without ink has no bars and gives an empty string.
    const int slack = (bottom - top) / 8;
    QString states;
    for (const Bar &bar : bars) {
        const bool up = bar.top <= top + slack;
        const bool down = bar.bottom >= bottom - slack;
        states += up && down ? u'F' : up ? u'A' : down ? u'D' : u'T';
    }
    return states;
}

} // namespace

class BarcodeScanTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before the other functions, and a QSKIP here skips them all. One missing
    // tool is enough, even for the Intelligent Mail test, which needs only pdftoppm.
    void initTestCase()
    {
        for (const char *tool : {"pdftoppm", "zbarimg", "ZXingReader"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                QSKIP("pdftoppm, zbarimg and ZXingReader are needed (scripts/install-deps.sh)");
        }
    }

    // Every symbology printed from merged records to PDF, rasterised at 300 dpi and read
    // back card by card by a real decoder: zbar for what it reads, ZXing for the rest.
    void mergedSymbolsDecode_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QSizeF>("box");
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QStringList>("decoded");
        QTest::addColumn<QString>("decoder");   // "zbar:<symbology>" or "zxing:<format>"
        // Sizes are in twips. At 4.8 twips a dot the linear box is about 917 x 208 dots and the
        // square one about 417 x 417.
        const QSizeF linear(4400, 1000);
        const QSizeF square(2000, 2000);
        QTest::newRow("Code 128") << "barcode:code128" << linear
                                  << QStringList{"SHIP-0001", "abc/123+xyz"}
                                  << QStringList{"SHIP-0001", "abc/123+xyz"} << "zbar:code128";
        // The brackets or parentheses around the application identifiers are only a way of writing
        // them: the symbol holds the digits alone.
        QTest::newRow("GS1-128") << "barcode:gs1-128" << linear
                                 << QStringList{"[01]09501101530003[17]250101", "(01)09501101530003"}
                                 << QStringList{"010950110153000317250101", "0109501101530003"}
                                 << "zbar:code128";
        // The first record leaves out its check digit, which the symbol must add (here 7). The
        // second brings all 13 digits and must come back as it is. The EAN-8, UPC and ITF-14 rows
        // follow the same pattern.
        QTest::newRow("EAN-13") << "barcode:ean13" << linear << QStringList{"590123412345", "4006381333931"}
                                << QStringList{"5901234123457", "4006381333931"} << "zbar:ean13";
        QTest::newRow("EAN-8") << "barcode:ean8" << linear << QStringList{"9638507", "55123457"}
                               << QStringList{"96385074", "55123457"} << "zbar:ean8";
        QTest::newRow("UPC-A") << "barcode:upca" << linear << QStringList{"03600029145", "123456789012"}
                               << QStringList{"036000291452", "123456789012"} << "zxing:UPC-A";
        // Both records must end in the same symbol, since 5 is the check digit of 0123456.
        QTest::newRow("UPC-E") << "barcode:upce" << linear << QStringList{"0123456", "01234565"}
                               << QStringList{"01234565", "01234565"} << "zxing:UPC-E";
        // ITF-14 is carried by Interleaved 2 of 5 bars, so it is read as the same zbar symbology
        // as the row below.
        QTest::newRow("ITF-14") << "barcode:itf14" << linear << QStringList{"0950110153000", "09501101530003"}
                                << QStringList{"09501101530003", "09501101530003"} << "zbar:i25";
        QTest::newRow("Interleaved 2 of 5") << "barcode:i2of5;hrt=0" << linear
                                            << QStringList{"1234567890", "00123456"}
                                            << QStringList{"1234567890", "00123456"} << "zbar:i25";
        QTest::newRow("Code 93") << "barcode:code93" << linear << QStringList{"CODE 93", "QUILLET-93"}
                                 << QStringList{"CODE 93", "QUILLET-93"} << "zbar:code93";
        // A and B in the first record are the start and stop characters. The second record has
        // none, and the symbol gets an A at each end.
        QTest::newRow("Codabar") << "barcode:codabar" << linear << QStringList{"A40156B", "31117013206375"}
                                 << QStringList{"A40156B", "A31117013206375A"} << "zbar:codabar";
        QTest::newRow("QR Code") << "barcode:qr;ecc=M" << square
                                 << QStringList{"https://example.com/customer/000001", "https://example.com/?q=2&x=y"}
                                 << QStringList{"https://example.com/customer/000001", "https://example.com/?q=2&x=y"}
                                 << "zbar:qrcode";
        QTest::newRow("QR Code, level H") << "barcode:qr;ecc=H" << square
                                          << QStringList{"Ann Lee, Paris", "+44 20 7946 0000"}
                                          << QStringList{"Ann Lee, Paris", "+44 20 7946 0000"} << "zbar:qrcode";
        QTest::newRow("Data Matrix") << "barcode:datamatrix" << square
                                     << QStringList{"Quillet DM 1", "LOT 42/7 2026-12-20"}
                                     << QStringList{"Quillet DM 1", "LOT 42/7 2026-12-20"} << "zxing:DataMatrix";
        QTest::newRow("PDF417") << "barcode:pdf417" << QSizeF(4400, 1500)
                                << QStringList{"Quillet PDF417 1", "Ann Lee; 12 Rue X; Paris"}
                                << QStringList{"Quillet PDF417 1", "Ann Lee; 12 Rue X; Paris"} << "zxing:PDF417";
        QTest::newRow("Aztec") << "barcode:aztec" << square << QStringList{"Quillet Aztec 1", "TICKET 0042"}
                               << QStringList{"Quillet Aztec 1", "TICKET 0042"} << "zxing:Aztec";
    }
    void mergedSymbolsDecode()
    {
        QFETCH(QString, tag);
        QFETCH(QSizeF, box);
        QFETCH(QStringList, records);
        QFETCH(QStringList, decoded);
        QFETCH(QString, decoder);
        TempFolder folder;
        const QList<QImage> cards = printCards(folder, tag, box, records, true);
        QCOMPARE(cards.size(), records.size());
        // "zbar:code128" splits at the colon into the tool and the name by which that tool knows
        // the symbology.
        const QString tool = decoder.section(u':', 0, 0);
        const QString format = decoder.section(u':', 1);
        for (int at = 0; at < cards.size(); ++at) {
            const QString file = folder.path(QStringLiteral("card%1.png").arg(at + 1));
            QVERIFY(cards[at].save(file));
            QByteArray bytes;
            // For zbar the order of the options counts: all symbologies are turned off first and
            // then one is enabled, so a reading as some other kind of bar code cannot pass.
            if (tool == u"zbar")
                run(QStringLiteral("zbarimg"),
                    {"-q", "--raw", "-Sdisable", "-S" + format + ".enable", file}, &bytes);
            else
                // Without -noscale ZXing 1.4 can stop on an assertion when it finds the
                // symbol again in the downscaled image.
                run(QStringLiteral("ZXingReader"), {"-noscale", "-format", format, "-bytes", file}, &bytes);
            // Only line breaks are taken out, so that a space lost or gained within the data still
            // fails. If a decoder finds two symbols on a card, their texts run together and fail
            // as well.
            QCOMPARE(QString::fromUtf8(bytes).remove(u'\n'), decoded[at]);
        }
    }

    // No packaged decoder reads the Intelligent Mail barcode; its 65 bars are read off
    // the raster and compared with the Postal Service's published examples.
    void intelligentMailMatchesPublishedBars()
    {
        TempFolder folder;
        // The tracking and routing parts are separated by a hyphen in one record and by a space in
        // the other, so both ways of writing them are covered.
        const QStringList records = {"01234567094987654321-01234567891",
                                     "23270592831482031240 96713024817"};
        // The cards are not cut down to the symbol here. fourStates takes any ink on the card for
        // a bar, which works because the design holds nothing but this one object.
        const QList<QImage> cards = printCards(folder, QStringLiteral("barcode:imb"), QSizeF(4600, 400), records);
        QCOMPARE(cards.size(), 2);
        // The whole string is compared, so a lost or split bar fails through the length even if
        // its neighbours are right.
        QCOMPARE(fourStates(cards[0]),
                 QStringLiteral("AADTFFDFTDADTAADAATFDTDDAAADDTDTTDAFADADDDTFFFDDTTTADFAAADFTDAADA"));
        QCOMPARE(fourStates(cards[1]),
                 QStringLiteral("DDADATADTAATDTTTDFDTTFTFFADTFTDFTATAAFTTFATDAATATDATATFADAADDTFDT"));
    }
};

QTEST_MAIN(BarcodeScanTest)
#include "tst_barcodescan.moc"
