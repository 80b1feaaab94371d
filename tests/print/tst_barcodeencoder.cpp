/*
 * Checks encodeBarcode from the outside: specOf turns a tag into a BarcodeSpec, the spec goes in
 * with data and a box in twips, and the tests measure the error, module, size and marks that come
 * back. The helpers ahead of the class boil the marks down to texts, a box count, an ink rectangle
 * or a grid of covered modules. For the square-module symbols the expected grid comes from a
 * separate libzint run over the same data. The tests share no state, so each can run alone.
 */
#include "print/BarcodeEncoder.h"

#include <QtTest>
#include <cmath>
#include <zint.h>

using namespace quillet;

namespace {

// A mistyped tag ends the whole test program through qFatal, since a helper that returns a value
// cannot use QVERIFY, which returns from its function without one.
BarcodeSpec specOf(const QString &tag)
{
    const std::optional<BarcodeSpec> spec = barcodeSpecOf(tag);
    if (!spec)
        qFatal("not a bar-code tag: %s", qPrintable(tag));
    return *spec;
}

bool wholeDots(double twips)
{
    const double dots = twips / kSymbolDotTwips;
    return std::abs(dots - std::round(dots)) < 1e-6;
}

QStringList textsOf(const BarcodeSymbol &symbol)
{
    QStringList texts;
    for (const SymbolMark &mark : symbol.marks) {
        if (mark.kind == SymbolMark::Kind::Text)
            texts << mark.text;
    }
    return texts;
}

int boxesOf(const BarcodeSymbol &symbol)
{
    return int(std::count_if(symbol.marks.begin(), symbol.marks.end(),
                             [](const SymbolMark &mark) { return mark.kind == SymbolMark::Kind::Box; }));
}

// The rectangle around all marks, texts as well as boxes. A symbol without marks gives a null
// rectangle.
QRectF inkOf(const BarcodeSymbol &symbol)
{
    QRectF ink;
    for (const SymbolMark &mark : symbol.marks)
        ink = ink.isNull() ? mark.rect : ink.united(mark.rect);
    return ink;
}

// How many of the symbol's boxes cover each module, row by row ('.', '1', '2', ...).
QStringList coverage(const std::vector<QRectF> &boxes, double module, int columns, int rows)
{
    QStringList grid(rows, QString(columns, u'.'));
    for (const QRectF &box : boxes) {
        // Edges are rounded to module lines and the end is left out, so boxes that touch share no
        // cell. With a module of 24, a box from 48 to 96 covers columns 2 and 3.
        for (int row = qRound(box.top() / module); row < qRound(box.bottom() / module); ++row) {
            for (int column = qRound(box.left() / module); column < qRound(box.right() / module); ++column) {
                // The single line returned here matches no real grid, so the caller's comparison
                // fails and prints the reason.
                if (row < 0 || row >= rows || column < 0 || column >= columns)
                    return {QStringLiteral("box outside the symbol")};
                QChar &cell = grid[row][column];
                // A second box on the same module turns '1' into '2', which makes an overlap
                // differ from the expected grid just as a gap does.
                cell = cell == u'.' ? u'1' : QChar(cell.unicode() + 1);
            }
        }
    }
    return grid;
}

// The dark modules as libzint's own vector output draws them, one unit a module.
QStringList zintCoverage(int symbology, int option1, int option3, const QByteArray &data,
                         int *columns, int *rows)
{
    zint_symbol *symbol = ZBarcode_Create();
    symbol->symbology = symbology;
    symbol->input_mode = UNICODE_MODE;
    symbol->option_1 = option1;
    symbol->option_3 = option3;
    // At half scale the vector output has one unit a module, which is why coverage is called with
    // a module of 1 below.
    symbol->scale = 0.5f;
    QStringList grid;
    // Codes below ZINT_ERROR are warnings and still leave a usable symbol. On an error the grid
    // stays empty and columns and rows are not written, so the caller has to look at the grid
    // first.
    if (ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char *>(data.constData()), int(data.size())) < ZINT_ERROR
        && ZBarcode_Buffer_Vector(symbol, 0) < ZINT_ERROR) {
        *columns = int(symbol->vector->width);
        *rows = int(symbol->vector->height);
        std::vector<QRectF> boxes;
        for (const zint_vector_rect *rect = symbol->vector->rectangles; rect; rect = rect->next)
            boxes.emplace_back(rect->x, rect->y, rect->width, rect->height);
        grid = coverage(boxes, 1, *columns, *rows);
    }
    // Runs on success and failure alike and frees the vector rectangles too; their numbers have
    // been copied into boxes by then.
    ZBarcode_Delete(symbol);
    return grid;
}

} // namespace

