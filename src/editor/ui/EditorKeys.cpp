/*
 * Equips an editor whose menus and panels are already built with its key, snapping, locking and
 * text commands. The snap commands are created first because the key handler is handed a reference
 * to them. Menus, buttons and fields are looked up by object name, so a renamed widget loses its
 * command without a compile error. One character picker serves the menu item and the buttons of
 * both text panels, and its character goes to whichever of those panels is showing.
 */
#include "editor/ui/EditorKeys.h"

#include "app/AppState.h"
#include "editor/ui/ClipboardCommands.h"
#include "editor/ui/FormEditor.h"
#include "editor/ui/KeyboardNudge.h"
#include "editor/ui/LockCommand.h"
#include "editor/ui/SnapCommands.h"
#include "editor/ui/UndoCommands.h"
#include "panels/ui/AnsiPicker.h"
#include "panels/ui/EditMenuCommands.h"
#include "panels/ui/InputFields.h"
#include "panels/ui/PropertyPanels.h"
#include "panels/ui/TextPanel.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace quillet {

namespace {

// The Snap-to-Grid buttons of the Text, Rotated Text, Graphics, Shape and Line panels.
constexpr const char *kSnapButtons[] = {"Snapbutton4", "Command3", "Snapbutton3", "Snapbutton2", "Snapbutton"};
// The text fields whose keys are text.
constexpr const char *kInputFields[] = {"Field0", "Field1"};

} // namespace

EditorKeys::EditorKeys(FormEditor &editor) : QObject(&editor), m_editor(editor)
{
    m_snaps = std::make_unique<SnapCommands>(editor.state(), editor.edits(), editor.selection(),
                                             [&editor] { editor.utility()->setFocus(); });
    m_locks = std::make_unique<LockCommand>(editor.edits(), editor.selection(), menu("mnuTools"),
                                            editor.action(QStringLiteral("mnuLocked")));
    m_keys = new KeyboardNudge(&editor, *m_snaps, [&editor] { editor.runRemoveCommand(); });
    for (const char *name : kInputFields)
        markInputField(editor.findChild<QWidget *>(QString::fromLatin1(name)));
    connectSnapButtons();
    connectTextCommands();
}

QMenu *EditorKeys::menu(const char *name) const
{
    for (QMenu *menu : m_editor.menus())
        if (menu->objectName() == QLatin1String(name))
            return menu;
    return nullptr;
}

void EditorKeys::connectTextCommands()
{
    if (QMenu *edit = menu("mnuEdit"))
        m_textCommands = new EditMenuCommands(&m_editor, edit);
    auto *undo = new UndoCommands(m_editor, m_editor.history(), m_textCommands);
    m_clipboard = new ClipboardCommands(m_editor, m_textCommands);
    // The undo and clipboard commands each need the other, so they are joined by callbacks once
    // both exist: clipboard work refreshes Undo and Redo, and undo asks the clipboard whether it
    // has object work.
    m_clipboard->onWorkChanged = [undo] { undo->update(); };
    undo->setOtherWork([this] { return m_clipboard->hasObjectWork(); });
    m_picker = new AnsiPicker(&m_editor);
    m_picker->characterPicked = [this](const QString &text) {
        // The Text Panel's field when that panel shows, else the Rotated Text Panel's.
        for (const char *panel : {"Textpanel", "Rotatepanel"}) {
            auto *frame = m_editor.findChild<QWidget *>(QString::fromLatin1(panel));
            if (!frame || frame->isHidden())
                continue;
            // The first input field found in the showing panel takes the text and then the focus,
            // so typing goes on there. A showing panel without such a field ends the search; the
            // other panel is not tried.
            for (QWidget *field : frame->findChildren<QWidget *>())
                if (isInputField(field)) {
                    insertIntoField(field, text);
                    field->setFocus();
                    return;
                }
            return;
        }
    };
    auto show = [this] { m_picker->toggle(); };
    if (QAction *ascii = m_editor.action(QStringLiteral("mnuAscii")))
        connect(ascii, &QAction::triggered, this, show);
    if (PropertyPanels *panels = m_editor.panels())
        if (TextPanel *text = panels->textPanel())
            text->setButtonCommand(QStringLiteral("Ansibutton"), show);
    if (auto *button = m_editor.findChild<QPushButton *>(QStringLiteral("Ansibutton2"))) {
        button->setEnabled(true);
        connect(button, &QPushButton::clicked, this, show);
    }
}

// Defaulted here because the header only forward-declares the types held by unique_ptr, and
// deleting them needs their full definitions.
EditorKeys::~EditorKeys() = default;

void EditorKeys::connectSnapButtons()
{
    auto snap = [this] { m_snaps->snapSelected(); };
    if (PropertyPanels *panels = m_editor.panels())
        if (TextPanel *text = panels->textPanel())
            text->setButtonCommand(QStringLiteral("Snapbutton4"), snap);
    for (const char *name : kSnapButtons) {
        // This button belongs to the Text Panel, which was given the command above; a direct
        // connection as well would be a second route for one click.
        if (QLatin1String(name) == QLatin1String("Snapbutton4"))
            continue;
        auto *button = m_editor.findChild<QPushButton *>(QString::fromLatin1(name));
        // The property marks a button as connected. Without it a second call, made for panels that
        // came later, would connect the button again and snap twice per click.
        if (!button || button->property("snapConnected").toBool())
            continue;
        button->setProperty("snapConnected", true);
        button->setEnabled(true);
        QObject::connect(button, &QPushButton::clicked, this, snap);
    }
}

} // namespace quillet
