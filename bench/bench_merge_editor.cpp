// Times the Merge File Editor on a long merge file: from Open to the first painted grid,
// and scrolling through the whole file a page at a time with a repaint after every step.
//   bench_merge_editor [RECORDS] [WORKDIR] [csv]   (default 100000 records, /tmp/quillet-bench)
// csv: the same records as a spreadsheet's CSV (a header line, quotes only where needed).
// Runs on any Qt platform; QT_QPA_PLATFORM=offscreen paints into memory like a screen.
#include "app/AppState.h"
#include "merge/DelimitedGrid.h"
#include "merge/MergeFileCodec.h"
#include "merge/ui/MergeFileEditor.h"
#include "merge/ui/MergeGridModel.h"
#include "model/TextFile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

using namespace quillet;

namespace {

// Nine fields of address-book length, the second field of every tenth record on two lines.
QByteArray recordsText(int count)
{
    std::vector<MergeRow> rows(static_cast<size_t>(count));
    for (int at = 0; at < count; ++at) {
        MergeRow &row = rows[size_t(at)];
        row[0] = QStringLiteral("Customer %1").arg(at + 1);
        row[1] = at % 10 == 0 ? QStringLiteral("%1 Oak Road\r\nFlat %2").arg(at % 997).arg(at % 31)
                              : QStringLiteral("%1 High Street").arg(at % 997);
        row[2] = QStringLiteral("Springfield");
        row[3] = QStringLiteral("IL");
        row[4] = QStringLiteral("%1").arg(62701 + at % 300, 5, 10, QLatin1Char('0'));
        row[5] = QStringLiteral("+1 555 %1").arg(at % 10000, 4, 10, QLatin1Char('0'));
        row[6] = QStringLiteral("customer%1@example.com").arg(at + 1);
        row[7] = at % 3 == 0 ? QString() : QStringLiteral("Member since %1").arg(1990 + at % 30);
        row[8] = QStringLiteral("ID-%1").arg(at + 1, 6, 10, QLatin1Char('0'));
    }
    return encodeText(mergeGridText(rows));
}

// The same records as a spreadsheet writes them, after a header line: quotes only where
// a field needs them.
QByteArray csvText(int count)
{
    std::vector<MergeRow> rows = loadMergeGrid(QString::fromLatin1(recordsText(count)));
    rows.insert(rows.begin(), MergeRow{"Name", "Street", "City", "State", "Zip", "Phone", "Email", "Note", "Id"});
    return QByteArray("\xEF\xBB\xBF") + delimitedGridText(rows, u',').toUtf8();
}

// Resident memory now, from the kernel's page counts.
double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> pages = statm.readAll().split(' ');
    return pages.size() > 1 ? pages[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int records = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    const QString work = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("/tmp/quillet-bench");
    QDir().mkpath(work);
    const bool csv = argc > 3 && QByteArray(argv[3]) == "csv";
    const QString fileName = work + (csv ? QStringLiteral("/merge_%1.csv") : QStringLiteral("/merge_%1.txt")).arg(records);
    {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly) || file.write(csv ? csvText(records) : recordsText(records)) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(fileName));
            return 1;
        }
    }

    MergeFileEditor editor(appState());
    editor.show();
    // Painting counts only on a window that is on the screen.
    QElapsedTimer waiting;
    waiting.start();
    while (!(editor.windowHandle() && editor.windowHandle()->isExposed()) && waiting.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
    const double before = residentMegabytes();

    QElapsedTimer clock;
    clock.start();
    editor.loadFile(fileName);
    editor.grid()->viewport()->repaint();
    const double openMs = clock.nsecsElapsed() / 1e6;
    const double loaded = residentMegabytes();

    // Page by page from the first record to the last, painting every page.
    QScrollBar *bar = editor.grid()->verticalScrollBar();
    std::vector<double> steps;
    clock.restart();
    while (bar->value() < bar->maximum()) {
        QElapsedTimer step;
        step.start();
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        editor.grid()->viewport()->repaint();
        steps.push_back(step.nsecsElapsed() / 1e6);
    }
    const double scrollMs = clock.nsecsElapsed() / 1e6;
    std::sort(steps.begin(), steps.end());
    const double median = steps.empty() ? 0 : steps[steps.size() / 2];
    const double worst = steps.empty() ? 0 : steps.back();

    // A jump from the end back to the top, as a drag of the scroll box would.
    clock.restart();
    bar->setValue(0);
    editor.grid()->viewport()->repaint();
    const double jumpMs = clock.nsecsElapsed() / 1e6;

    std::printf("%d records (%lld bytes): open to first paint %.1f ms; %zu page steps in %.0f ms "
                "(median %.2f ms, worst %.2f ms); jump to top %.2f ms; rows %d; resident %.1f MB "
                "with the file open, %.1f MB before\n",
                records, QFileInfo(fileName).size(), openMs, steps.size(), scrollMs, median, worst,
                jumpMs, editor.model().rowCount(), loaded, before);
    return editor.model().rowCount() >= records ? 0 : 1;
}
