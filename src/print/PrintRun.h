#pragma once

#include "merge/MergeOptions.h"
#include "print/PrinterDevice.h"
#include "print/RunInputs.h"
#include "print/RunPart.h"
#include "print/RunState.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace quillet {

// The order of a run: sheets one after another; on each sheet the text pass over the
// label positions, the graphics pass, then the page break. The visitor decides when
// the run ends (end of the merge data, STOP):
//   bool startSheet(sheet)          false: the run ends before this sheet's page
//   bool label(sheet, position)     false: the rest of the text pass is skipped
//   void abandonSheet(sheet)        the first position of a sheet ended the run: the
//                                   sheet gets no graphics pass and no page
//   void graphicsPass(sheet)
//   bool endPage(sheet)             false: no further sheet
// sheets < 0 means "until the visitor ends the run" (else the last sheet's number). The first sheet starts at
// firstPosition (a partly used sheet); its earlier positions are not visited at all.
// A walk may also begin at a later sheet (firstSheet), as a preview drawing one page does.
template <typename Visitor>
void walkPrintRun(qint64 sheets, int positionsPerSheet, Visitor &visitor, int firstPosition = 1,
                  qint64 firstSheet = 1)
{
    for (qint64 sheet = firstSheet; sheets < 0 || sheet <= sheets; ++sheet) {
        if (!visitor.startSheet(sheet))
            return;
        int started = 0;
        for (int position = sheet == 1 ? firstPosition : 1; position <= positionsPerSheet;
             ++position) {
            if (!visitor.label(sheet, position))
                break;
            ++started;
        }
        // A sheet whose first position already found the data at its end (or STOP) would
        // only repeat the last record's images: it is not fed at all.
        if (started == 0) {
            visitor.abandonSheet(sheet);
            return;
        }
        visitor.graphicsPass(sheet);
        if (!visitor.endPage(sheet))
            return;
    }
}

// One label position that got its text pass, with the import record it used
// (records count from 1 across sheets; 0 when nothing is merged).
struct PlannedLabel {
    qint64 sheet = 0;
    int position = 0;
    qint64 record = 0;
    bool operator==(const PlannedLabel &) const = default;
};

struct RunPlan {
    qint64 pages = 0;
    std::vector<PlannedLabel> labels;
};

// What a run prints without drawing anything: records is the number of records the
// import file yields (nothing: no merging); STOP is seen at label stopAtLabel (counted
// from the run's first label); part starts the first sheet later or takes a record range.
RunPlan planPrintRun(qint64 sheets, int positionsPerSheet, std::optional<qint64> records,
                     std::optional<qint64> stopAtLabel = std::nullopt, const RunPart &part = {});

class MergeSource;

// One message for the labels a run left blank and the pictures it left out (blank ones
// first); a long list is cut short.
QString skippedLabelsMessage(const QStringList &skipped, const QStringList &leftOut = {});

// One label a check of the run looks at; the run's state holds its fields and counter.
struct CheckedLabel {
    qint64 sheet = 0;
    int position = 0;
    qint64 record = 0;         // of the import file, counted from 1; 0 when nothing is merged
    bool recordCut = false;    // the record was cut at the reader's bound
};

// Where one sheet of a run begins: enough to print that sheet, and those after it,
// without walking the sheets before it.
struct SheetStart {
    qint64 sheet = 1;
    qint64 importOffset = 0;              // bytes into the import file of its first record
    double labelCounter = 0;              // labels started before it
    std::optional<qint64> recordsLeft;    // of a record range
};

enum class PrintOutcome {
    Printed,     // the run reached the sheet loop and ended the document
    Refused,     // a message or a cancelled question ended it; nothing came out
    Busy,        // another run is under way
};

// RunPrint: prints the design of the program state on the printer, with the window's
// inputs. Messages, the sheet-count question and the fit warnings go through prompts().
// The run works on its own copy of the design and layout (RunState), taken when it starts.
class PrintRun : public RunInputs {
public:
    // A run from the state it was made with; every run() starts again from it. A print
    // hands its layout choices (crop marks, an empty row or column count taken as one)
    // to layoutChoices, which puts them back where the windows share them; a preview's
    // run has none, and nothing goes back.
    PrintRun(const RunState &start, PrinterDevice &printer,
             std::function<void(const SheetFormat &)> layoutChoices = {});

