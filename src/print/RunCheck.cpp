#include "print/RunCheck.h"

#include "components/ImageComponent.h"
#include "components/RotatedText.h"
#include "components/TextRoom.h"
#include "model/BarcodeTag.h"
#include "print/BarcodeDrawing.h"
#include "print/ObjectRenderer.h"
#include "print/Postnet.h"
#include "model/TextFile.h"
#include "merge/MergeCheck.h"
#include "print/RecordingDevice.h"
#include "print/SymbolCapacity.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <thread>
#include <map>
#include <set>

namespace quillet {

namespace {

// The card sizes a self-sizing label to the screen's text, a pixel at a time; less than
// this past the box is no overflow anyone would see.
constexpr double kTextSlackTwips = 15;
// A merged field of millions of characters is measured only this far: it is far past
// any box already.
constexpr qsizetype kMeasuredLines = 500;
constexpr qsizetype kMeasuredCharacters = 2000;
// Loaded pictures remembered by name, so a photo a thousand records share loads once.
constexpr size_t kRememberedPictures = 4096;
// Kerning moves a line's characters closer far more often than apart, and never by this much.
constexpr double kKerningAllowance = 1.05;
// Bar codes encoded together, and the threads that share them.
constexpr size_t kEncodedTogether = 4096;
constexpr size_t kMostThreads = 8;

QString lengthText(double twips, bool inches)
{
    return inches ? QStringLiteral("%1 in").arg(twips / 1440.0, 0, 'f', 2)
                  : QStringLiteral("%1 mm").arg(twips / (1440.0 / 25.4), 0, 'f', 1);
}

// How the report names an object: its kind and the first line of its caption.
QString objectName(const QString &kind, const QString &caption)
{
    qsizetype end = 0;
    while (end < caption.size() && caption.at(end) != u'\r' && caption.at(end) != u'\n')
        ++end;
    QString shown = caption.left(end);
    if (shown.size() > 40)
        shown = shown.left(37) + QStringLiteral("...");
    return QStringLiteral("%1 \"%2\"").arg(kind, shown);
}

QString withoutFullStop(QString text)
{
    while (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

} // namespace

QString problemKindName(ProblemKind kind)
{
    switch (kind) {
    case ProblemKind::Text: return QStringLiteral("Text that does not fit its box");
    case ProblemKind::Barcode: return QStringLiteral("Bar codes that cannot hold their data");
    case ProblemKind::Postnet: return QStringLiteral("POSTNET codes");
    case ProblemKind::Picture: return QStringLiteral("Pictures that cannot be loaded");
    case ProblemKind::Record: return QStringLiteral("Merge records");
    case ProblemKind::Paper: return QStringLiteral("Labels off the paper");
    }
    return {};
}

QString problemLine(const RunProblem &problem)
{
    QString where;
    if (problem.record > 0)
        where = QStringLiteral("record %1, ").arg(problem.record);
    if (problem.position > 0)
        where += problem.sheet > 0 ? QStringLiteral("label %1 on sheet %2").arg(problem.position).arg(problem.sheet)
                                   : QStringLiteral("label %1").arg(problem.position);
    else
        where.chop(2);
    if (where.isEmpty() && problem.object.isEmpty())
        where = QStringLiteral("the run");
    QString line = where.isEmpty() ? QString() : where + QStringLiteral(": ");
    if (!problem.object.isEmpty())
        line += problem.object + QStringLiteral(": ");
    return line + problem.text;
}

// The check's side of each label: every object measured, encoded or loaded as the
// renderers would, nothing drawn.
class RunCheck::Labels {
    // The advance of each Latin-1 character of one font, measured once.
    struct Advances {
        std::array<double, 256> of;
        Advances() { of.fill(-1); }
        // The sum of the characters' advances; -1 when one is outside the table.
        double estimate(const QString &line, const PrinterDevice &measure)
        {
            double sum = 0;
            for (QChar c : line) {
                if (c.unicode() >= of.size())
                    return -1;
                double &advance = of[c.unicode()];
                if (advance < 0)
                    advance = measure.textWidth(QString(c));
                sum += advance;
            }
            return sum;
        }
    };

public:
    Labels(RunCheck &check, const RunState &start, QSizeF paper)
        : m_check(check), m_measure(paper), m_paper(paper), m_inches(start.sheet.inches()),
          m_designFileName(start.designFileName)
    {
        m_measure.setRecording(false);
        const FormDesign &design = start.design;
        for (int index : design.textIndexes()) {
            if (design.labelKind(index) != ObjectKind::Text)
                continue;
            const QString &tag = design.text(index)->tag;
            if (tag == u"postnet")
                m_postnets.push_back(index);
            else if (const std::optional<BarcodeSpec> spec = barcodeSpecOf(tag)) {
                m_barcodes.push_back(index);
                m_specs[index] = *spec;
            }
            else if (tag != u"barcode")
                m_texts.push_back(index);
        }
        m_graphics = design.graphicsIndexes();
        m_rotated = design.rotatedIndexes();
    }

    void label(const CheckedLabel &label, const RunState &state)
    {
        const RunProblem at{ProblemKind::Text, label.record, label.sheet, label.position, {}, {}};
        checkPaper(at, state);
        if (label.recordCut)
            add(at, ProblemKind::Record, {},
                QStringLiteral("the record is longer than %1 and was cut there")
                    .arg(byteSizeText(m_check.maxRecordBytes)));
        for (int index : m_texts)
            checkText(at, state, index);
        for (int index : m_rotated)
            checkRotated(at, state, index);
        for (int index : m_barcodes)
            checkBarcode(at, state, index);
        for (int index : m_postnets)
            checkPostnet(at, state, index);
        for (int index : m_graphics)
            checkPicture(at, state, index);
    }

private:
    void add(const RunProblem &at, ProblemKind kind, const QString &object, const QString &text)
    {
        RunProblem problem = at;
        problem.kind = kind;
        problem.object = object;
        problem.text = text;
        m_check.add(std::move(problem));
    }

    // A fixed text or picture is the same on every label: it is looked at once. Texts and
    // pictures number their objects in index spaces of their own.
    bool firstTime(int index, bool varies, bool picture = false)
    {
        return varies || (picture ? m_fixedPictures : m_fixedSeen).insert(index).second;
    }

    void checkPaper(const RunProblem &at, const RunState &state)
    {
        if (!m_positionsSeen.insert(at.position).second)
            return;
        const SheetFormat &sheet = state.sheet;
        // The run's layout counts from the page origin, a quarter inch in from the paper.
        const QPointF origin = sheet.labelOrigin(at.position)
                               + QPointF(PrinterDevice::kOriginInset, PrinterDevice::kOriginInset);
        const double right = origin.x() + sheet.labelWidth - m_paper.width();
        const double bottom = origin.y() + sheet.labelHeight - m_paper.height();
        QStringList edges;
        if (right > 0)
            edges << QStringLiteral("%1 past the paper's right edge").arg(lengthText(right, m_inches));
        if (bottom > 0)
            edges << QStringLiteral("%1 past the paper's bottom edge").arg(lengthText(bottom, m_inches));
        if (origin.x() < 0)
            edges << QStringLiteral("%1 past the paper's left edge").arg(lengthText(-origin.x(), m_inches));
        if (origin.y() < 0)
            edges << QStringLiteral("%1 past the paper's top edge").arg(lengthText(-origin.y(), m_inches));
        if (!edges.isEmpty())
            add(at, ProblemKind::Paper, {},
                QStringLiteral("the label runs ") + edges.join(QStringLiteral(" and ")));
    }

    void checkText(const RunProblem &at, const RunState &state, int index)
    {
        const TextObject *object = state.design.text(index);
        const bool varies = textObjectTextVaries(object->caption);
        // A fixed self-sizing caption is its own box: the card shows all of it, as the
        // page prints it, whatever width the file stored. A merged one is measured against
        // the box its placeholder gave it.
        if (object->autoSize && !varies)
            return;
        if (!firstTime(index, varies))
            return;
        const QString text = textObjectText(object->caption, state.importFields, state.labelCounter);
        if (text.isEmpty())
            return;
        m_measure.fontName = object->fontName;
        m_measure.fontSize = object->fontSize;
        m_measure.fontBold = object->fontBold;
        m_measure.fontItalic = object->fontItalic;
        m_measure.fontUnderline = object->fontUnderline;
        // The renderer prints every line from the box's left edge (right and centred lines
        // within the widest), one text height apart.
        const QStringList measured =
            roomLines(text, TextRoom{kMeasuredLines, kMeasuredCharacters});
        // Empty lines at the end take room but show nothing.
        qsizetype lines = lineCount(text);
        if (lines <= measured.size()) {
            while (lines > 1 && measured.at(lines - 1).trimmed().isEmpty())
                --lines;
        }
        // At the object's own size first; a shrink-to-fit text that does not fit there is
        // measured again at the size the renderer picks, and only its floor can fail it.
        Overflow overflow = overflowAt(*object, measured, lines, &m_advances[index]);
        QString floorNote;
        if (object->shrinkToFit && overflow.any()) {
            m_measure.fontSize = fittedTextSize(m_measure, *object, text);
            overflow = overflowAt(*object, measured, lines, nullptr);
            floorNote = QStringLiteral(" even at the floor of %1 pt").arg(m_measure.fontSize);
        }
        const auto name = [&] { return objectName(QStringLiteral("text"), object->caption); };
        if (overflow.wider > kTextSlackTwips)
            add(at, ProblemKind::Text, name(),
                (lines == 1 ? QStringLiteral("the text is %1 wider than its box").arg(lengthText(overflow.wider, m_inches))
                            : QStringLiteral("line %1 is %2 wider than its box")
                                  .arg(overflow.widestLine + 1)
                                  .arg(lengthText(overflow.wider, m_inches)))
                    + floorNote);
        if (overflow.below > kTextSlackTwips)
            add(at, ProblemKind::Text, name(),
                QStringLiteral("line %1 of %2 and those after it run %3 below its box")
                    .arg(overflow.firstBelow + 1)
                    .arg(lines)
                    .arg(lengthText(overflow.below, m_inches))
                    + floorNote);
    }

    // A merged rotated text's box grows along the way it reads as far as the label lets
    // it (fitRotatedText) and keeps the design's size across; what does not fit is cut.
    // A fixed one is cut on the card just as on the page.
    void checkRotated(const RunProblem &at, const RunState &state, int index)
    {
        const RotatedTextObject *object = state.design.rotated(index);
        if (!object)
            return;
        int angle = object->angle % 360;
        if (angle < 0)
            angle += 360;
        if (angle % 90 != 0)
            return;
        bool substituted = false;
        const QString text = rotatedObjectText(object->caption, state.importFields, state.labelCounter, &substituted);
        if (!substituted || text.trimmed().isEmpty())
            return;
        // Empty lines at the end take room but show nothing.
        QString shown = text;
        while (shown.endsWith(u'\n') || shown.endsWith(u'\r') || shown.endsWith(u' '))
            shown.chop(1);
        const QSizeF size = measureTextTwips(shown, rotatedTextFont(*object));
        const double longer = size.width() - fitRotatedText(*object, size.width(), state.sheet).room;
        const double across = angle % 180 == 0 ? object->height : object->width;
        const double thicker = size.height() - across;
        const auto name = [&] { return objectName(QStringLiteral("rotated text"), object->caption); };
        if (longer > kTextSlackTwips)
            add(at, ProblemKind::Text, name(),
                QStringLiteral("the text is %1 longer than its label has room for").arg(lengthText(longer, m_inches)));
        if (thicker > kTextSlackTwips)
            add(at, ProblemKind::Text, name(),
                QStringLiteral("its lines run %1 past the side of its box").arg(lengthText(thicker, m_inches)));
    }

    struct Overflow {
        double wider = 0;            // the widest line past the box's width
        qsizetype widestLine = 0;
        double below = 0;            // the last line's foot past the box's
        qsizetype firstBelow = 0;    // the first line whose foot is past it
        bool any() const { return wider > kTextSlackTwips || below > kTextSlackTwips; }
    };

    // How far the lines run past the box at the measuring device's font: the renderer
    // prints every line from the box's left edge (right and centred lines within the
    // widest, or within a fixed-width box), one text height apart.
    Overflow overflowAt(const TextObject &object, const QStringList &measured, qsizetype lines, Advances *advances)
    {
        Overflow overflow;
        double widestWidth = 0;
        for (qsizetype at = 0; at < measured.size(); ++at) {
            // Shaping a line costs far more than the check's other work; a line whose
            // characters' own advances, kerning allowed for, leave room fits for sure.
            if (advances) {
                if (const double estimate = advances->estimate(measured.at(at), m_measure);
                    estimate >= 0 && estimate * kKerningAllowance <= object.width)
                    continue;
            }
            const double width = m_measure.textWidth(measured.at(at));
            if (width > widestWidth) {
                widestWidth = width;
                overflow.widestLine = at;
            }
        }
        overflow.wider = std::max(0.0, widestWidth - object.width);
        if (lines > 1) {
            const double lineHeight = m_measure.textHeight();
            overflow.below = std::max(0.0, double(lines) * lineHeight - object.height);
            overflow.firstBelow =
                std::max<qsizetype>(1, qsizetype((object.height + kTextSlackTwips) / lineHeight));
        }
        return overflow;
    }

    void checkBarcode(const RunProblem &at, const RunState &state, int index)
    {
        const TextObject *object = state.design.text(index);
        if (!firstTime(index, textObjectTextVaries(object->caption)))
            return;
        // Encoding is most of a bar code's check (a QR Code scores eight masks): data that
        // surely fits is not encoded, and the rest a batch at a time on every processor.
        QString data = textObjectText(object->caption, state.importFields, state.labelCounter);
        if (symbolSurelyEncodes(m_specs[index], data, QSizeF(object->width, object->height)))
            return;
        m_pending.push_back({at, index, std::move(data)});
        if (m_pending.size() >= kEncodedTogether)
            flushBarcodes(state.design);
    }

public:
    // Encodes the bar codes still waiting and reports those that cannot hold their data,
    // in the run's order.
    void flushBarcodes(const FormDesign &design)
    {
        if (m_pending.empty())
            return;
        std::vector<QString> errors(m_pending.size());
        const auto encode = [&](size_t from, size_t step) {
            for (size_t at = from; at < m_pending.size(); at += step) {
                const TextObject *object = design.text(m_pending[at].index);
                const BarcodeSymbol symbol = encodeBarcodeAfresh(*barcodeSpecOf(object->tag), m_pending[at].data,
                                                                 QSizeF(object->width, object->height));
                if (!symbol.ok())
                    errors[at] = symbol.error;
            }
        };
        const size_t threads = std::min<size_t>({kMostThreads, std::max(1u, std::thread::hardware_concurrency()),
                                                 (m_pending.size() + 63) / 64});
        std::vector<std::thread> helpers;
        try {
            for (size_t from = 1; from < threads; ++from)
                helpers.emplace_back(encode, from, threads);
        } catch (const std::system_error &) {
            // No more threads to be had: those started share the work with this one.
        }
        const size_t step = helpers.size() + 1;
        if (step < threads) {
            // Work the missing helpers would have done is done here.
            for (size_t from = step; from < threads; ++from)
                encode(from, threads);
        }
        encode(0, threads);
        for (std::thread &helper : helpers)
            helper.join();
        for (size_t at = 0; at < m_pending.size(); ++at) {
            if (!errors[at].isEmpty())
                add(m_pending[at].at, ProblemKind::Barcode,
                    objectName(QStringLiteral("bar code"), design.text(m_pending[at].index)->caption),
                    withoutFullStop(errors[at]));
        }
        m_pending.clear();
    }

private:
    void checkPostnet(const RunProblem &at, const RunState &state, int index)
    {
        const TextObject *object = state.design.text(index);
        if (!firstTime(index, textObjectTextVaries(object->caption)))
            return;
        const QString text = textObjectText(object->caption, state.importFields, state.labelCounter);
        // Only a text of another number of digits can be wrong; most are not.
        qsizetype digits = 0;
        for (QChar c : text) {
            if (c >= u'0' && c <= u'9')
                ++digits;
        }
        if (digits == 5 || digits == 9 || digits == 11)
            return;
        const QString problem = postnetProblem(text);
        if (!problem.isEmpty())
            add(at, ProblemKind::Postnet, objectName(QStringLiteral("POSTNET code"), object->caption),
                QStringLiteral("%1; \"%2\" has %3").arg(withoutFullStop(problem), text.left(40)).arg(digits));
    }

    void checkPicture(const RunProblem &at, const RunState &state, int index)
    {
        const GraphicsObject *object = state.design.graphics(index);
        if (!object)
            return;
        const int field = GraphicsImages::importFieldOf(object->picture);
        const bool imported = object->picture.startsWith(QLatin1StringView("*IMPORT*"), Qt::CaseInsensitive);
        if (!firstTime(index, imported, true))
            return;
        const QString name = imported ? (field > 0 ? state.importFields[size_t(field)] : QString())
                                      : object->picture;
        if (name.trimmed().isEmpty())
            return;
        const QString file = resolveImageFile(name, m_designFileName);
        auto known = m_pictures.find(file);
        if (known == m_pictures.end()) {
            if (m_pictures.size() >= kRememberedPictures)
                m_pictures.clear();
            ImageComponent image;
            image.load(file, QSizeF(object->width, object->height));
            known = m_pictures.emplace(file, image.errCode() == 0 ? QString() : imageFailureText(image)).first;
        }
        if (!known->second.isEmpty())
            add(at, ProblemKind::Picture, objectName(QStringLiteral("picture"), object->picture), known->second);
    }

    struct PendingBarcode {
        RunProblem at;
        int index = 0;
        QString data;
    };
    std::vector<PendingBarcode> m_pending;

    RunCheck &m_check;
    RecordingDevice m_measure;
    std::map<int, Advances> m_advances;
    QSizeF m_paper;
    bool m_inches = false;
    QString m_designFileName;
    std::vector<int> m_texts, m_barcodes, m_postnets, m_graphics, m_rotated;
    std::map<int, BarcodeSpec> m_specs;   // of each bar code, read from its tag once
    std::set<int> m_fixedSeen, m_fixedPictures;
    std::set<int> m_positionsSeen;
    std::map<QString, QString> m_pictures;   // file name: its problem, or empty
};

RunCheck::RunCheck(const RunState &start, QSizeF paperTwips) : m_start(start), m_paper(paperTwips) {}

RunCheck::~RunCheck() = default;

void RunCheck::requestStop()
{
    if (m_run)
        m_run->requestStop();
}

void RunCheck::add(RunProblem problem)
{
    ++m_found;
    if (qint64(m_problems.size()) < maxProblems)
        m_problems.push_back(std::move(problem));
}

PrintOutcome RunCheck::run()
{
    m_problems.clear();
    m_found = 0;
    m_labels = 0;
    m_stopped = false;
    RecordingDevice paper(m_paper);
    paper.setRecording(false);
    PrintRun run(m_start, paper);
    giveTo(run);
    run.resolvedMerge = resolvedMerge;
    run.maxRecordBytes = maxRecordBytes;
    run.countOnly = true;
    // Labels past the paper are reported with the rest, not asked about.
    run.fitAccepted = true;
    Labels labels(*this, m_start, m_paper);
    run.onCheckLabel = [&](const CheckedLabel &label, const RunState &state) {
        ++m_labels;
        labels.label(label, state);
    };
    run.onLabel = [this](qint64 sheet, int position) {
        if (onLabel)
            onLabel(sheet, position);
    };
    m_run = &run;
    const PrintOutcome outcome = run.run();
    m_run = nullptr;
    labels.flushBarcodes(m_start.design);
    m_stopped = run.runState().stopRequested;
    // What a delimited file holds that would not print as it says (records of another
    // number of fields, a header line printed as a label) is the file's, named once.
    if (outcome == PrintOutcome::Printed && !m_stopped && !importFileName.trimmed().isEmpty()
        && run.mergeReading().format != MergeFormat::ImportFile) {
        const QString file = importFileName.trimmed();
        for (const QString &warning : checkMergeFile(file, run.mergeReading()).warnings)
            add({ProblemKind::Record, 0, 0, 0, QStringLiteral("merge file ") + file, withoutFullStop(warning)});
    }
    return outcome;
}

std::vector<RunProblem> RunCheck::problems() const
{
    std::vector<RunProblem> grouped = m_problems;
    std::stable_sort(grouped.begin(), grouped.end(),
                     [](const RunProblem &a, const RunProblem &b) { return a.kind < b.kind; });
    return grouped;
}

QStringList RunCheck::reportLines() const
{
    QStringList lines;
    for (const RunProblem &problem : problems())
        lines << problemLine(problem);
    if (m_found > qint64(m_problems.size()))
        lines << QStringLiteral("... and %1 more problems").arg(m_found - qint64(m_problems.size()));
    return lines;
}

} // namespace quillet
