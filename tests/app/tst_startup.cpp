/*
 * Checks how the program picks its folders and its first sheet layout, and what the built-in label
 * formats put into a sheet. A slot ending in _data fills a table, and the slot of the same name
 * runs once for each row, fetching the values by column name. The layout file tests build a fresh
 * AppState and temporary folders, so nothing carries over from one row to the next. The format
 * tests need no files and work on a local SheetFormat.
 */
#include "app/Startup.h"
#include "formats/StandardFormats.h"

#include "../support/TempFolder.h"

#include <QtTest>

using namespace quillet;
using quillet::test::TempFolder;

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void programFolderEndsInOneSeparator_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("folder");
        QTest::newRow("folder") << "/opt/quillet/quillet" << "/opt/quillet/";
        // The folder of a program at the root is already "/", so adding a separator without
        // looking would give "//". The help file must come out as "/quillet.hlp".
        QTest::newRow("root") << "/quillet" << "/";
    }
    void programFolderEndsInOneSeparator()
    {
        QFETCH(QString, executable);
        QFETCH(QString, folder);
        QCOMPARE(programFolderFor(executable), folder);
        QCOMPARE(helpFileFor(executable), folder + "quillet.hlp");
    }

    // A build folder keeps everything beside the executable; an installed program (help in
    // <prefix>/share/quillet, none beside it) uses the user's folder and the shared one.
    void programFilesFromBuildFolderOrPrefix_data()
    {
        QTest::addColumn<QStringList>("files"); // below a temporary prefix
        QTest::addColumn<bool>("installed");
        // The shared folder is given relative to bin. Taking it from the program's own function
        // keeps this table right if that location changes.
        const QString sharedHelp = "bin/" + installedDataFolderFromBin() + "/quillet.hlp";
        QTest::newRow("build folder") << QStringList{"bin/quillet.hlp"} << false;
        // Both help files exist here and the one beside the executable wins, so a build folder
        // placed inside a prefix does not switch to the user's folder.
        QTest::newRow("build folder inside a prefix") << QStringList{"bin/quillet.hlp", sharedHelp} << false;
        QTest::newRow("installed") << QStringList{sharedHelp} << true;
        // Without any help file the result is that of a build folder: the installed layout needs
        // the shared file to be present, not just the near one to be absent.
        QTest::newRow("no help anywhere") << QStringList{} << false;
    }
    void programFilesFromBuildFolderOrPrefix()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, installed);
        TempFolder prefix;
        // bin is made in every row: the row without help files creates nothing else, and the
        // shared path starts from bin.
        QDir().mkpath(prefix.path("bin"));
        for (const QString &file : files) {
            QDir().mkpath(QFileInfo(prefix.path(file)).absolutePath());
            prefix.write(file, "<html></html>");
        }
        const QString bin = prefix.path("bin") + "/";
        // The test does not create this folder and passes it without a closing separator; the
        // expected programFolder has one added.
        const QString user = prefix.path("home/data/quillet");
        const ProgramFiles found = programFilesFor(bin + "quillet", user);
        if (installed) {
            // cleanPath folds any ".." steps, so the expected folder is the plain
            // prefix/share/quillet/ and not a path that still passes through bin.
            const QString shared = QDir::cleanPath(bin + installedDataFolderFromBin()) + "/";
            QCOMPARE(found.programFolder, user + "/");
            QCOMPARE(found.helpFile, shared + "quillet.hlp");
            QCOMPARE(found.sharedFolder, shared);
        } else {
            QCOMPARE(found.programFolder, bin);
            QCOMPARE(found.helpFile, bin + "quillet.hlp");
            // A null and an empty QString compare equal, so either one passes for a build folder.
            QCOMPARE(found.sharedFolder, QString());
        }
    }

    // An installed program reads the user's DEFAULT.fmt, else the shared one, else none.
    void installedDefaultFormatFile_data()
    {
        QTest::addColumn<bool>("user");
        QTest::addColumn<bool>("shared");
        QTest::addColumn<double>("left");
        // The left margin tells which file was read: 1000 stands only in the user's file, 2000
        // only in the shared one, and 720 is the built-in margin.
        QTest::newRow("user's wins") << true << true << 1000.0;
        QTest::newRow("shared") << false << true << 2000.0;
        QTest::newRow("neither") << false << false << 720.0;
    }
    void installedDefaultFormatFile()
    {
        QFETCH(bool, user);
        QFETCH(bool, shared);
        QFETCH(double, left);
        TempFolder folder;
        // Both folders exist in every row, so the rows differ only in which DEFAULT.fmt is there.
        QDir().mkpath(folder.path("user"));
        QDir().mkpath(folder.path("shared"));
        if (user)
            folder.write("user/DEFAULT.fmt", "True\r\nFalse\r\n1000\r\n");
        if (shared)
            folder.write("shared/DEFAULT.fmt", "True\r\nFalse\r\n2000\r\n");
        AppState state;
        state.programFolder = folder.path("user") + "/";
        state.sharedFolder = folder.path("shared") + "/";
        applyInitialSheetLayout(state, 10000, 6000);
        QCOMPARE(double(state.sheetFormat.sheetLeftMargin), left);
    }

    // Grid sizes are in twips, 1440 to the inch. 360 is a quarter inch, and 284 is half a
    // centimetre (567 / 2 = 283.5, rounded up). U.K. units count as metric here although Qt calls
    // them imperial.
    void onlyUsUnitsGiveInches_data()
    {
        QTest::addColumn<int>("system");
        QTest::addColumn<bool>("inches");
        QTest::addColumn<int>("grid");
        QTest::newRow("U.S.") << int(QLocale::ImperialUSSystem) << true << 360;
        QTest::newRow("metric") << int(QLocale::MetricSystem) << false << 284;
        QTest::newRow("U.K.") << int(QLocale::ImperialUKSystem) << false << 284;
    }
    void onlyUsUnitsGiveInches()
    {
        QFETCH(int, system);
        QFETCH(bool, inches);
        QFETCH(int, grid);
        AppState state;
        applyLocaleDefaults(state, localeUsesInches(QLocale::MeasurementSystem(system)));
        QCOMPARE(int(state.gridSize), grid);
        QCOMPARE(state.sheetFormat.inches(), inches);
        // The two flags are kept as text and must be opposites, in step with what inches()
        // answers.
        QCOMPARE(state.sheetFormat.inchFormat, inches ? QString("True") : QString("False"));
        QCOMPARE(state.sheetFormat.metricFormat, inches ? QString("False") : QString("True"));
    }

    // DEFAULT.fmt in the program folder: lines 1 to 8 replace the layout.
    void defaultFormatFile_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file
        QTest::addColumn<QString>("inch");
        QTest::addColumn<QString>("metric");
        QTest::addColumn<QList<double>>("values"); // left, top, width, height, rows, columns
        // Without a file the label is made from the two sizes passed in, each less 120: 10000
        // gives a width of 9880 and 6000 a height of 5880, as a single label with margins of 720.
        QTest::newRow("missing") << QByteArray() << "False" << "True"
                                 << QList<double>{720, 720, 9880, 5880, 1, 1};
        QTest::newRow("full") << QByteArray("True\r\nFalse\r\n1080\r\n720\r\n5040\r\n2880\r\n5\r\n2\r\n1\r\n0\r\n0\r\n")
                              << "True" << "False" << QList<double>{1080, 720, 5040, 2880, 5, 2};
        // Lines missing at the end read as 0; they do not keep the margin of 720 or the single row
        // of the built-in layout. The flags keep their text as written, here "true" and "0".
        QTest::newRow("three lines") << QByteArray("true\r\n0\r\n360\r\n") << "true" << "0"
                                     << QList<double>{360, 0, 0, 0, 0, 0};
        // A number is read up to the first character that does not fit: "12.5mm" gives 12.5 and
        // "abc" gives 0. Halves in the counts go to the even neighbour, so 2.5 rows become 2 and
        // 3.5 columns become 4. Bare newlines end a line as well.
        QTest::newRow("damaged") << QByteArray("1\nFALSE\n12.5mm\nabc\n5040\n2880\n2.5\n3.5\n") << "1" << "FALSE"
                                 << QList<double>{12.5, 0, 5040, 2880, 2, 4};
        // A row count that is too large becomes 0, and reading carries on, so the 7 columns on the
        // next line still arrive.
        QTest::newRow("rows too big") << QByteArray("True\r\nFalse\r\n1\r\n2\r\n3\r\n4\r\n99999\r\n7\r\n")
                                      << "True" << "False" << QList<double>{1, 2, 3, 4, 0, 7};
    }
    void defaultFormatFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, inch);
        QFETCH(QString, metric);
        QFETCH(QList<double>, values);
        TempFolder folder;
        if (!content.isEmpty())
            folder.write("DEFAULT.fmt", content);
        AppState state;
        state.programFolder = folder.folder() + "/";
        // The locale defaults have to come first. They write both flags, so run after the layout
        // they would replace the ones read from the file.
        applyLocaleDefaults(state, false);
        applyInitialSheetLayout(state, 10000, 6000);
        const SheetFormat &sheet = state.sheetFormat;
        QCOMPARE(sheet.inchFormat, inch);
        QCOMPARE(sheet.metricFormat, metric);
        QCOMPARE(double(sheet.sheetLeftMargin), values[0]);
        QCOMPARE(double(sheet.sheetTopMargin), values[1]);
        QCOMPARE(double(sheet.labelWidth), values[2]);
        QCOMPARE(double(sheet.labelHeight), values[3]);
        QCOMPARE(double(sheet.rowCount), values[4]);
        QCOMPARE(double(sheet.columnCount), values[5]);
        QCOMPARE(sheet.cropMarks, 0); // start-up never reads the crop marks line
    }

    // Sizes are in twips, so captions and numbers can be checked against each other: a business
    // card of 2'' x 3 1/2'' is 2 * 1440 = 2880 high and 3.5 * 1440 = 5040 wide.
    void standardFormatsSetLayoutAndCaption_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<double>>("values"); // left, top, w, h, rows, cols, colgap, rowgap
        QTest::addColumn<bool>("inch");
        QTest::addColumn<QString>("caption");
        // The fraction signs are built from their code points, so the expected text does not
        // depend on the encoding of the source file.
        const QString half = QString(QChar(0xBD));
        const QString quarter = QString(QChar(0xBC));
        const QString threeQuarters = QString(QChar(0xBE));
        // Captions end in a long run of spaces and are compared exactly. Some have one more space
        // before this tail, and the executive one ends in 30.
        const QString tail(31, ' ');
        // Small Labels is chosen first, so the whole pages show its gaps (240, 0) kept.
        QTest::newRow("business") << 0 << QList<double>{1080, 720, 5040, 2880, 5, 2, 0, 0} << true
                                  << "Form Editor (Business Cards 2'' x 3" + half + "'', 2 c, 5 r)" + tail;
        QTest::newRow("post cards") << 1 << QList<double>{1800, 720, 8640, 5040, 3, 1, 0, 0} << true
                                    << "Form Editor (Post Cards 3" + half + "'' x 6'', 1 column, 3 r) " + tail;
        QTest::newRow("very small") << 2 << QList<double>{400, 720, 2520, 720, 20, 4, 453, 0} << true
                                    << "Form Editor (Very Small Labels " + half + "'' x 1" + threeQuarters + "'',  4 c, 20 r) " + tail;
        // Three labels of 3780 and two gaps of 240 take 11820. With the left margin of 360 that
        // makes 12180, just inside the 12240 twips of an 8 1/2 inch sheet.
        QTest::newRow("small") << 3 << QList<double>{360, 720, 3780, 1440, 10, 3, 240, 0} << true
                               << "Form Editor (Small Labels 1'' x 2 5/8'',  3 c, 10 r) " + tail;
        QTest::newRow("medium") << 4 << QList<double>{360, 1200, 5760, 1920, 7, 2, 180, 0} << true
                                << "Form Editor (Medium Labels 1 1/3'' x 4'',  2 c, 7 r) " + tail;
        QTest::newRow("large") << 5 << QList<double>{360, 720, 5760, 2880, 5, 2, 180, 0} << true
                               << "Form Editor (Large Labels 2'' x 4'',  2 c, 5 r) " + tail;
        QTest::newRow("diskette") << 6 << QList<double>{360, 720, 3840, 2880, 5, 3, 144, 0} << true
                                  << "Form Editor (3.5 '' Diskette, 3 c, 5 r) " + tail;
        QTest::newRow("A4 keeps gaps") << 7 << QList<double>{360, 360, 11376, 16387, 1, 1, 240, 0} << false
                                       << "Form Editor  (A4 Letter Size 297 mm x 210 mm) " + tail;
        // The Letter, Legal and Executive rows are the paper size less a margin of 360 on each
        // side: 11'' is 15840, less 720 gives 15120, and 8 1/2'' is 12240, less 720 gives 11520.
        QTest::newRow("letter") << 8 << QList<double>{360, 360, 11520, 15120, 1, 1, 240, 0} << true
                                << "Form Editor (Letter Size 11'' x 8" + half + "'')" + tail;
        QTest::newRow("legal") << 9 << QList<double>{360, 360, 11520, 19440, 1, 1, 240, 0} << true
                               << "Form Editor (Legal Letter 14'' x 8" + half + "'')" + tail;
        QTest::newRow("executive") << 10 << QList<double>{360, 360, 9720, 14400, 1, 1, 240, 0} << true
                                   << "Form Editor (Executive Letter 10" + half + "'' x 7" + quarter + "'')" + QString(30, ' ');
    }
    void standardFormatsSetLayoutAndCaption()
    {
        QFETCH(int, row);
        QFETCH(QList<double>, values);
        QFETCH(bool, inch);
        QFETCH(QString, caption);
        SheetFormat sheet;
        // A format must leave the crop marks alone. Setting them to 1 first makes a format that
        // clears them fail the check below.
        sheet.cropMarks = 1;
        // The column gap of 240 set here also shows that business and post cards write their own
        // gap of 0 instead of relying on a fresh sheet.
        applyStandardFormat(standardFormats()[3], sheet); // Small Labels first
        applyStandardFormat(standardFormats()[row], sheet);
        QCOMPARE(double(sheet.sheetLeftMargin), values[0]);
        QCOMPARE(double(sheet.sheetTopMargin), values[1]);
        QCOMPARE(double(sheet.labelWidth), values[2]);
        QCOMPARE(double(sheet.labelHeight), values[3]);
        QCOMPARE(double(sheet.rowCount), values[4]);
        QCOMPARE(double(sheet.columnCount), values[5]);
        QCOMPARE(double(sheet.columnGap), values[6]);
        QCOMPARE(double(sheet.rowGap), values[7]);
        QCOMPARE(sheet.inches(), inch);
        QCOMPARE(sheet.cropMarks, 1);
        QCOMPARE(standardFormats()[row].editorCaption, caption);
    }

    // Some captions write inches as two apostrophes and others as a double quote, and one has a
    // space before its closing bracket. The texts are compared exactly, so making them uniform
    // fails here.
    void menuCaptionsUseTheInchSignsAsWritten()
    {
        const auto &formats = standardFormats();
        QCOMPARE(formats[0].menuCaption, QString("&Business Cards (2'' x 3") + QChar(0xBD) + "'')");
        QCOMPARE(formats[2].menuCaption, QString("&Very Small Labels (") + QChar(0xBD) + "\" x 1" + QChar(0xBE) + "\")");
        QCOMPARE(formats[6].menuCaption, QString("&Diskette Face Labels (2'' x 2 2/3'' )"));
        QCOMPARE(formats[10].menuCaption, QString("&Executive (10") + QChar(0xBD) + "\" x 7" + QChar(0xBC) + "\")");
    }

    // Labels count from 1, across a row before going down. Label 2 is one width to the right, 1080
    // + 5040 = 6120. Label 10 is the second column of the fifth row, so its top is 720 + 4 * 2880
    // = 12240.
    void labelPositionsCountRowByRow()
    {
        SheetFormat sheet;
        applyStandardFormat(standardFormats()[0], sheet);
        QCOMPARE(sheet.labelOrigin(1), QPointF(1080, 720));
        QCOMPARE(sheet.labelOrigin(2), QPointF(6120, 720));
        QCOMPARE(sheet.labelOrigin(10), QPointF(6120, 12240));
    }
};

// This main makes only a QCoreApplication, so the tests run without a display, and none added here
// may create a widget.
QTEST_GUILESS_MAIN(StartupTest)
#include "tst_startup.moc"
