/*
 * Routes Undo and Redo either to the focused text field or to the design's history, and keeps the
 * menu items in line with that choice. The choice is made afresh through textField() on each
 * command and each update. Updates follow history changes, focus changes, the menu opening and the
 * panels' requests for the Edit menu.
 */
#include "editor/ui/UndoCommands.h"

#include "editor/DesignEdits.h"
#include "editor/DesignHistory.h"
#include "editor/ui/FormEditor.h"
#include "panels/ui/EditMenuCommands.h"
#include "panels/ui/PropertyPanels.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

namespace quillet {

UndoCommands::UndoCommands(FormEditor &editor, DesignHistory &history, EditMenuCommands *textCommands)
    : QObject(&editor), m_editor(editor), m_history(history), m_textCommands(textCommands)
{
    m_undo = editor.action(QStringLiteral("mnuUndo"));
    m_redo = editor.action(QStringLiteral("mnuRedo"));
    // Without a menu of this name m_menu stays null, and the code that uses it is skipped.
    for (QMenu *menu : editor.menus())
        if (menu->objectName() == u"mnuEdit")
            m_menu = menu;
    if (m_undo)
        connect(m_undo, &QAction::triggered, this, &UndoCommands::undo);
    if (m_redo)
        connect(m_redo, &QAction::triggered, this, &UndoCommands::redo);
    // After the text commands have set the items for the field, when the menu opens.
    if (m_menu)
        connect(m_menu, &QMenu::aboutToShow, this, &UndoCommands::update);
    connect(&history, &DesignHistory::changed, this, &UndoCommands::update);
    // Moving the focus can switch the target between a field and the design, which changes the
    // items' texts and states.
    connect(qApp, &QApplication::focusChanged, this, &UndoCommands::update);
    if (PropertyPanels *panels = editor.panels())
        panels->setEditMenuEnabled = [this](bool enabled) {
            // Remembered rather than applied directly, since update() weighs it against the other
            // reasons to open the menu.
            m_textEditing = enabled;
            update();
        };
    // The focus sink is a line edit, which would take Ctrl+Z for its own (empty) undo.
    editor.utility()->installEventFilter(this);
    update();
}

// Null both without text commands and when they have no target, so a non-null result also proves
// that m_textCommands can be used.
QWidget *UndoCommands::textField() const
{
    return m_textCommands ? m_textCommands->target() : nullptr;
}

void UndoCommands::undo()
{
    if (textField())
        m_textCommands->undo();
    else
        m_history.undo();
}

void UndoCommands::redo()
{
    if (textField())
        m_textCommands->redo();
    else
        m_history.redo();
}

void UndoCommands::update()
{
    if (!m_undo || !m_redo)
        return;
    if (QWidget *field = textField()) {
        m_undo->setText(QStringLiteral("&Undo"));
        m_redo->setText(QStringLiteral("&Redo"));
        m_undo->setEnabled(fieldCanUndo(field));
        m_redo->setEnabled(fieldCanRedo(field));
    } else {
        // The step's name is asked for only when there is a step; otherwise the plain text
        // replaces any name left from before.
        const bool canUndo = m_history.canUndo();
        const bool canRedo = m_history.canRedo();
        m_undo->setText(canUndo ? QStringLiteral("&Undo ") + m_history.undoName() : QStringLiteral("&Undo"));
        m_redo->setText(canRedo ? QStringLiteral("&Redo ") + m_history.redoName() : QStringLiteral("&Redo"));
        m_undo->setEnabled(canUndo);
        m_redo->setEnabled(canRedo);
    }
    // Select All Objects needs the menu whenever the design holds an object.
    const FormDesign &design = m_editor.edits().design();
    const bool objects = !design.paintedOrder().empty() || !design.overlayOrder().empty();
    // One reason is enough to enable the menu. m_otherWork may be unset, and calling an empty
    // function would throw, so it is tested first.
    if (m_menu)
        m_menu->menuAction()->setEnabled(m_textEditing || objects || m_history.canUndo() || m_history.canRedo()
                                         || (m_otherWork && m_otherWork()));
}

bool UndoCommands::eventFilter(QObject *watched, QEvent *event)
{
    // Qt asks the focused widget with this event whether it wants the key for itself. Leaving it
    // ignored lets the key go on as a shortcut, and returning true keeps the line edit from seeing
    // the question and claiming it.
    if (event->type() == QEvent::ShortcutOverride && watched == m_editor.utility()) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
            key->ignore();
            return true;
        }
    }
    return false;
}

} // namespace quillet
