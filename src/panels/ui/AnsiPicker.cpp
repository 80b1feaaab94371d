/*
 * Draws a range of character codes over the editor and turns a mouse press into one of them.
 * Painting and hit-testing share the twips coordinates of CharacterGrid, so glyphs and press areas
 * line up as long as both convert with the same twips-per-pixel factors. A press hides the widget
 * and then hands the character to characterPicked.
 */
#include "panels/ui/AnsiPicker.h"

#include "panels/CharacterGrid.h"
#include "ui/Twips.h"

#include <QMouseEvent>
#include <QPainter>

namespace quillet {

namespace {

// At 15 twips per pixel (96 dpi) this makes the picker about 217 by 205 pixels, placed 48 pixels
// from the editor's left edge.
constexpr double kWidthTwips = 3252;
constexpr double kHeightTwips = 3072;
constexpr double kLeftTwips = 720;

} // namespace

AnsiPicker::AnsiPicker(QWidget *editor) : QWidget(editor)
{
    setObjectName(QStringLiteral("Ansibox"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(192, 255, 192));
    setPalette(palette);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(12);
    setFont(font);
    resize(twipsToPixelsX(kWidthTwips), twipsToPixelsY(kHeightTwips));
    hide();
}

void AnsiPicker::toggle()
{
    if (isVisible()) {
        hide();
        return;
    }
    move(twipsToPixelsX(kLeftTwips), 0);
    raise();
    show();
}

void AnsiPicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    auto at = [&](QPointF twips) {
        // drawText takes a baseline, so the ascent is added to make the grid place the top of the
        // glyph.
        return QPointF(twips.x() / screenTwipsPerPixelX(), twips.y() / screenTwipsPerPixelY() + metrics.ascent());
    };
    painter.setPen(Qt::black);
    for (int code = kFirstPickedCode; code <= kLastPickedCode; ++code)
        painter.drawText(at(characterPlace(code)), QString(QChar(code)));
    // "(none)" follows the last character on its line.
    const QPointF last = at(characterPlace(kLastPickedCode));
    painter.setPen(QColor(128, 0, 0));
    painter.drawText(QPointF(last.x() + metrics.horizontalAdvance(QChar(kLastPickedCode)), last.y()),
                     QStringLiteral("     (none)"));
}

void AnsiPicker::mousePressEvent(QMouseEvent *event)
{
    const QPointF twips(event->position().x() * screenTwipsPerPixelX(), event->position().y() * screenTwipsPerPixelY());
    const auto code = pickedCharacterCode(twips);
    // Hidden before the callback runs, so the receiver acts with the picker already closed.
    hide();
    if (code && characterPicked)
        characterPicked(QString(QChar(*code)));
}

} // namespace quillet
