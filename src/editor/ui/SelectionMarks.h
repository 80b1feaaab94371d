#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>
#include <array>

namespace quillet {

// A small filled box on the card picture: one of the eight resize handles (Handle0 to
// Handle7) or one of the two line end marks (Linemark0, Linemark1). Being children of
// the picture, they scroll with the card. A press on one never reaches the card.
class MarkBox : public QWidget {
    Q_OBJECT
public:
    MarkBox(const QString &name, int index, QWidget *surface);

    int index() const { return m_index; }
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_index;
    QColor m_color = Qt::black;
};

// The outline that follows the pointer while an object is dragged, and the rubber band:
// four thin strips over the card picture, so that moving it repaints only the strips'
// old places and never the cached grid or the whole card.
class DragOutline {
public:
    explicit DragOutline(QWidget *surface, const QString &name = QStringLiteral("DragOutline"));

    void show(const QRect &pixels);
    void moveTo(const QPoint &topLeft);
    // A new box for an outline that is shown.
    void setRect(const QRect &pixels);
    void hide();
    bool isVisible() const;
    QRect rect() const { return m_rect; }

private:
    void place();

    std::array<QWidget *, 4> m_strips{};
    QRect m_rect;
};

} // namespace quillet
