// The batch print against files it must refuse, may not write, or cannot take whole:
// the real program, its message, its exit status, the old printout byte for byte, and
// no temporary file left beside it.
#include "model/DesignFile.h"

#include "print/PrintFixtures.h"
#include "support/TempFolder.h"
#include "support/Unprivileged.h"

#include <QProcess>
#include <QtTest>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

using namespace quillet;
using namespace quillet::test;

namespace {

// An unset or empty variable gives an empty path, which the test takes as a reason to skip.
QString programPath()
{
    const QByteArray build = qgetenv("QUILLET_BUILD_DIR");
    return build.isEmpty() ? QString() : QFile::decodeName(build) + QStringLiteral("/quillet");
}

// 35 bytes of GIF that claim 65535 x 65535 pixels.
QByteArray gifBomb()
{
    static const unsigned char bytes[] = {
        0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0x00, 0x00, 0xFF, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x02,
        0x02, 0x44, 0x01, 0x00, 0x3B};
    // The length is passed explicitly because the data holds zero bytes, at the first of which a
    // plain C string would end.
    return QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes);
}

// The exit code stays -1 when the program crashed or did not end in time. The rows expect only 0
// or 1, so such a run fails whatever its row says.
struct Outcome {
    int exitCode = -1;
    QString errors;
};

