/*
 * Checks how readCommandLine sorts arguments into the window, batch, version and refused modes,
 * and what refusal text it gives. Further tests hold the usage text, the list of batch option
 * names and the option lookup together, and check the exit status of a batch run with an unknown
 * option.
 */
#include "app/BatchPrint.h"
#include "app/CommandLine.h"

#include <QtTest>

using namespace quillet;

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void modes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("refusal");
        // The modes travel as int, so the enum needs no metatype to be a data column.
        const int window = int(CommandLineMode::Window), batch = int(CommandLineMode::Batch),
                  version = int(CommandLineMode::Version), refused = int(CommandLineMode::Refused);
        QTest::newRow("nothing") << QStringList{} << window << QString();
        QTest::newRow("a design") << QStringList{"card.frm"} << window << QString();
        // Options of Qt itself must pass with one dash or two, and with or without a value,
        // instead of being refused as unknown.
        QTest::newRow("window library options")
            << QStringList{"-style", "fusion", "--platform", "offscreen", "-reverse", "card.frm"}
            << window << QString();
        QTest::newRow("version") << QStringList{"--version"} << version << QString();
        QTest::newRow("version beside a file") << QStringList{"card.frm", "--version"} << version << QString();
        QTest::newRow("help") << QStringList{"--help"} << batch << QString();
        QTest::newRow("print") << QStringList{"--print", "a.frm", "--output", "a.pdf"} << batch << QString();
        // A batch option without --print still goes to the batch print, which says what is missing.
        QTest::newRow("output alone") << QStringList{"--output", "a.pdf"} << batch << QString();
        // The word after --output is its value even with a leading dash, so it is not refused the
        // way -x is below.
        QTest::newRow("value with a dash is a value")
            << QStringList{"--print", "a.frm", "--output", "-odd.pdf"} << batch << QString();
        QTest::newRow("mistyped in the window") << QStringList{"--verison"} << refused
                                                << QString("unknown option --verison");
        QTest::newRow("short unknown") << QStringList{"card.frm", "-x"} << refused
                                       << QString("unknown option -x");
        QTest::newRow("mistyped in the batch")
            << QStringList{"--print", "a.frm", "--outptu", "a.pdf"} << refused
            << QString("unknown option --outptu");
        // The unknown option wins although --version comes first, so reading cannot stop at
        // --version.
        QTest::newRow("unknown beats version") << QStringList{"--version", "--bogus"} << refused
                                               << QString("unknown option --bogus");
    }

    void modes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, mode);
        QFETCH(QString, refusal);
        const CommandLine line = readCommandLine(arguments);
        QCOMPARE(int(line.mode), mode);
        // Compared in each row, so an accepted command line must also leave the refusal empty.
        QCOMPARE(line.refusal, refusal);
    }

    // The usage text names every option the batch print reads, and --version.
    void helpListsEveryOption()
    {
        const QString usage = batchUsage();
        QVERIFY(!batchOptionNames().isEmpty());
        for (const QString &name : batchOptionNames()) {
            // The two spaces before and the one after make this match a whole name: a line for
            // --printer would not pass for --print.
            QVERIFY2(usage.contains("  " + name + ' '), qPrintable(name));
            // A listed name must also be known to the lookup, so the two cannot drift apart.
            QCOMPARE(int(batchOptionKind(name)) != int(BatchOptionKind::Unknown), true);
        }
        QVERIFY(usage.contains("  --version "));
        QVERIFY(usage.contains("  --help "));
    }

    void runBatchPrintRefusesUnknownWithStatusTwo()
    {
        QCOMPARE(runBatchPrint({"--print", "a.frm", "--nonsense"}, QCoreApplication::applicationFilePath()), 2);
    }
};

// Runs on a QCoreApplication without a GUI, which is enough for applicationFilePath() above.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
