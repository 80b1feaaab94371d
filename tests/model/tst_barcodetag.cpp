/*
 * Checks the tag strings that stand for bar codes in both directions: barcodeSpecOf turns a tag
 * into a specification or nothing, and barcodeTag writes one. A table of tags fixes the reading
 * rules, including defaults and ignored options. A loop over the symbology table then feeds
 * written tags back to the reader, and three literal tags pin the spelling.
 */
#include "model/BarcodeTag.h"

#include <QtTest>

using namespace quillet;

// Lets the optional travel through the test table's QVariant-based columns; it must stand outside
// any namespace and before the first use.
Q_DECLARE_METATYPE(std::optional<quillet::BarcodeSpec>)

namespace {

// Returns the optional itself because the table checks that a streamed value has exactly the
// column's type.
std::optional<BarcodeSpec> spec(Symbology symbology, QrErrorCorrection ecc = QrErrorCorrection::M,
                                bool text = true)
{
    return BarcodeSpec{symbology, ecc, text};
}

} // namespace

class BarcodeTagTest : public QObject {
    Q_OBJECT
private slots:
    void tagsName_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<std::optional<BarcodeSpec>>("expected");
        using S = Symbology;
        using E = QrErrorCorrection;
        const std::optional<BarcodeSpec> none;
        QTest::newRow("Code 39 stays its own") << "barcode" << none;
        QTest::newRow("POSTNET") << "postnet" << none;
        QTest::newRow("text") << "text" << none;
        QTest::newRow("a newer program's symbology") << "barcode:maxicode;mode=2" << none;
        QTest::newRow("tags compare in lower case") << "Barcode:qr" << none;
        QTest::newRow("QR with its level") << "barcode:qr;ecc=H" << spec(S::QrCode, E::H, false);
        QTest::newRow("QR level in any case") << "barcode:qr;ecc=q" << spec(S::QrCode, E::Q, false);
        QTest::newRow("QR without a level") << "barcode:qr" << spec(S::QrCode, E::M, false);
        // A bad level does not spoil the tag: the code is still a QR code and falls back to level
        // M.
        QTest::newRow("QR level it cannot take") << "barcode:qr;ecc=Z" << spec(S::QrCode, E::M, false);
        QTest::newRow("EAN-13 with its text") << "barcode:ean13" << spec(S::Ean13);
        QTest::newRow("EAN-13 without") << "barcode:ean13;hrt=0" << spec(S::Ean13, E::M, false);
        QTest::newRow("unknown option ignored") << "barcode:code128;colour=red;hrt=1" << spec(S::Code128);
        // Neither option applies to Data Matrix, so the result keeps level M and no text.
        QTest::newRow("option the symbology lacks") << "barcode:datamatrix;ecc=H;hrt=1"
                                                    << spec(S::DataMatrix, E::M, false);
        QTest::newRow("Intelligent Mail") << "barcode:imb" << spec(S::IntelligentMail, E::M, false);
    }
    void tagsName()
    {
        QFETCH(QString, tag);
        QFETCH(std::optional<BarcodeSpec>, expected);
        QCOMPARE(barcodeSpecOf(tag), expected);
    }

    // Every symbology and option comes back from the tag written for it.
    void everyTagReadsBack()
    {
        for (const SymbologyInfo &info : symbologies()) {
            for (bool text : {true, false}) {
                for (QrErrorCorrection ecc : {QrErrorCorrection::L, QrErrorCorrection::H}) {
                    // A tag carries just what its symbology supports, so the other fields must
                    // hold what the reader fills in: level M, and no text where none is offered.
                    // Otherwise the comparison would fail on a value the tag cannot express.
                    BarcodeSpec written{info.symbology, QrErrorCorrection::M, info.offersText && text};
                    if (info.symbology == Symbology::QrCode)
                        written.errorCorrection = ecc;
                    const QString tag = barcodeTag(written);
                    QVERIFY2(tag.startsWith(u"barcode:"), qPrintable(tag));
                    QCOMPARE(barcodeSpecOf(tag), std::optional<BarcodeSpec>(written));
                }
            }
        }
        // The QR level is written even when it is the default M, while the text option is written
        // for "off" and left out for "on".
        QCOMPARE(barcodeTag({Symbology::QrCode, QrErrorCorrection::M, false}), QStringLiteral("barcode:qr;ecc=M"));
        QCOMPARE(barcodeTag({Symbology::Ean13, QrErrorCorrection::M, false}), QStringLiteral("barcode:ean13;hrt=0"));
        QCOMPARE(barcodeTag({Symbology::Gs1_128, QrErrorCorrection::M, true}), QStringLiteral("barcode:gs1-128"));
    }
};

QTEST_MAIN(BarcodeTagTest)
#include "tst_barcodetag.moc"