// As root, setpriv runs the program as "nobody", for whom a mode of 0444 counts.
Outcome runProgram(const QStringList &arguments, bool unprivileged)
{
    QProcess process;
    QStringList command = QStringList{programPath()} + arguments;
    if (unprivileged && ::geteuid() == 0)
        command = QStringList{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"} + command;
    // start takes the list by reference, so it sees the arguments after takeFirst has removed the
    // program's name, in whatever order the two are evaluated.
    process.start(command.takeFirst(), command);
    // After a minute the default Outcome is returned, and the QProcess destructor kills a program
    // that is still running.
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// Looks at the folder itself, not below it, and includes hidden entries, so a temporary file whose
// name begins with a period is found too.
QStringList temporaryFilesIn(const QString &folder)
{
    return QDir(folder).entryList({"*.quillet-*"}, QDir::AllEntries | QDir::Hidden | QDir::System);
}

} // namespace

// Each row runs the program once in a fresh folder and checks its exit status, its standard error
// and what is left on disk. The "kind" text steers the setup by its wording: it begins with the
// case, and a kind ending in "force" adds --force. A new row has to keep to that spelling, or it
// silently runs the plain print.
class BatchFilesTest : public QObject {
    Q_OBJECT
private slots:
    void refusalsAndLossesAreNamed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");   // part of standard error
        QTest::addColumn<bool>("printed");      // else out.pdf must be the old one
        QTest::newRow("design past the reader's bound")
            << "huge design" << 1
            << "cannot be read: it is larger than 256 MB, the most this program reads; nothing printed" << false;
        QTest::newRow("printout of mode 0444")
            << "read-only output" << 1 << "could not be written (Permission denied)" << false;
        QTest::newRow("printout in a folder of mode 0555")
            << "read-only folder" << 1 << "could not be written (Permission denied)" << false;
        // What the check before a print finds stops it, and the old printout stays; with
        // --force the print leaves out what it cannot print and names it.
        QTest::newRow("the design's picture is missing")
            << "missing picture" << 1 << "nothing was printed (--force prints anyway)" << false;
        QTest::newRow("the design's picture is missing, --force")
            << "missing picture force" << 0 << "Label 1: the picture " << true;
        QTest::newRow("the design's picture is missing, print shared out, --force")
            << "shared missing picture force" << 0 << "it is left out of every label." << true;
        QTest::newRow("the design's picture is a bomb, --force")
            << "bomb picture force" << 0 << "(it is larger than this program decodes); it is left out of every label."
            << true;
        QTest::newRow("a record names a missing picture, --force")
            << "record picture force" << 0 << "Record 2: the picture " << true;
        QTest::newRow("POSTNET of four digits")
            << "postnet" << 1 << "POSTNET needs 5, 9 or 11 digits; \"1234\" has 4" << false;
        QTest::newRow("POSTNET of four digits, --force")
            << "postnet force" << 0 << "Record 1: POSTNET needs 5, 9 or 11 digits." << true;
        // The empty message matches any standard error, so this row rests on the exit status, the
        // new printout and the final look for temporary files.
        QTest::newRow("a killed print's temporary file")
            << "stale temporary" << 0 << "" << true;
    }

    void refusalsAndLossesAreNamed()
    {
        QFETCH(QString, kind);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(bool, printed);
        if (programPath().isEmpty() || !QFile::exists(programPath()))
            QSKIP("the quillet program is not built (QUILLET_BUILD_DIR)");

        TempFolder temp;
        const QString folder = temp.path("work");
        QVERIFY(QDir().mkpath(folder));
        AppState state;
        useBusinessCards(state);
        addText(state, QStringLiteral("Hello"));
        QStringList extra;
        // An old printout lies in place before every run. A refused print is compared with these
        // bytes, and a successful one has to replace them.
        const QByteArray oldPdf = "%PDF-1.4 the old printout";
        QString output = temp.write("work/out.pdf", oldPdf);
        const bool unprivileged = kind.startsWith(u"read-only");
        if (kind == u"read-only output") {
            ::chmod(QFile::encodeName(output).constData(), 0444);
        } else if (kind.contains(u"missing picture")) {
            addGraphics(state, QStringLiteral("gone.png"));
            if (kind.startsWith(u"shared"))
                extra << "--sheets" << "24" << "--jobs" << "3";
        } else if (kind.startsWith(u"bomb picture")) {
            // The picture lies beside the design and is named without a folder. The program is
            // started without a working directory of its own, so it cannot count on finding the
            // picture there.
            temp.write("work/bomb.gif", gifBomb());
            addGraphics(state, QStringLiteral("bomb.gif"));
        } else if (kind.startsWith(u"record picture")) {
            // The picture's name comes from the first field of each record. Record 1 names a
            // picture that exists and record 2 one that does not, so the expected message names
            // record 2.
            writeImage(temp, "work/logo.png", Qt::red);
            addGraphics(state, QStringLiteral("*Import*[1]"));
            extra << "--merge" << temp.write("work/data.txt", "\"logo.png\"\r\n\"gone.png\"\r\n");
        } else if (kind.startsWith(u"postnet")) {
            // Record 1 has four digits, which the bar code refuses, and record 2 has five, which
            // it takes. Without --force the one bad record stops the whole print.
            addText(state, QStringLiteral("*Import*[1]"), QStringLiteral("postnet"), 240, 1200);
            extra << "--merge" << temp.write("work/data.txt", "\"1234\"\r\n\"12345\"\r\n");
        } else if (kind == u"stale temporary") {
            const QString stale = temp.write("work/out.pdf.quillet-Stale1", "half a printout");
            // Sets the leftover file's access and modification times 60 seconds back. The check at
            // the end expects this print to have removed it, although another run left it behind.
            const struct timeval past[2] = {{::time(nullptr) - 60, 0}, {::time(nullptr) - 60, 0}};
            ::utimes(QFile::encodeName(stale).constData(), past);
        }
        if (kind.endsWith(u"force"))
            extra << "--force";
        QString design = folder + "/card.frm";
        // writeDesignFile returns the reason for a failure, so an empty text means the design was
        // written.
        QVERIFY(writeDesignFile(design, state.design, state.sheetFormat).isEmpty());
        // truncate lengthens the file with zero bytes to 268435457, one byte more than 256 MB,
        // without writing all that data. It has to follow writeDesignFile, which would replace the
        // file.
        if (kind == u"huge design")
            QCOMPARE(::truncate(QFile::encodeName(design).constData(), off_t(256ll << 20) + 1), 0);
        if (kind == u"read-only folder") {
            // The old printout is removed and the output moves to a new folder, which must exist
            // before its mode takes the right to write away. With no old bytes to compare, this
            // kind checks instead that the folder stays empty.
            QVERIFY(QFile::remove(output));
            output = folder + "/new/out.pdf";
            QVERIFY(QDir().mkpath(folder + "/new"));
            ::chmod(QFile::encodeName(folder + "/new").constData(), 0555);
        }
        if (unprivileged) {
            // This comes after the files are in place. Mode 0755 lets another user pass through
            // the temporary folder; without it the program could fail on the path instead of on
            // the mode under test.
            AsUnprivilegedUser::hand(temp.folder());
            ::chmod(QFile::encodeName(temp.folder()).constData(), 0755);
        }

        const Outcome run = runProgram(QStringList{"--print", design, "--output", output} + extra, unprivileged);
        // The program's own messages are shown when a check fails, as the status alone would not
        // tell why.
        QVERIFY2(run.exitCode == status, qPrintable(run.errors));
        QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
        // A picture the design names fails alike at every label: it is named once.
        if (kind.endsWith(u"picture force") && !kind.startsWith(u"record picture"))
            QCOMPARE(run.errors.count("cannot be loaded"), 1);
        if (!printed && kind != u"read-only folder")
            QCOMPARE(temp.read("work/out.pdf"), oldPdf);
        // The old printout begins with "%PDF" as well, so the bytes must also differ from it to
        // prove that a new one was written.
        if (printed)
            QVERIFY(temp.read("work/out.pdf").startsWith("%PDF") && temp.read("work/out.pdf") != oldPdf);
        if (kind == u"read-only folder")
            QVERIFY(QDir(folder + "/new").isEmpty());
        QCOMPARE(temporaryFilesIn(folder), QStringList());
    }
};

// The test itself needs no GUI application, since the printing happens in the child process.
QTEST_GUILESS_MAIN(BatchFilesTest)
#include "tst_batchfiles.moc"
