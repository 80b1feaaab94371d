// Writes the benchmark job: a business-card design (three merged text lines, a merged
// Code 39 symbol, a merged POSTNET code, a box and a line) and a merge file of N records.
//   bench_make_job OUTDIR N [TAG]
// TAG gives the merged symbol another symbology ("barcode:code128", "barcode:qr;ecc=M"),
// in the same box and from the same field, to measure what its encoding costs.
#include "formats/StandardFormats.h"
#include "model/DesignFile.h"
#include "model/FormDesign.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

using namespace quillet;

namespace {

int addLabel(FormDesign &design, const QString &tag, const QString &caption, double left,
             double top, double width, double height)
{
    const int index = *design.allocate(IndexSpace::Label);
    design.createText(index);
    TextObject *text = design.text(index);
    text->tag = tag;
    text->caption = caption;
    text->left = left;
    text->top = top;
    text->width = width;
    text->height = height;
    text->fontSize = 10;
    return index;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_make_job OUTDIR RECORDS [TAG]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const long records = std::atol(argv[2]);
    const QString symbolTag = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("barcode");

    FormDesign design;
    SheetFormat sheet;
    applyStandardFormat(standardFormats()[0], sheet);   // Business Cards, 10 a sheet
    addLabel(design, QStringLiteral("text"), QStringLiteral("*Import*[1]"), 240, 180, 4000, 240);
    addLabel(design, QStringLiteral("text"), QStringLiteral("*Import*[2]"), 240, 420, 4000, 240);
    addLabel(design, QStringLiteral("text"), QStringLiteral("*Import*[3]"), 240, 660, 4000, 240);
    addLabel(design, symbolTag, QStringLiteral("*Import*[4]"), 240, 1080, 4000, 480);
    addLabel(design, QStringLiteral("postnet"), QStringLiteral("*Import*[5]"), 240, 1800, 2880, 240);
    const int box = addLabel(design, QStringLiteral("square"), QString(), 60, 60, 4920, 2760);
    design.createShape(box);
    DrawnShape *shape = design.shape(box);
    shape->shape = 0;
    shape->left = 60;
    shape->top = 60;
    shape->width = 4920;
    shape->height = 2760;
    shape->tag = QStringLiteral("square");
    const int line = addLabel(design, QStringLiteral("line"), QString(), 240, 960, 4560, 30);
    design.createLine(line);
    *design.line(line) = DrawnLine{1, 0, 1, 240, 980, 4800, 980};

    const QString error = writeDesignFile(out.filePath(QStringLiteral("card.frm")), design, sheet);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "card.frm: %s\n", qPrintable(error));
        return 1;
    }
    // The same records for both programs: five quoted fields a line.
    QFile data(out.filePath(QStringLiteral("data_%1.txt").arg(records)));
    if (!data.open(QIODevice::WriteOnly))
        return 1;
    for (long record = 1; record <= records; ++record) {
        const QByteArray line = QStringLiteral("\"Person %1\",\"Company %2\",\"%3 Main Street\",\"Q%4\",\"%5\"\r\n")
                                    .arg(record)
                                    .arg(record % 977)
                                    .arg(record % 9000 + 1)
                                    .arg(record, 7, 10, QLatin1Char('0'))
                                    .arg(10000 + record % 89999)
                                    .toLatin1();
        data.write(line);
    }
    return data.flush() ? 0 : 1;
}
