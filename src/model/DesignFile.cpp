#include "model/DesignFile.h"
#include "model/Stacking.h"

#include "model/TextFit.h"

#include "model/NumberText.h"
#include "model/TextFile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

namespace quillet {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// ---- writing --------------------------------------------------------------------

// One value a line. A single-line field that holds a line break would shift every
// later line of the file, so breaks inside such fields are written as blanks.
class LineWriter {
public:
    void value(const QString &text)
    {
        if (text.contains(u'\r') || text.contains(u'\n')) {
            QString flat = text;
            flat.replace(kCrLf, QStringLiteral(" "));
            flat.replace(u'\r', u' ');
            flat.replace(u'\n', u' ');
            m_out += flat;
        } else {
            m_out += text;
        }
        m_out += kCrLf;
    }
    void number(double v) { value(formatFloat(v)); }
    void integer(qint64 v) { value(QString::number(v)); }
    void truth(bool v) { value(truthText(v)); }
    void empty() { m_out += kCrLf; }

    // A caption takes one line of the file for each of its lines (an empty caption one
    // empty line); any kind of line break in it ends a line.
    void caption(const QString &text)
    {
        qsizetype start = 0;
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = text[i];
            if (c == u'\r' || c == u'\n') {
                m_out += QStringView(text).mid(start, i - start);
                m_out += kCrLf;
                if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                    ++i;
                start = i + 1;
            }
        }
        m_out += QStringView(text).mid(start);
        m_out += kCrLf;
    }

    QString take() { return std::move(m_out); }

private:
    QString m_out;
};

void writeHeader(LineWriter &out, const SheetFormat &sheet)
{
    out.value(QStringLiteral("FORMAT2"));
    out.value(sheet.inchFormat);
    out.value(sheet.metricFormat);
    out.number(sheet.sheetLeftMargin);
    out.number(sheet.sheetTopMargin);
    // The card rectangle always has the label's size.
    out.number(sheet.labelWidth);
    out.number(sheet.labelHeight);
    out.integer(sheet.rowCount);
    out.integer(sheet.columnCount);
    out.number(sheet.columnGap);
    out.number(sheet.rowGap);
    out.empty();
    out.empty();
}

void writeGraphics(LineWriter &out, int index, const GraphicsObject &g)
{
    out.value(QStringLiteral("*GRAPHICS*"));
    out.integer(index);
    out.value(g.picture);
    out.number(g.left);
    out.number(g.top);
    out.number(g.width);
    out.number(g.height);
    out.value(g.tag);
    out.integer(g.dragMode);
    // A quarter turn goes on a tenth line, written only for a turned image: a reader that
    // knows nine lines ignores the line after them, and an unturned image is written
    // exactly as it always was.
    if (g.quarterTurns != 0)
        out.integer(g.quarterTurns);
}

void writeShape(LineWriter &out, int index, const DrawnShape &s)
{
    out.value(QStringLiteral("*SHAPE*"));
    out.integer(index);
    out.integer(s.fillStyle);
    out.integer(s.borderStyle);
    out.integer(s.fillColor);
    out.integer(s.borderColor);
    out.integer(s.borderWidth);
    out.number(s.left);
    out.number(s.top);
    out.number(s.width);
    out.number(s.height);
    out.integer(s.shape);
    out.value(s.tag);
}

void writeLine(LineWriter &out, int index, const DrawnLine &l)
{
    out.value(QStringLiteral("*LINE*"));
    out.integer(index);
    out.integer(l.borderStyle);
    out.integer(l.borderColor);
    out.integer(l.borderWidth);
    out.number(l.x1);
    out.number(l.y1);
    out.number(l.x2);
    out.number(l.y2);
}

