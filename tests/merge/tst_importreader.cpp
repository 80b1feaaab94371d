/*
 * Checks the two steps of reading an import file: ImportReader cuts the file into raw records,
 * quotes kept and lines joined by CR LF, and splitImportRecord then breaks a record into fields 1
 * to 60 and strips the quotes. Input comes from fixture files or from small files written to a
 * temporary folder. A reader is opened, then asked for records until it returns none;
 * lastRecordCut() tells about the read just made.
 */
#include "merge/ImportReader.h"

#include "support/TempFolder.h"

#include <QtTest>

using namespace quillet;

namespace {

// QUILLET_FIXTURES has to be a string literal, because it is joined to the path at compile time.
QString fixture(const char *name)
{
    return QStringLiteral(QUILLET_FIXTURES "/merge/") + QLatin1String(name);
}

// Every record of a file, read to its end.
QStringList readAll(ImportReader &reader)
{
    QStringList records;
    // The loop tests whether there is a record, not whether it has text, so an empty record would
    // be collected rather than end the reading.
    while (const auto record = reader.readImportRecord())
        records.append(*record);
    return records;
}

// Fields 1 to count of a record; the fields after them must be empty.
QStringList fieldsOf(const QString &record, int count)
{
    ImportFields fields;
    splitImportRecord(record, fields);
    // A field filled by mistake comes back as a one-entry list naming it, so the caller's
    // comparison fails and shows which field it was.
    for (int i = count + 1; i <= 60; ++i) {
        if (!fields[i].isEmpty())
            return {QStringLiteral("field %1 is not empty").arg(i)};
    }
    // Slot 0 holds no field, hence the step of one at both ends.
    return QStringList(fields.begin() + 1, fields.begin() + 1 + count);
}

} // namespace

class ImportReaderTest : public QObject {
    Q_OBJECT
private slots:
    void editorFileGivesItsRecordsAndNoEmptyOne()
    {
        ImportReader reader;
        QVERIFY(reader.open(fixture("three_records.txt")));
        const QStringList records = readAll(reader);
        // The file's final empty line is no record.
        QCOMPARE(records.size(), 3);
        // Fields 7 and 8 are empty but keep their places, so the x is still field 9.
        QCOMPARE(fieldsOf(records[0], 9),
                 (QStringList{"Ann", "Lee", "12 High St", "Springfield", "IL", "62701", "", "",
                              "x"}));
        QCOMPARE(fieldsOf(records[1], 9)[1], QStringLiteral("Smith, Jr."));
        QCOMPARE(fieldsOf(records[2], 9)[1], QStringLiteral("He said \"hi\""));
        QCOMPARE(fieldsOf(records[2], 9)[8], QStringLiteral("z"));
        QVERIFY(reader.atEnd());
        QVERIFY(!reader.readImportRecord());
    }

    // A record ends at a line whose last character is a double quote, or at the end of
    // the file; unquoted records swallow the lines after them.
    void recordsFollowTheLineRule()
    {
        ImportReader reader;
        QVERIFY(reader.open(fixture("mixed.txt")));
        const QStringList records = readAll(reader);
        QCOMPARE(records,
                 (QStringList{"\"abc\",\"de\r\nfg\",\"\",\"\"", "\"a\",,b,\"c\"",
                              "a,b,c\r\nd,e\r\n\"f\"", "\"last\",\"no closing quote"}));
        QCOMPARE(fieldsOf(records[0], 4), (QStringList{"abc", "de\r\nfg", "", ""}));
        // A field without an opening quote runs to the next comma, across line ends. The last one
        // starts with e, so the quotes around f are ordinary text and stay.
        QCOMPARE(fieldsOf(records[2], 4), (QStringList{"a", "b", "c\r\nd", "e\r\n\"f\""}));
        // The last field's missing closing quote costs its last character.
        QCOMPARE(fieldsOf(records[3], 2), (QStringList{"last", "no closing quot"}));
    }

    void eachLineIsDecodedOnItsOwn()
    {
        ImportReader reader;
        QVERIFY(reader.open(fixture("encodings.txt")));
        const QStringList records = readAll(reader);
        QCOMPARE(records.size(), 2);
        // Both records must give the same first word, whatever the line before was read as. The
        // euro sign does not exist in Latin-1, so reading the bytes simply as Latin-1 could not
        // give the second record.
        QCOMPARE(fieldsOf(records[0], 2), (QStringList{u"café"_qs, u"naïve"_qs}));
        QCOMPARE(fieldsOf(records[1], 2), (QStringList{u"café"_qs, u"€"_qs}));
    }

