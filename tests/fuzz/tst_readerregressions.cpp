// Inputs the fuzz targets found mishandled, each kept as a small case with the behaviour
// the reader has now. One row per finding; the fuzz corpus keeps the raw reproducers.
#include "components/ImageComponent.h"
#include "formats/FormatTemplateFile.h"
#include "model/DesignFile.h"
#include "merge/ImportReader.h"
#include "print/Placeholders.h"

#include "support/TempFolder.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>
#include <QtTest>

#include <cmath>

#include <zlib.h>

using namespace quillet;

namespace {

// A small PNG with a tEXt chunk inserted before IEND that states length bytes of data
// but holds only the bytes given (data, then the checksum when there is one).
QByteArray pngWithChunk(quint32 length, const QByteArray &data)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    uchar stated[4];
    qToBigEndian(length, stated);
    const QByteArray chunk = QByteArray(reinterpret_cast<const char *>(stated), 4) + "tEXt" + data;
    return png.insert(png.size() - 12, chunk);
}

// The bytes packed as one gzip member, as .svgz files are.
QByteArray gzipped(const QByteArray &plain)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, MAX_WBITS + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray packed(qsizetype(deflateBound(&stream, uLong(plain.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(plain.constData()));
    stream.avail_in = uInt(plain.size());
    stream.next_out = reinterpret_cast<Bytef *>(packed.data());
    stream.avail_out = uInt(packed.size());
    const bool done = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    packed.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return done ? packed : QByteArray();
}

const QByteArray kSmallSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">"
                             "<rect width=\"20\" height=\"10\" fill=\"red\"/></svg>";

} // namespace

class ReaderRegressions : public QObject {
    Q_OBJECT

private slots:
    // A length a float cannot hold used to become an infinite sheet length.
    void templateLengthsStayFinite_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("width");
        QTest::addColumn<float>("rowGap");
        // The sheet starts with left 11, width 22, row gap 44.
        QTest::newRow("width past the float range")
            << QByteArray("True\r\nFalse\r\n100\r\n0\r\n1e39\r\n0\r\n1\r\n1\r\n0\r\n0\r\n5\r\n")
            << 100.f << 22.f << 5.f;
        QTest::newRow("negative margin past the float range, exponent with trailing text")
            << QByteArray("True\r\nFalse\r\n-40e238r53\r\n0\r\n300\r\n0\r\n1\r\n1\r\n0\r\n0\r\n-2e300\r\n")
            << 11.f << 300.f << 44.f;
        QTest::newRow("the largest float still reads")
            << QByteArray("True\r\nFalse\r\n3.4028234e38\r\n0\r\n1\r\n")
            << 3.4028234e38f << 1.f << 44.f;
    }
    void templateLengthsStayFinite()
    {
        QFETCH(QByteArray, file);
        QFETCH(float, left);
        QFETCH(float, width);
        QFETCH(float, rowGap);
        test::TempFolder folder;
        const QString path = folder.write(QStringLiteral("t.fmt"), file);
        SheetFormat sheet;
        sheet.sheetLeftMargin = 11;
        sheet.labelWidth = 22;
        sheet.rowGap = 44;
        QVERIFY(readPrivateFormat(path, sheet));
        QCOMPARE(sheet.sheetLeftMargin, left);
        QCOMPARE(sheet.labelWidth, width);
        QCOMPARE(sheet.rowGap, rowGap);

        SheetFormat startup = sheet;
        QVERIFY(readStartupFormat(path, startup));
        QVERIFY(std::isfinite(startup.sheetLeftMargin) && std::isfinite(startup.labelWidth));
    }

    // A record cut where the bound meets a line end kept that line break, one record
    // longer than the bound and ending in an empty line.
    void cutRecordsStayWithinTheBound_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("bound");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("bound two bytes short of the line end")
            << QByteArray("\"abc\",\"de\r\nfg\",\"\",\"\"\r\n\"a\",\"c\"\r\n") << qint64(9)
            << QStringLiteral("\"abc\",\"de") << QStringLiteral("\"a\",\"c\"");
        QTest::newRow("bound one byte short of the line end")
            << QByteArray("ab\r\ncd\r\nef\"\r\n\"x\"\r\n") << qint64(3)
            << QStringLiteral("ab") << QStringLiteral("\"x\"");
        QTest::newRow("bound right after a line end")
            << QByteArray("ab\r\ncd\"\r\n\"x\"\r\n") << qint64(4)
            << QStringLiteral("ab") << QStringLiteral("\"x\"");
    }
    void cutRecordsStayWithinTheBound()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, bound);
        QFETCH(QString, first);
        QFETCH(QString, second);
        test::TempFolder folder;
        ImportReader reader;
        QVERIFY(reader.open(folder.write(QStringLiteral("cut.txt"), bytes)));
        reader.setMaxRecordBytes(bound);
        const auto record = reader.readImportRecord();
        QVERIFY(record);
        QCOMPARE(*record, first);
        QVERIFY(reader.lastRecordCut());
        QVERIFY(record->size() <= bound);
        QCOMPARE(reader.readImportRecord().value_or(QString()), second);
        QVERIFY(!reader.lastRecordCut());
    }

    // A caption at its million-character bound: a run of closing brackets before an
    // opening one was scanned again for every bracket (minutes of work for one label),
    // and references to a long field grew the text without bound.
    void filledTextIsBounded_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field1");
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<QString>("start");
        const qsizetype caption = 1024 * 1024;
        QTest::newRow("closing brackets, then one opening")
            << QString(caption - 1, u']') + u'[' << QString() << caption << QStringLiteral("]]]");
        QTest::newRow("opening brackets with no closing one")
            << QString(caption, u'[') << QString() << caption << QStringLiteral("[[[");
        QTest::newRow("a million references to a long field")
            << QStringLiteral("[1]").repeated(caption / 3) << QString(1000, u'x')
            << kMaxFilledTextLength << QStringLiteral("xxx");
        QTest::newRow("references around the bound keep the text before them")
            << QStringLiteral("ab[1]cd") << QString(10, u'y') << qsizetype(14)
            << QStringLiteral("abyyyyyyyyyycd");
    }
    void filledTextIsBounded()
    {
        QFETCH(QString, text);
        QFETCH(QString, field1);
        QFETCH(qsizetype, size);
        QFETCH(QString, start);
        ImportFields fields;
        fields[1] = field1;
        const QString filled = substituteImportFields(text, fields);
        QCOMPARE(filled.size(), size);
        QVERIFY2(filled.startsWith(start), qPrintable(filled.left(40)));
    }

    // Every repeated record walked its whole layer to raise the object (an 11 MB file of
    // repeats took half a minute); the stacking is now settled once after reading, and
    // must still be the order in which each object's record last appeared.
    void repeatedRecordsStackByLastAppearance_data()
    {
        QTest::addColumn<QString>("records");
        QTest::addColumn<QList<int>>("painted"); // text indexes, back to front
        QTest::addColumn<QStringList>("overlay"); // g<n> image, r<n> rotated text
        QTest::newRow("texts cycled")
            << "*TEXT*|1|*TEXT*|2|*TEXT*|3|*TEXT*|1|*TEXT*|2|*TEXT*|1"
            << QList<int>{3, 2, 1} << QStringList();
        QTest::newRow("images and rotated text share the upper layer")
            << "*GRAPHICS*|1|*ROTATE*|1|*GRAPHICS*|2|*GRAPHICS*|1|*ROTATE*|1"
            << QList<int>() << QStringList{"g2", "g1", "r1"};
        QTest::newRow("no repeats keep file order")
            << "*TEXT*|2|*TEXT*|1|*ROTATE*|3|*GRAPHICS*|1" << QList<int>{2, 1} << QStringList{"r3", "g1"};
    }
    void repeatedRecordsStackByLastAppearance()
    {
        QFETCH(QString, records);
        QFETCH(QList<int>, painted);
        QFETCH(QStringList, overlay);
        const QString text = QStringLiteral("FORMAT2\r\nTrue\r\nFalse\r\n0\r\n0\r\n100\r\n100\r\n1\r\n1\r\n0\r\n0\r\n\r\n\r\n")
                             + QString(records).replace(u'|', QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        FormDesign design;
        SheetFormat sheet;
        QCOMPARE(readDesignText(text, design, sheet), DesignLoadStatus::Loaded);
        QList<int> paintedIndexes;
        for (const ObjectRef &ref : design.paintedOrder())
            paintedIndexes.append(ref.index);
        QCOMPARE(paintedIndexes, painted);
        QStringList overlayNames;
        for (const ObjectRef &ref : design.overlayOrder())
            overlayNames.append((ref.space == IndexSpace::Graphics ? u'g' : u'r') + QString::number(ref.index));
        QCOMPARE(overlayNames, overlay);
    }

    // libpng allocated a chunk's stated length (a gigabyte here) before finding the
    // file too short; such a file is now refused as damaged.
    void pngChunksPastTheEndAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("error");
        QTest::newRow("a gigabyte stated, nothing there")
            << pngWithChunk(0x40000000, QByteArray()) << int(ImageComponent::BadImage);
        QTest::newRow("length past the 31-bit range")
            << pngWithChunk(0xFFFFFFF0, "x") << int(ImageComponent::BadImage);
        QTest::newRow("a chunk that fits still loads")
            << pngWithChunk(5, QByteArray("a\0bcd\x41\xbc\x7e\x6f", 9)) << int(ImageComponent::NoError);
    }
    void pngChunksPastTheEndAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, error);
        test::TempFolder folder;
        ImageComponent image;
        image.load(folder.write(QStringLiteral("chunk.png"), bytes));
        QCOMPARE(image.errCode(), error);
    }

    // The SVG library inflated a compressed SVG without bound (1.5 MB of packed spaces
    // took 4.6 GB), also when the raster reader handed it a compressed file by content.
    void compressedSvgIsInflatedWithABound_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("error");
        const QByteArray packed = gzipped(kSmallSvg);
        QTest::newRow("svgz loads") << "logo.svgz" << packed << int(ImageComponent::NoError);
        QTest::newRow("compressed SVG found by content") << "logo.img" << packed << int(ImageComponent::NoError);
        QTest::newRow("two members read as one text")
            << "logo.svgz" << gzipped(kSmallSvg.left(30)) + gzipped(kSmallSvg.mid(30)) << int(ImageComponent::NoError);
        // 65 members of 1 MB each: past the 64 MB bound before the SVG library sees it.
        QTest::newRow("inflates past the bound")
            << "big.svgz" << gzipped(QByteArray(1024 * 1024, ' ')).repeated(65) << int(ImageComponent::TooLarge);
        QTest::newRow("inflates past the bound, found by content")
            << "big.img" << gzipped(QByteArray(1024 * 1024, ' ')).repeated(65) << int(ImageComponent::TooLarge);
        QTest::newRow("compressed twice") << "twice.svgz" << gzipped(packed) << int(ImageComponent::BadImage);
        QTest::newRow("damaged stream")
            << "bad.svgz" << packed.left(10) + QByteArray(40, '\xff') << int(ImageComponent::BadImage);
    }
    void compressedSvgIsInflatedWithABound()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, error);
        QVERIFY(!bytes.isEmpty());
        test::TempFolder folder;
        ImageComponent image;
        image.load(folder.write(name, bytes));
        QCOMPARE(image.errCode(), error);
        if (error == ImageComponent::NoError) {
            QVERIFY(image.isVector());
            QCOMPARE(image.pixelSize(), QSize(20, 10));
        }
    }
};

QTEST_APPLESS_MAIN(ReaderRegressions)
#include "tst_readerregressions.moc"
