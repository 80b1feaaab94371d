/*
 * Builds a row of icon buttons from one table, painting a resting and a pressed picture for each.
 * The constructor fills the button, picture and tip lists in step, so one index reaches the same
 * button's entry in all of them. Lookups go from an object name to the button and from there to
 * that index. An event filter on each button swaps the pictures and turns releases the button
 * would not act on into clicks.
 */
#include "editor/ui/ToolBar.h"

#include "ui/Twips.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace quillet {

namespace {

enum class Glyph { Text, Rotated, Picture, Line, Rectangle, Oval, Barcode, Postnet };

// The name becomes the button's object name, which is the key the lookups by name use.
struct ButtonSpec {
    const char *name;
    const char *toolTip;
    Glyph glyph;
};

// The order here is the order on screen from left to right, and also the index into the lists the
// constructor fills.
constexpr ButtonSpec kButtons[] = {
    {"Txt_button", "Text", Glyph::Text},
    {"Rotate_Button", "Rotated Tx", Glyph::Rotated},
    {"Pict_button", "Image", Glyph::Picture},
    {"Line_button", "Line", Glyph::Line},
    {"Rect_button", "Box", Glyph::Rectangle},
    {"Oval_Button", "Circle/Oval", Glyph::Oval},
    {"Barcode_button", "Barcode", Glyph::Barcode},
    {"Postnet_Button", "POSTNET", Glyph::Postnet},
};

constexpr int kIconSize = 18;

// The pressed picture is the glyph sunk one pixel into a darker face.
QIcon drawIcon(Glyph glyph, bool pressed)
{
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(pressed ? QColor(160, 160, 160) : QColor(Qt::transparent));
    QPainter painter(&pixmap);
    // Shifted before the scaling below, so the glyph sinks by one whole pixel and not by three
    // quarters of one.
    if (pressed)
        painter.translate(1, 1);
    painter.setRenderHint(QPainter::Antialiasing);
    // 18 / 24 is 0.75, so the box from 3 to 21 below lands on 2.25 to 15.75 in the pixmap.
    painter.scale(kIconSize / 24.0, kIconSize / 24.0); // glyphs are drawn on a 24-pixel grid
    painter.setPen(QPen(Qt::black, 1.5));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    font.setBold(true);
    painter.setFont(font);
    const QRectF box(3, 3, 18, 18);
    switch (glyph) {
    case Glyph::Text:
        painter.drawText(box, Qt::AlignCenter, QStringLiteral("T"));
        break;
    case Glyph::Rotated:
        // The origin goes to the middle of the 24-unit grid first, so the letter turns in place.
        // The rectangle from -9 to 9 is the same box measured from that middle.
        painter.translate(12, 12);
        painter.rotate(90);
        painter.drawText(QRectF(-9, -9, 18, 18), Qt::AlignCenter, QStringLiteral("T"));
        break;
    case Glyph::Picture: {
        painter.drawRect(box);
        QPainterPath hill;
        hill.moveTo(4, 20);
        hill.lineTo(10, 11);
        hill.lineTo(14, 16);
        hill.lineTo(17, 13);
        hill.lineTo(20, 20);
        painter.fillPath(hill, Qt::darkGreen);
        painter.setBrush(Qt::yellow);
        painter.drawEllipse(QPointF(16, 8), 2.5, 2.5);
        break;
    }
    case Glyph::Line:
        painter.drawLine(QPointF(4, 20), QPointF(20, 4));
        break;
    case Glyph::Rectangle:
        painter.drawRect(box);
        break;
    case Glyph::Oval:
        painter.drawEllipse(box);
        break;
    case Glyph::Barcode:
        // The step is one more than the bar's width, which leaves a gap of one unit after wide and
        // narrow bars alike. The bars start at 4, 7, 9, 11, 14, 16 and 18, with wide ones at 4, 11
        // and 18; the next x is 21 and ends the loop.
        for (int x = 4, i = 0; x < 21; x += (i % 3 == 0 ? 3 : 2), ++i)
            painter.fillRect(QRectF(x, 4, i % 3 == 0 ? 2 : 1, 16), Qt::black);
        break;
    case Glyph::Postnet:
        for (int i = 0; i < 8; ++i) {
            // Bars 1, 4 and 7 are short. Tall bars run from 6 to 19 and short ones from 13 to 19,
            // so they share a bottom edge.
            const bool full = (i % 3) != 1;
            painter.fillRect(QRectF(3 + i * 2.4, full ? 6 : 13, 1.2, full ? 13 : 6), Qt::black);
        }
        break;
    }
    return QIcon(pixmap);
}

// Swaps a button's pictures as a mouse button goes down and up on it, and lets a
// release anywhere run the button's command.
class PressPictures : public QObject {
public:
    // The button is the parent, so the filter lives exactly as long as the button it points to.
    PressPictures(QToolButton *button, QIcon normal, QIcon pressed)
        : QObject(button), m_button(button), m_normal(std::move(normal)), m_pressed(std::move(pressed))
    {
        button->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        // A disabled button keeps its picture, and its releases are not turned into clicks.
        if (!m_button->isEnabled())
            return false;
        if (event->type() == QEvent::MouseButtonPress) {
            m_button->setIcon(m_pressed);
            // Passed on, so that the button still handles the press itself.
            return false;
        }
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        m_button->setIcon(m_normal);
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The position is relative to the button, so a release after dragging off it falls outside
        // rect().
        if (mouse->button() == Qt::LeftButton && m_button->rect().contains(mouse->position().toPoint()))
            return false; // the button clicks itself
        // Let go elsewhere, or another mouse button: the command runs all the same.
        m_button->setDown(false);
        m_button->click();
        // The release stops here, so the button does not handle it as well after the click above.
        return true;
    }

private:
    QToolButton *m_button;
    QIcon m_normal;
    QIcon m_pressed;
};

} // namespace

