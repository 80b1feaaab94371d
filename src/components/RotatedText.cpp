/*
 * Builds fonts from stored properties, measures text in twips and paints captions turned to an
 * angle. Font creation registers the substitute families first, so painting and family lookup
 * resolve a name the same way. Measuring runs against a private one-pixel image, while painting
 * uses the metrics of the painter's own device. Both get their lines from TextRoom, which bounds
 * the text before it is measured or laid out.
 */
#include "components/RotatedText.h"

#include "components/KeptTextLayouts.h"
#include "components/TextRoom.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QtMath>
#include <mutex>

namespace quillet {

namespace {

// A device at 1440 dots per inch: one device pixel is one twip, so measured sizes are
// twips whatever the screen or printer.
const QImage &twipDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        // QImage stores its resolution per metre: 1440 / 0.0254 rounds to 56693, which reads back
        // as 1440 dots per inch.
        const int dotsPerMeter = qRound(1440.0 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

} // namespace

void installFontSubstitutions()
{
    static std::once_flag once;
    // Later calls return at once, and a concurrent first call waits until the substitutions are
    // registered.
    std::call_once(once, [] {
        const QStringList sans = {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                  QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")};
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
        QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
        QFont::insertSubstitutions(QStringLiteral("Helv"), sans);
    });
}

QFont objectFont(const QString &family, double pointSize, bool bold, bool italic, bool underline)
{
    installFontSubstitutions();
    QFont font(family.isEmpty() ? QStringLiteral("Arial") : family);
    // A NaN size fails both comparisons and so also becomes 9 points.
    font.setPointSizeF(pointSize > 0 && pointSize <= kMaxFontPoints ? pointSize : 9.0);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

QString drawnFamily(const QString &family)
{
    // QFontInfo reports the family actually matched, whereas QFont::family() would only repeat the
    // requested name.
    return QFontInfo(objectFont(family, 12, false, false, false)).family();
}

QFont rotatedTextFont(const RotatedTextObject &object)
{
    return objectFont(object.fontName, object.fontSize, object.fontBold, object.fontItalic,
                      object.fontUnderline);
}

QString displayLines(const QString &text)
{
    QString lines = text;
    // The pairs must go first: replacing lone CRs before them would turn "a\r\nb" into "a\n\nb",
    // with an extra empty line.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

QFontMetricsF twipsFontMetrics(const QFont &font)
{
    return QFontMetricsF(font, &twipDevice());
}

QSizeF measureTextTwips(const QString &text, const QFont &font)
{
    // The font may not have come from objectFont, so the substitutions are ensured here too.
    installFontSubstitutions();
    const QFontMetricsF metrics(font, &twipDevice());
    const QStringList lines = measuredLines(text, font);
    double widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // Leading counts only between lines: three lines of height 200 and spacing 210 give 200 + 2 *
    // 210 = 620.
    const double height = metrics.height() + (lines.size() - 1) * metrics.lineSpacing();
    return QSizeF(std::min(widest, kMaxMeasuredTwips), std::min(height, kMaxMeasuredTwips));
}

QStringList measuredLines(const QString &text, const QFont &font)
{
    // The 20 is device units per point: a twip is 1/1440 inch and a point 1/72.
    return roomLines(text, textRoom(QSizeF(kMaxMeasuredTwips, kMaxMeasuredTwips), font.pointSizeF(), 20));
}

void drawRotatedText(QPainter &painter, const RotatedTextObject &object, const QString &caption,
                     const QRectF &target, bool keepLayouts)
{
    auto draw = [&](const QRectF &rect, int flags, const QString &text) {
        if (keepLayouts)
            drawKeptText(painter, rect, flags, text);
        else
            painter.drawText(rect, flags, text);
    };
    // Returns before save(), so every path past it needs a matching restore().
    if (caption.isEmpty() || !target.isValid())
        return;
    painter.save();
    // Clip and background are set before the painter turns, so they follow the upright target;
    // intersecting keeps the caller's own clip.
    painter.setClipRect(target, Qt::IntersectClip);
    if (object.backStyle == 1)
        painter.fillRect(target, toQColor(object.backColor));
    const QFont font = rotatedTextFont(object);
    painter.setFont(font);
    painter.setPen(toQColor(object.foreColor));

    // Start in the corner the rotated reading direction begins at: bottom-left for
    // upward text, top-right for downward text, bottom-right for upside-down text.
    int angle = object.angle % 360;
    // The remainder keeps its sign in C++: -90 becomes 270, and -450 gives -90, then 270.
    if (angle < 0)
        angle += 360;
    // Only what the target can show is laid out (a point is dpi / 72 device units).
    const double unitsPerPoint = painter.device() ? painter.device()->logicalDpiY() / 72.0 : 20;
    const double pointSize = font.pointSizeF();
    QRectF local;
    switch (angle) {
    case 0:
        local = target;
        break;
    case 90:
        painter.translate(target.left(), target.bottom());
        painter.rotate(-90);
        local = QRectF(0, 0, target.height(), target.width());
        break;
    case 180:
        painter.translate(target.right(), target.bottom());
        painter.rotate(180);
        local = QRectF(0, 0, target.width(), target.height());
        break;
    case 270:
        painter.translate(target.right(), target.top());
        painter.rotate(90);
        local = QRectF(0, 0, target.height(), target.width());
        break;
    default: {
        // Other angles turn about the rectangle's centre.
        painter.translate(target.center());
        // QPainter turns clockwise for positive angles, the object counter-clockwise, hence the
        // minus.
        painter.rotate(-angle);
        // A square as wide as the target's diagonal covers it at every angle: 30 by 40 gives a
        // side of 50.
        const double side = std::hypot(target.width(), target.height());
        local = QRectF(-side / 2, -side / 2, side, side);
        const TextRoom room = textRoom(local.size(), pointSize, unitsPerPoint);
        // Vertical centring is not among the flags drawKeptText handles, so these captions are
        // laid out afresh even with keepLayouts.
        draw(local, Qt::AlignCenter, centredRoomLines(caption, room).join(u'\n'));
        painter.restore();
        return;
    }
    }
    const TextRoom room = textRoom(local.size(), pointSize, unitsPerPoint);
    draw(local, Qt::AlignLeft | Qt::AlignTop, roomLines(caption, room).join(u'\n'));
    painter.restore();
}

} // namespace quillet