// Qt Test runs each private slot as a test. A slot named with _data fills a table first, and the
// slot of the same name without it then runs once for each row.
class BarcodeEncoderTest : public QObject {
    Q_OBJECT
private slots:
    // Each symbology's own sample data makes a symbol inside a new object's box, with
    // modules of whole printer dots.
    void samplesEncodeInTheirBox()
    {
        for (const SymbologyInfo &info : symbologies()) {
            const BarcodeSpec spec{info.symbology, QrErrorCorrection::M, info.offersText};
            // A matrix symbol gets a square inch (1440 twips), the others a wide, low box.
            const QSizeF box = info.shape == SymbolShape::Matrix ? QSizeF(1440, 1440) : QSizeF(4400, 720);
            const BarcodeSymbol symbol = encodeBarcode(spec, QString::fromLatin1(info.sampleData), box);
            QVERIFY2(symbol.ok(), qPrintable(QString::fromLatin1(info.fileName) + QStringLiteral(": ") + symbol.error));
            QVERIFY2(boxesOf(symbol) > 10, info.fileName);
            QVERIFY2(wholeDots(symbol.module) && symbol.module >= 2 * kSymbolDotTwips, info.fileName);
            // Postal symbols are left out because their size need not follow the box:
            // intelligentMailHasPostalGeometry expects a symbol 4334.4 twips wide from a box of
            // 2880.
            if (info.shape != SymbolShape::Postal) {
                QVERIFY2(symbol.size.width() <= box.width() + 1e-6, info.fileName);
                QVERIFY2(symbol.size.height() <= box.height() + 1e-6, info.fileName);
                // The size alone would not show a symbol that starts outside the box, so the
                // marks' own positions are checked as well.
                QVERIFY2(QRectF(QPointF(), box).adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(inkOf(symbol)),
                         info.fileName);
            }
        }
    }

