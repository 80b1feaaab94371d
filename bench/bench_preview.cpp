// The preview's first page of a long import: the time from opening the preview (its
// checks) to the first page drawn, and how much of the import file that read; then the
// time the preview takes to count every page. Usage: bench_preview [RECORDS] [RUNS]
#include "app/AppState.h"
#include "app/RunFromState.h"
#include "formats/StandardFormats.h"
#include "print/PreviewPages.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPicture>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace quillet;

namespace {

// Five quoted fields a record, as the print benchmark's job has.
QString writeRecords(const QString &folder, qint64 count)
{
    const QString name = folder + QStringLiteral("/data.txt");
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    for (qint64 record = 1; record <= count; ++record) {
        const QByteArray n = QByteArray::number(record);
        // The number appears in three of the five fields, so each extra digit makes a record three
        // bytes longer. Record 7 is "Name 7","7 Main Street","Springfield","CODE7","12345-6789"
        // and CR LF.
        file.write("\"Name " + n + "\",\"" + n + " Main Street\",\"Springfield\",\"CODE" + n
                   + "\",\"12345-6789\"\r\n");
    }
    return name;
}

// Three label objects use all five fields of a record: the text takes fields 1 to 3 on three
// lines, the bar code field 4 and the postnet code field 5.
AppState cardDesign()
{
    AppState state;
    applyStandardFormat(standardFormats()[0], state.sheetFormat);
    const char *captions[] = {"*Import*[1]\r\n*Import*[2]\r\n*Import*[3]", "*Import*[4]", "*Import*[5]"};
    const char *tags[] = {"text", "barcode", "postnet"};
    for (int at = 0; at < 3; ++at) {
        const int index = *state.design.allocate(IndexSpace::Label);
        state.design.createText(index);
        TextObject *text = state.design.text(index);
        text->caption = QString::fromLatin1(captions[at]);
        text->tag = QString::fromLatin1(tags[at]);
        text->left = 120;
        // Tops of 120, 920 and 1720 with a height of 600 leave 200 between neighbours, so the
        // objects don't overlap.
        text->top = 120 + at * 800;
        text->width = 4000;
        text->height = 600;
    }
    return state;
}

// Sorts its own copy, so the caller's run order stays. Needs at least one value; of five it takes
// index 2, the middle, and of four also index 2, the upper of the middle pair.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const qint64 records = argc > 1 ? QByteArray(argv[1]).toLongLong() : 100000;
    const int runs = argc > 2 ? QByteArray(argv[2]).toInt() : 5;
    // Must outlive the runs: the directory and the import file in it are removed when this goes
    // out of scope.
    QTemporaryDir folder;
    const QString data = writeRecords(folder.path(), records);
    const AppState state = cardDesign();

    std::vector<double> firstPage, counting;
    qint64 readForFirst = 0, pages = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        // A new preview for each run, so that no run starts with pages an earlier one has counted.
        PreviewPages preview(runStateFor(state), QSizeF(12240, 15840));
        preview.importFileName = data;
        preview.sheetCountText = QStringLiteral("...");
        if (!preview.check() || !preview.reach(2))
            return 1;
        // Declared outside the block so that it outlives the device drawing into it. The block
        // ends the device before the clock is read, which puts its teardown in the first-page
        // time.
        QPicture picture;
        {
            PrinterDevice device(&picture, preview.paper());
            preview.drawPage(1, device);
        }
        firstPage.push_back(clock.nsecsElapsed() / 1e6);
        // Taken before the counting loop, which may read further into the file.
        readForFirst = preview.importBytesRead();
        // The count goes on from what the first page already reached, so this time leaves that
        // part out.
        clock.restart();
        while (!preview.endKnown())
            preview.countMore(200);
        counting.push_back(clock.nsecsElapsed() / 1e6);
        pages = preview.knownPages();
    }
    std::printf("records %lld, import file %lld bytes, %lld pages\n", records,
                qint64(QFile(data).size()), pages);
    std::printf("first page shown: %.2f ms (median of %d), import read %lld bytes\n",
                median(firstPage), runs, readForFirst);
    std::printf("all pages counted: %.1f ms (median of %d)\n", median(counting), runs);
    return 0;
}
