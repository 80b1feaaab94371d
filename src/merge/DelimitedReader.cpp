#include "merge/DelimitedReader.h"

#include "model/RegularFile.h"
#include "model/TextFile.h"

namespace quillet {

namespace {

constexpr qsizetype kChunk = 64 * 1024;

// A line break inside a field becomes the CR LF the renderers and the import format use.
QString withCrLf(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

} // namespace

bool DelimitedReader::open(const QString &path, const ResolvedMerge &how, QString *error)
{
    close();
    m_file.setFileName(path);
    if (!openRegularFile(m_file, path, error))
        return false;
    m_encoding = how.encoding;
    m_width = (how.encoding == TextEncoding::Utf16LE || how.encoding == TextEncoding::Utf16BE) ? 2 : 1;
    m_bigEndian = how.encoding == TextEncoding::Utf16BE;
    m_delimiter = how.delimiter.unicode();
    return seek(how.bomBytes);
}

void DelimitedReader::close()
{
    if (m_file.isOpen())
        m_file.close();
    m_buffer.clear();
    m_bufferStart = 0;
    m_at = m_end = 0;
    m_eof = true;
    m_lastCut = false;
    m_lastFieldCount = 0;
}

bool DelimitedReader::seek(qint64 position)
{
    m_lastCut = false;
    if (!m_file.isOpen() || !m_file.seek(position))
        return false;
    m_buffer.clear();
    m_bufferStart = position;
    m_at = m_end = 0;
    m_eof = false;
    skipBlankLines();
    return true;
}

bool DelimitedReader::atEnd() const
{
    return m_at >= m_end && m_eof;
}

char16_t DelimitedReader::unitAt(qsizetype at) const
{
    const auto *bytes = reinterpret_cast<const uchar *>(m_buffer.constData());
    if (m_width == 1)
        return bytes[at];
    return m_bigEndian ? char16_t(bytes[at] << 8 | bytes[at + 1]) : char16_t(bytes[at] | bytes[at + 1] << 8);
}

// More bytes after the unread ones; false when the file has none left.
bool DelimitedReader::fill()
{
    if (m_eof)
        return false;
    // The unread tail (less than a unit) moves to the front; read bytes are gone.
    m_buffer.remove(0, m_at);
    m_bufferStart += m_at;
    m_at = 0;
    const qsizetype kept = m_buffer.size();
    m_buffer.resize(kept + kChunk);
    const qint64 got = m_file.read(m_buffer.data() + kept, kChunk);
    m_buffer.resize(kept + qMax<qint64>(0, got));
    if (got <= 0)
        m_eof = true;
    // A half unit at the end of a UTF-16 file is no character.
    m_end = m_buffer.size() - m_buffer.size() % m_width;
    return got > 0;
}

void DelimitedReader::skipBlankLines()
{
    for (;;) {
        if (m_at >= m_end && !fill())
            return;
        const char16_t unit = unitAt(m_at);
        if (unit != u'\r' && unit != u'\n')
            return;
        m_at += m_width;
    }
}

void DelimitedReader::appendRange(qsizetype from, qsizetype to)
{
    if (to <= from)
        return;
    const qint64 room = m_maxRecordBytes - m_used;
    m_used += to - from;
    if (!m_keeping)
        return;
    if (to - from > room) {
        to = from + qMax<qint64>(0, room - room % m_width);
        m_lastCut = true;
    }
    m_field.append(m_buffer.constData() + from, to - from);
}

QString DelimitedReader::decodeField() const
{
    QString text;
    switch (m_encoding) {
    case TextEncoding::Utf8:
        text = QString::fromUtf8(m_field);
        break;
    case TextEncoding::Windows1252:
        text = decodeWindows1252(m_field);
        break;
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        const auto *bytes = reinterpret_cast<const uchar *>(m_field.constData());
        text.resize(m_field.size() / 2);
        for (qsizetype at = 0; at < text.size(); ++at) {
            const uchar a = bytes[2 * at], b = bytes[2 * at + 1];
            text[at] = QChar(m_bigEndian ? char16_t(a << 8 | b) : char16_t(a | b << 8));
        }
        break;
    }
    }
    return m_fieldHasBreak ? withCrLf(std::move(text)) : text;
}

void DelimitedReader::endField(QStringList *fields)
{
    ++m_fieldCount;
    // Empty fields cost a delimiter each: the bound holds for them too.
    if (m_used > m_maxRecordBytes)
        m_lastCut = true;
    if (m_keeping && fields && m_fieldCount <= kMaxKeptFields)
        fields->append(decodeField());
    // The field that reached the bound is the last one kept.
    if (m_lastCut)
        m_keeping = false;
    m_field.clear();
    m_fieldHasBreak = false;
}

bool DelimitedReader::readRecord(QStringList *fields)
{
    m_lastCut = false;
    m_lastFieldCount = 0;
    if (fields)
        fields->clear();
    if (!m_file.isOpen())
        return false;
    skipBlankLines();
    if (atEnd())
        return false;

    enum class State { FieldStart, Unquoted, Quoted, QuoteSeen };
    State state = State::FieldStart;
    m_field.clear();
    m_fieldHasBreak = false;
    m_used = 0;
    m_keeping = true;
    m_fieldCount = 0;
    const char16_t delimiter = m_delimiter;
    bool recordEnded = false;
    while (!recordEnded) {
        if (m_at >= m_end && !fill())
            break;
        switch (state) {
        case State::FieldStart:
            if (unitAt(m_at) == u'"') {
                m_at += m_width;
                m_used += m_width;
                state = State::Quoted;
                break;
            }
            state = State::Unquoted;
            [[fallthrough]];
        case State::Unquoted: {
            qsizetype at = m_at;
            char16_t unit = 0;
            while (at < m_end) {
                unit = unitAt(at);
                if (unit == delimiter || unit == u'\r' || unit == u'\n')
                    break;
                at += m_width;
            }
            appendRange(m_at, at);
            m_at = at;
            if (at >= m_end)
                break;   // more of the field in the next chunk
            m_at += m_width;
            m_used += m_width;
            endField(fields);
            if (unit == delimiter) {
                state = State::FieldStart;
            } else {
                // CR LF is one line end, even when the LF is in the next chunk.
                if (unit == u'\r' && (m_at < m_end || fill()) && unitAt(m_at) == u'\n')
                    m_at += m_width;
                recordEnded = true;
            }
            break;
        }
        case State::Quoted: {
            qsizetype at = m_at;
            while (at < m_end) {
                const char16_t unit = unitAt(at);
                if (unit == u'"')
                    break;
                if (unit == u'\r' || unit == u'\n')
                    m_fieldHasBreak = true;
                at += m_width;
            }
            appendRange(m_at, at);
            m_at = at;
            if (at < m_end) {
                m_at += m_width;
                m_used += m_width;
                state = State::QuoteSeen;
            }
            break;
        }
        case State::QuoteSeen: {
            const char16_t unit = unitAt(m_at);
            if (unit == u'"') {
                // A doubled quote is one quote of the text.
                appendRange(m_at, m_at + m_width);
                m_at += m_width;
                state = State::Quoted;
            } else if (unit == delimiter || unit == u'\r' || unit == u'\n') {
                state = State::Unquoted;   // ends the field there
            } else {
                state = State::Unquoted;   // text after the closing quote joins the field
            }
            break;
        }
        }
    }
    // The end of the file ends the last field, quoted or not.
    if (!recordEnded)
        endField(fields);
    m_lastFieldCount = m_fieldCount;
    skipBlankLines();
    return true;
}

} // namespace quillet
