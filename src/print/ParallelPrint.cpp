#include "print/ParallelPrint.h"

#include "app/Prompts.h"
#include "merge/MergeDetect.h"
#include "model/AtomicFile.h"
#include "print/KeptHeap.h"
#include "print/Paper.h"
#include "print/PdfJoin.h"
#include "print/PrintOutput.h"
#include "print/RecordingDevice.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace quillet {

std::vector<SheetRange> splitSheets(const std::vector<SheetStart> &starts, int jobs,
                                    qint64 minimumSheets)
{
    const qint64 total = qint64(starts.size());
    if (total == 0)
        return {};
    qint64 ranges = std::max<qint64>(1, std::min<qint64>(jobs, total / std::max<qint64>(1, minimumSheets)));
    std::vector<SheetRange> result;
    qint64 first = 0;
    for (qint64 range = 0; range < ranges; ++range) {
        const qint64 end = total * (range + 1) / ranges;
        result.push_back({starts[size_t(first)], end - first});
        first = end;
    }
    return result;
}

namespace {

// What one job did with its range.
struct JobResult {
    PrintOutcome outcome = PrintOutcome::Refused;
    qint64 sheets = 0;
    qint64 labels = 0;
    bool stopped = false;   // STOP came before the range was done (on any of its sheets)
    QStringList skipped;
    QStringList leftOut;
    QString failure;
    QString file;
};

// The parts folders of prints whose process has ended (killed part-way): the folder's
// name carries its process's id, so only the user's own folders of processes that no
// longer run are removed, never a running print's.
void removeDeadPrintsParts()
{
    static const QRegularExpression name(QStringLiteral("^quillet-print-(\\d+)-.{6}$"));
    const QDir temp(QDir::tempPath());
    for (const QFileInfo &entry : temp.entryInfoList({QStringLiteral("quillet-print-*")}, QDir::Dirs | QDir::NoSymLinks)) {
        const QRegularExpressionMatch match = name.match(entry.fileName());
        if (!match.hasMatch() || entry.ownerId() != ::geteuid())
            continue;
        const pid_t pid = pid_t(match.captured(1).toLongLong());
        if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH)
            QDir(entry.filePath()).removeRecursively();
    }
}

} // namespace

ParallelPrint::ParallelPrint(RunState start, QString outputFile, QPageLayout paper,
                             Calibration calibration, int jobs,
                             std::function<void(const SheetFormat &)> layoutChoices)
    : m_start(std::move(start)), m_layoutChoices(std::move(layoutChoices)),
      m_outputFile(std::move(outputFile)), m_paper(std::move(paper)), m_calibration(calibration),
      m_jobs(jobs)
{
}

void ParallelPrint::useInputs(PrintRun &run) const
{
    giveTo(run);
    run.resolvedMerge = m_resolved;
    run.fitAccepted = true;
    run.warningsAccepted = true;
}

int ParallelPrint::defaultJobs()
{
    return std::clamp(QThread::idealThreadCount(), 1, 16);
}

