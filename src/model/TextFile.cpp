#include "model/TextFile.h"

#include "model/AtomicFile.h"
#include "model/RegularFile.h"

#include <algorithm>
#include <QFile>
#include <QStringDecoder>

#include <array>
#include <optional>

namespace quillet {

namespace {

// 0x80 to 0x9F of Windows-1252; 0 marks the five unassigned codes, read as C1 controls.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

QString decodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        char16_t mapped = code;
        if (code >= 0x80 && code <= 0x9F && kHighControls[code - 0x80] != 0)
            mapped = kHighControls[code - 0x80];
        *out++ = QChar(mapped);
    }
    return text;
}

bool encodeWindows1252(const QString &text, QByteArray &out)
{
    out.resize(text.size());
    char *p = out.data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            *p++ = static_cast<char>(u);
            continue;
        }
        int found = -1;
        for (int i = 0; i < 32; ++i) {
            if (kHighControls[i] == u || (kHighControls[i] == 0 && u == 0x80 + i)) {
                found = i;
                break;
            }
        }
        if (found < 0)
            return false;
        *p++ = static_cast<char>(0x80 + found);
    }
    return true;
}

namespace {

const QByteArray kByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

// Valid UTF-8 as text, a leading byte-order mark dropped; nothing otherwise.
std::optional<QString> decodeUtf8(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return decoded;
}

bool isAscii(const QByteArray &bytes)
{
    for (const char byte : bytes)
        if (static_cast<unsigned char>(byte) >= 0x80)
            return false;
    return true;
}

} // namespace

QString decodeText(const QByteArray &bytes)
{
    if (auto decoded = decodeUtf8(bytes))
        return *decoded;
    // A byte-order mark is never part of the text, even when the rest is not UTF-8.
    if (bytes.startsWith(kByteOrderMark))
        return decodeWindows1252(bytes.sliced(kByteOrderMark.size()));
    return decodeWindows1252(bytes);
}

QByteArray encodeText(const QString &text)
{
    QByteArray bytes;
    // 8-bit text that also happens to be valid UTF-8 ("Ã©") would read back as other
    // characters; such text is written as UTF-8 like text that does not fit.
    if (encodeWindows1252(text, bytes) && (isAscii(bytes) || !decodeUtf8(bytes)))
        return bytes;
    QByteArray utf8 = text.toUtf8();
    // Text that itself starts with U+FEFF keeps it behind a mark the reader drops.
    if (utf8.startsWith(kByteOrderMark))
        utf8.prepend(kByteOrderMark);
    return utf8;
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QString byteSizeText(qint64 bytes)
{
    return bytes > 0 && bytes % (1024 * 1024) == 0 ? QStringLiteral("%1 MB").arg(bytes / (1024 * 1024))
           : bytes > 0 && bytes % 1024 == 0        ? QStringLiteral("%1 KB").arg(bytes / 1024)
                                                   : QStringLiteral("%1 bytes").arg(bytes);
}

QString tooLargeText(qint64 maxBytes)
{
    return QStringLiteral("it is larger than %1, the most this program reads").arg(byteSizeText(maxBytes));
}

ReadResult readTextFile(const QString &path, qint64 maxBytes)
{
    ReadResult result;
    QFile file;
    if (!openRegularFile(file, path, &result.error))
        return result;
    // A file past the bound is refused whole: loading the part that fits would show
    // (and save, or print) less than the file holds without a word.
    if (file.size() > maxBytes) {
        result.error = tooLargeText(maxBytes);
        return result;
    }
    // Read what the file holds (and a byte more, to see it did not grow past the bound)
    // rather than asking for the whole bound at once, which would reserve it.
    QByteArray bytes;
    bytes.reserve(qsizetype(file.size()) + 1);
    while (bytes.size() <= maxBytes) {
        const qint64 wanted = std::min<qint64>(maxBytes + 1 - bytes.size(),
                                               std::max<qint64>(file.size() - bytes.size() + 1, 1 << 16));
        const QByteArray chunk = file.read(wanted);
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        return result;
    }
    if (bytes.size() > maxBytes) {   // it grew while it was read
        result.error = tooLargeText(maxBytes);
        return result;
    }
    result.ok = true;
    result.text = decodeText(bytes);
    return result;
}

QString writeFileSafely(const QString &path, const QByteArray &bytes)
{
    AtomicFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorText();
    return {};
}

} // namespace quillet