    void lineFeedOnlyFilesRead()
    {
        test::TempFolder folder;
        ImportReader reader;
        // The first line ends in b, not in a quote, so the record goes on to the next line. The
        // bare line feed between them comes back as CR LF.
        QVERIFY(reader.open(folder.write("lf.txt", "\"a\",\"b\nc\"\n\"d\"\n")));
        QCOMPARE(readAll(reader), (QStringList{"\"a\",\"b\r\nc\"", "\"d\""}));
    }

    // Only the very last empty line closes the file; an empty line before it starts a
    // record (which runs on to the next quoted line, as unquoted records do).
    void onlyTheLastEmptyLineEndsTheFile()
    {
        test::TempFolder folder;
        ImportReader reader;
        QVERIFY(reader.open(folder.write("gaps.txt", "\"a\"\r\n\r\n\"b\"\r\n\r\n")));
        // The empty second line does not end in a quote, so it opens a record that finishes at
        // "b"; that is why the record begins with a line break.
        QCOMPARE(readAll(reader), (QStringList{"\"a\"", "\r\n\"b\""}));
        QVERIFY(reader.open(folder.write("only.txt", "\r\n")));
        QVERIFY(!reader.readImportRecord());
    }

    void missingAndEmptyFiles()
    {
        test::TempFolder folder;
        ImportReader reader;
        // A failed open leaves the reader closed yet at its end, so a read loop stops at once. An
        // empty file below differs only in that the reader counts as open.
        QVERIFY(!reader.open(folder.path("absent.txt")));
        QVERIFY(!reader.isOpen());
        QVERIFY(reader.atEnd());
        QVERIFY(!reader.readImportRecord());

        QVERIFY(reader.open(folder.write("empty.txt", "")));
        QVERIFY(reader.isOpen());
        QVERIFY(reader.atEnd());
        QVERIFY(!reader.readImportRecord());
        reader.close();
        QVERIFY(!reader.isOpen());
    }

    void readingGoesOnWhereItStopped()
    {
        test::TempFolder folder;
        const QString path = folder.write("two.txt", "\"1\"\r\n\"2\"\r\n");
        ImportReader reader;
        QVERIFY(reader.open(path));
        QCOMPARE(reader.readImportRecord().value(), QStringLiteral("\"1\""));
        QVERIFY(!reader.atEnd());
        QCOMPARE(reader.readImportRecord().value(), QStringLiteral("\"2\""));
        QVERIFY(reader.atEnd());
        // Opening again starts from the top.
        QVERIFY(reader.open(path));
        QCOMPARE(reader.readImportRecord().value(), QStringLiteral("\"1\""));
    }

