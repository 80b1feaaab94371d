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
    if (!m_editor || watched != focus || !(focus == m_editor || m_editor->isAncestorOf(focus)))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->isAutoRepeat())
        return false;
    if (event->type() == QEvent::KeyPress)
        return key->key() == Qt::Key_Delete && deletePressed(focus);
    if (!isInputField(focus))
        arrowReleased(key->key(), key->modifiers());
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
