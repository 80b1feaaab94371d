#include "print/PrintRun.h"

#include "app/Prompts.h"
#include "merge/MergeCheck.h"
#include "merge/MergeDetect.h"
#include "merge/MergeSource.h"
#include "model/NumberText.h"
#include "model/Stacking.h"
#include "model/TextFile.h"
#include "print/BarcodeDrawing.h"
#include "print/BarcodeLookahead.h"
#include "print/KeptHeap.h"
#include "print/ObjectRenderer.h"
#include "print/Postnet.h"
#include "print/SheetBounds.h"

#include <QFileInfo>

#include <set>

namespace quillet {

namespace {

bool s_running = false;

class RunningFlag {
public:
    RunningFlag() { s_running = true; }
    ~RunningFlag() { s_running = false; }
};

// Why a label's POSTNET codes cannot be drawn from its data; empty when all can.
QString labelPostnetProblem(const RunState &state, const std::vector<int> &postnets)
{
    for (int index : postnets) {
        const TextObject *object = state.design.text(index);
        const QString problem =
            postnetProblem(textObjectText(object->caption, state.importFields, state.labelCounter));
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

std::vector<int> postnetObjectIndexes(const FormDesign &design)
{
    std::vector<int> indexes;
    for (int index : design.textIndexes()) {
        if (design.text(index)->tag == u"postnet" && design.labelKind(index) == ObjectKind::Text)
            indexes.push_back(index);
    }
    return indexes;
}

bool hasImportMarker(const QString &text)
{
    return text.contains(QLatin1StringView("*IMPORT*"), Qt::CaseInsensitive);
}

// Counts what a run would print; the real run follows the same walk.
struct PlanVisitor {
    std::optional<qint64> records;
    std::optional<qint64> stopAt;
    RunPart part;
    RunPlan plan;
    qint64 labelsStarted = 0;
    bool finished = false;

    bool startSheet(qint64) { return !finished; }
    bool label(qint64 sheet, int position)
    {
        const qint64 label = ++labelsStarted;
        const qint64 record = part.firstRecord - 1 + label;
        if (records && record > *records)
            finished = true;
        if (records && part.lastRecord && record > *part.lastRecord)
            finished = true;
        if (stopAt && label >= *stopAt)
            finished = true;
        if (finished)
            return false;
        plan.labels.push_back({sheet, position, records ? record : 0});
        return true;
    }
    void graphicsPass(qint64) {}
    void abandonSheet(qint64) {}
    bool endPage(qint64)
    {
        ++plan.pages;
        return !finished;
    }
};

} // namespace

QString skippedLabelsMessage(const QStringList &skipped, const QStringList &leftOut)
{
    constexpr qsizetype kListed = 10;
    const qsizetype blank = skipped.size();
    const QString labels = blank == 1 ? QStringLiteral("1 label was left blank")
                                      : QStringLiteral("%1 labels were left blank").arg(blank);
    const QString pictures = leftOut.size() == 1
                                 ? QStringLiteral("1 picture was left out")
                                 : QStringLiteral("%1 pictures were left out").arg(leftOut.size());
    QString text = blank > 0 && !leftOut.isEmpty() ? labels + QStringLiteral(" and ") + pictures
                   : blank > 0                     ? labels
                                                   : pictures;
    text += u':';
    const QStringList all = skipped + leftOut;
    for (qsizetype at = 0; at < std::min(kListed, all.size()); ++at)
        text += QStringLiteral("\r\n") + all.at(at);
    if (all.size() > kListed)
        text += QStringLiteral("\r\n... and %1 more.").arg(all.size() - kListed);
    return text;
}

RunPlan planPrintRun(qint64 sheets, int positionsPerSheet, std::optional<qint64> records,
                     std::optional<qint64> stopAtLabel, const RunPart &part)
{
    PlanVisitor visitor;
    visitor.records = records;
    visitor.stopAt = stopAtLabel;
    visitor.part = part;
    walkPrintRun(sheets, positionsPerSheet, visitor, part.startPosition);
    return visitor.plan;
}

// The real run's side of the walk: records, events, crop marks and objects.
class PrintRunVisitor {
public:
    PrintRunVisitor(PrintRun &run, MergeSource *reader)
        : m_run(run), m_state(run.m_run), m_printer(run.m_printer), m_reader(reader),
          m_images(run.m_run.designFileName)
    {
        // Each kind prints in its stacking order, as the card shows it.
        m_labels = stackedIndexes(m_state.design, IndexSpace::Label);
        m_rotated = stackedIndexes(m_state.design, IndexSpace::Rotated);
        m_graphics = stackedIndexes(m_state.design, IndexSpace::Graphics);
        m_barcodes = barcodeObjectIndexes(m_state.design);
        m_postnets = postnetObjectIndexes(m_state.design);
        m_positions = m_state.sheet.printedRows() * m_state.sheet.printedColumns();
    }

    int positions() const { return m_positions; }

    bool stopped() const { return m_state.stopRequested || m_state.endOfData; }

    // A record range ends the data after its last record.
    void setRecordsLeft(std::optional<qint64> left) { m_recordsLeft = left; }
    std::optional<qint64> recordsLeft() const { return m_recordsLeft; }
    const std::vector<int> &barcodeIndexes() const { return m_barcodes; }
    void setLookahead(BarcodeLookahead *lookahead) { m_lookahead = lookahead; }
    qint64 sheetsWalked() const { return m_walked; }

    bool startSheet(qint64 sheet)
    {
        m_sheetFields.clear();
        m_sheetLabels = 0;
        m_blank.assign(size_t(m_positions) + 1, false);
        m_start = {sheet, m_reader ? m_reader->position() : 0, m_state.labelCounter, m_recordsLeft};
        // Checked before the page is fed, so a stopped run feeds no blank page; an output
        // that can no longer be written takes no more sheets.
        return !stopped() && !m_printer.hasWriteFailed();
    }

    bool label(qint64 sheet, int position)
    {
        m_state.labelCounter += 1;
        if (m_reader) {
            bool record = false;
            if (!m_reader->atEnd() && (!m_recordsLeft || *m_recordsLeft > 0)) {
                record = m_reader->readRecord(m_run.countOnly && !m_run.onCheckLabel ? nullptr
                                                                                     : &m_state.importFields);
                if (m_recordsLeft)
                    --*m_recordsLeft;
            }
            if (!record)
                m_state.endOfData = true;
        }
        if (m_lookahead)
            m_lookahead->startLabel();
        if (!m_run.drawsPreview)
            prompts().letEventsRun();
        if (m_run.onLabel)
            m_run.onLabel(sheet, position);
        if (stopped())
            return false;
        // The sheet's page is fed by its first label position, even when nothing is drawn.
        if (++m_sheetLabels == 1) {
            if (m_run.onSheetStart)
                m_run.onSheetStart(m_start);
            m_printer.touchPage();
        }
        if (m_run.countOnly) {
            if (m_run.onCheckLabel)
                m_run.onCheckLabel({sheet, position, m_reader ? qint64(m_state.labelCounter) : 0,
                                    m_reader && m_reader->lastRecordCut()},
                                   m_state);
            return true;
        }
        // The graphics pass draws this position's imported images from this record.
        m_sheetFields.push_back({position, m_state.labelCounter, m_state.importFields});
        m_run.setStatus(PrintRun::statusFor(sheet, position));
        if (m_state.sheet.cropMarks == 1)
            m_run.drawCropMarks(position);
        // A record cut at the reader's bound, or a bar code that cannot hold this label's
        // data, would print a wrong label: the whole label stays blank and the run says
        // which record it was.
        QString problem;
        if (m_reader && m_reader->lastRecordCut())
            problem = QStringLiteral("the record is longer than %1 and was cut there.")
                          .arg(byteSizeText(m_run.maxRecordBytes));
        if (problem.isEmpty())
            problem = labelBarcodeProblem(m_state, m_barcodes);
        if (problem.isEmpty())
            problem = labelPostnetProblem(m_state, m_postnets);
        if (!problem.isEmpty()) {
            m_blank[size_t(position)] = true;
            m_run.skipLabel(labelName(m_state.labelCounter) + problem);
            return true;
        }
        for (int index : m_labels)
            printShapeObject(m_printer, m_state, index, position);
        for (int index : m_labels)
            printLineObject(m_printer, m_state, index, position);
        for (int index : m_labels)
            printTextObject(m_printer, m_state, index, position);
        for (int index : m_rotated)
            printRotatedTextObject(m_printer, m_state, index, position);
        ++m_run.m_labels;
        return true;
    }

    // Images go only where the text pass printed a label (a partial last sheet keeps
    // its empty labels clean), each imported image from that position's own record.
    void graphicsPass(qint64)
    {
        if (m_run.countOnly)
            return;
        for (const SheetLabel &label : m_sheetFields) {
            if (m_blank[size_t(label.position)])
                continue;
            for (int index : m_graphics) {
                const GraphicsObject *object = m_state.design.graphics(index);
                if (!object)
                    continue;
                QString failure;
                if (const ImageComponent *image = m_images.imageFor(index, *object, label.fields, &failure))
                    printGraphicsObject(m_printer, m_state, *object, *image, label.position);
                else if (!failure.isEmpty())
                    reportMissingPicture(index, *object, label.counter, failure);
            }
        }
    }

    // A picture named by the record is named for each label it is missing from; one the
    // design names fails alike at every label and is named once.
    void reportMissingPicture(int index, const GraphicsObject &object, double counter,
                              const QString &failure)
    {
        const bool fixed = GraphicsImages::importFieldOf(object.picture) == 0;
        if (fixed && !m_reportedPictures.insert(index).second)
            return;
        m_run.leaveOutPicture(labelName(counter) + failure
                              + (fixed ? QStringLiteral("; it is left out of every label.")
                                       : QStringLiteral("; it was left out.")));
    }

    QString labelName(double counter) const
    {
        return (m_reader ? QStringLiteral("Record %1: ") : QStringLiteral("Label %1: ")).arg(qint64(counter));
    }

    void abandonSheet(qint64)
    {
        m_run.sheetCountText = QStringLiteral("1");
        m_run.importFileName.clear();
    }

    bool endPage(qint64)
    {
        m_printer.newPage();
        ++m_run.m_sheets;
        ++m_walked;
        if (stopped()) {
            m_run.sheetCountText = QStringLiteral("1");
            m_run.importFileName.clear();
            return false;
        }
        return true;
    }

private:
    PrintRun &m_run;
    RunState &m_state;
    PrinterDevice &m_printer;
    MergeSource *m_reader;
    BarcodeLookahead *m_lookahead = nullptr;
    GraphicsImages m_images;
    std::vector<int> m_labels;
    std::vector<int> m_rotated;
    std::vector<int> m_graphics;
    // Each printed position of the current sheet: its label counter and the import
    // fields it used.
    struct SheetLabel {
        int position;
        double counter;
        ImportFields fields;
    };
    std::vector<SheetLabel> m_sheetFields;
    std::set<int> m_reportedPictures;   // fixed pictures already named as missing
    std::optional<qint64> m_recordsLeft;
    std::vector<int> m_barcodes;
    std::vector<int> m_postnets;
    std::vector<bool> m_blank;   // label positions of this sheet left blank
    int m_sheetLabels = 0;       // label positions of this sheet that got their text pass
    SheetStart m_start;          // of the current sheet
    qint64 m_walked = 0;
    int m_positions = 1;
};

PrintRun::PrintRun(const RunState &start, PrinterDevice &printer,
                   std::function<void(const SheetFormat &)> layoutChoices)
    : m_frozen(start), m_layoutChoices(std::move(layoutChoices)), m_printer(printer)
{
}

bool PrintRun::isRunning()
{
    return s_running;
}

PrintRun::Hold::Hold()
{
    s_running = true;
}

PrintRun::Hold::~Hold()
{
    s_running = false;
}

QString PrintRun::statusFor(qint64 sheet, int position)
{
    return QStringLiteral("Now printing\r\nSheet %1\r\nLabel %2").arg(sheet).arg(position);
}

void PrintRun::setStatus(const QString &text)
{
    if (onStatus)
        onStatus(text);
}

PrintOutcome PrintRun::refuse(const QString &message)
{
    // Nothing has been drawn yet; make sure no empty document comes out.
    m_printer.abortDoc();
    if (onBusy)
        onBusy(false);
    if (!message.isEmpty())
        say(message);
    return PrintOutcome::Refused;
}

void PrintRun::say(const QString &message)
{
    if (onMessage)
        onMessage(message);
    else
        showMessage(message);
}

PrintRun::Sheets PrintRun::askSheetCount()
{
    const double typed = leadingNumber(sheetCountText);
    if (typed >= 1 || sheetCountText == u"...")
        return {true, sheetCountText == u"..." ? -1 : qint64(typed)};
    const std::optional<QString> answer =
        prompts().input(QStringLiteral("Enter number of sheets to be printed"), {}, {});
    const double number = answer ? leadingNumber(*answer) : 0;
    if (number < 1)
        return {};
    sheetCountText = QString::number(qint64(number));
    return {true, qint64(number)};
}

bool PrintRun::designUsesImportFields() const
{
    const FormDesign &design = m_run.design;
    for (int index : design.textIndexes()) {
        if (hasImportMarker(design.text(index)->caption))
            return true;
    }
    for (int index : design.rotatedIndexes()) {
        if (hasImportMarker(design.rotated(index)->caption))
            return true;
    }
    for (int index : design.graphicsIndexes()) {
        if (hasImportMarker(design.graphics(index)->picture))
            return true;
    }
    return false;
}

bool PrintRun::labelsFit()
{
    if (fitAccepted)
        return true;
    const SheetFormat &sheet = m_run.sheet;
    const auto ask = [](const QString &text) {
        return prompts().message(text, QStringLiteral("Warning"), PromptIcon::Exclamation,
                                 PromptButtons::OkCancel)
               == PromptAnswer::Ok;
    };
    if (sheet.sheetTopMargin + sheet.rowCount * sheet.verticalPitch() - sheet.rowGap
            > m_printer.pageHeight()
        && !ask(QStringLiteral("Warning! Labels may not fit on page (vertical).  OK to proceed?")))
        return false;
    if (sheet.sheetLeftMargin + sheet.columnCount * sheet.horizontalPitch() - sheet.columnGap
            > m_printer.pageWidth()
        && !ask(QStringLiteral(
            "Warning! Labels may not fit on page (horizontal).  OK to proceed?")))
        return false;
    return true;
}

void PrintRun::skipLabel(const QString &message)
{
    m_skipped.append(message);
    if (onLabelSkipped)
        onLabelSkipped(message);
}

void PrintRun::leaveOutPicture(const QString &message)
{
    m_leftOut.append(message);
    if (onLabelSkipped)
        onLabelSkipped(message);
}

void PrintRun::drawCropMarks(int position)
{
    const SheetFormat &sheet = m_run.sheet;
    const QPointF origin = sheet.labelOrigin(position);
    m_printer.scaleLeft = -origin.x();
    m_printer.scaleTop = -origin.y();
    m_printer.currentX = 0;
    m_printer.currentY = 0;
    // Crop marks are thin solid black lines whatever the last object drew with (a
    // border's colour, width or style), so every sheet's marks look alike however the
    // run's sheets were shared out.
    m_printer.foreColor = Qt::black;
    m_printer.drawStyle = 0;
    m_printer.drawWidth = 1;
    const double w = sheet.labelWidth;
    const double h = sheet.labelHeight;
    m_printer.line(0, 0, 120, 0);
    m_printer.line(0, 0, 0, 120);
    m_printer.line(w - 120, 0, w, 0);
    m_printer.line(w, 0, w, 120);
    m_printer.line(0, h, 120, h);
    m_printer.line(0, h, 0, h - 120);
    m_printer.line(w - 120, h, w, h);
    m_printer.line(w, h, w, h - 120);
    m_printer.line(w / 2, 0, w / 2, -12);
    m_printer.line(w / 2, h, w / 2, h + 12);
}

QString PrintRun::skipToFirstRecord(MergeSource &reader, const QString &fileName)
{
    // The range is checked against the file first (a second reader, up to the range's
    // last record), so a range past the end prints nothing rather than a short run.
    const qint64 last = part.lastRecord.value_or(part.firstRecord);
    qint64 available = 0;
    if (std::unique_ptr<MergeSource> counter = openMergeSource(fileName, m_resolved)) {
        while (available < last && !counter->atEnd() && counter->readRecord(nullptr))
            ++available;
    }
    if (const QString problem = recordRangeProblem(part, fileName, available); !problem.isEmpty())
        return problem;
    for (qint64 skipped = 1; skipped < part.firstRecord; ++skipped)
        reader.readRecord(nullptr);
    return {};
}

bool PrintRun::mergeFileAccepted(const QString &fileName)
{
    if (warningsAccepted || m_resolved.format == MergeFormat::ImportFile)
        return true;
    const MergeFileReport report = checkMergeFile(fileName, m_resolved);
    if (report.warnings.isEmpty())
        return true;
    return prompts().message(mergeWarningsQuestion(fileName, report.warnings), QStringLiteral("Warning"),
                             PromptIcon::Exclamation, PromptButtons::OkCancel)
           == PromptAnswer::Ok;
}

PrintOutcome PrintRun::run()
{
    if (s_running && !drawsPreview)
        return PrintOutcome::Busy;
    std::optional<RunningFlag> running;
    if (!drawsPreview)
        running.emplace();
    m_labels = 0;
    m_sheets = 0;
    m_reachedEnd = false;
    m_importRead = 0;
    m_skipped.clear();
    m_leftOut.clear();

    if (onBusy)
        onBusy(true);
    // From here on the run reads only its own copy.
    m_run = m_frozen;
    SheetFormat &sheet = m_run.sheet;
    sheet.cropMarks = cropMarks ? 1 : 0;
    if (sheet.rowCount == 0)
        sheet.rowCount = 1;
    if (sheet.columnCount == 0)
        sheet.columnCount = 1;
    if (m_layoutChoices)
        m_layoutChoices(sheet);
    // The document is begun by the first page of the sheet loop, so a refused run
    // leaves nothing behind.

    if (sheet.rowCount < 0 || sheet.columnCount < 0)
        return refuse(QStringLiteral(
            "Nothing was printed: the sheet has no label positions (%1 rows, %2 columns).")
                          .arg(sheet.rowCount)
                          .arg(sheet.columnCount));

    const Sheets sheets = askSheetCount();
    if (!sheets.ok)
        return refuse();

    const bool merging = designUsesImportFields();
    const QString fileName = importFileName.trimmed();
    if (merging && fileName.isEmpty())
        return refuse(QStringLiteral("Please specify file name for imported text."));
    if (!fileName.isEmpty() && !merging)
        return refuse(QStringLiteral(
            "There is an import file, but no import fields are specified'"));

    if (part.isRecordRange() && !merging)
        return refuse(QStringLiteral(
            "Records from ... to ... print part of an import file, but the design has no "
            "import fields; nothing was printed."));

    std::unique_ptr<MergeSource> source;
    // A record range prints on as many sheets as it needs.
    qint64 sheetCount = part.isRecordRange() ? -1 : sheets.count;
    if (merging) {
        m_resolved = resolvedMerge ? *resolvedMerge : resolveMerge(fileName, importOptions);
        QString sourceError;
        source = openMergeSource(fileName, m_resolved, &sourceError);
        if (!source) {
            // A FIFO or a device exists but is no file of records.
            const QFileInfo info(fileName);
            if (info.exists() && !info.isFile())
                return refuse(fileName + QStringLiteral(" is not a regular file: nothing was printed."));
            // A workbook says what kept it from being read.
            if (!sourceError.isEmpty() && info.exists())
                return refuse(sourceError + QStringLiteral(" Nothing was printed."));
            return refuse(importFileName + QStringLiteral(" import file not found"));
        }
        source->setMaxRecordBytes(maxRecordBytes);
        // What the file holds against what would print (checked once, before any page).
        if (!resumeAt && !countOnly && !mergeFileAccepted(fileName))
            return refuse();
    } else if (sheetCount < 0) {
        sheetCount = 0;   // "until the data ends" with no data prints nothing
    }

    if (!labelsFit())
        return refuse();
    // Rows and columns that start past the paper are not visited (their records stay
    // for labels that can be seen); a layout that makes no sense prints nothing.
    const VisitedLayout visited = visitedLayout(sheet, m_printer.pageWidth(), m_printer.pageHeight());
    if (!visited.refusal.isEmpty())
        return refuse(visited.refusal);
    if (const QString problem = startPositionProblem(part, visited.rows * visited.columns);
        !problem.isEmpty())
        return refuse(problem);
    if (merging && resumeAt) {
        source->seek(resumeAt->importOffset);
    } else if (merging && part.isRecordRange()) {
        const QString problem = skipToFirstRecord(*source, fileName);
        if (!problem.isEmpty())
            return refuse(problem);
    }
    if (checkOnly) {
        m_printer.abortDoc();
        return PrintOutcome::Printed;
    }
    sheet.rowCount = qint16(visited.rows);
    sheet.columnCount = qint16(visited.columns);

    // The page origin lies a quarter inch in from the paper corner; a margin under a
    // quarter inch becomes a negative page position, so every label lands where the
    // layout puts it on the paper (a printer that cannot print that close clips).
    sheet.sheetTopMargin -= 360.0f;
    sheet.sheetLeftMargin -= 360.0f;

    // A reprint numbers each record as a run from the first record did.
    m_run.labelCounter = resumeAt ? resumeAt->labelCounter : double(part.firstRecord - 1);
    PrintRunVisitor visitor(*this, source.get());
    if (resumeAt)
        visitor.setRecordsLeft(resumeAt->recordsLeft);
    else if (part.lastRecord)
        visitor.setRecordsLeft(*part.lastRecord - part.firstRecord + 1);
    // A print's merged symbols are encoded ahead; a preview draws a page or two at a time.
    std::optional<KeptHeap> keptHeap;
    std::optional<BarcodeLookahead> lookahead;
    if (!countOnly && !drawsPreview) {
        keptHeap.emplace();
        lookahead.emplace(m_run.design, visitor.barcodeIndexes(),
                          BarcodeLookahead::Start{merging ? fileName : QString(),
                                                  source ? source->position() : 0,
                                                  visitor.recordsLeft(), m_run.labelCounter, m_resolved});
        visitor.setLookahead(&*lookahead);
    }
    const qint64 firstSheet = resumeAt ? resumeAt->sheet : 1;
    qint64 lastSheet = sheetCount;
    const bool limited = sheetLimit >= 0 && (sheetCount < 0 || firstSheet + sheetLimit - 1 < sheetCount);
    if (limited)
        lastSheet = firstSheet + sheetLimit - 1;
    walkPrintRun(lastSheet, visitor.positions(), visitor, part.startPosition, firstSheet);
    m_reachedEnd = !limited || visitor.stopped() || visitor.sheetsWalked() < sheetLimit;
    m_importRead = source ? source->position() : 0;

    if (importFileName.trimmed().isEmpty())
        setStatus(QString());
    m_printer.endDoc();
    sheetCountText = QStringLiteral("1");
    source.reset();
    if (onBusy)
        onBusy(false);
    // A run that begins at a later sheet (or draws a preview's page) was preceded by
    // one that found the data.
    if (m_printer.pagesBegun() == 0 && !drawsPreview && !resumeAt) {
        // An empty import file (or "..." with nothing to merge) feeds no sheet at all.
        say(merging ? fileName + QStringLiteral(" holds no records: nothing was printed.")
                            : QStringLiteral("Nothing was printed: there is no import data for \"...\"."));
        return PrintOutcome::Refused;
    }
    if ((!m_skipped.isEmpty() || !m_leftOut.isEmpty()) && !onLabelSkipped && !drawsPreview)
        say(skippedLabelsMessage(m_skipped, m_leftOut));
    return PrintOutcome::Printed;
}

} // namespace quillet