    // The window's controls are the inputs (RunInputs); the run writes the import file
    // name and the number of sheets back as the window shows them afterwards. How the
    // file is read, when already decided for every run of a print:
    std::optional<ResolvedMerge> resolvedMerge;
    // The most one import record may hold; a longer one is cut there and its label left
    // blank.
    qint64 maxRecordBytes = 16ll * 1024 * 1024;
    // Only the checks that can refuse a run (with their questions) and no page: Printed
    // then means the run would go ahead.
    bool checkOnly = false;
    // The fit warnings were already answered OK (by a check-only run).
    bool fitAccepted = false;
    // What the merge file holds that would not print as it says (records of another
    // number of fields, a header line printed as a label...) was already accepted.
    bool warningsAccepted = false;
    // Print from a sheet whose start an earlier run reported (onSheetStart), and at
    // most sheetLimit sheets (< 0: to the run's end).
    std::optional<SheetStart> resumeAt;
    qint64 sheetLimit = -1;
    // Each sheet that gets at least one label, as the run reaches it.
    std::function<void(const SheetStart &)> onSheetStart;
    // Only walk the sheets and read the records, drawing nothing: a preview counting
    // its pages.
    bool countOnly = false;
    // With countOnly, a check of the run: each label's record is split into its fields
    // as a print would, and the label handed here instead of being drawn.
    std::function<void(const CheckedLabel &, const RunState &)> onCheckLabel;
    // Pages for a preview: no events run between labels (the preview is drawing), no
    // other run is held off, and an empty result is no message.
    bool drawsPreview = false;

    std::function<void(const QString &)> onStatus;
    std::function<void(bool busy)> onBusy;
    // After pending events ran at a label position (progress, tests).
    std::function<void(qint64 sheet, int position)> onLabel;
    // A label position left blank because one of its bar codes cannot hold its data
    // ("Record 17: EAN-13 needs 12 or 13 digits.") or its record was cut at the reader's
    // bound, or a picture left out because it cannot be loaded ("Record 3: the picture
    // a.png cannot be loaded (it does not exist); it was left out."). Without a handler
    // the run shows them all in one message at its end.
    std::function<void(const QString &)> onLabelSkipped;
    // Where the run's messages go instead of the prompts: a run on another thread than
    // the windows' hands them to the thread that shows them.
    std::function<void(const QString &)> onMessage;

    PrintOutcome run();

    // STOP: the run ends at its next label position.
    void requestStop() { m_run.stopRequested = true; }
    // The run's working state: its last record, label counter, end of data.
    const RunState &runState() const { return m_run; }

    qint64 labelsPrinted() const { return m_labels; }
    qint64 sheetsPrinted() const { return m_sheets; }
    const QStringList &skippedLabels() const { return m_skipped; }
    const QStringList &leftOutPictures() const { return m_leftOut; }
    // The walk ended because the data or the sheets did, not at sheetLimit.
    bool reachedEnd() const { return m_reachedEnd; }
    // How far into the import file the run read, in bytes.
    qint64 importBytesRead() const { return m_importRead; }
    // How the run read its import file.
    const ResolvedMerge &mergeReading() const { return m_resolved; }

    // True while any run is under way; a second run is refused.
    static bool isRunning();
    // Holds off other runs while it lives: a print shared out among threads, whose
    // ranges run as previews do.
    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;
    };

    static QString statusFor(qint64 sheet, int position);

private:
    struct Sheets { bool ok = false; qint64 count = 0; };
    Sheets askSheetCount();
    bool designUsesImportFields() const;
    bool labelsFit();
    PrintOutcome refuse(const QString &message = {});
    void say(const QString &message);
    void setStatus(const QString &text);
    void drawCropMarks(int position);
    void skipLabel(const QString &message);
    void leaveOutPicture(const QString &message);
    QString skipToFirstRecord(MergeSource &reader, const QString &fileName);
    bool mergeFileAccepted(const QString &fileName);

    friend class PrintRunVisitor;

    RunState m_frozen;              // the state each of its runs starts from
    std::function<void(const SheetFormat &)> m_layoutChoices;
    RunState m_run;
    PrinterDevice &m_printer;
    qint64 m_labels = 0;
    qint64 m_sheets = 0;
    bool m_reachedEnd = false;
    qint64 m_importRead = 0;
    ResolvedMerge m_resolved;
    QStringList m_skipped;
    QStringList m_leftOut;
};

} // namespace quillet
