#include "editor/ui/KeyboardNudge.h"

#include "editor/ui/SnapCommands.h"
#include "panels/ui/InputFields.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace quillet {

namespace {

// A text box holding text keeps its Delete key; any other control passes it on.
bool holdsText(const QWidget *widget)
{
    if (auto *line = qobject_cast<const QLineEdit *>(widget))
        return !line->text().isEmpty();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return !plain->document()->isEmpty();
    if (auto *rich = qobject_cast<const QTextEdit *>(widget))
        return !rich->document()->isEmpty();
    return false;
}

bool isArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

} // namespace

KeyboardNudge::KeyboardNudge(QWidget *editor, SnapCommands &snaps, std::function<void()> removeObject)
    : QObject(editor), m_editor(editor), m_snaps(snaps), m_removeObject(std::move(removeObject))
{
    qApp->installEventFilter(this);
}

KeyboardNudge::~KeyboardNudge()
{
    qApp->removeEventFilter(this);
}

bool KeyboardNudge::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    // A key event climbs from the focused widget to its parents: act on its first delivery.
    QWidget *focus = QApplication::focusWidget();
    if (!m_editor || !focus || !(focus == m_editor || m_editor->isAncestorOf(focus)))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == m_editor && watched != focus && event->type() == QEvent::KeyPress && isArrow(key->key())) {
        // An arrow no control took stops at the editor: it nudges, it never scrolls the frame.
        key->accept();
        return true;
    }
    if (watched != focus)
        return false;
    if (key->isAutoRepeat())
        return false;
    if (event->type() == QEvent::KeyPress) {
        // Shift, Ctrl or Alt counts when held as the arrow goes down, too: a chord whose
        // modifier is let go first still takes the large step.
        m_pressModifiers[key->key()] = key->modifiers();
        return key->key() == Qt::Key_Delete && deletePressed(focus);
    }
    const Qt::KeyboardModifiers atPress = m_pressModifiers.take(key->key());
    if (!isInputField(focus))
        arrowReleased(key->key(), key->modifiers() | atPress);
    return false;
}

bool KeyboardNudge::deletePressed(QWidget *focus)
{
    if (holdsText(focus))
        return false;
    if (m_removeObject)
        m_removeObject();
    return true;
}

void KeyboardNudge::arrowReleased(int key, Qt::KeyboardModifiers modifiers)
{
    const bool large = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (key) {
    case Qt::Key_Left: m_snaps.nudgeSelected(-1, 0, large); break;
    case Qt::Key_Right: m_snaps.nudgeSelected(1, 0, large); break;
    case Qt::Key_Up: m_snaps.nudgeSelected(0, -1, large); break;
    case Qt::Key_Down: m_snaps.nudgeSelected(0, 1, large); break;
    default: break; // other keys change nothing (releasing Ctrl after Ctrl+S included)
    }
}

} // namespace quillet
