// Hostile and unlucky inputs printed by the real program in a child process with a
// memory limit: each must end quickly, with a clear message where it is refused.
#include "model/DesignFile.h"

#include "print/PrintFixtures.h"
#include "support/LimitedRun.h"
#include "support/Deflate.h"
#include "support/TempFolder.h"

#include <QtTest>

#include <sys/stat.h>
#include <zlib.h>

using namespace quillet;
using namespace quillet::test;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;     // the sanitizer reserves far more address space
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test sits in its own nested #if because a preprocessor without __has_feature could
// not parse the call, even behind a defined() in the same condition.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// 629,145,600 bytes, handed to both child runs of each row; a sanitized build passes 0 instead.
constexpr rlim_t kMemoryLimit = 600ull * 1024 * 1024;

// MAX_WBITS + 16 is 31, which is how zlib is asked for a gzip wrapper instead of its own header.
QByteArray gzipped(const QByteArray &bytes)
{
    return deflated(bytes, MAX_WBITS + 16, 9, 9);
}

// Empty when the build folder is not in the environment, which makes the test skip rather than
// fail.
QString programPath()
{
    const QByteArray build = qgetenv("QUILLET_BUILD_DIR");
    return build.isEmpty() ? QString() : QFile::decodeName(build) + QStringLiteral("/quillet");
}

// Returns the path of the saved design, or an empty string when the writer reports an error; the
// caller has to test for that before it starts the program.
QString saveDesign(const TempFolder &folder, const AppState &state, const QString &name = QStringLiteral("card.frm"))
{
    const QString path = folder.path(name);
    return writeDesignFile(path, state.design, state.sheetFormat).isEmpty() ? path : QString();
}

// A gzip stream of count spaces, made a megabyte at a time.
QByteArray gzippedSpaces(qint64 count)
{
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, MAX_WBITS + 16, 9, Z_DEFAULT_STRATEGY);
    const QByteArray chunk(1 << 20, ' ');
    QByteArray out;
    char buffer[1 << 16];
    // The bound is <= so that there is one finishing pass whatever the count. For 2.5 MB the third
    // pass takes the last half megabyte and finishes; for exactly 2 MB a third pass with no input
    // at all finishes the stream.
    for (qint64 done = 0; done <= count; done += chunk.size()) {
        const bool last = done + chunk.size() > count;
        // Set again on every pass because deflate moves next_in forward as it reads. The cast only
        // satisfies zlib's pointer type, as deflate does not write to its input.
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(chunk.constData()));
        stream.avail_in = uInt(last ? count - done : chunk.size());
        // A full output buffer means deflate may still hold more, so it is called again with an
        // empty one. Room left over means this pass's input is used up, or on the last pass that
        // the stream is complete.
        do {
            stream.next_out = reinterpret_cast<Bytef *>(buffer);
            stream.avail_out = sizeof buffer;
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

// The reference goes into a single-quoted attribute as it is, so it must hold no quote, ampersand
// or angle bracket. Base64 data and a plain file name meet that.
QByteArray svgWithImage(const QByteArray &reference)
{
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
           "width='100' height='100'><rect width='50' height='50' fill='red'/>"
           "<image width='100' height='100' xlink:href='" + reference + "'/></svg>";
}

// 35 bytes of GIF that decode to 7000 x 7000 pixels.
QByteArray hugeGif()
{
    static const unsigned char bytes[] = {
        0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x58, 0x1B, 0x58, 0x1B, 0x80, 0x00, 0x00, 0xFF, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x58, 0x1B, 0x58, 0x1B, 0x00, 0x02,
        0x02, 0x44, 0x01, 0x00, 0x3B};
    // The length is given because the array contains zero bytes, at which a length-less
    // constructor would stop.
    return QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes);
}

// The test never opens the writing end, so a plain blocking open for reading would wait for ever.
// Such a hang shows up as a run that exceeds its time limit.
void makeFifo(const QString &path)
{
    ::mkfifo(QFile::encodeName(path).constData(), 0600);
}

} // namespace