void writeText(LineWriter &out, int index, const TextObject &t)
{
    out.value(QStringLiteral("*TEXT*"));
    out.integer(index);
    out.caption(t.caption);
    out.value(QStringLiteral("*PROPERTIES*"));
    // The size goes before and after the font name so that it survives the font change.
    out.number(t.fontSize);
    out.value(t.fontName);
    out.number(t.fontSize);
    out.truth(t.fontBold);
    out.truth(t.fontUnderline);
    out.truth(t.fontItalic);
    out.empty(); // lines the property list up with the rotated-text one
    out.integer(t.foreColor);
    out.integer(t.borderStyle);
    out.number(t.left);
    out.number(t.top);
    out.number(t.width);
    out.number(t.height);
    out.truth(t.autoSize);
    out.integer(t.backStyle);
    out.integer(t.backColor);
    out.integer(t.alignment);
    out.value(t.linkItem);
    out.value(t.tag);
    out.integer(t.dragMode);
    // Fitting goes on a line after the last named one, written only when asked for: an
    // older reader ignores it, and every other text is written as it always was.
    if (hasTextFit(t))
        out.value(textFitLine(t));
}

void writeRotated(LineWriter &out, int index, const RotatedTextObject &r)
{
    out.value(QStringLiteral("*ROTATE*"));
    out.integer(index);
    out.caption(r.caption);
    out.value(QStringLiteral("*PROPERTIES*"));
    out.number(r.fontSize);
    out.value(r.fontName);
    out.number(r.fontSize);
    out.truth(r.fontBold);
    out.truth(r.fontUnderline);
    out.truth(r.fontItalic);
    out.integer(r.angle);
    out.integer(r.foreColor);
    out.number(r.left);
    out.number(r.top);
    out.number(r.width);
    out.number(r.height);
    out.integer(r.backStyle);
    out.integer(r.backColor);
    out.value(r.tag);
    out.integer(r.dragMode);
}

// ---- reading --------------------------------------------------------------------

// Walks the text line by line (CR LF, lone LF or lone CR) without copying it.
class LineReader {
public:
    explicit LineReader(const QString &text) : m_text(text) {}