ParallelPrint::Result ParallelPrint::run()
{
    if (PrintRun::isRunning())
        return Result::Busy;
    m_labels = m_sheets = 0;
    m_jobsUsed = 0;
    m_skipped.clear();
    m_leftOut.clear();
    m_failure.clear();
    m_stop = false;
    m_resolved.reset();
    if (const QString name = importFileName.trimmed(); !name.isEmpty())
        m_resolved = resolveMerge(name, importOptions);

    // The checks and questions of a print, on this thread: a refusal says why as one run
    // would.
    if (!checked) {
        RecordingDevice dry(paperSizeTwips(m_paper));
        dry.setRecording(false);
        PrintRun check(m_start, dry, m_layoutChoices);
        useInputs(check);
        check.fitAccepted = false;
        check.warningsAccepted = false;
        check.checkOnly = true;
        if (check.run() != PrintOutcome::Printed)
            return Result::Refused;
        sheetCountText = check.sheetCountText;
    }
    const RunState &frozen = m_start;
    const PrintRun::Hold hold;

    // Where every sheet begins, from one walk over the records that draws nothing.
    std::vector<SheetStart> starts;
    {
        RecordingDevice dry(paperSizeTwips(m_paper));
        dry.setRecording(false);
        PrintRun count(frozen, dry);
        useInputs(count);
        count.countOnly = true;
        count.drawsPreview = true;
        count.onSheetStart = [&starts](const SheetStart &start) { starts.push_back(start); };
        count.onMessage = [](const QString &) {};
        if (count.run() != PrintOutcome::Printed)
            return Result::SingleJob;
    }
    const std::vector<SheetRange> ranges = splitSheets(starts, m_jobs, minimumSheetsPerJob);
    if (ranges.size() < 2)
        return Result::SingleJob;
    m_jobsUsed = int(ranges.size());

    removeDeadPrintsParts();
    QTemporaryDir folder(QDir::tempPath()
                         + QStringLiteral("/quillet-print-%1-XXXXXX").arg(QCoreApplication::applicationPid()));
    if (!folder.isValid()) {
        m_failure = QStringLiteral("no folder for the print's parts: ") + folder.errorString();
        return Result::Failed;
    }

    // The print keeps its freed memory for all its jobs (each page's compression buffers).
    const KeptHeap keptHeap;
    std::vector<JobResult> results(ranges.size());
    std::atomic<qint64> labelsStarted = 0;
    std::atomic<qint64> sheetsDone = 0;
    std::mutex lock;
    std::condition_variable ended;
    size_t running = ranges.size();
    std::vector<std::thread> threads;
    threads.reserve(ranges.size());
    for (size_t job = 0; job < ranges.size(); ++job) {
        results[job].file = folder.filePath(QStringLiteral("part-%1.pdf").arg(job + 1));
        const auto work = [&, job] {
            JobResult &result = results[job];
            std::unique_ptr<PrintOutput> output = openPdfOutput(result.file, m_paper);
            output->device().setCalibration(m_calibration);
            PrintRun range(frozen, output->device());
            useInputs(range);
            range.resumeAt = ranges[job].start;
            range.sheetLimit = ranges[job].sheets;
            // No events and no prompts on this thread: the waiting thread runs those.
            range.drawsPreview = true;
            range.onMessage = [&result](const QString &text) { result.failure = text; };
            range.onLabelSkipped = [](const QString &) {};
            range.onLabel = [&](qint64, int position) {
                labelsStarted.fetch_add(1, std::memory_order_relaxed);
                if (position == 1)
                    sheetsDone.fetch_add(1, std::memory_order_relaxed);
                if (m_stop) {
                    range.requestStop();
                    result.stopped = true;   // this label and the range's rest are not printed
                }
            };
            result.outcome = output->writeError().isEmpty() ? range.run() : PrintOutcome::Refused;
            if (result.failure.isEmpty())
                result.failure = output->writeError();
            const QString unwritten = result.outcome == PrintOutcome::Printed ? output->finish() : QString();
            if (!unwritten.isEmpty()) {
                result.outcome = PrintOutcome::Refused;
                result.failure = unwritten;
            }
            output.reset();
            result.sheets = range.sheetsPrinted();
            result.labels = range.labelsPrinted();
            result.skipped = range.skippedLabels();
            result.leftOut = range.leftOutPictures();
            // STOP on a range's last sheet still counts that sheet as printed: the range
            // is cut short all the same, and the ranges after it must not join the output.
            result.stopped = result.stopped || range.sheetsPrinted() < ranges[job].sheets;
            const std::lock_guard guard(lock);
            --running;
            ended.notify_all();
        };
        try {
            threads.emplace_back(work);
        } catch (const std::system_error &) {
            work();   // no thread to be had: this one prints the range itself
        }
    }

    // This thread waits, showing progress and letting the windows' events (STOP) run.
    for (;;) {
        {
            std::unique_lock guard(lock);
            if (ended.wait_for(guard, std::chrono::milliseconds(50), [&] { return running == 0; }))
                break;
        }
        if (onProgress)
            onProgress(sheetsDone.load(), labelsStarted.load());
        prompts().letEventsRun();
    }
    for (std::thread &thread : threads)
        thread.join();

    // The output holds the ranges in order up to the first one that STOP cut short.
    QStringList parts;
    for (const JobResult &result : results) {
        if (result.outcome != PrintOutcome::Printed) {
            m_failure = result.failure.isEmpty() ? QStringLiteral("a part of the print did not come out")
                                                 : result.failure;
            return Result::Failed;
        }
        if (result.sheets > 0)
            parts.append(result.file);
        m_sheets += result.sheets;
        m_labels += result.labels;
        m_skipped += result.skipped;
        // A picture the design names is named once by each range; once is enough.
        for (const QString &message : result.leftOut) {
            const QString what = message.section(QStringLiteral(": "), 1);
            const bool everyLabel = message.endsWith(QStringLiteral("left out of every label."));
            if (!everyLabel || std::none_of(m_leftOut.begin(), m_leftOut.end(), [&](const QString &known) {
                    return known.section(QStringLiteral(": "), 1) == what;
                }))
                m_leftOut.append(message);
        }
        if (result.stopped)
            break;
    }
    if (parts.isEmpty()) {
        m_failure = QStringLiteral("STOP came before the first sheet");
        return Result::Refused;
    }
    AtomicFile out(m_outputFile);
    if (!out.open(QIODevice::WriteOnly)) {
        m_failure = out.errorText();
        return Result::Failed;
    }
    const QString joined = joinPdfFiles(parts, out, xmpMetadata);
    if (!joined.isEmpty() || out.failed()) {
        m_failure = out.failed() ? out.errorText() : joined;
        out.discard();
        return Result::Failed;
    }
    if (!out.commit()) {
        m_failure = out.errorText();
        return Result::Failed;
    }
    return Result::Printed;
}

} // namespace quillet
