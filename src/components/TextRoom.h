#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>

// How much of a text a box can show. Laying out, measuring and drawing a text cost as
// much as its characters, and a caption (or a merged field) may hold millions of them;
// only the lines that fit the box's height, each cut after the characters that fit its
// width, can be seen. An ordinary text that fits comes back as it stands, so what is
// drawn does not change.
namespace quillet {

// A font under one point counts as one point here: nothing of it would be seen
// apart from the characters around it anyway.
inline constexpr double kSmallestRoomPoints = 1;
// No character a font draws advances less than this part of its size (the narrowest,
// a hair space or an "i", are several times wider); combining marks and joiners are
// the exception, and a run of them is cut like any other.
inline constexpr double kNarrowestAdvance = 1.0 / 16;
// Nor is a line spaced closer than this part of the font's size.
inline constexpr double kClosestLineSpacing = 0.75;
// A label sized to its text counts at most this much of it each way (in twips):
// no card or page is so large.
inline constexpr double kMaxMeasuredTwips = 32767;

// The lines a room holds and the characters of each, for a font of pointSize whose
// point is unitsPerPoint of the room's units (20 for twips). Always at least one of each.
struct TextRoom {
    qsizetype lines = 1;
    qsizetype charactersPerLine = 1;
};
TextRoom textRoom(QSizeF room, double pointSize, double unitsPerPoint);

// The lines of a text (split at CR LF, CR or LF) from line `first` on, at most `room`
// lines of at most `room` characters each; lines further on are not looked at.
// *more is set when a line was left out or cut short.
QStringList roomLines(const QString &text, const TextRoom &room, qsizetype first = 0,
                      bool *more = nullptr);

// The same for a text that is centred both ways: the middle lines and the middle of
// each line are kept, so that what is kept stays where it was.
QStringList centredRoomLines(const QString &text, const TextRoom &room);

// The start of a text that word-wraps in the room: as many characters as its lines can
// hold, and the rest of the word there, so that every line that shows breaks where the
// whole text would.
QString wrappedRoomText(const QString &text, const TextRoom &room);

// The number of lines (CR LF, CR or LF) a text has, without splitting it.
qsizetype lineCount(const QString &text);

} // namespace quillet
