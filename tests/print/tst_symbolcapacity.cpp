// What the check may leave unencoded: only data the encoder surely takes in its box.
#include "print/BarcodeEncoder.h"
#include "print/SymbolCapacity.h"

#include <QtTest>

using namespace quillet;

namespace {

// A square box whose shorter side holds exactly the modules of a version at two dots.
QSizeF boxForVersion(int version)
{
    const double side = (17 + 4 * version) * 2 * kSymbolDotTwips;
    return QSizeF(side + 3000, side);
}

BarcodeSpec qrAt(QrErrorCorrection level)
{
    BarcodeSpec spec;
    spec.symbology = Symbology::QrCode;
    spec.errorCorrection = level;
    return spec;
}

// The longest data of this pattern the quick answer takes as sure.
qsizetype longestSure(const BarcodeSpec &spec, const QSizeF &box, const QString &pattern)
{
    qsizetype length = 0;
    while (symbolSurelyEncodes(spec, pattern.repeated(3000).left(length + 1), box))
        ++length;
    return length;
}

} // namespace

class SymbolCapacityTest : public QObject {
    Q_OBJECT
private slots:
    // Every version at every level: the longest data taken as sure encodes in the box,
    // as bytes (lower-case letters, the encoder's costliest) and as a mix of letters and
    // digits that makes the encoder switch modes.
    void sureDataEncodes_data()
    {
        QTest::addColumn<int>("level");
        QTest::newRow("L") << int(QrErrorCorrection::L);
        QTest::newRow("M") << int(QrErrorCorrection::M);
        QTest::newRow("Q") << int(QrErrorCorrection::Q);
        QTest::newRow("H") << int(QrErrorCorrection::H);
    }
    void sureDataEncodes()
    {
        QFETCH(int, level);
        const BarcodeSpec spec = qrAt(QrErrorCorrection(level));
        for (int version = 1; version <= 40; ++version) {
            const QSizeF box = boxForVersion(version);
            QCOMPARE(largestQrVersionInBox(box), version);
            for (const QString &pattern : {QStringLiteral("abcdefghij"), QStringLiteral("Q0000001x7ab123456")}) {
                const qsizetype length = longestSure(spec, box, pattern);
                QVERIFY2(length > 0, qPrintable(QStringLiteral("version %1").arg(version)));
                const BarcodeSymbol symbol = encodeBarcodeAfresh(spec, pattern.repeated(3000).left(length), box);
                QVERIFY2(symbol.ok(), qPrintable(QStringLiteral("version %1, %2 characters: %3")
                                                     .arg(version).arg(length).arg(symbol.error)));
            }
        }
        // Past version 40's capacity nothing is sure, however large the box.
        QVERIFY(!symbolSurelyEncodes(spec, QString(3000, u'a'), QSizeF(1e6, 1e6)));
    }

    // What is never taken as sure: characters the encoder converts, other symbologies,
    // a box too small for any version. Blank data prints nothing, which is no error.
    void neverSureWhereItMustEncode()
    {
        const BarcodeSpec qr = qrAt(QrErrorCorrection::M);
        const QSizeF box = boxForVersion(10);
        QVERIFY(symbolSurelyEncodes(qr, QStringLiteral("Q0000001"), box));
        QVERIFY(symbolSurelyEncodes(qr, QStringLiteral("  "), QSizeF(10, 10)));
        QVERIFY(!symbolSurelyEncodes(qr, QStringLiteral("Zoë"), box));
        QVERIFY(!symbolSurelyEncodes(qr, QStringLiteral("日本"), box));
        QVERIFY(!symbolSurelyEncodes(qr, QStringLiteral("Q0000001"), QSizeF(200, 200)));
        BarcodeSpec matrix = qr;
        matrix.symbology = Symbology::DataMatrix;
        QVERIFY(!symbolSurelyEncodes(matrix, QStringLiteral("Q0000001"), box));
        QCOMPARE(largestQrVersionInBox(QSizeF(21 * 2 * kSymbolDotTwips - 1, 5000)), 0);
    }
};

QTEST_GUILESS_MAIN(SymbolCapacityTest)
#include "tst_symbolcapacity.moc"
