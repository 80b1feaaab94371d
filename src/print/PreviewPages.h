#pragma once

#include "print/PrintRun.h"

#include <QSizeF>
#include <vector>

namespace quillet {

// The pages of a print run as a preview shows them. It takes its own copy of the design
// and layout when it opens and draws each page through the run itself (a run that
// begins at that page's sheet), so a page looks exactly as printing puts it. Pages
// are counted lazily: nothing reads the import file further than the pages asked for.
class PreviewPages : public RunInputs {
public:
    PreviewPages(const RunState &start, QSizeF paperTwips);


    // The checks and questions printing makes first (a missing file, the number of
    // sheets, the fit); false when they refused (their messages were shown).
    bool check();

    // Counts on until the page is known; false when the run has no such page.
    bool reach(qint64 page);
    // Counts up to sheets more pages, unless the end is already known.
    void countMore(qint64 sheets);
    qint64 knownPages() const { return qint64(m_starts.size()); }
    bool endKnown() const { return m_endKnown; }

    // Draws a page (counted from 1, already reached) on the device, alone.
    void drawPage(qint64 page, PrinterDevice &device) const;
    // Sets up a run that prints pages first to last (reached) on its own device.
    void prepare(PrintRun &run, qint64 first, qint64 last) const;

    const RunState &state() const { return m_frozen; }
    QSizeF paper() const { return m_paper; }
    // How far into the import file the preview has read, in bytes.
    qint64 importBytesRead() const { return m_bytesRead; }

private:
    void useInputs(PrintRun &run) const;

    RunState m_frozen;
    std::optional<ResolvedMerge> m_resolved;
    QSizeF m_paper;
    std::vector<SheetStart> m_starts;
    bool m_endKnown = false;
    mutable qint64 m_bytesRead = 0;
};

} // namespace quillet