    // A record that grows past the bound ends there; the rest of it is skipped so that
    // the next record is the one the file holds next.
    void oversizedRecordsAreCut_data()
    {
        // Qt Test runs oversizedRecordsAreCut once for each row added here. Each file ends with
        // the record "next", which must survive the cut.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("bound");
        QTest::addColumn<QString>("firstRecord");
        const QByteArray longLine(150000, 'x');
        // Longer than two 64 KiB pieces, so skipping the rest of such a line takes several reads.
        // With a bound of 100 the first row keeps the opening quote and 99 x.
        QTest::newRow("long line ending in a quote")
            << QByteArray("\"" + longLine + "\"\r\n\"next\"\r\n") << qint64(100)
            << QString("\"" + QString(99, u'x'));
        // Each line takes 9 letters and 2 bytes of line end. Nine lines make 99 bytes, which
        // leaves room for one letter of the tenth.
        QTest::newRow("many lines without a quote")
            << QByteArray(QByteArray("abcdefghi\r\n").repeated(50) + "end\"\r\n\"next\"\r\n")
            << qint64(100) << QString("abcdefghi\r\n").repeated(9) + "a";
        // The line that is cut ends in x, so the record is not over there: the skip has to pass
        // "more" as well and stop only after the line ending in a quote.
        QTest::newRow("long line then more lines")
            << QByteArray(longLine + "\r\nmore\r\nend\"\r\n\"next\"\r\n") << qint64(70000)
            << QString(70000, u'x');
        // The skip reads 64 KiB pieces from byte 12 on: the quote, then the CR, end a piece.
        QTest::newRow("quote at a piece end")
            << QByteArray(QByteArray(65547, 'y') + "\"\r\n\"next\"\r\n") << qint64(10)
            << QString(10, u'y');
        // Counting offsets from 0, the first piece covers 12 to 65547. In the row above, 65547
        // letters put the quote at the last of these; one letter fewer puts the CR there and the
        // LF at the start of the next piece, so the quote has to be remembered between reads.
        QTest::newRow("line end across pieces")
            << QByteArray(QByteArray(65546, 'y') + "\"\r\n\"next\"\r\n") << qint64(10)
            << QString(10, u'y');
    }
    void oversizedRecordsAreCut()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, bound);
        QFETCH(QString, firstRecord);
        test::TempFolder folder;
        ImportReader reader;
        // Set before opening, so the bound must outlast open().
        reader.setMaxRecordBytes(bound);
        QVERIFY(reader.open(folder.write("big.txt", bytes)));
        const auto first = reader.readImportRecord();
        QVERIFY(first);
        QCOMPARE(*first, firstRecord);
        QVERIFY(reader.lastRecordCut());
        const auto next = reader.readImportRecord();
        QVERIFY(next);
        // Skipping too little would return the rest of the cut record here, and skipping too much
        // would lose this one.
        QCOMPARE(*next, QStringLiteral("\"next\""));
        QVERIFY(!reader.lastRecordCut());
        QVERIFY(reader.atEnd());
    }

    void longLinesWithinTheBoundReadWhole()
    {
        test::TempFolder folder;
        // No bound is set, so the default must allow these 200002 bytes, and a line longer than 64
        // KiB must come back in one piece.
        const QByteArray line = "\"" + QByteArray(200000, 'z') + "\"";
        ImportReader reader;
        QVERIFY(reader.open(folder.write("long.txt", line + "\r\n" + line + "\r\n")));
        QCOMPARE(readAll(reader), (QStringList{QString::fromLatin1(line), QString::fromLatin1(line)}));
        QVERIFY(!reader.lastRecordCut());
    }

    void splitsFields_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("mixed") << "\"a\",,b,\"c\"" << QStringList{"a", "", "b", "c"};
        QTest::newRow("comma in quotes") << "\"Smith, Ann\",\"x\"" << QStringList{"Smith, Ann", "x"};
        // A quote closes a field only when a comma follows or the record ends; the one after 5 is
        // followed by a blank and stays.
        QTest::newRow("quote inside") << "\"5\" disk\",\"y\"" << QStringList{"5\" disk", "y"};
        QTest::newRow("blanks kept") << " a , b " << QStringList{" a ", " b "};
        QTest::newRow("trailing comma") << "a," << QStringList{"a"};
        QTest::newRow("empty quoted") << "\"\"" << QStringList{""};
        QTest::newRow("lone quote") << "\"" << QStringList{""};
        // The first quote and comma close field 1. Field 2 then starts with b, so it is unquoted
        // and keeps its own quote.
        QTest::newRow("quote comma splits") << "\"a\",b\",\"c\"" << QStringList{"a", "b\"", "c"};
        // The opening quote is dropped, and so is the last character, taken for the closing quote
        // without a look at what it is: c is lost.
        QTest::newRow("any last character closes") << "\"abc" << QStringList{"ab"};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void splitsFields()
    {
        QFETCH(QString, record);
        QFETCH(QStringList, fields);
        ImportFields split;
        // Old text in every slot shows that splitting also clears the fields a shorter record does
        // not reach, so one array can serve record after record.
        split.fill(QStringLiteral("stale"));
        splitImportRecord(record, split);
        QCOMPARE(split[0], QString());
        for (int i = 1; i <= 60; ++i)
            QCOMPARE(split[i], i <= fields.size() ? fields[i - 1] : QString());
    }

    void keepsSixtyFieldsAndTheNextRecordStartsOnTheNextLine()
    {
        // Five fields more than the array holds: f61 to f65 must be dropped, neither written past
        // the end nor handed out as the next record.
        QStringList quoted;
        for (int i = 1; i <= 65; ++i)
            quoted.append(QStringLiteral("\"f%1\"").arg(i));
        test::TempFolder folder;
        ImportReader reader;
        QVERIFY(reader.open(folder.write("wide.txt", quoted.join(u',').toLatin1() + "\r\n\"next\"\r\n")));
        ImportFields fields;
        splitImportRecord(reader.readImportRecord().value(), fields);
        QCOMPARE(fields[1], QStringLiteral("f1"));
        QCOMPARE(fields[60], QStringLiteral("f60"));
        splitImportRecord(reader.readImportRecord().value(), fields);
        QCOMPARE(fields[1], QStringLiteral("next"));
        // The wide record had f60 here; the one-field record must have emptied it.
        QCOMPARE(fields[60], QString());
    }
};

QTEST_APPLESS_MAIN(ImportReaderTest)
#include "tst_importreader.moc"