// Each row passes through one test body: it prepares a design, and for some kinds a data file, in
// a temporary folder, then runs the program twice, first to print and then only to check. Both
// runs get the same extra options, memory limit and one-minute time limit. Results are judged from
// outside, by exit code, standard error and the PDF left behind, so an input that brings the
// program down does not take the test with it.
class HostileInputsTest : public QObject {
    Q_OBJECT
private slots:
    void finishQuicklyUnderAMemoryLimit_data()
    {
        // The kind selects a branch in the test body, so the two must be kept in step: a kind
        // without a branch would just print a design with no objects. An empty message means
        // standard error is not examined.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");   // part of what standard error says
        QTest::newRow("compressed svg inside an svg") << "nested" << 0 << "";
        QTest::newRow("pipe named in an svg") << "svg-fifo" << 0 << "";
        // A picture that cannot be loaded is left out of its label and named.
        QTest::newRow("pipe named by an import record") << "record-fifo" << 0 << "Record 1: the picture ";
        QTest::newRow("bar code of a million characters") << "long-caption" << 0 << "";
        QTest::newRow("16 MB record as bar-code data")
            << "long-record" << 0 << "Record 1: the record is longer than 16 MB and was cut there.";
        // Symbols that cannot hold the record leave the label blank and say so (--force:
        // exit status 0).
        QTest::newRow("16 MB record as a QR code") << "long-record-qr" << 0 << "Record 1: ";
        QTest::newRow("16 MB record as Code 128") << "long-record-code128" << 0 << "Record 1: ";
        QTest::newRow("labels smaller than a twip") << "tiny-labels" << 1 << "smaller than a twip";
        QTest::newRow("a billion one-twip labels") << "many-labels" << 1 << "more than a sheet can hold";
        QTest::newRow("labels far off the paper") << "far-labels" << 0 << "";
        QTest::newRow("forty objects of a 7000 x 7000 GIF") << "many-images" << 0 << "";
        // Texts and pictures far larger than a label cost what the label shows.
        QTest::newRow("ten captions of 330,000 characters") << "long-texts" << 0 << "";
        QTest::newRow("self-sizing captions of 330,000 characters") << "long-autosize" << 0 << "";
        QTest::newRow("12 MB records in a text") << "long-import-text" << 0 << "";
        // A picture refused for its work is left out and named, with the reason.
        QTest::newRow("two million rectangles, compressed")
            << "dense-svgz" << 0 << "art.svgz cannot be loaded (it holds more than";
        QTest::newRow("a million characters of SVG text at 1e9")
            << "svg-text" << 0 << "art.svg cannot be loaded (its text runs to more than";
        QTest::newRow("design is a pipe") << "design-fifo" << 1 << "not a regular file";
        QTest::newRow("import file is /dev/zero") << "import-zero" << 1 << "not a regular file";
    }

