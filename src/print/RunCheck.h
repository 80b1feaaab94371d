#pragma once

#include "print/PrintRun.h"
#include "print/RunPart.h"
#include "print/RunState.h"

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace quillet {

// The kinds of problem a check finds, in the order the report groups them.
enum class ProblemKind { Text, Barcode, Postnet, Picture, Record, Paper };

// One problem of one label: record 0 when nothing is merged (or the problem is the merge
// file's own), sheet 0 when it is the layout's.
struct RunProblem {
    ProblemKind kind = ProblemKind::Text;
    qint64 record = 0;
    qint64 sheet = 0;
    int position = 0;
    QString object;   // which object: `text "*Import*[1]"`
    QString text;     // what is wrong, without a full stop
    bool operator==(const RunProblem &) const = default;
};

// The group's heading: "Text that does not fit its box".
QString problemKindName(ProblemKind kind);
// "record 417, label 7 on sheet 42: EAN-13 check digit is wrong"
QString problemLine(const RunProblem &problem);

// Walks a run as it would print (every record, the same placeholders, serial numbers,
// start position and record range) without drawing anything, and lists what would not
// print as the design and data say. The run's refusals and questions (no import file, a
// record range past the file's end) end the check as they would end the print; the
// labels that may not fit the paper are a problem of the check, not a question.
class RunCheck : public RunInputs {
public:
    // A run's own state, on paper of this size (twips).
    RunCheck(const RunState &start, QSizeF paperTwips);
    ~RunCheck();

    std::optional<ResolvedMerge> resolvedMerge;
    qint64 maxRecordBytes = 16ll * 1024 * 1024;
    // After pending events ran at a label position (progress); STOP is seen there.
    std::function<void(qint64 sheet, int position)> onLabel;
    // The report keeps at most this many problems; the rest are only counted.
    qint64 maxProblems = 100000;

    // Printed: the walk ran (problems() says what it found); Refused or Busy as a print.
    PrintOutcome run();
    // STOP: the check ends at its next label position.
    void requestStop();
    bool stopped() const { return m_stopped; }

    // Grouped by kind, each group in the run's order.
    std::vector<RunProblem> problems() const;
    qint64 problemCount() const { return m_found; }
    qint64 labelsChecked() const { return m_labels; }
    // One line a problem, grouped by kind, and a last line for problems left out.
    QStringList reportLines() const;

private:
    class Labels;
    void add(RunProblem problem);

    RunState m_start;
    QSizeF m_paper;
    PrintRun *m_run = nullptr;
    std::vector<RunProblem> m_problems;
    qint64 m_found = 0;
    qint64 m_labels = 0;
    bool m_stopped = false;
};

} // namespace quillet
