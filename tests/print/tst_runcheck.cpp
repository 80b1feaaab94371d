/*
 * Builds label designs and merge data, runs a check over them that prints nothing, and compares
 * the problems it lists with what is expected. A table of cases supplies the design, the data file
 * and the report lines as patterns. Other tests hold the labels the check visits against a
 * recorded print and the run plan, stop a check midway, and go through the command line with
 * --check and --print. The command line tests save the design to a file first, because the batch
 * print is handed paths and not the state in memory.
 */
#include "app/BatchPrint.h"
#include "app/RunFromState.h"
#include "model/DesignFile.h"
#include "print/BarcodeEncoder.h"
#include "print/PrintRun.h"
#include "print/RunCheck.h"

#include "print/PrintFixtures.h"
#include "print/RecordingDevice.h"
#include "support/ScriptedPrompts.h"
#include "support/StderrCapture.h"
#include "support/TempFolder.h"

#include <QRegularExpression>
#include <QtTest>
#include <functional>

using namespace quillet;
using namespace quillet::test;

namespace {

// In twips, 1440 to the inch: 8.5 by 11 inches.
constexpr QSizeF kLetter(12240, 15840);

// Returns the text's index so that a case can go on to set flags such as shrinkToFit on it. Cases
// with several objects pass their own top; the left edge is 240 for all.
int addBox(AppState &state, const QString &caption, const QString &tag, double width, double height,
           double top = 240)
{
    const int index = addText(state, caption, tag, 240, top);
    state.design.text(index)->width = width;
    state.design.text(index)->height = height;
    return index;
}

// The result of allocate is dereferenced unchecked, so the design must still have a free index in
// the Rotated space. The object itself is returned so that a case can change a field in the same
// statement, as the one that moves left to 1200.
RotatedTextObject &addRotated(AppState &state, const QString &caption, int angle, double width, double height)
{
    const int index = *state.design.allocate(IndexSpace::Rotated);
    state.design.createRotated(index);
    RotatedTextObject &object = *state.design.rotated(index);
    object.caption = caption;
    object.angle = angle;
    object.left = 240;
    object.top = 240;
    object.width = width;
    object.height = height;
    return object;
}

// Makes one record of the merge file, ended by CR LF. Quotes inside a field are not doubled, so no
// field may hold one.
QByteArray quoted(const QStringList &fields)
{
    // An empty line marks the first field, which gets no comma. This holds even when that field is
    // empty, since its two quotes are already in the line: "", "Bo" gives "","Bo".
    QByteArray line;
    for (const QString &field : fields)
        line += (line.isEmpty() ? "\"" : ",\"") + field.toUtf8() + "\"";
    return line + "\r\n";
}

// The file name is the same on each call, so a test that needs two data files at once writes the
// second one under a name of its own, as batchCheck does.
QString writeData(const TempFolder &folder, const QList<QStringList> &records)
{
    QByteArray bytes;
    for (const QStringList &record : records)
        bytes += quoted(record);
    return folder.write(QStringLiteral("data.txt"), bytes);
}

// A run to check: the design and data a case builds, and the lines it must report
// (patterns, each matched whole, in the report's order).
struct CheckCase {
    const char *name;
    // Called with a state already set up for business cards. An empty result means a run without
    // merge data, which the test then limits to one sheet.
    std::function<QString(AppState &, const TempFolder &)> build;   // the import file, if any
    QStringList expected;
};

// Stands for field 1 of the record. The report names an object by this raw caption, not by the
// merged text, which is why the patterns below escape its asterisks and brackets.
const QString kName = QStringLiteral("*Import*[1]");

// The builders run later, one at a time, each with a folder and state of its own, so cases cannot
// affect each other. Sizes that depend on font metrics are matched as \d+\.\d\d; a size that
// follows from the layout alone, such as 0.50, is spelled out.
QList<CheckCase> checkCases()
{
    return {
        {"a clean run",
         [](AppState &state, const TempFolder &folder) {
             addBox(state, kName, "text", 3000, 260);
             addBox(state, "*Import*[2]", "barcode:ean13", 3000, 1000, 800);
             addGraphics(state, writeImage(folder, "logo.png", Qt::red));
             // The second code has twelve digits: EAN-13 is accepted without its check digit, so
             // neither record is a problem.
             return writeData(folder, {{"Ann", "5901234123457"}, {"Bo", "590123412345"}});
         },
         {}},
        {"a merged name wider than its box",
         [](AppState &state, const TempFolder &folder) {
             addBox(state, kName, "text", 1500, 260);
             return writeData(folder, {{"Ann"}, {"Maximilian Alexander Featherstonehaugh"}, {"Bo"}});
         },
         {R"(record 2, label 2 on sheet 1: text "\*Import\*\[1\]": the text is \d+\.\d\d in wider than its box)"}},
        {"shrink to fit: only a name that does not fit at the floor",
         [](AppState &state, const TempFolder &folder) {
             const int index = addBox(state, kName, "text", 1500, 260);
             // The names grow in length. The first two must go unreported, while the third is too
             // wide even at the smallest size, and its line has to say so by naming the 6 pt
             // floor.
             state.design.text(index)->shrinkToFit = true;
             return writeData(folder, {{"Ann"}, {"Maximilian Alexander"}, {"Maximilian Alexander Featherstonehaugh"}});
         },
         {R"(record 3, label 3 on sheet 1: text "\*Import\*\[1\]": the text is \d+\.\d\d in wider than its box even at the floor of 6 pt)"}},
        {"a self-sizing caption is its own box; a merged one has its placeholder's",
         [](AppState &state, const TempFolder &folder) {
             // The same caption in the same 900-twip box is reported further down, where autoSize
             // is off. Here only the merged text is held to its box of 1200 twips.
             state.design.text(addBox(state, "Property of the Springfield Public Library", "text", 900, 260))
                 ->autoSize = true;
             state.design.text(addBox(state, kName, "text", 1200, 260, 800))->autoSize = true;
             return writeData(folder, {{"Ann"}, {"Maximilian Alexander Featherstonehaugh"}});
         },
         {R"(record 2, label 2 on sheet 1: text "\*Import\*\[1\]": the text is \d+\.\d\d in wider than its box)"}},
        {"a merged rotated text longer than its label has room for, or with lines past its side",
         [](AppState &state, const TempFolder &folder) {
             // Reading down from 240 twips: the card's 2880-twip pitch leaves it 2580.
             addRotated(state, kName, 270, 300, 1000);
             // Three fields on three lines in a box 300 twips across. Record 1 fills only the
             // first of them and prints one line, which fits; record 2 fills all three and runs
             // past the side. Left is moved to 1200 to keep this text apart from the first one.
             addRotated(state, "*Import*[2]\r\n[3]\r\n[4]", 270, 300, 1000).left = 1200;
             return writeData(folder, {{"Al", "Ann", "", ""},
                                       {QString(80, u'W'), "Bo", "Main St", "Springfield"}});
         },
         {R"(record 2, label 2 on sheet 1: rotated text "\*Import\*\[1\]": the text is \d+\.\d\d in longer than its label has room for)",
          R"(record 2, label 2 on sheet 1: rotated text "\*Import\*\[2\]": its lines run \d+\.\d\d in past the side of its box)"}},
        {"lines below the box",
         [](AppState &state, const TempFolder &folder) {
             // The box is 260 twips high, enough for one line. The overflow is reported as one
             // problem that names the first line outside, not as one problem for each line.
             addBox(state, "*Import*[1]\r\n[2]\r\n[3]", "text", 3000, 260);
             // Empty fields print no line: only the second record needs three.
             return writeData(folder, {{"Ann", "", ""}, {"Bo", "Main St", "Springfield"}});
         },
         {R"(record 2, label 2 on sheet 1: text "\*Import\*\[1\]": line 2 of 3 and those after it run \d+\.\d\d in below its box)"}},
        {"a fixed caption that sticks out is named once",
         [](AppState &state, const TempFolder &folder) {
             // Three records print this caption, yet one line is expected, at the first label. The
             // report shortens the 42-character caption to its first 37 characters and three dots,
             // 40 in all.
             addBox(state, "Property of the Springfield Public Library", "text", 900, 260);
             addBox(state, kName, "text", 3000, 260, 800);
             return writeData(folder, {{"Ann"}, {"Bo"}, {"Cy"}});
         },
         {R"(record 1, label 1 on sheet 1: text "Property of the Springfield Public Li\.\.\.": the text is \d+\.\d\d in wider than its box)"}},
        {"a fixed caption and a fixed picture of the same index, each looked at",
         [](AppState &state, const TempFolder &) {
             // The caption fits and the picture is missing. If fixed objects already looked at
             // were remembered by index without their kind, the caption would hide the picture and
             // nothing would be reported.
             addBox(state, "Hello", "text", 3000, 260);
             addGraphics(state, "gone.png");
             return QString();
         },
         {R"(label 1 on sheet 1: picture "gone\.png": the picture .*gone\.png cannot be loaded \(it does not exist\))"}},
        {"a bar code that cannot hold its record",
         [](AppState &state, const TempFolder &folder) {
             addBox(state, kName, "barcode:ean13", 4400, 1000);
             // A good code twice, then one of five digits: the good records before it must not
             // keep record 3 from being looked at.
             return writeData(folder, {{"5901234123457"}, {"5901234123457"}, {"12345"}});
         },
         {R"(record 3, label 3 on sheet 1: bar code "\*Import\*\[1\]": EAN-13 needs 12 or 13 digits)"}},
        {"a QR Code just under and just over what its box holds",
         [](AppState &state, const TempFolder &folder) {
             // Version 5 (37 modules) at two dots a module: the longest data the encoder
             // puts in it, and one character more. Short data is taken without encoding.
             const QSizeF box(37 * 2 * kSymbolDotTwips, 37 * 2 * kSymbolDotTwips);
             // The spec keeps its default error correction while the tag asks for ecc=M. The
             // length found below is the limit of the box only as long as the two are the same
             // level.
             BarcodeSpec spec;
             spec.symbology = Symbology::QrCode;
             // Counts up until one character more no longer encodes, so longest ends as the
             // greatest length that fits and longest + 1 as the first that does not. These become
             // records 2 and 3, and only record 3 may be reported.
             qsizetype longest = 0;
             while (encodeBarcodeAfresh(spec, QString(longest + 1, u'a'), box).ok())
                 ++longest;
             addBox(state, kName, "barcode:qr;ecc=M", box.width(), box.height());
             return writeData(folder, {{"Q0000001"}, {QString(longest, u'a')}, {QString(longest + 1, u'a')}});
         },
         {R"(record 3, label 3 on sheet 1: bar code "\*Import\*\[1\]": QR Code does not fit in its box)"}},
        {"every bad bar code of one record, with its text",
         [](AppState &state, const TempFolder &folder) {
             const QStringList tags = {"barcode:qr", "barcode:ean13", "barcode:upca", "barcode:itf14", "barcode:code128"};
             // Fields 1 to 5 at tops 240 to 640. The boxes are 1000 twips high and so overlap,
             // which the check does not count as a problem.
             for (int at = 0; at < tags.size(); ++at)
                 addBox(state, QStringLiteral("*Import*[%1]").arg(at + 1), tags[at], 4400, 1000, 240 + 100 * at);
             // Added last but expected first: the report puts the texts before the bar codes,
             // whatever the order in which the objects were made.
             addBox(state, "*Import*[6]", "text", 600, 260, 2400);
             // In turn: more digits than the largest QR Code holds, a wrong check digit, ten
             // digits for UPC-A, a letter in ITF-14, and "ok", which is good Code 128 and gets no
             // line. For 590123412345 the digits weighted 1 and 3 in turn add up to 83, and 7 more
             // makes 90, so the check digit is 7 and not 8.
             return writeData(folder, {{QString(8000, u'9'), "5901234123458", "0360002914", "09501A0153000", "ok",
                                        "Featherstonehaugh"}});
         },
         {R"(record 1, label 1 on sheet 1: text "\*Import\*\[6\]": the text is .* wider than its box)",
          R"(record 1, label 1 on sheet 1: bar code "\*Import\*\[1\]": QR Code.*)",
          R"(record 1, label 1 on sheet 1: bar code "\*Import\*\[2\]": EAN-13 check digit should be 7)",
          R"(record 1, label 1 on sheet 1: bar code "\*Import\*\[3\]": UPC-A needs 11 or 12 digits)",
          R"(record 1, label 1 on sheet 1: bar code "\*Import\*\[4\]": ITF-14 takes digits only)"}},
        {"a POSTNET code of the wrong length",
         [](AppState &state, const TempFolder &folder) {
             addBox(state, kName, "postnet", 3000, 300);
             // The hyphen is not counted, so 12345-6789 passes as nine digits. The other good
             // lengths, 5 and 11, stand around the one bad record, which has four.
             return writeData(folder, {{"12345"}, {"12345-6789"}, {"1234"}, {"12345678901"}});
         },
         {R"(record 3, label 3 on sheet 1: POSTNET code "\*Import\*\[1\]": POSTNET needs 5, 9 or 11 digits; "1234" has 4)"}},
        {"pictures missing, damaged and fixed",
         [](AppState &state, const TempFolder &folder) {
             addGraphics(state, "*Import*[1]");
             writeImage(folder, "ann.png", Qt::red);
             // This file exists but holds no image, so its reason differs from the missing file's.
             // The fourth record's empty field names no picture and is no problem.
             folder.write("bad.png", "not a picture");
             return writeData(folder, {{folder.path("ann.png")}, {folder.path("gone.png")}, {folder.path("bad.png")}, {""}});
         },
         {R"(record 2, label 2 on sheet 1: picture "\*Import\*\[1\]": the picture .*/gone\.png cannot be loaded \(it does not exist\))",
          R"(record 3, label 3 on sheet 1: picture "\*Import\*\[1\]": the picture .*/bad\.png cannot be loaded \(it is damaged or no picture this program reads\))"}},
        {"a record cut at the reader's bound",
         [](AppState &state, const TempFolder &folder) {
             // The design prints field 2 only. In record 2 the 17 MB field 1 uses up the reader's
             // 16 MB, so "Bo" after it is lost; without this line the label would come out wrong
             // with no hint. Record 3 goes unreported, which shows that reading picks up again at
             // the next record.
             addBox(state, "*Import*[2]", "text", 3000, 260);
             QByteArray bytes = quoted({"one", "Ann"});
             bytes += "\"" + QByteArray(17 * 1024 * 1024, 'x') + "\",\"Bo\"\r\n";
             bytes += quoted({"three", "Cy"});
             return folder.write("data.txt", bytes);
         },
         {R"(record 2, label 2 on sheet 1: the record is longer than 16 MB and was cut there)"}},
        {"a delimited file whose records differ from its first line, named once as the file's",
         [](AppState &state, const TempFolder &folder) {
             addBox(state, kName, "text", 3000, 260);
             // Bo's line has three fields against two in the first line. It counts as record 2
             // because the line of field names is not a record. The problem belongs to the file,
             // so its line starts with the file's path and names no label.
             return folder.write("data.csv", "Name,Town\r\nAnn,Springfield\r\nBo,Shelbyville,extra\r\nCy,Ogdenville\r\n");
         },
         {R"(merge file .*/data\.csv: Record 2 .*)"}},
        {"labels past the paper's right edge, once a position",
         [](AppState &state, const TempFolder &folder) {
             // Two columns of 5040 twips from 2880 twips in end 720 twips past Letter's 12240.
             state.sheetFormat.sheetLeftMargin = 2880;
             // With two columns the even positions are the right-hand ones, and each is reported
             // on sheet 1. Record 12 lands on position 2 of sheet 2, which has been named already,
             // so there is no sixth line.
             state.sheetFormat.columnGap = 0;
             addBox(state, kName, "text", 3000, 260);
             return writeData(folder, {{"A"}, {"B"}, {"C"}, {"D"}, {"E"}, {"F"}, {"G"}, {"H"}, {"I"}, {"J"}, {"K"}, {"L"}});
         },
         {R"(record 2, label 2 on sheet 1: the label runs 0\.50 in past the paper's right edge)",
          R"(record 4, label 4 on sheet 1: the label runs 0\.50 in past the paper's right edge)",
          R"(record 6, label 6 on sheet 1: the label runs 0\.50 in past the paper's right edge)",
          R"(record 8, label 8 on sheet 1: the label runs 0\.50 in past the paper's right edge)",
          R"(record 10, label 10 on sheet 1: the label runs 0\.50 in past the paper's right edge)"}},
        {"no merge data: labels by their position, serial numbers counted",
         [](AppState &state, const TempFolder &) {
             // Label n gets 99998 + n - 1: labels 1 and 2 have five digits, label 3 is the first
             // with six (100000), and label 10 has 100007. The caption is the same on each label
             // but its text is not, so it is checked on each one and not just once.
             addBox(state, "*Numbering* 99998", "postnet", 3000, 300);
             return QString();
         },
         {R"(label 3 on sheet 1: POSTNET code "\*Numbering\* 99998": POSTNET needs 5, 9 or 11 digits; "100000" has 6)",
          R"(label 4 on sheet 1: .*"100001" has 6)", R"(label 5 on sheet 1: .*)", R"(label 6 on sheet 1: .*)",
          R"(label 7 on sheet 1: .*)", R"(label 8 on sheet 1: .*)", R"(label 9 on sheet 1: .*)",
          R"(label 10 on sheet 1: .*"100007" has 6)"}},
    };
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot without that ending. Each test builds its own folder and state, so they can run in
// any order.
class RunCheckTest : public QObject {
    Q_OBJECT
private slots:
    // One problem of each kind (and a record with several) against the report's lines,
    // grouped by kind in the run's order.
    void reportsEveryProblemOfTheRun()
    {
        // The Qt Test macros return from the function when they fail, so the first bad case ends
        // the loop. The case's name is put in the messages because nothing else would tell which
        // one it was.
        for (const CheckCase &testCase : checkCases()) {
            ScriptedPrompts answers;
            TempFolder folder;
            AppState state;
            useBusinessCards(state);
            const QString data = testCase.build(state, folder);
            RunCheck check(runStateFor(state), kLetter);
            check.importFileName = data;
            // Merged cases leave the number of sheets open with "...". Without data one sheet of
            // ten labels is checked, which is why the serial number case ends at label 10.
            check.sheetCountText = data.isEmpty() ? QStringLiteral("1") : QStringLiteral("...");
            // Printed means here that the check went through to its end, not that the run is
            // clean; the problems are found in reportLines().
            QCOMPARE(check.run(), PrintOutcome::Printed);
            const QStringList lines = check.reportLines();
            // The sizes are compared first because the loop below uses one index for both lists.
            QVERIFY2(lines.size() == testCase.expected.size(),
                     qPrintable(QString(testCase.name) + ": " + lines.join(u'|')));
            for (qsizetype at = 0; at < lines.size(); ++at) {
                const QRegularExpression pattern(QRegularExpression::anchoredPattern(testCase.expected[at]));
                QVERIFY2(pattern.match(lines[at]).hasMatch(),
                         qPrintable(QString(testCase.name) + ": " + lines[at]));
            }
            // Problems belong in the report: the check must not put up a message of its own.
            QVERIFY2(answers.messageTexts().isEmpty(), testCase.name);
        }
    }

    // The check visits the labels a print fills, with the same record numbers and serial
    // numbers: a later start position, a record range and a numbered bar code.
    void labelsAndRecordsAreThePrints_data()
    {
        QTest::addColumn<int>("startPosition");
        QTest::addColumn<qint64>("firstRecord");
        // 0 stands for no last record: the test then leaves part.lastRecord unset and the run goes
        // on to the end of the file.
        QTest::addColumn<qint64>("lastRecord");
        QTest::newRow("whole file") << 1 << qint64(1) << qint64(0);
        QTest::newRow("start position 4") << 4 << qint64(1) << qint64(0);
        // Thirteen labels: records 7 and 8 take positions 9 and 10 of sheet 1, records 9 to 18
        // fill sheet 2, and record 19 is alone on sheet 3.
        QTest::newRow("records 7 to 19 from position 9") << 9 << qint64(7) << qint64(19);
    }
    void labelsAndRecordsAreThePrints()
    {
        QFETCH(int, startPosition);
        QFETCH(qint64, firstRecord);
        QFETCH(qint64, lastRecord);
        ScriptedPrompts answers;
        TempFolder folder;
        AppState state;
        useBusinessCards(state);
        // Every label's EAN-8 is wrong (seven digits and a letter from the record); the
        // serial number's POSTNET code only from 100000 on, which is record 3's.
        addBox(state, "*Import*[1]", "barcode:ean8", 3000, 1000);
        addBox(state, "*Numbering* 99998", "postnet", 3000, 300, 1400);
        QList<QStringList> records;
        for (int record = 1; record <= 25; ++record)
            records.append({QStringLiteral("123456%1X").arg(record % 10)});
        const QString data = writeData(folder, records);
        RunPart part;
        part.startPosition = startPosition;
        part.firstRecord = firstRecord;
        if (lastRecord > 0)
            part.lastRecord = lastRecord;

        // The print comes first and gives the reference. It gets the same file, sheet count and
        // part as the check below; if one of these differed, the comparison would mean nothing.
        RecordingDevice device(kLetter);
        PrintRun print = printRunOf(state, device);
        print.importFileName = data;
        print.sheetCountText = QStringLiteral("...");
        print.part = part;
        // Each label is skipped for its bad EAN-8, so the handler does nothing and the test reads
        // the list from skippedLabels() afterwards.
        print.onLabelSkipped = [](const QString &) {};
        QCOMPARE(print.run(), PrintOutcome::Printed);

        RunCheck check(runStateFor(state), kLetter);
        check.importFileName = data;
        check.sheetCountText = QStringLiteral("...");
        check.part = part;
        QCOMPARE(check.run(), PrintOutcome::Printed);

        // The plan is worked out from the numbers alone: 10 positions a sheet and 25 records.
        // Check and print are both held against it, so they cannot agree on the same mistake
        // unnoticed.
        const RunPlan plan = planPrintRun(-1, 10, 25, std::nullopt, part);
        QStringList printed, checked, planned, numbered;
        for (const PlannedLabel &label : plan.labels)
            planned << QStringLiteral("%1 %2 %3").arg(label.record).arg(label.sheet).arg(label.position);
        // A skipped label reads like "Record 2: EAN-8 ...". The part before the colon without its
        // first seven characters leaves "2". Sheet and position are not in that text, so the print
        // is compared by record number only.
        for (const QString &skipped : print.skippedLabels())
            printed << skipped.section(u':', 0, 0).mid(7);
        // The design has two bar codes, so a problem that does not come from the EAN-8 is the
        // serial number's.
        for (const RunProblem &problem : check.problems()) {
            if (problem.object.startsWith(u"bar code \"*Import*"))
                checked << QStringLiteral("%1 %2 %3").arg(problem.record).arg(problem.sheet).arg(problem.position);
            else
                numbered << QString::number(problem.record);
        }
        QCOMPARE(checked, planned);
        QStringList records2;
        for (const PlannedLabel &label : plan.labels)
            records2 << QString::number(label.record);
        QCOMPARE(printed, records2);
        // Serial numbers follow the record and not the position: record 3 has 100000 even when
        // printing starts at position 4. In the run from record 7 each label is therefore past the
        // limit.
        QStringList fromRecord3;
        for (const PlannedLabel &label : plan.labels) {
            if (label.record >= 3)
                fromRecord3 << QString::number(label.record);
        }
        QCOMPARE(numbered, fromRecord3);
    }

    // STOP ends the check at the next label: only the labels before it are reported.
    void stopEndsTheCheck()
    {
        ScriptedPrompts answers;
        TempFolder folder;
        AppState state;
        useBusinessCards(state);
        addBox(state, kName, "barcode:ean13", 4400, 1000);
        // Each of the 40 records is wrong in the same way, so the number of problems equals the
        // number of labels checked.
        const QString data = writeData(folder, QList<QStringList>(40, QStringList{"1"}));
        RunCheck check(runStateFor(state), kLetter);
        check.importFileName = data;
        check.sheetCountText = QStringLiteral("...");
        qint64 seen = 0;
        // Called before its label is examined: a stop asked for at the 13th call leaves 12
        // problems. The 13th label is on the second sheet, so the stop is seen to work past the
        // first.
        check.onLabel = [&](qint64, int) {
            if (++seen == 13)
                check.requestStop();
        };
        QCOMPARE(check.run(), PrintOutcome::Printed);
        // A stopped check still returns Printed; stopped() is what tells it from a complete one.
        QVERIFY(check.stopped());
        QCOMPARE(check.problemCount(), qint64(12));
    }

    // quillet --check: the report on standard output, exit 0 when clean and 1 when not; a
    // refused run (no such import file) is 1 with the print's message.
    void batchCheck()
    {
        TempFolder folder;
        AppState state;
        useBusinessCards(state);
        addBox(state, kName, "barcode:ean13", 4400, 1000);
        const QString design = folder.path(QStringLiteral("card.frm"));
        QVERIFY(writeDesignFile(design, state.design, state.sheetFormat).isEmpty());
        const QString bad = writeData(folder, {{"5901234123457"}, {"5901234123458"}});
        const QString good = folder.write(QStringLiteral("good.txt"), quoted({"5901234123457"}));

        // New captures for each call, so that the text of one run does not turn up in the next
        // one's.
        const auto check = [&](const QStringList &arguments, QString *out, QString *err) {
            StderrCapture errors;
            StdoutCapture output;
            const int status = runBatchPrint(arguments, QCoreApplication::applicationFilePath());
            *out = output.text();
            *err = errors.text();
            return status;
        };
        QString out, err;
        QCOMPARE(check({"--check", design, "--merge", bad}, &out, &err), 1);
        // Compared exactly: standard output carries the report lines and nothing else, while the
        // count goes to standard error.
        QCOMPARE(out, QStringLiteral("record 2, label 2 on sheet 1: bar code \"*Import*[1]\": "
                                     "EAN-13 check digit should be 7\n"));
        QVERIFY2(err.contains(u"1 problem(s) in 2 label(s) checked"), qPrintable(err));
        // The same file is clean when the range leaves out record 2, the bad one.
        QCOMPARE(check({"--check", design, "--merge", bad, "--records", "1-1"}, &out, &err), 0);
        QCOMPARE(out, QString());
        QCOMPARE(check({"--check", design, "--merge", good}, &out, &err), 0);
        QCOMPARE(check({"--check", design, "--merge", folder.path("none.txt")}, &out, &err), 1);
        QVERIFY2(err.contains(u"import file not found"), qPrintable(err));
        // Status 2 is for options that do not go together: --check takes neither an output file
        // nor --print. Status 1 is kept for a run that has problems or is refused.
        QCOMPARE(check({"--check", design, "--merge", good, "--output", folder.path("x.pdf")}, &out, &err), 2);
        QCOMPARE(check({"--check", design, "--print", design}, &out, &err), 2);
        QVERIFY(!QFileInfo::exists(folder.path("x.pdf")));
    }

    // quillet --print checks the run first: a run with a problem stops before anything is
    // written, names the problem and --force on standard error (standard output stays
    // the user's), and exits with 1; --force prints as before, with the print's own
    // messages.
    void printStopsOnAProblemUnlessForced_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("force");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<QString>("message");   // part of standard error
        const QString stopped = QStringLiteral("nothing was printed (--force prints anyway)");
        // An empty message is contained in any text, so rows without one test the status and the
        // PDF only.
        QTest::newRow("clean run prints") << "clean" << false << 0 << true << "";
        QTest::newRow("bad check digit stops")
            << "ean" << false << 1 << false
            << "record 2, label 2 on sheet 1: bar code \"*Import*[1]\": EAN-13 check digit should be 7\n"
               "quillet: the check found 1 problem(s) in 2 label(s); " + stopped;
        // With --force the wording is the print's own "Record 2: ...", without the label and sheet
        // that a line of the check would have.
        QTest::newRow("bad check digit, --force prints the rest")
            << "ean" << true << 0 << true << "Record 2: EAN-13 check digit should be 7";
        QTest::newRow("name wider than its box stops")
            << "name" << false << 1 << false << "the text is";
        QTest::newRow("name wider than its box, --force") << "name" << true << 0 << true << "";
        QTest::newRow("the design's picture is missing stops")
            << "picture" << false << 1 << false << "picture \"gone.png\": the picture";
    }
    void printStopsOnAProblemUnlessForced()
    {
        QFETCH(QString, kind);
        QFETCH(bool, force);
        QFETCH(int, status);
        QFETCH(bool, printed);
        QFETCH(QString, message);
        TempFolder folder;
        AppState state;
        useBusinessCards(state);
        addBox(state, "*Import*[1]", "barcode:ean13", 4400, 1000);
        addBox(state, "*Import*[2]", "text", 1500, 260, 1400);
        if (kind == u"picture")
            addGraphics(state, QStringLiteral("gone.png"));
        const QString design = folder.path(QStringLiteral("card.frm"));
        QVERIFY(writeDesignFile(design, state.design, state.sheetFormat).isEmpty());
        // Record 1 is good in each row. The kind puts at most one fault into record 2, or, for
        // "picture", into the design, so a stopped run has just one cause.
        const QString data = writeData(folder, {{"5901234123457", "Ann"},
                                                {kind == u"ean" ? "5901234123458" : "5901234123457",
                                                 kind == u"name" ? "Maximilian Alexander Featherstonehaugh" : "Bo"}});
        const QString pdf = folder.path(QStringLiteral("out.pdf"));
        QStringList arguments = {"--print", design, "--merge", data, "--output", pdf};
        if (force)
            arguments << QStringLiteral("--force");
        StderrCapture errors;
        StdoutCapture output;
        QCOMPARE(runBatchPrint(arguments, QCoreApplication::applicationFilePath()), status);
        const QString err = errors.text();
        QVERIFY2(err.contains(message), qPrintable(err));
        // Empty for a stopped run too, unlike --check, which writes its report here.
        QCOMPARE(output.text(), QString());
        QCOMPARE(QFileInfo::exists(pdf), printed);
        // A print that went ahead is the print's: no check lines.
        if (printed)
            QVERIFY2(!err.contains(u"on sheet"), qPrintable(err));
    }
};

// The Q_OBJECT class is defined in this source file, so the code moc generates for it is included
// below, after the class.
QTEST_MAIN(RunCheckTest)
#include "tst_runcheck.moc"