    void finishQuicklyUnderAMemoryLimit()
    {
        QFETCH(QString, kind);
        QFETCH(int, status);
        QFETCH(QString, message);
        const QString program = programPath();
        if (program.isEmpty() || !QFile::exists(program))
            QSKIP("the quillet program is not built (QUILLET_BUILD_DIR)");

        TempFolder folder;
        AppState state;
        useBusinessCards(state);
        // Options only some kinds need, such as the data file to merge; they are added to the
        // print and the check alike.
        QStringList extra;
        QString design;
        if (kind == u"nested" || kind == u"svg-fifo") {
            const QByteArray inner = "<svg xmlns='http://www.w3.org/2000/svg' width='9' height='9'>";
            folder.write("art.svg", kind == u"nested"
                                        ? svgWithImage("data:image/svg+xml;base64,"
                                                       + (gzippedSpaces(700ll << 20).prepend(inner)).toBase64())
                                        : svgWithImage("pipe.png"));
            makeFifo(folder.path("pipe.png"));
            addGraphics(state, QStringLiteral("art.svg"));
        } else if (kind == u"record-fifo") {
            makeFifo(folder.path("pipe.png"));
            addGraphics(state, QStringLiteral("*Import*[1]"));
            extra << "--merge" << folder.write("data.txt", "\"" + QFile::encodeName(folder.path("pipe.png")) + "\"\r\n");
        } else if (kind == u"long-caption") {
            addText(state, QString(1'000'000, u'A'), QStringLiteral("barcode"));
        } else if (kind.startsWith(u"long-record")) {
            // The prefix test catches three kinds, and the third dash-separated field names the
            // symbol: "long-record-qr" gives "barcode:qr", while plain "long-record" has no such
            // field and keeps "barcode".
            const QString tag = kind == u"long-record" ? QStringLiteral("barcode")
                                                       : QStringLiteral("barcode:") + kind.section(u'-', 2);
            addText(state, QStringLiteral("*Import*[1]"), tag);
            // The letters alone come to 16,777,216 bytes; with the quotes and the line end the
            // record takes 16,777,220.
            extra << "--merge" << folder.write("data.txt", "\"" + QByteArray(16 << 20, 'B') + "\"\r\n");
        } else if (kind == u"tiny-labels" || kind == u"many-labels" || kind == u"far-labels") {
            SheetFormat &sheet = state.sheetFormat;
            // 32767 rows by 32767 columns is 1,073,676,289 labels, the billion of the row's name.
            sheet.rowCount = sheet.columnCount = 32767;
            sheet.labelWidth = sheet.labelHeight = kind == u"tiny-labels" ? 0.01f : kind == u"many-labels" ? 1 : 1440;
            sheet.rowGap = sheet.columnGap = 0;
            addText(state, QStringLiteral("x"));
        } else if (kind == u"many-images") {
            folder.write("big.gif", hugeGif());
            for (int i = 0; i < 40; ++i)
                addGraphics(state, QStringLiteral("big.gif"));
        } else if (kind == u"long-texts" || kind == u"long-autosize") {
            QString caption;
            // (The design reader reserves its whole bound, so a larger design would not
            // fit the test's address-space limit.)
            for (int i = 0; i < 30'000; ++i)
                caption += kind == u"long-texts" ? QStringLiteral("label sheet") : QStringLiteral("label\r\nsheet");
            // addText returns the new object's index, which is used at once to set its autoSize.
            // The last argument runs from 120 to 2280, so the ten captions do not share one
            // position.
            for (int i = 0; i < 10; ++i)
                state.design.text(addText(state, caption, QStringLiteral("text"), 120, 120 + i * 240))->autoSize =
                    kind == u"long-autosize";
        } else if (kind == u"long-import-text") {
            addText(state, QStringLiteral("*Import*[1]"));
            // Each record has 12,582,912 letters, below the 16 MB at which a record is cut, so the
            // whole text reaches the label; three of them make a file of about 36 MB.
            const QByteArray record = "\"" + QByteArray(12 << 20, 'B') + "\"\r\n";
            extra << "--merge" << folder.write("data.txt", record + record + record);
        } else if (kind == u"dense-svgz" || kind == u"svg-text") {
            // The rectangles come to 28 bytes each, 61,600,000 in all, but being identical they
            // compress to a small file. The cost therefore lies in the unpacked content, not in
            // the size on disk.
            QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>";
            svg += kind == u"dense-svgz" ? QByteArray("<rect width='1' height='1'/>").repeated(2'200'000)
                                         : "<text y='50' font-size='1e9'>" + QByteArray(1'000'000, 'a') + "</text>";
            svg += "</svg>";
            const QString name = kind == u"dense-svgz" ? QStringLiteral("art.svgz") : QStringLiteral("art.svg");
            folder.write(name, kind == u"dense-svgz" ? gzipped(svg) : svg);
            addGraphics(state, name);
        } else if (kind == u"design-fifo") {
            design = folder.path("pipe.frm");
            makeFifo(design);
        } else if (kind == u"import-zero") {
            addText(state, QStringLiteral("*Import*[1]"));
            extra << "--merge" << "/dev/zero";
        }
        // Only the design pipe has set a path by now; saving over it would replace the very input
        // under test.
        if (design.isEmpty())
            design = saveDesign(folder, state);
        QVERIFY(!design.isEmpty());

        // The print itself, past the check that would stop most of these (--force).
        const LimitedResult run =
            runLimited(program, QStringList{"--print", design, "--output", folder.path("out.pdf"), "--force"} + extra,
                       kSanitized ? 0 : kMemoryLimit, 60000);
        // Logged on success too, so time and memory can be compared between runs before a limit is
        // reached.
        qInfo("%s: exit %d, %lld ms, peak %ld KB", qPrintable(kind), run.exitCode,
              run.elapsedMs, run.peakKb);
        QVERIFY2(!run.timedOut, "did not finish within a minute");
        QVERIFY2(run.exitCode == status, run.errors.constData());
        if (!message.isEmpty())
            QVERIFY2(QString::fromLocal8Bit(run.errors).contains(message), run.errors.constData());
        // The file must exist exactly when the print succeeds: a refused print may not leave a PDF
        // behind.
        QCOMPARE(QFile::exists(folder.path("out.pdf")), status == 0);
        // A picture refused for its work is left out.
        if (kind == u"dense-svgz" || kind == u"svg-text")
            QVERIFY(!folder.read("out.pdf").contains("/Subtype /Image"));
        // The forty objects share one image decoded at the size their box shows.
        if (kind == u"many-images")
            QCOMPARE(folder.read("out.pdf").count("/Subtype /Image"), qsizetype(1));

        // The check a print runs first meets the same inputs under the same bounds.
        const LimitedResult check =
            runLimited(program, QStringList{"--check", design, "--force"} + extra, kSanitized ? 0 : kMemoryLimit, 60000);
        qInfo("%s: check exit %d, %lld ms, peak %ld KB", qPrintable(kind), check.exitCode, check.elapsedMs,
              check.peakKb);
        QVERIFY2(!check.timedOut, "the check did not finish within a minute");
        // The rows fix the exit code of the print only, so the check may either pass the design or
        // object to it. Any other code fails the test.
        QVERIFY2(check.exitCode == 0 || check.exitCode == 1, check.errors.constData());
    }
};

// No GUI application is created here, since the drawing happens in the child program.
QTEST_GUILESS_MAIN(HostileInputsTest)
#include "tst_hostileinputs.moc"
