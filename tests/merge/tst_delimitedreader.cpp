/*
 * Writes small merge files or takes fixtures, reads them back and compares the records with tables
 * of expected fields. The quoting cases drive a DelimitedReader directly with a fixed format. The
 * real-world cases first let resolveMerge work out format, delimiter, header and encoding, then
 * pass that answer to openMergeSource, so detection and reading are checked as one chain. Header
 * guessing is also tested alone, on plain string lists. The remaining cases cover record bounds,
 * chunk borders and going back to a reported position, and end with a source that serves rows from
 * memory.
 */
#include "merge/DelimitedReader.h"
#include "merge/MergeDetect.h"
#include "merge/MergeSource.h"

#include "support/TempFolder.h"

#include <QtTest>

using namespace quillet;
using quillet::test::TempFolder;

// The data tables below carry whole record lists in one column, and QTest moves column values
// through the meta-type system.
Q_DECLARE_METATYPE(QList<QStringList>)

namespace {

// QUILLET_FIXTURES has to expand to a string literal, because it is joined to "/merge/" at compile
// time.
QString fixture(const QString &name)
{
    return QStringLiteral(QUILLET_FIXTURES "/merge/") + name;
}

// Builds the answer by hand instead of calling resolveMerge, so the quoting tests depend on the
// reader alone. Fields not set here keep their ResolvedMerge defaults.
ResolvedMerge commaFile(QChar delimiter = u',')
{
    ResolvedMerge how;
    how.format = MergeFormat::Delimited;
    how.delimiter = delimiter;
    return how;
}

QList<QStringList> readAll(DelimitedReader &reader)
{
    QList<QStringList> records;
    QStringList fields;
    // The same list is handed in each time, so readRecord has to replace its contents; fields left
    // from a longer record would show up in the next one.
    while (reader.readRecord(&fields))
        records.append(fields);
    return records;
}

// The records a print gets from a file read as how says: fields 1 to the record's count.
QList<QStringList> printedRecords(const QString &path, const ResolvedMerge &how, QStringList *names = nullptr)
{
    QList<QStringList> records;
    // A source that does not open gives an empty list and leaves names alone, so the caller's
    // comparison fails instead of the test crashing.
    std::unique_ptr<MergeSource> source = openMergeSource(path, how);
    if (!source)
        return records;
    // Asked for before any record is read: the names have to be known as soon as the source is
    // open.
    if (names)
        *names = source->fieldNames();
    ImportFields fields;
    while (source->readRecord(&fields)) {
        QStringList record;
        // Import fields count from 1, so a record of three fields is at indexes 1, 2 and 3.
        // lastFieldCount speaks of the record just read and has to be asked before the next
        // readRecord.
        for (qsizetype at = 1; at <= source->lastFieldCount(); ++at)
            record.append(fields[size_t(at)]);
        records.append(record);
    }
    return records;
}

} // namespace

