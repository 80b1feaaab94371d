#include "print/PreviewPages.h"

#include "print/RecordingDevice.h"

namespace quillet {

PreviewPages::PreviewPages(const RunState &start, QSizeF paperTwips)
    : m_frozen(start), m_paper(paperTwips)
{
}

void PreviewPages::useInputs(PrintRun &run) const
{
    giveTo(run);
    run.resolvedMerge = m_resolved;
    run.warningsAccepted = true;
    run.fitAccepted = true;
}

bool PreviewPages::check()
{
    RecordingDevice dry(m_paper);
    PrintRun run(m_frozen, dry);
    useInputs(run);
    run.fitAccepted = false;
    run.warningsAccepted = false;
    run.checkOnly = true;
    run.drawsPreview = true;
    const bool goes = run.run() == PrintOutcome::Printed;
    // Every page reads the file as the check decided, without deciding again.
    if (goes && !importFileName.trimmed().isEmpty())
        m_resolved = run.mergeReading();
    // The number of sheets a question asked for holds for every page.
    sheetCountText = run.sheetCountText;
    return goes;
}

void PreviewPages::countMore(qint64 sheets)
{
    if (m_endKnown || sheets <= 0)
        return;
    RecordingDevice dry(m_paper);
    dry.setRecording(false);
    PrintRun run(m_frozen, dry);
    useInputs(run);
    run.countOnly = true;
    run.drawsPreview = true;
    // Counting goes on from the last page known, which is walked again to find where
    // the next one begins.
    const bool resuming = !m_starts.empty();
    if (resuming)
        run.resumeAt = m_starts.back();
    // With 3 pages known and 2 more wanted, the run walks sheets 3, 4 and 5, so the limit is 3;
    // sheet 3 is not stored twice.
    run.sheetLimit = sheets + (resuming ? 1 : 0);
    qint64 found = 0;
    run.onSheetStart = [&](const SheetStart &start) {
        if (start.sheet > knownPages()) {
            m_starts.push_back(start);
            ++found;
        }
    };
    // A refused or short run also ends the count; otherwise the loop in reach() could go on
    // forever.
    if (run.run() != PrintOutcome::Printed || run.reachedEnd() || found < sheets)
        m_endKnown = true;
    m_bytesRead = std::max(m_bytesRead, run.importBytesRead());
}

bool PreviewPages::reach(qint64 page)
{
    while (knownPages() < page && !m_endKnown)
        countMore(std::max<qint64>(page - knownPages(), 1));
    return page >= 1 && page <= knownPages();
}

void PreviewPages::prepare(PrintRun &run, qint64 first, qint64 last) const
{
    useInputs(run);
    run.resumeAt = m_starts.at(size_t(first - 1));
    run.sheetLimit = last - first + 1;
}

void PreviewPages::drawPage(qint64 page, PrinterDevice &device) const
{
    PrintRun run(m_frozen, device);
    prepare(run, page, page);
    // Lets run() go ahead while a print is under way instead of returning Busy.
    run.drawsPreview = true;
    run.run();
    m_bytesRead = std::max(m_bytesRead, run.importBytesRead());
}

} // namespace quillet