    void refusedData_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QSizeF>("box");
        QTest::addColumn<QString>("message");
        // Roomy enough that the rows using it fail on their data and not on their size.
        const QSizeF wide(7200, 720);
        QTest::newRow("letter in an EAN") << "barcode:ean13" << "59012341234A" << wide << "EAN-13 takes digits only.";
        QTest::newRow("short EAN-13") << "barcode:ean13" << "12345" << wide << "EAN-13 needs 12 or 13 digits.";
        // The check digit comes from the first twelve digits, weighted 1 and 3 in turn: 17 + 3 x
        // 22 = 83, and 7 more make 90. The data ends in 0 instead.
        QTest::newRow("EAN-13 check digit") << "barcode:ean13" << "5901234123450" << wide << "EAN-13 check digit should be 7.";
        QTest::newRow("EAN-8 length") << "barcode:ean8" << "123" << wide << "EAN-8 needs 7 or 8 digits.";
        QTest::newRow("EAN-8 check digit") << "barcode:ean8" << "96385070" << wide << "EAN-8 check digit should be 4.";
        QTest::newRow("UPC-A length") << "barcode:upca" << "1234567890123" << wide << "UPC-A needs 11 or 12 digits.";
        QTest::newRow("UPC-A check digit") << "barcode:upca" << "036000291453" << wide << "UPC-A check digit should be 2.";
        QTest::newRow("UPC-E length") << "barcode:upce" << "12345" << wide << "UPC-E needs 6, 7 or 8 digits.";
        QTest::newRow("ITF-14 length") << "barcode:itf14" << "12" << wide << "ITF-14 needs 13 or 14 digits.";
        QTest::newRow("ITF-14 check digit") << "barcode:itf14" << "09501101530009" << wide << "ITF-14 check digit should be 3.";
        QTest::newRow("2 of 5 letters") << "barcode:i2of5" << "12a4" << wide << "Interleaved 2 of 5 takes digits only.";
        QTest::newRow("Code 93 accents") << "barcode:code93" << QString::fromUtf8("caf\u00e9") << wide << "Code 93 takes ASCII characters only.";
        QTest::newRow("Code 128 euro") << "barcode:code128" << QString::fromUtf8("5 \u20ac") << wide << "Code 128 takes Latin-1 characters only.";
        // Nineteen digits, one short of the tracking code.
        QTest::newRow("Intelligent Mail short")
            << "barcode:imb" << "0123456709498765432" << wide
            << "USPS Intelligent Mail needs a 20-digit tracking code and a routing code of 0, 5, 9 or 11 digits.";
        QTest::newRow("Intelligent Mail routing of 7")
            << "barcode:imb" << "01234567094987654321-1234567" << wide
            << "USPS Intelligent Mail needs a 20-digit tracking code and a routing code of 0, 5, 9 or 11 digits.";
        QTest::newRow("Intelligent Mail second digit")
            << "barcode:imb" << "05234567094987654321" << wide << "USPS Intelligent Mail needs 0 to 4 as the second digit.";
        // The box is ten inches square, so it is the amount of data that is refused and not the
        // room.
        QTest::newRow("QR Code overfull") << "barcode:qr;ecc=H" << QString(4000, u'x') << QSizeF(14400, 14400)
                                          << "QR Code cannot hold this much data.";
        // 240 twips are 50 dots, which is 25 modules at two dots each; this address needs a larger
        // symbol.
        QTest::newRow("QR Code in a small box") << "barcode:qr" << "https://example.com/a/long/address"
                                                << QSizeF(240, 240) << "QR Code does not fit in its box.";
        QTest::newRow("Code 128 too long for the box") << "barcode:code128" << QString(60, u'A')
                                                       << QSizeF(2880, 480) << "Code 128 does not fit in its box.";
        // The width would do, as the same data fits 2880 twips in linearSymbolFillsItsBox; only
        // the height is too small.
        QTest::newRow("bars too short under the text") << "barcode:ean13" << "590123412345"
                                                       << QSizeF(2880, 240) << "EAN-13 does not fit in its box.";
    }
    // The message is compared word for word, so a new wording in the encoder has to be changed in
    // the table too. A refused symbol must also carry no marks, or a caller could draw part of it.
    void refusedData()
    {
        QFETCH(QString, tag);
        QFETCH(QString, data);
        QFETCH(QSizeF, box);
        QFETCH(QString, message);
        const BarcodeSymbol symbol = encodeBarcode(specOf(tag), data, box);
        QCOMPARE(symbol.error, message);
        QVERIFY(symbol.marks.empty());
    }

    void gs1DataIsChecked()
    {
        const BarcodeSpec spec = specOf(QStringLiteral("barcode:gs1-128"));
        const QSizeF box(7200, 720);
        QVERIFY(encodeBarcode(spec, QStringLiteral("[01]09501101530003[17]250101"), box).ok());
        // As printed under the bars, with parentheses.
        QVERIFY(encodeBarcode(spec, QStringLiteral("(01)09501101530003"), box).ok());
        // Only the start of the message is compared; the detail after the opening parenthesis is
        // left open.
        QVERIFY(encodeBarcode(spec, QStringLiteral("hello"), box)
                    .error.startsWith(u"GS1-128 needs GS1 data such as [01]09501101530003 ("));
    }

    // Two spaces count as no data at all: the result is ok and empty, where a short number such as
    // 12345 is refused for its length.
    void blankDataDrawsNothing()
    {
        const BarcodeSymbol symbol = encodeBarcode(specOf(QStringLiteral("barcode:ean13")), QStringLiteral("  "),
                                                   QSizeF(2880, 720));
        QVERIFY(symbol.ok());
        QVERIFY(symbol.marks.empty());
    }

    // A linear symbol takes the widest whole-dot module its box allows and stretches
    // its bars to the box's height, the text line below them.
    void linearSymbolFillsItsBox()
    {
        const BarcodeSymbol symbol = encodeBarcode(specOf(QStringLiteral("barcode:ean13")),
                                                   QStringLiteral("590123412345"), QSizeF(2880, 1000));
        QVERIFY(symbol.ok());
        // 113 modules with the quiet zones: 2880 / 113 = 25.5 twips, five dots.
        QCOMPARE(symbol.module, 24.0);
        // The symbol is 2712 twips wide and leaves 168 of the box unused, because a sixth dot a
        // module would need 113 x 28.8 = 3254.4.
        QCOMPARE(symbol.size.width(), 113 * 24.0);
        QVERIFY(std::abs(symbol.size.height() - 1000) < 1e-6);
        // Twelve digits went in and the check digit 7 was added; the thirteen are printed in
        // groups of one, six and six.
        QCOMPARE(textsOf(symbol), (QStringList{"5", "901234", "123457"}));
        // Both start values lie beyond what a mark can have, so the first box and the first text
        // replace them.
        double barsBottom = 0;
        double textTop = 1e9;
        for (const SymbolMark &mark : symbol.marks) {
            if (mark.kind == SymbolMark::Kind::Box)
                barsBottom = std::max(barsBottom, mark.rect.bottom());
            else
                textTop = std::min(textTop, mark.rect.top());
            if (mark.kind == SymbolMark::Kind::Box)
                QVERIFY(wholeDots(mark.rect.width()));
        }
        // The two ranges overlap between 800 and 1000, so a bar that reaches down beside the
        // digits is accepted.
        QVERIFY(barsBottom > 800);
        QVERIFY(textTop < 1000 && textTop > 700);

        const BarcodeSymbol plain = encodeBarcode(specOf(QStringLiteral("barcode:ean13;hrt=0")),
                                                  QStringLiteral("590123412345"), QSizeF(2880, 1000));
        QVERIFY(textsOf(plain).isEmpty());
        // Leaving out the text must not change the bars, so the number of boxes stays the same.
        QCOMPARE(boxesOf(plain), boxesOf(symbol));
    }

    // Short data in a wide, low box: the module is limited so that the text line under
    // the bars does not take the box's height.
    void textLineLeavesRoomForTheBars()
    {
        const BarcodeSymbol symbol = encodeBarcode(specOf(QStringLiteral("barcode:code128")),
                                                   QStringLiteral("Q0000001"), QSizeF(4000, 480));
        QVERIFY2(symbol.ok(), qPrintable(symbol.error));
        double barsBottom = 0;
        for (const SymbolMark &mark : symbol.marks) {
            if (mark.kind == SymbolMark::Kind::Box)
                barsBottom = std::max(barsBottom, mark.rect.bottom());
        }
        // The bars must keep at least half of the box's 480 twips.
        QVERIFY2(barsBottom >= 240, qPrintable(QString::number(barsBottom)));
        QVERIFY(symbol.size.height() <= 480 + 1e-6);
    }

    // Matrix symbols keep their aspect; a taller level of error correction needs more
    // modules for the same data.
    void matrixSymbolKeepsItsAspect()
    {
        const QString data = QStringLiteral("https://example.com/customer/000042");
        const BarcodeSymbol low = encodeBarcode(specOf(QStringLiteral("barcode:qr;ecc=L")), data, QSizeF(2880, 1440));
        const BarcodeSymbol high = encodeBarcode(specOf(QStringLiteral("barcode:qr;ecc=H")), data, QSizeF(2880, 1440));
        QVERIFY(low.ok() && high.ok());
        QCOMPARE(low.size.width(), low.size.height());
        // Size divided by module is the number of modules along a side. The sizes in twips would
        // not compare, since the symbol with more modules may get a smaller module in the same
        // box.
        QVERIFY(high.size.width() / high.module > low.size.width() / low.module);
        QVERIFY(wholeDots(low.module) && wholeDots(high.module));
        QVERIFY(low.size.height() <= 1440 && low.size.height() > 1440 - 2 * low.module * (low.size.width() / low.module));
    }

    // The square-module symbols are drawn from libzint's module grid in as few boxes as
    // rows of runs allow: every dark module of libzint's own drawing is covered exactly
    // once, and nothing else.
    void matrixBoxesCoverEachDarkModuleOnce_data()
    {
        // The tag goes to the encoder; symbology, option1 and option3 ask libzint for the same
        // symbol. A row whose options do not match its tag compares two different symbols and
        // fails.
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("symbology");
        QTest::addColumn<int>("option1");
        QTest::addColumn<int>("option3");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QSizeF>("box");
        QTest::newRow("QR Code M") << "barcode:qr;ecc=M" << BARCODE_QRCODE << 2 << 0
                                   << "https://example.com/card/0042" << QSizeF(1440, 1440);
        // The accented letter takes the data beyond ASCII: 301 characters become 302 bytes of
        // UTF-8.
        QTest::newRow("QR Code H, long") << "barcode:qr;ecc=H" << BARCODE_QRCODE << 4 << 0
                                         << QString(300, u'x') + u'\u00e9' << QSizeF(2880, 2880);
        QTest::newRow("Data Matrix, square") << "barcode:datamatrix" << BARCODE_DATAMATRIX << -1
                                             << int(DM_SQUARE) << "Quillet 0042" << QSizeF(1440, 1440);
        // The tag and data are those of the square row; only the box differs. A band of 2880 x 720
        // leaves the shape to libzint, so option3 is 0 here and not DM_SQUARE.
        QTest::newRow("Data Matrix, band") << "barcode:datamatrix" << BARCODE_DATAMATRIX << -1 << 0
                                           << "Quillet 0042" << QSizeF(2880, 720);
        QTest::newRow("Aztec") << "barcode:aztec" << BARCODE_AZTEC << -1 << 0
                               << "Quillet 0042" << QSizeF(1440, 1440);
    }
    void matrixBoxesCoverEachDarkModuleOnce()
    {
        QFETCH(QString, tag);
        QFETCH(int, symbology);
        QFETCH(int, option1);
        QFETCH(int, option3);
        QFETCH(QString, data);
        QFETCH(QSizeF, box);
        int columns = 0;
        int rows = 0;
        const QStringList expected = zintCoverage(symbology, option1, option3, data.toUtf8(), &columns, &rows);
        // Stops here if libzint failed, before its columns and rows, still 0, are used.
        QVERIFY(!expected.isEmpty());

        const BarcodeSymbol symbol = encodeBarcode(specOf(tag), data, box);
        QVERIFY2(symbol.ok(), qPrintable(symbol.error));
        // The size has to be libzint's grid times the module exactly, with no margin added around
        // it.
        QCOMPARE(symbol.size, QSizeF(columns * symbol.module, rows * symbol.module));
        std::vector<QRectF> boxes;
        // Marks are taken without looking at their kind, so a text mark would show up as extra
        // coverage.
        for (const SymbolMark &mark : symbol.marks)
            boxes.push_back(mark.rect);
        QCOMPARE(coverage(boxes, symbol.module, columns, rows), expected);
        // Runs of the same columns in the rows below are joined: fewer boxes than
        // libzint's one box a run of every row.
        int runs = 0;
        // Splitting at the dots counts the dark runs of a row: "11..1" gives two. A box that spans
        // several rows replaces one run in each of them.
        for (const QString &row : expected)
            runs += int(row.split(u'.', Qt::SkipEmptyParts).size());
        QVERIFY2(boxesOf(symbol) < runs, qPrintable(QStringLiteral("%1 boxes, %2 runs").arg(boxesOf(symbol)).arg(runs)));
    }

    // The Intelligent Mail barcode keeps the postal geometry whatever its box: 65 bars
    // of seven dots at 21.4 bars an inch, full bars of 0.16 inch.
    void intelligentMailHasPostalGeometry()
    {
        const BarcodeSymbol symbol = encodeBarcode(specOf(QStringLiteral("barcode:imb")),
                                                   QStringLiteral("01234567094987654321 01234567891"),
                                                   QSizeF(2880, 240));
        QVERIFY2(symbol.ok(), qPrintable(symbol.error));
        QCOMPARE(boxesOf(symbol), 65);
        // 65 bars and the 64 gaps between them make 129 strips of seven dots, 33.6 twips each, or
        // 4334.4 in all. That is wider than the box of 2880 and still accepted.
        QCOMPARE(symbol.size.width(), 129 * 33.6);
        // 8 x 28.8 is 230.4 twips, the 0.16 inch of a full bar.
        QCOMPARE(symbol.size.height(), 8 * 28.8);
        for (const SymbolMark &mark : symbol.marks)
            QCOMPARE(mark.rect.width(), 33.6);
    }

    // Codabar data without its start and stop characters is framed by A ... A.
    void codabarGetsItsGuards()
    {
        const BarcodeSpec spec = specOf(QStringLiteral("barcode:codabar"));
        const BarcodeSymbol framed = encodeBarcode(spec, QStringLiteral("40156"), QSizeF(4400, 720));
        QVERIFY2(framed.ok(), qPrintable(framed.error));
        QCOMPARE(textsOf(framed), QStringList{"A40156A"});
        // Data that brings its own start and stop letters is not framed a second time; the letters
        // are only raised to capitals.
        QCOMPARE(textsOf(encodeBarcode(spec, QStringLiteral("b40156d"), QSizeF(4400, 720))),
                 QStringList{"B40156D"});
    }
};

// Supplies main with an application object around the tests. The .moc file is included after it
// because a Q_OBJECT class defined in a .cpp file needs its generated code in the same unit.
QTEST_MAIN(BarcodeEncoderTest)
#include "tst_barcodeencoder.moc"
