#pragma once

#include <QByteArray>
#include <QString>

// Text files of the program: 8-bit Windows-1252 text with CR LF line ends, read as
// UTF-8 instead when the bytes are valid UTF-8 so that files from today's tools load.
namespace quillet {

QString decodeText(const QByteArray &bytes);

// Windows-1252 alone, whatever the bytes (0x80 to 0x9F are the euro sign, the typographic
// quotes...); encoding fails when a character does not fit.
QString decodeWindows1252(QByteArrayView bytes);
bool encodeWindows1252(const QString &text, QByteArray &out);

// Windows-1252 when every character fits and the bytes cannot be taken for UTF-8;
// otherwise UTF-8, so that decodeText gives back exactly the same text.
QByteArray encodeText(const QString &text);

// Splits on CR LF, lone LF or lone CR; a final line end gives no extra empty line.
QStringList splitLines(const QString &text);

struct ReadResult {
    bool ok = false;
    QString text;
    QString error; // the platform's description of the failure
};

// The most a design file or a text import file opened whole may hold.
inline constexpr qint64 kTextFileReadLimit = 256ll * 1024 * 1024;

// Reads a whole file of at most maxBytes; a longer one is refused ("it is larger than
// 256 MB, the most this program reads"), never cut. Only regular files are read: a FIFO
// or a device is refused before anything is read.
ReadResult readTextFile(const QString &path, qint64 maxBytes = kTextFileReadLimit);

// Why a file over maxBytes is refused.
QString tooLargeText(qint64 maxBytes);
// A bound as it is said: "256 MB", "64 KB", "1000 bytes".
QString byteSizeText(qint64 bytes);

// Writes a new file beside the old one and replaces the old one only once every byte
// is written and flushed. On failure the old file is untouched and the platform's
// description of the failure is returned; an empty result means success.
QString writeFileSafely(const QString &path, const QByteArray &bytes);

} // namespace quillet
