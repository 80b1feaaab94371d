#include "merge/ImportReader.h"

#include "model/RegularFile.h"
#include "model/TextFile.h"

#include <QStringView>

namespace quillet {

namespace {

constexpr qint64 kChunk = 64 * 1024;

// Strips the line end (CR LF, LF, or a CR before the end of the file).
void chopLineEnd(QByteArray &line)
{
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
}

} // namespace

bool ImportReader::open(const QString &path)
{
    close();
    m_file.setFileName(path);
    m_lastRecordCut = false;
    return openRegularFile(m_file, path);
}

void ImportReader::close()
{
    if (m_file.isOpen())
        m_file.close();
}

bool ImportReader::isOpen() const
{
    return m_file.isOpen();
}

bool ImportReader::atEnd() const
{
    return !m_file.isOpen() || m_file.atEnd();
}

// One line of at most limit bytes, its line end included; *complete is false when the
// line goes on past the limit.
QByteArray ImportReader::readLineBytes(qint64 limit, bool *complete)
{
    QByteArray line;
    if (m_buffer.size() < kChunk + 2)
        m_buffer.resize(kChunk + 2);
    while (!m_file.atEnd() && line.size() < limit) {
        // Room for one byte more than the chunk, plus the terminating NUL readLine adds.
        const qint64 got = m_file.readLine(m_buffer.data(), qMin(kChunk, limit - line.size()) + 2);
        if (got <= 0)
            break; // a read error ends the line like the end of the file
        line.append(m_buffer.constData(), got);
        if (line.endsWith('\n')) {
            *complete = true;
            return line;
        }
    }
    *complete = line.endsWith('\n') || m_file.atEnd();
    return line;
}

// Reads past the rest of a record that was cut, without keeping it.
void ImportReader::skipRestOfRecord(bool lineComplete, bool lastWasQuote)
{
    while (!(lineComplete && lastWasQuote) && !m_file.atEnd()) {
        bool complete = false;
        QByteArray part = readLineBytes(kChunk, &complete);
        if (part.isEmpty())
            return;
        const bool startsLine = lineComplete;
        chopLineEnd(part);
        if (!part.isEmpty())
            lastWasQuote = part.endsWith('"');
        else if (startsLine)
            lastWasQuote = false; // an empty line
        lineComplete = complete;
    }
}

std::optional<QString> ImportReader::readImportRecord()
{
    m_lastRecordCut = false;
    if (atEnd())
        return std::nullopt;

    QString record;
    qint64 used = 0;
    for (;;) {
        bool complete = false;
        // Two bytes more than the bound leave room for the line end of a line that fits.
        QByteArray line = readLineBytes(m_maxRecordBytes - used + 2, &complete);
        chopLineEnd(line);
        if (!complete || used + line.size() > m_maxRecordBytes) {
            const bool endsWithQuote = line.endsWith('"');
            line.truncate(qMax<qint64>(0, m_maxRecordBytes - used));
            // When the bound falls on a line end, the cut record ends with the line
            // before it, not with that line's break (which would overrun the bound).
            if (line.isEmpty() && record.endsWith(QStringLiteral("\r\n")))
                record.chop(2);
            record += decodeText(line);
            m_lastRecordCut = true;
            skipRestOfRecord(complete, endsWithQuote);
            return record;
        }
        // The empty line every saved merge file ends with closes the file; it is no
        // record of its own, or a run to the end of the data would print one more label
        // with every field empty.
        if (used == 0 && line.isEmpty() && m_file.atEnd())
            return std::nullopt;
        used += line.size() + 2;
        record += decodeText(line);
        record += QStringLiteral("\r\n");
        if (line.endsWith('"') || m_file.atEnd())
            break;
    }
    record.chop(2);
    return record;
}

qint64 ImportReader::position() const
{
    return m_file.isOpen() ? m_file.pos() : 0;
}

bool ImportReader::seek(qint64 position)
{
    m_lastRecordCut = false;
    return m_file.isOpen() && m_file.seek(position);
}

void splitImportRecord(const QString &record, ImportFields &fields)
{
    fields.fill(QString());
    QStringView rest(record);
    int number = 0;
    while (!rest.isEmpty()) {
        ++number;
        if (number > 60)
            return;
        QStringView field;
        if (rest.startsWith(u'"')) {
            rest = rest.mid(1);
            const qsizetype end = rest.indexOf(u"\",");
            if (end >= 0) {
                field = rest.left(end);
                rest = rest.mid(end + 2);
            } else {
                // The last character is taken as the closing quote, whatever it is.
                field = rest.left(qMax<qsizetype>(0, rest.size() - 1));
                rest = QStringView();
            }
        } else {
            const qsizetype comma = rest.indexOf(u',');
            if (comma >= 0) {
                field = rest.left(comma);
                rest = rest.mid(comma + 1);
            } else {
                field = rest;
                rest = QStringView();
            }
        }
        fields[number] = field.toString();
    }
}

} // namespace quillet
