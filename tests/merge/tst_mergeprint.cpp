#include "merge/MergePrint.h"

#include "merge/MergeRows.h"
#include "print/RecordingDevice.h"

#include <QtTest>

using namespace quillet;
using quillet::test::mergeRow;

namespace {

QStringList printedLines(const RecordingDevice &device)
{
    QStringList lines;
    for (const DrawnItem &item : device.itemsOf(DrawnItem::Kind::Text))
        lines << item.text;
    return lines;
}

} // namespace

class MergePrintTest : public QObject {
    Q_OBJECT
private slots:
    // Each filled field is a line (hard returns give more), each record ends with an
    // empty line, copies follow without a page break, and blank rows at the end print
    // nothing while one between records keeps its empty line.
    void listsTheRecordsLineByLine()
    {
        RecordingDevice device;
        device.setRecording(true);
        const std::vector<MergeRow> rows = {mergeRow({"Ann Lee", "", "12 Oak Road\r\nFlat 3"}), MergeRow(),
                                            mergeRow({"", "", "", "", "", "", "", "", "Bob"}), MergeRow(),
                                            MergeRow()};
        printMergeRows(device, rows, 2);
        const QStringList once = {"Ann Lee", "12 Oak Road", "Flat 3", "", "", "Bob", ""};
        QCOMPARE(printedLines(device), once + once);
        QCOMPARE(device.pagesBegun(), 1);
        QVERIFY(device.ended());

        // An inch in from the paper's left edge, half an inch down from its top edge (the
        // device's page twips start a quarter inch in).
        const std::vector<DrawnItem> items = device.itemsOf(DrawnItem::Kind::Text);
        const double lineHeight = device.textHeight();
        const double inset = PrinterDevice::kOriginInset;
        for (size_t at = 0; at < items.size(); ++at) {
            QCOMPARE(items[at].rect.left() + inset, 1440.0);
            QCOMPARE(items[at].rect.top() + inset, 720.0 + double(at) * lineHeight);
        }
    }

    // A full page goes on to the next one, which starts at the same top margin; nothing
    // runs into the half inch above the paper's bottom edge.
    void breaksPagesWhenThePageIsFull()
    {
        RecordingDevice device;
        device.setRecording(true);
        std::vector<MergeRow> rows;
        for (int record = 1; record <= 60; ++record)
            rows.push_back(mergeRow({QStringLiteral("Name %1").arg(record), QStringLiteral("Town %1").arg(record)}));
        printMergeRows(device, rows, 1);
        QCOMPARE(printedLines(device).size(), 180);
        QVERIFY(device.pagesBegun() >= 2);
        const double inset = PrinterDevice::kOriginInset;
        const double bottom = device.pageHeight() - 720 - inset;   // in page twips
        for (int page = 1; page <= device.pagesBegun(); ++page) {
            const std::vector<DrawnItem> items = device.itemsOf(DrawnItem::Kind::Text, page);
            QVERIFY(!items.empty());
            QCOMPARE(items.front().rect.top() + inset, 720.0);
            for (const DrawnItem &item : items)
                QVERIFY2(item.rect.bottom() <= bottom + 0.001, qPrintable(item.text));
        }
        QCOMPARE(device.itemsOf(DrawnItem::Kind::Text, 2).front().text,
                 printedLines(device).at(int(device.itemsOf(DrawnItem::Kind::Text, 1).size())));
    }

    void nothingToPrintStartsNoPage()
    {
        RecordingDevice device;
        printMergeRows(device, std::vector<MergeRow>(11), 1);
        QVERIFY(!device.started());
        QCOMPARE(device.pagesBegun(), 0);
    }
};

QTEST_MAIN(MergePrintTest)
#include "tst_mergeprint.moc"
