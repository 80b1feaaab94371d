#pragma once

#include <QObject>

class QLabel;
class QTimer;
class QWidget;

namespace quillet {

// The tool bar's short tips: the label Yellowbox just below the tool bar and its two
// timers. Timer1 shows the tip a while after the pointer starts moving over a button;
// Timer2 hides it once the pointer has rested (or left the buttons) for its interval, and
// keeps ticking from start-up until the pointer reaches the window's background.
class ToolBarTips : public QObject {
public:
    static constexpr int kShowAfterMs = 600;
    static constexpr int kHideAfterMs = 900;

    explicit ToolBarTips(QWidget *editor, int showAfterMs = kShowAfterMs, int hideAfterMs = kHideAfterMs);

    QLabel *yellowbox() const { return m_box; }
    QTimer *showTimer() const { return m_showTimer; }
    QTimer *hideTimer() const { return m_hideTimer; }

    // A pointer move over a tool-bar button with its tip: Timer1 starts unless it is
    // counting already, Timer2 counts anew, and a visible tip changes to this button's
    // text and place at once.
    void pointerOverButton(const QWidget *button, const QString &tip);
    // A mouse button down on a tool-bar button: the tip hides and Timer1 stops.
    void buttonPressed();
    // A pointer move over the window's background: both timers stop, the tip hides.
    void pointerOverBackground();

private:
    void showTick();
    void hideTick();

    QLabel *m_box;
    QTimer *m_showTimer;
    QTimer *m_hideTimer;
};

} // namespace quillet
