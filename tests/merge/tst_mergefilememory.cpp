/*
 * Stores a merge file and its options under a design's path, looks them up again, and checks what
 * the program tells the user about such a file. Each memory test has its own INI file in a
 * temporary folder, so runs share no settings with each other or with the user. The last test goes
 * from names and list entries through resolveMerge and checkMergeFile to the description and
 * warning texts.
 */
#include "merge/MergeCheck.h"
#include "merge/MergeDetect.h"
#include "merge/MergeFileMemory.h"

#include "support/TempFolder.h"

#include <QDir>
#include <QtTest>

using namespace quillet;
using quillet::test::TempFolder;

class MergeFileMemoryTest : public QObject {
    Q_OBJECT
private slots:
    // The options come back as they were chosen; a file elsewhere keeps its whole path,
    // and a missing one says so.
    void remembersByDesign()
    {
        TempFolder settingsFolder, work, elsewhere;
        QSettings settings(settingsFolder.path("settings.ini"), QSettings::IniFormat);
        // The folders have to be there before files are written into them; mkpath makes jobs and
        // data in one go.
        QDir().mkpath(work.path("jobs/data"));
        const QString design = work.write("jobs/card.frm", "FORMAT2\r\n");
        const QString beside = work.write("jobs/data/list.csv", "Name\r\nAnn\r\n");
        MergeOptions options;
        options.format = MergeFormat::Delimited;
        options.delimiter = u';';
        options.header = HeaderChoice::No;
        rememberMergeFile(settings, design, beside, options);
        std::optional<RememberedMerge> remembered = rememberedMergeFile(settings, design);
        QVERIFY(remembered);
        // The caller gets a full path back, in whatever form the settings keep it.
        QCOMPARE(remembered->path, beside);
        QVERIFY(remembered->exists);
        QCOMPARE(remembered->options, options);
        // A design nothing was stored for gives no value at all, which differs from an entry whose
        // file is gone.
        QVERIFY(!rememberedMergeFile(settings, work.path("other.frm")));

        // A file elsewhere keeps its whole path, and a missing one says so.
        const QString far = elsewhere.write("far.csv", "a\r\n");
        // A second call for the same design replaces its entry; the lookup below finds only the
        // new file.
        rememberMergeFile(settings, design, far, {});
        remembered = rememberedMergeFile(settings, design);
        QCOMPARE(remembered->path, far);
        QVERIFY(QFile::remove(far));
        // Nothing was stored since the file was removed, so exists has to be found out at lookup.
        // The entry itself stays until forgetMergeFile removes it.
        remembered = rememberedMergeFile(settings, design);
        QVERIFY(!remembered->exists);
        QVERIFY(missingMergeFileText(*remembered).contains(QStringLiteral("far.csv")));
        QVERIFY(missingMergeFileText(*remembered).contains(QStringLiteral("moved or deleted")));
        forgetMergeFile(settings, design);
        QVERIFY(!rememberedMergeFile(settings, design));
    }

    // Beside the design the file is kept relative to it.
    void fileBesideTheDesignIsKeptRelative()
    {
        TempFolder settingsFolder, work;
        QSettings settings(settingsFolder.path("settings.ini"), QSettings::IniFormat);
        QDir().mkpath(work.path("a"));
        const QString design = work.write("a/card.frm", "FORMAT2\r\n");
        work.write("a/list.csv", "x\r\n");
        rememberMergeFile(settings, design, work.path("a/list.csv"), {});
        // The key is the design's name; the stored path is relative to its folder.
        const QString group = settings.childGroups().value(0);
        // The group's name is taken from the settings, not spelled out. endGroup has to follow
        // before the value is read below, because that key is written from the top level.
        settings.beginGroup(group);
        const QStringList designs = settings.childGroups();
        settings.endGroup();
        QCOMPARE(designs.size(), 1);
        QCOMPARE(settings.value(group + u'/' + designs.first() + QStringLiteral("/file")).toString(),
                 QStringLiteral("list.csv"));
    }

