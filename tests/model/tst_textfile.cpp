/*
 * Checks how text files are decoded, encoded, split into lines, written and refused when too
 * large. Decoding takes the bytes as UTF-8 if they are valid throughout and as Windows-1252
 * otherwise; encoding prefers the 8-bit form and turns to UTF-8 where that form would lose or
 * change the text. The two must stay inverse, so a change to one side has to be matched on the
 * other. The later tests work on real files in a temporary folder and go through the readers for
 * designs, format templates and plain text.
 */
#include "model/TextFile.h"

#include "formats/FormatTemplateFile.h"
#include "model/DesignFile.h"

#include "../support/TempFolder.h"

#include <QtTest>

#include <unistd.h>

using namespace quillet;
using quillet::test::TempFolder;

class TextFileTest : public QObject {
    Q_OBJECT
private slots:
    void readsWindows1252OrUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("Ab 1\r\n") << QString("Ab 1\r\n");
        // 0x80 to 0x9F carry the euro sign and the typographic quotes, not C1 controls.
        QTest::newRow("1252 euro and quotes") << QByteArray("\x80 \x93x\x94 \x85")
                                              << QString::fromUtf16(u"\u20AC \u201Cx\u201D \u2026");
        // 0xE9 would open a three-byte UTF-8 sequence, but a space follows it, so the bytes are
        // read as Windows-1252.
        QTest::newRow("1252 latin") << QByteArray("Caf\xe9 \xbd") << QString::fromUtf16(u"Caf\u00E9 \u00BD");
        // The code page assigns no character to 0x81 and 0x8D. They become the code points of the
        // same value, which lets them be written back unchanged.
        QTest::newRow("1252 unassigned") << QByteArray("\x81\x8d") << QString::fromUtf16(u"\u0081\u008D");
        QTest::newRow("utf-8") << QByteArray("Caf\xc3\xa9 \xe2\x82\xac") << QString::fromUtf16(u"Caf\u00E9 \u20AC");
        QTest::newRow("utf-8 with mark") << QByteArray("\xef\xbb\xbf\xce\xa9") << QString::fromUtf16(u"\u03A9");
        // A null and an empty QString compare equal, so either one passes here.
        QTest::newRow("mark alone") << QByteArray("\xef\xbb\xbf") << QString();
        // A cut-off sequence at the end is not UTF-8: the whole file is 8-bit text.
        QTest::newRow("cut utf-8") << QByteArray("ab\xc3") << QString::fromUtf16(u"ab\u00C3");
        // The mark is dropped even though the bytes after it are not UTF-8 and are read as 8-bit
        // text.
        QTest::newRow("mark before 1252") << QByteArray("\xef\xbb\xbf\xe9t\xe9") << QString::fromUtf16(u"\u00E9t\u00E9");
    }
    void readsWindows1252OrUtf8()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(decodeText(bytes), text);
    }

    void writesUtf8OnlyWhenNeeded_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << QString("True\r\n") << QByteArray("True\r\n");
        // The euro sign becomes the single byte 0x80. That byte cannot begin a UTF-8 sequence, so
        // the result reads back as Windows-1252.
        QTest::newRow("1252 fits") << QString::fromUtf16(u"\u20AC 5 \u00BD\u00BC\u00BE")
                                   << QByteArray("\x80 5 \xbd\xbc\xbe");
        // Omega has no place in the code page, so the text is written as UTF-8, without a mark in
        // front.
        QTest::newRow("greek") << QString::fromUtf16(u"\u03A9") << QByteArray("\xce\xa9");
        // These fit in 8 bits, but the 8-bit bytes would read back as "é".
        QTest::newRow("looks like utf-8") << QString::fromUtf16(u"\u00C3\u00A9") << QByteArray("\xc3\x83\xc2\xa9");
        // Decoding strips one leading mark. A text that itself begins with U+FEFF therefore gets
        // an extra one, so that its own character survives.
        QTest::newRow("leading U+FEFF") << QString(QChar(0xFEFF)) + QChar(0x03A9)
                                        << QByteArray("\xef\xbb\xbf\xef\xbb\xbf\xce\xa9");
    }
    void writesUtf8OnlyWhenNeeded()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(encodeText(text), bytes);
        // Whichever encoding was chosen, reading the bytes back must give the same text.
        QCOMPARE(decodeText(encodeText(text)), text);
    }

    void everyCharacterOfTheCodePageRoundTrips()
    {
        // A single byte from 0x80 up is not valid UTF-8 by itself, so the upper half of the loop
        // tests the code page table. Byte 0 is left out.
        for (int code = 1; code < 256; ++code) {
            const QByteArray byte(1, char(code));
            const QString text = decodeText(byte);
            QCOMPARE(text.size(), 1);
            QCOMPARE(encodeText(text), byte);
        }
    }

    // CR LF counts as one line end, and a lone CR or LF also ends a line. A line end at the very
    // end opens no further line, so two of them after "a" give "a" and one empty line.
    void linesSplitOnEveryLineEnd()
    {
        QCOMPARE(splitLines("a\r\nb\nc\rd\r\n"), (QStringList{"a", "b", "c", "d"}));
        QCOMPARE(splitLines("a\r\n\r\n"), (QStringList{"a", ""}));
        QCOMPARE(splitLines(""), QStringList());
    }

    void safeWriteKeepsTheOldFileOnFailure()
    {
        TempFolder folder;
        const QString path = folder.write("kept.fmt", "old");
        // writeFileSafely() returns an empty string on success and the reason otherwise, as for
        // the missing folder below.
        QCOMPARE(writeFileSafely(path, "new"), QString());
        QCOMPARE(folder.read("kept.fmt"), QByteArray("new"));
        QVERIFY(!writeFileSafely(folder.path("missing/x.fmt"), "data").isEmpty());

        const ReadResult read = readTextFile(path);
        QVERIFY(read.ok);
        QCOMPARE(read.text, QString("new"));
        const ReadResult missing = readTextFile(folder.path("none.fmt"));
        QVERIFY(!missing.ok);
        QVERIFY(!missing.error.isEmpty());
    }

    // A file a byte past its reader's bound is refused with the reason, never loaded as
    // far as the bound goes; one at the bound loads. The big file is sparse, and the
    // refusal reads none of its bytes.
    void filesPastTheirReadersBoundAreRefused_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<qint64>("bound");
        QTest::addColumn<QString>("reason");
        // The design and template readers apply limits of their own, so the bounds in these rows
        // must agree with them. Only the "text" row's bound is handed to its reader.
        QTest::newRow("design file") << "design" << kTextFileReadLimit
                                     << "it is larger than 256 MB, the most this program reads";
        QTest::newRow("format template") << "template" << qint64(64 * 1024)
                                         << "it is larger than 64 KB, the most this program reads";
        QTest::newRow("text file read whole") << "text" << qint64(1000)
                                              << "it is larger than 1000 bytes, the most this program reads";
    }

    void filesPastTheirReadersBoundAreRefused()
    {
        QFETCH(QString, reader);
        QFETCH(qint64, bound);
        QFETCH(QString, reason);
        TempFolder folder;
        // The file begins with content its reader accepts, so that size alone decides the outcome.
        const QByteArray start = reader == u"template" ? "True\r\nFalse\r\n1440\r\n1440\r\n"
                                                       : "FORMAT2\r\n";
        for (const qint64 size : {bound, bound + 1}) {
            // The small bounds are tried on both sides; the design file is tried only one byte
            // past its bound.
            if (size == bound && bound > (1 << 20))
                continue;   // reading 256 MB would only show what the small bounds show
            const QString path = folder.write("file", start);
            // Lengthens the short file to the wanted size; the added part reads as zero bytes.
            QCOMPARE(::truncate(QFile::encodeName(path).constData(), off_t(size)), 0);
            QString error;
            bool ok = false;
            if (reader == u"design") {
                FormDesign design;
                SheetFormat sheet;
                ok = readDesignFile(path, design, sheet, &error) == DesignLoadStatus::Loaded;
            } else if (reader == u"template") {
                SheetFormat sheet;
                // A marker value: a refused template must leave the caller's sheet alone, so 77
                // stays, while a loaded one replaces it with 1440.
                sheet.sheetLeftMargin = 77;
                ok = readPrivateFormat(path, sheet, &error);
                QCOMPARE(sheet.sheetLeftMargin, ok ? 1440.0f : 77.0f);
            } else {
                const ReadResult read = readTextFile(path, bound);
                ok = read.ok;
                error = read.error;
            }
            QCOMPARE(ok, size == bound);
            QCOMPARE(error, size == bound ? QString() : reason);
        }
    }
};

QTEST_GUILESS_MAIN(TextFileTest)
#include "tst_textfile.moc"
