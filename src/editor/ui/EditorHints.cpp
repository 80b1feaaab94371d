#include "editor/ui/EditorHints.h"

#include "editor/ui/FormEditor.h"
#include "editor/ui/ToolBar.h"
#include "editor/ui/ToolBarTips.h"
#include "panels/ControlHints.h"
#include "panels/ui/PropertyPanels.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

namespace quillet {

namespace {

// The control a widget belongs to: itself when it has a name of its own, else the
// nearest named parent (a list's viewport and scroll bars belong to the list).
QWidget *controlOf(QWidget *widget)
{
    while (widget && (widget->objectName().isEmpty() || widget->objectName().startsWith(u"qt_")))
        widget = widget->parentWidget();
    return widget;
}

} // namespace

EditorHints::EditorHints(FormEditor &editor)
    : QObject(&editor), m_editor(editor), m_hintLine(editor.panels() ? editor.panels()->commentBox() : nullptr),
      m_tips(new ToolBarTips(&editor))
{
    // Widgets without mouse tracking get no moves of their own; an application filter
    // still sees every move, wherever the pointer is.
    qApp->installEventFilter(this);
}

EditorHints::~EditorHints()
{
    qApp->removeEventFilter(this);
}

bool EditorHints::eventFilter(QObject *watched, QEvent *event)
{
    const bool move = event->type() == QEvent::MouseMove;
    if ((!move && event->type() != QEvent::MouseButtonPress) || !watched->isWidgetType())
        return false;
    auto *receiver = static_cast<QWidget *>(watched);
    if (receiver != &m_editor && !m_editor.isAncestorOf(receiver))
        return false;
    if (!move) {
        // Any mouse button going down on a tool-bar button puts its tip away.
        if (ToolBar *bar = m_editor.toolBar(); bar && bar->buttons().contains(qobject_cast<QToolButton *>(receiver)))
            m_tips->buttonPressed();
        return false;
    }
    // A move climbs from the widget under the pointer to its parents: act on the first.
    auto *mouse = static_cast<QMouseEvent *>(event);
    QWidget *window = m_editor.window();
    const QPoint at = window->mapFromGlobal(mouse->globalPosition().toPoint());
    QWidget *under = window->childAt(at);
    if (!under && window->rect().contains(at))
        under = window;
    if (under == receiver)
        pointerOver(under);
    return false;
}

void EditorHints::pointerOver(QWidget *widget)
{
    if (widget == &m_editor) {
        m_tips->pointerOverBackground();
        if (m_hintLine)
            m_hintLine->clear();
        return;
    }
    QWidget *control = controlOf(widget);
    if (!control || control == &m_editor)
        return;
    if (auto *button = qobject_cast<QToolButton *>(control)) {
        if (ToolBar *bar = m_editor.toolBar(); bar && bar->buttons().contains(button)) {
            m_tips->pointerOverButton(button, bar->tipOf(button->objectName()));
            return;
        }
    }
    const QString hint = hintForControl(control->objectName());
    if (!hint.isEmpty() && m_hintLine && m_hintLine->text() != hint)
        m_hintLine->setText(hint);
}

} // namespace quillet