ToolBar::ToolBar(QWidget *editor, int left)
{
    const int top = twipsToPixelsY(60);
    int x = left;
    for (const ButtonSpec &entry : kButtons) {
        auto *button = new QToolButton(editor);
        button->setObjectName(QString::fromLatin1(entry.name));
        // The tip shows in the editor's own tip box, never in Qt's tool tip.
        m_tips << QString::fromLatin1(entry.toolTip);
        m_normal << drawIcon(entry.glyph, false);
        m_pressed << drawIcon(entry.glyph, true);
        button->setIcon(m_normal.last());
        // Not stored, because the button owns the filter.
        new PressPictures(button, m_normal.last(), m_pressed.last());
        button->setIconSize(QSize(kIconSize, kIconSize));
        button->setAutoRaise(false);
        // Buttons are 23 pixels square and touch: with left at 10 they start at 10, 33 and 56.
        button->setGeometry(x, top, kIconSize + 5, kIconSize + 5);
        button->setEnabled(false); // adding objects comes with the object commands
        x += button->width();
        m_buttons << button;
    }
}

// Only x changes; the height set by the constructor stays. The order of m_buttons is kept too, so
// the picture and tip indexes remain valid.
void ToolBar::placeFrom(int left)
{
    int x = left;
    for (QToolButton *button : m_buttons) {
        button->move(x, button->y());
        x += button->width();
    }
}

QIcon ToolBar::normalPicture(const QString &objectName) const
{
    // An unknown name gives a null button, which is not in the list, so indexOf returns -1 and the
    // caller gets an empty icon.
    const qsizetype at = m_buttons.indexOf(button(objectName));
    return at < 0 ? QIcon() : m_normal.at(at);
}

QIcon ToolBar::pressedPicture(const QString &objectName) const
{
    const qsizetype at = m_buttons.indexOf(button(objectName));
    return at < 0 ? QIcon() : m_pressed.at(at);
}

QString ToolBar::tipOf(const QString &objectName) const
{
    const qsizetype at = m_buttons.indexOf(button(objectName));
    return at < 0 ? QString() : m_tips.at(at);
}

// The match is exact, including upper and lower case, and an unknown name gives null.
QToolButton *ToolBar::button(const QString &objectName) const
{
    for (QToolButton *button : m_buttons)
        if (button->objectName() == objectName)
            return button;
    return nullptr;
}

} // namespace quillet