// Each _data slot fills the table for the slot of the same name, which QTest then runs once per
// row.
class DelimitedReaderTest : public QObject {
    Q_OBJECT
private slots:
    // The quoting rules, one small file each.
    void readsByTheCommonRules_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QStringList>>("records");
        using R = QList<QStringList>;
        QTest::newRow("plain, CR LF") << QByteArray("a,b,c\r\n1,2,3\r\n") << R{{"a", "b", "c"}, {"1", "2", "3"}};
        QTest::newRow("doubled quotes") << QByteArray("\"say \"\"hi\"\"\",x\n") << R{{"say \"hi\"", "x"}};
        // The lone LF inside the quotes comes back as CR LF, so a line break within a field has
        // one form whatever the file used. The LF outside quotes still ends the record.
        QTest::newRow("delimiter and line break quoted")
            << QByteArray("\"a,b\",\"c\nd\"\ne,f\n") << R{{"a,b", "c\r\nd"}, {"e", "f"}};
        QTest::newRow("CR alone ends lines") << QByteArray("a,b\rc,d\r") << R{{"a", "b"}, {"c", "d"}};
        // A delimiter at the line's end opens one more empty field: "a,," gives three. A quoted
        // empty field counts as well, so the second line gives two.
        QTest::newRow("empty fields") << QByteArray("a,,\n\"\",x\n") << R{{"a", "", ""}, {"", "x"}};
        // Only a line with nothing at all on it is skipped. The row above shows that a line
        // starting with "" is still a record.
        QTest::newRow("blank lines hold no record") << QByteArray("a\r\n\r\n\nb\n\n") << R{{"a"}, {"b"}};
        QTest::newRow("last line without a break") << QByteArray("a,b\nc,d") << R{{"a", "b"}, {"c", "d"}};
        // The end of the file closes the open quote, so the text read so far is kept as the last
        // field, with its line break turned into CR LF.
        QTest::newRow("quote open at the end") << QByteArray("a,\"bc\nd") << R{{"a", "bc\r\nd"}};
        // Text between the closing quote and the next delimiter is added to the field: ab and cd
        // become abcd.
        QTest::newRow("text after a closing quote") << QByteArray("\"ab\"cd,e\n") << R{{"abcd", "e"}};
        // A quote opens a quoted part only at the start of a field. Here it is plain text, so the
        // comma after c still separates.
        QTest::newRow("quote inside an unquoted field") << QByteArray("ab\"c,d\n") << R{{"ab\"c", "d"}};
        QTest::newRow("blanks kept") << QByteArray(" a , b \n") << R{{" a ", " b "}};
    }
    void readsByTheCommonRules()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QStringList>, records);
        TempFolder folder;
        DelimitedReader reader;
        // The folder is declared before the reader and so is destroyed after it; the reader goes
        // first, while the folder still stands.
        QVERIFY(reader.open(folder.write("data.csv", bytes), commaFile()));
        QCOMPARE(readAll(reader), records);
        QVERIFY(reader.atEnd());
    }

    // Files as spreadsheets and other programs write them, read as detected.
    void realWorldFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<bool>("header");
        // Held as an int, which QTest can store and print without the enum being made known to the
        // meta-type system.
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<QStringList>>("records");
        using R = QList<QStringList>;
        // The first name has to equal "Name" exactly, so a byte order mark left in the text would
        // fail here.
        QTest::newRow("spreadsheet CSV: mark, header, CR LF")
            << "spreadsheet.csv" << "," << true << int(TextEncoding::Utf8) << QStringList{"Name", "Street", "City"}
            << R{{"Ann Lee", "12 Oak Road", "Springfield"}, {"Smith, Bob", "4 Elm Street", "Shelbyville"},
                 {"Zoë Brandt", "9 Birch Way", "Ogdenville"}};
        QTest::newRow("quoted text, bare numbers")
            << "quoted_numbers.csv" << "," << true << int(TextEncoding::Utf8) << QStringList{"Name", "Street", "Zip"}
            << R{{"Ann Lee", "12 Oak Road", "62701"}, {"Bob Smith", "4 Elm Street", "62702"}};
        // The commas inside the numbers compete with the semicolons as delimiter. Split at commas,
        // "Apples;1,20;0,5" would fall apart into "Apples;1", "20;0" and "5".
        QTest::newRow("semicolons, decimal commas")
            << "semicolon.csv" << ";" << true << int(TextEncoding::Utf8)
            << QStringList{"Product", "Price", "Weight"} << R{{"Apples", "1,20", "0,5"}, {"Pears", "2,35", "1,25"}};
        QTest::newRow("TSV") << "people.tsv" << "\t" << true << int(TextEncoding::Utf8)
                             << QStringList{"Name", "City", "Phone"}
                             << R{{"Ann Lee", "Springfield", "555 0101"}, {"Bob Smith", "Shelbyville", "555 0102"}};
        QTest::newRow("quoted line break")
            << "line_break.csv" << "," << true << int(TextEncoding::Utf8) << QStringList{"Name", "Address"}
            << R{{"Ann Lee", "12 Oak Road\r\nFlat 2"}, {"The \"Big\" Shop", "1 Main St"}};
        // Without a header the names stay empty and the first line is itself a record, so Ann and
        // Paris must be among the records.
        QTest::newRow("no header, no final break")
            << "no_final_break.csv" << "," << false << int(TextEncoding::Utf8) << QStringList()
            << R{{"Ann", "Paris"}, {"Bob", "Rome"}, {"Cy", "Oslo"}};
        // Expected as Windows-1252, which agrees with Latin-1 on the accented letters used here
        // and differs only in the range 0x80 to 0x9F.
        QTest::newRow("Latin-1") << "latin1.csv" << ";" << true << int(TextEncoding::Windows1252)
                                 << QStringList{"Nom", "Ville"} << R{{"José", "Genève"}, {"Zoë", "Köln"}};
        QTest::newRow("UTF-16 text, tabs")
            << "unicode_text.txt" << "\t" << true << int(TextEncoding::Utf16LE) << QStringList{"Name", "City"}
            << R{{"Ann Lee", "Springfield"}, {"Zoë Brandt", "Århus"}};
    }
    void realWorldFiles()
    {
        QFETCH(QString, file);
        QFETCH(QString, delimiter);
        QFETCH(bool, header);
        QFETCH(int, encoding);
        QFETCH(QStringList, names);
        QFETCH(QList<QStringList>, records);
        // Empty options mean that nothing was chosen, so the whole answer comes from the file. It
        // is compared piece by piece before the records, so that a failure shows whether detection
        // or reading went wrong.
        const ResolvedMerge how = resolveMerge(fixture(file), {});
        QCOMPARE(how.format, MergeFormat::Delimited);
        QCOMPARE(QString(how.delimiter), delimiter);
        QCOMPARE(how.header, header);
        QCOMPARE(int(how.encoding), encoding);
        QStringList readNames;
        QCOMPARE(printedRecords(fixture(file), how, &readNames), records);
        QCOMPARE(readNames, names);
    }

    // The program's own files keep their reader; a .txt that is not one is delimited.
    void chosenReaderFollowsContentAndExtension()
    {
        // Both files end in .txt, as list.txt below does, so the extension alone cannot decide
        // between the two formats; the content has to.
        QCOMPARE(resolveMerge(fixture("three_records.txt"), {}).format, MergeFormat::ImportFile);
        QCOMPARE(resolveMerge(fixture("typed_people.txt"), {}).format, MergeFormat::ImportFile);
        TempFolder folder;
        const QString csvAsText = folder.write("list.txt", "Name,City\r\nAnn,Paris\r\n");
        QCOMPARE(resolveMerge(csvAsText, {}).format, MergeFormat::Delimited);
        // The Merge File Editor's format under a .csv name: every field quoted, which the
        // common rules read to the same fields.
        const QString editorAsCsv = folder.write("list.csv", "\"Ann\",\"Paris\"\r\n\"Bob\",\"Rome\"\r\n");
        // The quoted content could pass for the import format, so here the .csv extension tips the
        // choice to the delimited reader.
        QCOMPARE(resolveMerge(editorAsCsv, {}).format, MergeFormat::Delimited);
        QCOMPARE(printedRecords(editorAsCsv, resolveMerge(editorAsCsv, {})),
                 (QList<QStringList>{{"Ann", "Paris"}, {"Bob", "Rome"}}));
        // Doubled quotes are the delimited escape, which the import format has not.
        const QString escaped = folder.write("escaped.txt", "\"The \"\"Big\"\" Shop\",\"x\"\r\n");
        QCOMPARE(resolveMerge(escaped, {}).format, MergeFormat::Delimited);
        // What the user chose wins over what the file suggests.
        MergeOptions options;
        // The same fixture is detected above as comma-separated with a header, so a semicolon and
        // no header can only come from these options.
        options.delimiter = u';';
        options.header = HeaderChoice::No;
        const ResolvedMerge forced = resolveMerge(fixture("spreadsheet.csv"), options);
        QCOMPARE(forced.delimiter, QChar(u';'));
        QVERIFY(!forced.header);
    }

    void headerDetection_data()
    {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QList<QStringList>>("following");
        QTest::addColumn<bool>("header");
        using R = QList<QStringList>;
        // A single record of plain words lies below, so nothing but the words "Name" and "City"
        // can speak for a header. The row "a record like the others" has the same shape with other
        // words and gives false.
        QTest::newRow("usual names") << QStringList{"Name", "City"} << R{{"Ann", "Paris"}} << true;
        // The second column has the word "Amount" above 12 and 7, a difference in kind between the
        // first line and the rest.
        QTest::newRow("words over numbers") << QStringList{"Who", "Amount"} << R{{"Ann", "12"}, {"Bob", "7"}} << true;
        QTest::newRow("a record like the others") << QStringList{"Ann", "Paris"} << R{{"Bob", "Rome"}} << false;
        // A number in the first line rules a header out, even beside a usual name such as "Name".
        QTest::newRow("a number in it") << QStringList{"Name", "62701"} << R{{"Ann", "62702"}} << false;
        QTest::newRow("an empty field") << QStringList{"Name", ""} << R{{"Ann", "x"}} << false;
        // Names are compared without regard to case, so "Name" and "name" count as the same name
        // twice.
        QTest::newRow("twice the same") << QStringList{"Name", "name"} << R{{"Ann", "x"}} << false;
        // The same two words as in the first row, but with no record below them they are taken as
        // data.
        QTest::newRow("nothing under it") << QStringList{"Name", "City"} << R{} << false;
    }
    void headerDetection()
    {
        QFETCH(QStringList, first);
        QFETCH(QList<QStringList>, following);
        QFETCH(bool, header);
        QCOMPARE(looksLikeHeader(first, following), header);
    }

    // A record past the bound keeps what fits; the next record starts where the file
    // says, and a record across the reader's chunks is read whole (a CR at a chunk's end,
    // its LF at the next one's start, is one line end).
    void boundsAndChunks()
    {
        TempFolder folder;
        DelimitedReader reader;
        QVERIFY(reader.open(folder.write("long.csv", "0123456789ABCDEF,x,y\n\"next\"\n"), commaFile()));
        // The first record is 20 bytes long, so only 0123456789 fits and the fields x and y are
        // dropped.
        reader.setMaxRecordBytes(10);
        QStringList fields;
        QVERIFY(reader.readRecord(&fields));
        QCOMPARE(fields, QStringList{"0123456789"});
        QVERIFY(reader.lastRecordCut());
        // The count covers the fields the record has in the file, 3, while the list holds only the
        // one that was kept.
        QCOMPARE(reader.lastFieldCount(), 3);
        QVERIFY(reader.readRecord(&fields));
        QCOMPARE(fields, QStringList{"next"});
        // The cut mark belongs to the last record read, so a record that fits has to clear it.
        QVERIFY(!reader.lastRecordCut());

        // 65536 - 3 gives 65533 x's. The opening quote is byte 0, the x's are bytes 1 to 65533,
        // the closing quote is 65534, the CR 65535 and the LF 65536, the first byte of a second 64
        // KiB chunk. The length depends on that chunk size and has to change with it.
        const QByteArray field(64 * 1024 - 3, 'x');   // "x...x" then CR at byte 65535
        const QString chunked = folder.write("chunks.csv", "\"" + field + "\"\r\nsecond\r\n");
        // A new reader, on which no bound has been set; the first one was limited to 10 bytes.
        DelimitedReader unbounded;
        QVERIFY(unbounded.open(chunked, commaFile()));
        QCOMPARE(readAll(unbounded), (QList<QStringList>{{QString::fromLatin1(field)}, {"second"}}));
    }

    // A preview starts a page at a record the run reported; with a header line the first
    // record read is the first after it.
    void seekGoesBackToARecord()
    {
        std::unique_ptr<MergeSource> source = openMergeSource(fixture("spreadsheet.csv"),
                                                              resolveMerge(fixture("spreadsheet.csv"), {}));
        QVERIFY(source);
        ImportFields fields;
        QVERIFY(source->readRecord(&fields));
        QCOMPARE(fields[1], "Ann Lee");
        // Taken after the first record is read and before the second, so it marks the start of the
        // second.
        const qint64 second = source->position();
        QVERIFY(source->readRecord(&fields));
        QVERIFY(source->readRecord(&fields));
        // The fixture has three records, so this read meets the end. The seek that follows
        // therefore also shows that a source can go back after it has run out.
        QVERIFY(!source->readRecord(&fields));
        QVERIFY(source->seek(second));
        QVERIFY(source->readRecord(&fields));
        QCOMPARE(fields[1], "Smith, Bob");
        // The records have three fields; an index past them reads as an empty string.
        QCOMPARE(fields[4], QString());
    }

    void tableSourceServesRowsInMemory()
    {
        // The true makes the first row the field names, so two records remain. The last one is a
        // field short on purpose.
        std::unique_ptr<MergeSource> table = makeTableSource({{"Name", "City"}, {"Ann", "Paris"}, {"Bob"}}, true);
        QCOMPARE(table->fieldNames(), (QStringList{"Name", "City"}));
        ImportFields fields;
        QVERIFY(table->readRecord(&fields));
        QCOMPARE(fields[2], "Paris");
        const qint64 second = table->position();
        QVERIFY(table->readRecord(&fields));
        QCOMPARE(table->lastFieldCount(), 1);
        // The same ImportFields held "Paris" here after the first record, so a short record has to
        // empty the fields it does not fill.
        QCOMPARE(fields[2], QString());
        QVERIFY(!table->readRecord(&fields));
        QVERIFY(table->seek(second));
        // The source had run out, and going back has to undo that as well.
        QVERIFY(!table->atEnd());
    }
};

// Runs on QCoreApplication, without a display. The .moc file is included below because the
// Q_OBJECT class is declared in this source file, not in a header.
QTEST_GUILESS_MAIN(DelimitedReaderTest)
#include "tst_delimitedreader.moc"