    // The Import lists' entries, and what the box beside the file name says.
    void namesAndDescription()
    {
        TempFolder folder;
        // The first three bytes are the UTF-8 byte order mark. The escape \xBF ends only because N
        // is no hex digit; a name starting with A to F would be drawn into it.
        const QString csv = folder.write("list.csv", "\xEF\xBB\xBFName,Street,City\r\nAnn,1 Oak Rd,X\r\nBob,2 Elm St,Y\r\n");
        const QStringList names = mergeFieldNames(csv, {});
        QCOMPARE(names, (QStringList{"Name", "Street", "City"}));
        QCOMPARE(importEntryText(1, names), QStringLiteral("1 Name"));
        QCOMPARE(importEntryText(3, names), QStringLiteral("3 City"));
        // Field 4 lies past the three names, so its entry is the bare number.
        QCOMPARE(importEntryText(4, names), QStringLiteral("4"));
        // A changed file is read again.
        folder.write("list.csv", "Who,Amount\r\nAnn,12\r\n");
        {
            QFile touched(csv);
            QVERIFY(touched.open(QIODevice::ReadWrite));
            // Two writes in quick succession can get the same modification time. Setting it five
            // seconds ahead makes the change certain to show, and the block closes the file before
            // it is read again.
            touched.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
        }
        QCOMPARE(mergeFieldNames(csv, {}), (QStringList{"Who", "Amount"}));
        MergeOptions noHeader;
        noHeader.header = HeaderChoice::No;
        // The same file with other options gives another answer, so names found under one choice
        // must not be served for another.
        QCOMPARE(mergeFieldNames(csv, noHeader), QStringList());

        // 31 lines are written, and the first one names the fields, which leaves the 30 records
        // the description counts.
        const QString thirty = folder.write("thirty.csv", [] {
            QByteArray bytes = "Name,Street,City\r\n";
            for (int row = 1; row <= 30; ++row)
                bytes += "Person " + QByteArray::number(row) + "," + QByteArray::number(row) + " Main St,Town\r\n";
            return bytes;
        }());
        const ResolvedMerge how = resolveMerge(thirty, {});
        QCOMPARE(mergeFileDescription(how, checkMergeFile(thirty, how)),
                 QStringLiteral("CSV, comma, 30 records, first line names the fields"));
        // The empty line at the end is not counted as a third record.
        const QString own = folder.write("own.txt", "\"a\",\"b\"\r\n\"c\",\"d\"\r\n\r\n");
        const ResolvedMerge ownHow = resolveMerge(own, {});
        QCOMPARE(mergeFileDescription(ownHow, checkMergeFile(own, ownHow)), QStringLiteral("Text import file, 2 records"));
        // Ten numbers are listed out of a total of 14, so the text ends with "and 4 more".
        QCOMPARE(recordNumbersText({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 14), QStringLiteral("Records 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 4 more"));

        // A warning quotes a record's fields cut short, however long they are.
        const QByteArray record = QByteArray(100'000, 'x') + ",b\r\n";
        // The long record comes first and third, with a different one between, and gives exactly
        // one warning.
        const QString repeated = folder.write("repeated.csv", record + "1,2\r\n" + record);
        const MergeFileReport report = checkMergeFile(repeated, resolveMerge(repeated, {}));
        QCOMPARE(report.warnings.size(), qsizetype(1));
        // The 100,000 x's are cut to 40 and three dots, while the short field b is quoted whole.
        // The bound of 200 on the next line holds for the whole text.
        QVERIFY(report.warnings[0].contains(QString(40, u'x') + QStringLiteral("..., b")));
        QVERIFY(report.warnings[0].size() < 200);
    }
};

QTEST_GUILESS_MAIN(MergeFileMemoryTest)
#include "tst_mergefilememory.moc"
