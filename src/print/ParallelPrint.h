#pragma once

#include "print/Calibration.h"
#include "print/PrintRun.h"

#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <vector>

namespace quillet {

// A stretch of a run's sheets that one job prints: where its first sheet begins and
// how many sheets it takes.
struct SheetRange {
    SheetStart start;
    qint64 sheets = 0;
};

// Cuts the sheets whose starts a counting run reported into at most jobs ranges of
// nearly equal length, in order; none shorter than minimumSheets unless there is only one.
std::vector<SheetRange> splitSheets(const std::vector<SheetStart> &starts, int jobs,
                                    qint64 minimumSheets);

// A print to a PDF file on several processors: the run is checked and its sheets
// counted on the calling thread, each range of sheets is drawn by a run of its own on
// its own thread into a PDF of its own, and the ranges are joined in order into the
// output, which is put in place only when it is whole. The pages, their text and
// symbols are those of one run over the whole; each range numbers its labels and
// takes its records from where its first sheet begins.
class ParallelPrint : public RunInputs {
public:
    // A print of the run start, whose layout choices (as PrintRun's) go to layoutChoices.
    ParallelPrint(RunState start, QString outputFile, QPageLayout paper, Calibration calibration,
                  int jobs, std::function<void(const SheetFormat &)> layoutChoices = {});

    // The checks and questions were answered already (a check-only run, with
    // sheetCountText its answer).
    bool checked = false;
    // Ranges are not cut shorter than this many sheets (a short run prints as one).
    qint64 minimumSheetsPerJob = 8;
    // The output's XMP metadata, if any.
    QByteArray xmpMetadata;

    // Labels started so far across the jobs, called on the calling thread while it
    // waits (also lets the windows' events run there).
    std::function<void(qint64 sheets, qint64 labels)> onProgress;

    enum class Result {
        Printed,
        Refused,       // a check or a question ended it: nothing came out
        Failed,        // a range or the join failed: the old file is untouched
        SingleJob,     // too short to share out (or nothing to count): print it as one run
        Busy,
    };
    Result run();

    // The number of jobs a print uses unless told: the machine's processors.
    static int defaultJobs();

    // STOP: every job ends at its next label; the output holds the pages up to where
    // the first stopped job stopped.
    void requestStop() { m_stop = true; }

    qint64 labelsPrinted() const { return m_labels; }
    qint64 sheetsPrinted() const { return m_sheets; }
    int jobsUsed() const { return m_jobsUsed; }
    const QStringList &skippedLabels() const { return m_skipped; }
    const QStringList &leftOutPictures() const { return m_leftOut; }
    // Why it failed, in the words of the range or the file that failed.
    const QString &failure() const { return m_failure; }

private:
    void useInputs(PrintRun &run) const;
    std::optional<ResolvedMerge> m_resolved;   // decided once for every run of the print

    RunState m_start;
    std::function<void(const SheetFormat &)> m_layoutChoices;
    QString m_outputFile;
    QPageLayout m_paper;
    Calibration m_calibration;
    int m_jobs;
    std::atomic<bool> m_stop = false;
    qint64 m_labels = 0;
    qint64 m_sheets = 0;
    int m_jobsUsed = 0;
    QStringList m_skipped;
    QStringList m_leftOut;
    QString m_failure;
};

} // namespace quillet
