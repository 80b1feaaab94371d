#include "components/TextRoom.h"

#include <algorithm>
#include <cmath>

namespace quillet {

namespace {

// Finds line breaks from left to right. Each of the two characters is searched for
// again only once the scan has passed where it was last found, so a text broken only
// by LF is not searched to its end for a CR at every line.
class LineBreaks {
public:
    explicit LineBreaks(const QString &text) : m_text(text) {}

    // The line starting at `from`: its end and where the next line starts (-1: none).
    qsizetype endOfLine(qsizetype from, qsizetype *next)
    {
        const qsizetype cr = nextOf(u'\r', from, m_cr);
        const qsizetype lf = nextOf(u'\n', from, m_lf);
        qsizetype end = cr < 0 ? lf : (lf < 0 ? cr : std::min(cr, lf));
        if (end < 0) {
            *next = -1;
            return m_text.size();
        }
        *next = end + ((m_text.at(end) == u'\r' && end + 1 < m_text.size() && m_text.at(end + 1) == u'\n') ? 2 : 1);
        return end;
    }

private:
    qsizetype nextOf(char16_t c, qsizetype from, qsizetype &known)
    {
        if (known == kNotYet || (known >= 0 && known < from))
            known = m_text.indexOf(QChar(c), from);
        return known;
    }

    static constexpr qsizetype kNotYet = -2;
    const QString &m_text;
    qsizetype m_cr = kNotYet;
    qsizetype m_lf = kNotYet;
};

qsizetype countFor(double length, double unit)
{
    if (!(length > 0) || !(unit > 0))
        return 1;
    const double count = std::ceil(length / unit) + 1;
    return count >= 1e9 ? qsizetype(1e9) : std::max<qsizetype>(1, qsizetype(count));
}

bool isBlank(QChar c)
{
    return c.isSpace();
}

} // namespace

TextRoom textRoom(QSizeF room, double pointSize, double unitsPerPoint)
{
    const double em = std::max(pointSize, kSmallestRoomPoints) * unitsPerPoint;
    return {countFor(room.height(), em * kClosestLineSpacing), countFor(room.width(), em * kNarrowestAdvance)};
}

QStringList roomLines(const QString &text, const TextRoom &room, qsizetype first, bool *more)
{
    QStringList lines;
    bool cut = false;
    LineBreaks breaks(text);
    qsizetype at = 0;
    qsizetype index = 0;
    while (at >= 0) {
        if (index >= first + room.lines) {
            cut = true;
            break;
        }
        qsizetype next = -1;
        const qsizetype end = breaks.endOfLine(at, &next);
        if (index >= first) {
            const qsizetype length = end - at;
            if (length > room.charactersPerLine)
                cut = true;
            lines.append(text.mid(at, std::min(length, room.charactersPerLine)));
        } else {
            cut = true;
        }
        at = next;
        ++index;
    }
    if (more)
        *more = cut;
    return lines;
}

qsizetype lineCount(const QString &text)
{
    LineBreaks breaks(text);
    qsizetype count = 0;
    for (qsizetype at = 0; at >= 0; ++count)
        breaks.endOfLine(at, &at);
    return count;
}

QStringList centredRoomLines(const QString &text, const TextRoom &room)
{
    const qsizetype total = lineCount(text);
    // As many lines left out above as below keeps the middle of the block in place.
    const qsizetype dropped = total > room.lines ? (total - room.lines + 1) / 2 : 0;
    const qsizetype kept = total - 2 * dropped;
    QStringList lines;
    LineBreaks breaks(text);
    qsizetype at = 0;
    for (qsizetype index = 0; at >= 0 && index < dropped + kept; ++index) {
        qsizetype next = -1;
        const qsizetype end = breaks.endOfLine(at, &next);
        if (index >= dropped) {
            const qsizetype length = end - at;
            const qsizetype side = length > room.charactersPerLine ? (length - room.charactersPerLine + 1) / 2 : 0;
            lines.append(text.mid(at + side, length - 2 * side));
        }
        at = next;
    }
    return lines;
}

QString wrappedRoomText(const QString &text, const TextRoom &room)
{
    // Every line that shows holds at most a line's characters and the break after them.
    const double holds = double(room.lines) * double(room.charactersPerLine + 1);
    if (holds >= double(text.size()))
        return text;
    qsizetype end = qsizetype(holds);
    // The word that stands there decides whether the last line breaks before it; a
    // word longer than a line is wider than the room and breaks the same, cut or not.
    const qsizetype limit = std::min(text.size(), end + room.charactersPerLine);
    while (end < limit && !isBlank(text.at(end)))
        ++end;
    return text.left(end);
}

} // namespace quillet
