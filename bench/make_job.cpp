// Writes the benchmark job: a business-card design (three merged text lines, a merged
// Code 39 symbol, a merged POSTNET code, a box and a line) and a merge file of N records.
//   bench_make_job OUTDIR N [TAG]
// It also writes the records as a spreadsheet's CSV (data_N.csv).
// TAG gives the merged symbol another symbology ("barcode:code128", "barcode:qr;ecc=M"),
// in the same box and from the same field, to measure what its encoding costs.
#include "BenchJob.h"
#include "model/DesignFile.h"
#include "model/FormDesign.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

using namespace quillet;
using quillet::bench::jobRecord;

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
    bench::buildJobCard(design, sheet, symbolTag);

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
        const QByteArray line = jobRecord(record);
        data.write(line);
    }
    if (!data.flush())
        return 1;
    // The same records as a spreadsheet saves them (MERGE=csv in run_bench.sh): a
    // byte-order mark, a header line, quotes only where needed, numbers bare.
    QFile csv(out.filePath(QStringLiteral("data_%1.csv").arg(records)));
    if (!csv.open(QIODevice::WriteOnly))
        return 1;
    csv.write("\xEF\xBB\xBFName,Company,Street,Code,Zip\r\n");
    for (long record = 1; record <= records; ++record) {
        QByteArray line = jobRecord(record);
        line.replace("\"", "");
        csv.write(line);
    }
    return csv.flush() ? 0 : 1;
}