    bool next(QStringView &line)
    {
        const qsizetype n = m_text.size();
        if (m_pos >= n)
            return false;
        qsizetype end = m_pos;
        while (end < n && m_text[end] != u'\r' && m_text[end] != u'\n')
            ++end;
        line = m_text.mid(m_pos, end - m_pos);
        if (end < n && m_text[end] == u'\r' && end + 1 < n && m_text[end + 1] == u'\n')
            ++end;
        m_pos = end + 1;
        return true;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

enum class Marker { None, Graphics, Shape, Line, Text, Rotate, Properties };

// Only blanks around a marker are dropped: a line with a tab is a caption line.
QStringView withoutBlanks(QStringView line)
{
    while (line.startsWith(u' '))
        line = line.mid(1);
    while (line.endsWith(u' '))
        line.chop(1);
    return line;
}

Marker markerOf(QStringView line)
{
    const QStringView trimmed = withoutBlanks(line);
    if (trimmed.size() < 6 || trimmed.size() > 12 || !trimmed.startsWith(u'*'))
        return Marker::None;
    const QString upper = trimmed.toString().toUpper();
    if (upper == u"*GRAPHICS*")
        return Marker::Graphics;
    if (upper == u"*SHAPE*")
        return Marker::Shape;
    if (upper == u"*LINE*")
        return Marker::Line;
    if (upper == u"*TEXT*")
        return Marker::Text;
    if (upper == u"*ROTATE*")
        return Marker::Rotate;
    if (upper == u"*PROPERTIES*")
        return Marker::Properties;
    return Marker::None;
}

bool fitsFloat(double v)
{
    return std::isfinite(v) && std::fabs(v) <= double(std::numeric_limits<float>::max());
}

std::optional<qint32> toInt32(double v)
{
    const double rounded = roundHalfEven(v);
    if (!std::isfinite(rounded) || rounded < double(std::numeric_limits<qint32>::min())
        || rounded > double(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return static_cast<qint32>(rounded);
}

// "number": the number at the start of the line, 0 when there is none. A value the
// field cannot hold leaves the field as it was.
void numberInto(QStringView line, double &field)
{
    const double v = leadingNumber(line.toString());
    if (fitsFloat(v))
        field = v;
}

void numberInto(QStringView line, float &field)
{
    const double v = leadingNumber(line.toString());
    if (fitsFloat(v))
        field = float(v);
}

void wholeInto(QStringView line, int &field)
{
    if (const auto v = toInt16(leadingNumber(line.toString())))
        field = *v;
}

void whole32Into(QStringView line, int &field)
{
    if (const auto v = toInt32(leadingNumber(line.toString())))
        field = *v;
}

// The image's quarter turns clockwise, 0 to 3; any other whole number counts round the
// circle, and a line that is not a whole number leaves the image upright.
void quarterTurnsInto(QStringView line, int &field)
{
    const auto v = strictNumber(line.toString());
    if (!v || *v != std::floor(*v) || std::abs(*v) > 1e9)
        return;
    field = ((int(*v) % 4) + 4) % 4;
}

// "strict": the whole line must convert, otherwise the field keeps its value.
void strictInto(QStringView line, double &field)
{
    if (const auto v = strictNumber(line.toString()); v && fitsFloat(*v))
        field = *v;
}

void strictWholeInto(QStringView line, int &field)
{
    if (const auto v = strictNumber(line.toString()))
        if (const auto whole = toInt16(*v))
            field = *whole;
}

void strictColorInto(QStringView line, ColorValue &field)
{
    if (const auto v = strictNumber(line.toString()))
        if (const auto whole = toInt32(*v))
            field = *whole;
}

void strictTruthInto(QStringView line, bool &field)
{
    if (const auto v = strictTruth(line.toString()))
        field = *v;
}

void strictFontSizeInto(QStringView line, double &field)
{
    if (const auto v = strictNumber(line.toString()); v && *v > 0 && *v <= kMaxFontPoints)
        field = *v;
}

// The bar-code sub-kind code is read as a number and kept as text, so a plain text
// object's empty code comes back as "0" (nothing decides by it).
QString linkItemOf(QStringView line)
{
    return formatFloat(leadingNumber(line.toString()));
}

// Caption lines: the first sets the caption, each further one follows a CR LF, but a
// line that arrives while the caption is still empty replaces it.
void addCaptionLine(QString &caption, bool first, QStringView line)
{
    if (first || caption.isEmpty()) {
        caption = line.left(kDesignCaptionLimit).toString();
        return;
    }
    const qsizetype room = kDesignCaptionLimit - caption.size() - kCrLf.size();
    if (room < 0)
        return;
    caption += kCrLf;
    caption += line.left(room);
}

class DesignReader {
public:
    explicit DesignReader(FormDesign &design) : m_design(design) {}

    void line(QStringView line)
    {
        switch (markerOf(line)) {
        case Marker::Graphics: start(Kind::Graphics); return;
        case Marker::Shape: start(Kind::Shape); return;
        case Marker::Line: start(Kind::Line); return;
        case Marker::Text: start(Kind::Text); return;
        case Marker::Rotate: start(Kind::Rotated); return;
        case Marker::Properties:
            m_inProperties = true;
            m_propertyLine = 0;
            return;
        case Marker::None: break;
        }
        switch (m_kind) {
        case Kind::None: return; // before the first record
        case Kind::Graphics: graphicsLine(line); return;
        case Kind::Shape: shapeLine(line); return;
        case Kind::Line: lineLine(line); return;
        case Kind::Text: textLine(line); return;
        case Kind::Rotated: rotatedLine(line); return;
        }
    }

private:
    enum class Kind { None, Graphics, Shape, Line, Text, Rotated };

    void start(Kind kind)
    {
        m_kind = kind;
        m_valueLine = 0;
        m_index = 0;
        m_inProperties = false;
        m_propertyLine = 0;
        m_captionLines = 0;
    }

    // Value line 1 of every record. An index outside 1..32767 leaves the record's
    // other lines without an object to change.
    static int indexOf(QStringView line)
    {
        const double v = roundHalfEven(leadingNumber(line.toString()));
        if (!(v >= 1 && v <= FormDesign::kMaxIndex))
            return 0;
        return int(v);
    }

    // A repeated index finds the element already there; its lines then change it.
    // Creation brings a new element to the front; an existing one is brought there
    // here, so that file order is stacking order.
    template <typename Create>
    void open(QStringView line, Create create, std::optional<IndexSpace> space)
    {
        m_index = indexOf(line);
        if (m_index == 0) {
            ++m_unread;
            return;
        }
        const bool created = create(m_index);
        if (!space)
            return;
        m_lastSeen[{int(*space), m_index}] = ++m_sequence;
        // Raising on the spot costs a walk of the whole layer for every repeated
        // record; a hostile file of millions of them would take minutes. The stacking
        // is settled once at the end instead (see finish).
        if (!created)
            m_restack = true;
    }

public:
    // Records left out because their index has no slot.
    int unreadRecords() const { return m_unread; }

    // Stacking order is the order in which each object's record last appeared.
    void finish()
    {
        if (!m_restack)
            return;
        std::vector<std::pair<quint64, ObjectRef>> order;
        order.reserve(m_lastSeen.size());
        for (const auto &[key, sequence] : m_lastSeen)
            order.push_back({sequence, ObjectRef{IndexSpace(key.first), key.second}});
        std::sort(order.begin(), order.end(),
                  [](const auto &a, const auto &b) { return a.first < b.first; });
        for (const auto &entry : order)
            m_design.bringToFront(entry.second);
    }

private:

    void graphicsLine(QStringView line)
    {
        ++m_valueLine;
        if (m_valueLine == 1) {
            open(line, [this](int n) { return m_design.createGraphics(n); }, IndexSpace::Graphics);
            if (m_index)
                m_design.setGraphicsCount(std::max(m_design.graphicsCount(), m_index));
            return;
        }
        GraphicsObject *g = m_index ? m_design.graphics(m_index) : nullptr;
        if (!g)
            return;
        switch (m_valueLine) {
        case 2: g->picture = line.toString(); break;
        case 3: numberInto(line, g->left); break;
        case 4: numberInto(line, g->top); break;
        case 5: numberInto(line, g->width); break;
        case 6: numberInto(line, g->height); break;
        case 7: g->tag = line.toString(); break;
        case 8: wholeInto(line, g->dragMode); break;
        case 9: quarterTurnsInto(line, g->quarterTurns); break;
        default: break;
        }
    }

    void shapeLine(QStringView line)
    {
        ++m_valueLine;
        if (m_valueLine == 1) {
            // The drawn shape does not move the counter; its label's record does.
            open(line, [this](int n) { return m_design.createShape(n); }, std::nullopt);
            return;
        }
        DrawnShape *s = m_index ? m_design.shape(m_index) : nullptr;
        if (!s)
            return;
        switch (m_valueLine) {
        case 2: strictWholeInto(line, s->fillStyle); break;
        case 3: strictWholeInto(line, s->borderStyle); break;
        case 4: strictColorInto(line, s->fillColor); break;
        case 5: strictColorInto(line, s->borderColor); break;
        case 6: strictWholeInto(line, s->borderWidth); break;
        case 7: strictInto(line, s->left); break;
        case 8: strictInto(line, s->top); break;
        case 9: strictInto(line, s->width); break;
        case 10: strictInto(line, s->height); break;
        case 11: strictWholeInto(line, s->shape); break;
        case 12: s->tag = line.toString(); break;
        default: break;
        }
    }

    void lineLine(QStringView line)
    {
        ++m_valueLine;
        if (m_valueLine == 1) {
            open(line, [this](int n) { return m_design.createLine(n); }, std::nullopt);
            return;
        }
        DrawnLine *l = m_index ? m_design.line(m_index) : nullptr;
        if (!l)
            return;
        switch (m_valueLine) {
        case 2: strictWholeInto(line, l->borderStyle); break;
        case 3: strictColorInto(line, l->borderColor); break;
        case 4: strictWholeInto(line, l->borderWidth); break;
        case 5: strictInto(line, l->x1); break;
        case 6: strictInto(line, l->y1); break;
        case 7: strictInto(line, l->x2); break;
        case 8: strictInto(line, l->y2); break;
        default: break;
        }
    }

    void textLine(QStringView line)
    {
        if (!m_inProperties) {
            ++m_valueLine;
            if (m_valueLine == 1) {
                open(line, [this](int n) { return m_design.createText(n); }, IndexSpace::Label);
                if (m_index)
                    m_design.setObjectCount(std::max(m_design.objectCount(), m_index));
                return;
            }
            if (TextObject *t = m_index ? m_design.text(m_index) : nullptr)
                addCaptionLine(t->caption, m_captionLines++ == 0, line);
            return;
        }
        TextObject *t = m_index ? m_design.text(m_index) : nullptr;
        ++m_propertyLine;
        if (!t)
            return;
        switch (m_propertyLine) {
        case 1: strictFontSizeInto(line, t->fontSize); break;
        case 2: t->fontName = line.toString(); break;
        case 3: strictFontSizeInto(line, t->fontSize); break;
        case 4: strictTruthInto(line, t->fontBold); break;
        case 5: strictTruthInto(line, t->fontUnderline); break;
        case 6: strictTruthInto(line, t->fontItalic); break;
        case 7: break; // written empty
        case 8: strictColorInto(line, t->foreColor); break;
        case 9: wholeInto(line, t->borderStyle); break;
        case 10: numberInto(line, t->left); break;
        case 11: numberInto(line, t->top); break;
        case 12: numberInto(line, t->width); break;
        case 13: numberInto(line, t->height); break;
        // Auto-size labels keep the stored size: refitting them here would make a
        // reopened file differ from the one saved.
        case 14: strictTruthInto(line, t->autoSize); break;
        case 15: wholeInto(line, t->backStyle); break;
        case 16: whole32Into(line, t->backColor); break;
        case 17: wholeInto(line, t->alignment); break;
        case 18: t->linkItem = linkItemOf(line); break;
        case 19: t->tag = line.toString(); break;
        case 20: wholeInto(line, t->dragMode); break;
        case 21: readTextFit(line, *t); break;
        default: break;
        }
    }

    void rotatedLine(QStringView line)
    {
        if (!m_inProperties) {
            ++m_valueLine;
            if (m_valueLine == 1) {
                open(line, [this](int n) { return m_design.createRotated(n); }, IndexSpace::Rotated);
                if (m_index)
                    m_design.setRotatedCount(std::max(m_design.rotatedCount(), m_index));
                return;
            }
            if (RotatedTextObject *r = m_index ? m_design.rotated(m_index) : nullptr)
                addCaptionLine(r->caption, m_captionLines++ == 0, line);
            return;
        }
        RotatedTextObject *r = m_index ? m_design.rotated(m_index) : nullptr;
        ++m_propertyLine;
        if (!r)
            return;
        switch (m_propertyLine) {
        case 1: strictFontSizeInto(line, r->fontSize); break;
        case 2: r->fontName = line.toString(); break;
        case 3: strictFontSizeInto(line, r->fontSize); break;
        case 4: strictTruthInto(line, r->fontBold); break;
        case 5: strictTruthInto(line, r->fontUnderline); break;
        case 6: strictTruthInto(line, r->fontItalic); break;
        case 7: whole32Into(line, r->angle); break;
        case 8: strictColorInto(line, r->foreColor); break;
        case 9: numberInto(line, r->left); break;
        case 10: numberInto(line, r->top); break;
        case 11: numberInto(line, r->width); break;
        case 12: numberInto(line, r->height); break;
        case 13: whole32Into(line, r->backStyle); break;
        case 14: whole32Into(line, r->backColor); break;
        case 15: r->tag = line.toString(); break;
        case 16: wholeInto(line, r->dragMode); break;
        default: break;
        }
    }

    FormDesign &m_design;
    Kind m_kind = Kind::None;
    int m_valueLine = 0;
    int m_index = 0; // 0: no object to change
    bool m_inProperties = false;
    int m_propertyLine = 0;
    int m_captionLines = 0;
    std::map<std::pair<int, int>, quint64> m_lastSeen; // (space, index) -> record number
    quint64 m_sequence = 0;
    bool m_restack = false;
    int m_unread = 0;
};

void readHeaderLine(int number, QStringView line, SheetFormat &sheet)
{
    switch (number) {
    case 2: sheet.inchFormat = line.toString(); break;
    case 3: sheet.metricFormat = line.toString(); break;
    case 4: numberInto(line, sheet.sheetLeftMargin); break;
    case 5: numberInto(line, sheet.sheetTopMargin); break;
    case 6: numberInto(line, sheet.labelWidth); break;
    case 7: numberInto(line, sheet.labelHeight); break;
    case 8:
        if (const auto rows = toInt16(leadingNumber(line.toString())))
            sheet.rowCount = *rows;
        break;
    case 9:
        if (const auto columns = toInt16(leadingNumber(line.toString())))
            sheet.columnCount = *columns;
        break;
    case 10: numberInto(line, sheet.columnGap); break;
    case 11: numberInto(line, sheet.rowGap); break;
    default: break; // 12 and 13 are empty
    }
}

} // namespace

QString designFileText(const FormDesign &design, const SheetFormat &sheet)
{
    LineWriter out;
    writeHeader(out, sheet);
    // Each kind's records go back to front, so that reading the file again (the order
    // records appear in) stacks the objects as they were.
    for (const int i : stackedIndexes(design, IndexSpace::Graphics))
        writeGraphics(out, i, *design.graphics(i));
    const std::vector<int> labels = stackedIndexes(design, IndexSpace::Label);
    for (const int i : labels)
        if (const DrawnShape *s = design.shape(i))
            writeShape(out, i, *s);
    for (const int i : labels)
        if (const DrawnLine *l = design.line(i))
            writeLine(out, i, *l);
    for (const int i : labels)
        writeText(out, i, *design.text(i));
    for (const int i : stackedIndexes(design, IndexSpace::Rotated))
        writeRotated(out, i, *design.rotated(i));
    out.empty(); // the file ends with one empty line
    return out.take();
}

DesignLoadStatus readDesignText(const QString &text, FormDesign &design, SheetFormat &sheet,
                                int *unreadRecords)
{
    if (unreadRecords)
        *unreadRecords = 0;
    design.clear();
    LineReader lines(text);
    QStringView line;
    // Line 1 is upper-cased but not trimmed: "format2" loads, "FORMAT2 " does not.
    if (!lines.next(line) || line.size() > 16 || line.toString().toUpper() != u"FORMAT2")
        return DesignLoadStatus::Incompatible;
    for (int number = 2; number <= 13; ++number) {
        if (!lines.next(line))
            return DesignLoadStatus::Loaded;
        readHeaderLine(number, line, sheet);
    }
    DesignReader reader(design);
    while (lines.next(line))
        reader.line(line);
    reader.finish();
    if (unreadRecords)
        *unreadRecords = reader.unreadRecords();
    return DesignLoadStatus::Loaded;
}

DesignLoadStatus readDesignFile(const QString &path, FormDesign &design, SheetFormat &sheet,
                                QString *readError, int *unreadRecords)
{
    if (unreadRecords)
        *unreadRecords = 0;
    const ReadResult file = readTextFile(path);
    if (readError)
        *readError = file.error;
    if (!file.ok) {
        design.clear();
        return DesignLoadStatus::Incompatible;
    }
    return readDesignText(file.text, design, sheet, unreadRecords);
}

QString designFileNameWithExtension(const QString &name)
{
    if (name.size() >= 4 && name[name.size() - 4] == u'.')
        return name;
    return name + QStringLiteral(".frm");
}

QString writeDesignFile(const QString &path, const FormDesign &design, const SheetFormat &sheet)
{
    return writeFileSafely(path, encodeText(designFileText(design, sheet)));
}

} // namespace quillet
