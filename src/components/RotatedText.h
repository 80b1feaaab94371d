#pragma once

#include "model/DesignObjects.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>

// The rotated-text component: draws a rotated-text object's caption on the design
// surface and on a printer page through the same code.
namespace quillet {

// Maps the old dialog font names onto installed families with the same metrics
// ("MS Sans Serif" and "Arial" both onto Liberation Sans). Safe to call often;
// the drawing functions below call it themselves.
void installFontSubstitutions();

// The font of a text or rotated-text object (point size; a size of 0 or less, or one
// past kMaxFontPoints, falls back to 9 points).
QFont objectFont(const QString &family, double pointSize, bool bold, bool italic, bool underline);
QFont rotatedTextFont(const RotatedTextObject &object);
// The installed family a stored font name is drawn with ("Liberation Sans" for "Arial"
// where Arial itself is not installed): what the card, the page and the font dialog show.
QString drawnFamily(const QString &family);

// Draws caption rotated by angle (0, 90, 180, 270 degrees counter-clockwise: 90 reads
// upwards, 270 downwards) inside target, in the object's font and colours (back colour
// only when backStyle is 1). The painter works in device pixels; font point sizes
// resolve against the painter's device. An empty caption draws nothing. The card, which
// repaints the same captions again and again, keeps their laid-out lines (keepLayouts).
void drawRotatedText(QPainter &painter, const RotatedTextObject &object, const QString &caption,
                     const QRectF &target, bool keepLayouts = false);

// Text extent (width of the widest line, height of all lines) in twips for a font.
// Lines are separated by CR LF (a lone LF also breaks a line).
// A text's lines beyond kMaxMeasuredTwips each way (TextRoom) are not counted: the
// size stays within that, and measuring a caption of a million characters costs no more
// than measuring one that fills the largest page.
QSizeF measureTextTwips(const QString &text, const QFont &font);
// The lines measureTextTwips counts.
QStringList measuredLines(const QString &text, const QFont &font);
// The metrics of a font in twips, whatever the screen or printer.
QFontMetricsF twipsFontMetrics(const QFont &font);

// Text with CR LF turned into the line breaks the painter understands.
QString displayLines(const QString &text);

} // namespace quillet
