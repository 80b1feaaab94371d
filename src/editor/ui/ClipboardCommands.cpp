/*
 * Routes the four edit commands either to the focused text field or to the selected objects.
 * fieldTakes decides which, and update() uses the same answer to enable the menu items. Copied
 * objects travel through the system clipboard as records; Paste reads them back as snapshots, and
 * Duplicate takes its snapshots straight from the design. Both then share addCopies, which checks
 * for space, adds the copies and selects them. An application-wide event filter applies the same
 * routing to shortcut keys before the focused widget can claim them.
 */
#include "editor/ui/ClipboardCommands.h"

#include "app/AppState.h"
#include "app/Prompts.h"
#include "editor/DesignEdits.h"
#include "editor/GridSnap.h"
#include "editor/ObjectClipboard.h"
#include "editor/ui/FormEditor.h"
#include "editor/ui/SelectionController.h"
#include "panels/ui/EditMenuCommands.h"
#include "panels/ui/PropertyPanels.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>

namespace quillet {

namespace {

// Empty when the clipboard holds no objects, which callers use as the test for having something to
// paste as objects.
std::optional<QString> objectsOnClipboard()
{
    return objectsInMimeData(QGuiApplication::clipboard()->mimeData());
}

// A widget that takes its own clipboard keys: any text box but the editor's focus sink
// and the panels' text fields, whose keys these commands share out.
bool keepsItsOwnKeys(const QWidget *widget, const QWidget *sink, const QWidget *field)
{
    if (!widget || widget == sink || widget == field)
        return false;
    // A combo box with a fixed list has no text to edit, so its keys may go to the objects.
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->isEditable();
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget)
           || qobject_cast<const QAbstractSpinBox *>(widget);
}

} // namespace

// The editor is the QObject parent and so deletes this object. textCommands may be null, and then
// the commands act on objects only.
ClipboardCommands::ClipboardCommands(FormEditor &editor, EditMenuCommands *textCommands)
    : QObject(&editor), m_editor(editor), m_textCommands(textCommands)
{
    const std::pair<Command, void (ClipboardCommands::*)()> commands[] = {
        {Command::Cut, &ClipboardCommands::cut},
        {Command::Copy, &ClipboardCommands::copy},
        {Command::Paste, &ClipboardCommands::paste},
        {Command::Duplicate, &ClipboardCommands::duplicate},
    };
    // Actions that the editor does not have come back null and are skipped here, as in update().
    for (const auto &[command, run] : commands)
        if (QAction *action = item(command))
            connect(action, &QAction::triggered, this, run);
    // After the text commands have set the items for the field.
    for (QMenu *menu : editor.menus())
        if (menu->objectName() == u"mnuEdit")
            connect(menu, &QMenu::aboutToShow, this, &ClipboardCommands::update);
    // onWorkChanged is looked up at each call, so it may be set after construction or left empty.
    auto workChanged = [this] {
        if (onWorkChanged)
            onWorkChanged();
    };
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, workChanged);
    connect(&editor.selection(), &SelectionController::selectionChanged, this, workChanged);
    connect(&editor.edits(), &DesignEdits::designRestored, this, workChanged);
    // The keys are shared out when they are pressed, so that they find the items as the
    // focus, the selection and the clipboard are at that moment.
    qApp->installEventFilter(this);
}

ClipboardCommands::~ClipboardCommands() = default;

QAction *ClipboardCommands::item(Command command) const
{
    switch (command) {
    case Command::Cut: return m_editor.action(QStringLiteral("mnuCut"));
    case Command::Copy: return m_editor.action(QStringLiteral("mnuCopy"));
    case Command::Paste: return m_editor.action(QStringLiteral("mnuPaste"));
    case Command::Duplicate: return m_editor.action(QStringLiteral("mnuDuplicate"));
    }
    return nullptr;
}

// Leaves out references whose object is no longer in the design, so that the commands can rely on
// each one existing.
QList<ObjectRef> ClipboardCommands::selectedObjects() const
{
    QList<ObjectRef> refs;
    for (const ObjectRef &ref : m_editor.selection().selectedObjects())
        if (m_editor.edits().design().object(ref))
            refs.append(ref);
    return refs;
}

// True when the text field should get the command; false leaves it to the objects. Cut and Copy
// need selected text, so a focused field without a selection does not stop the objects from being
// copied.
bool ClipboardCommands::fieldTakes(Command command) const
{
    if (!m_textCommands || !m_textCommands->target())
        return false;
    switch (command) {
    case Command::Cut:
    case Command::Copy: return !m_textCommands->selectedText().isEmpty();
    // Objects on the clipboard carry their records as text too; they paste as objects.
    case Command::Paste: return !objectsOnClipboard() && !QGuiApplication::clipboard()->text().isEmpty();
    case Command::Duplicate: return false;
    }
    return false;
}

bool ClipboardCommands::hasObjectWork() const
{
    return !selectedObjects().isEmpty() || objectsOnClipboard().has_value();
}

void ClipboardCommands::update()
{
    const bool selected = !selectedObjects().isEmpty();
    const bool objects = objectsOnClipboard().has_value();
    auto set = [this](Command command, bool enabled) {
        if (QAction *action = item(command))
            action->setEnabled(enabled);
    };
    set(Command::Cut, fieldTakes(Command::Cut) || selected);
    set(Command::Copy, fieldTakes(Command::Copy) || selected);
    set(Command::Paste, fieldTakes(Command::Paste) || objects);
    set(Command::Duplicate, selected);
}

void ClipboardCommands::copy()
{
    if (fieldTakes(Command::Copy)) {
        m_textCommands->copy();
        return;
    }
    // With nothing selected copyObjects returns early and the clipboard keeps what it had.
    copyObjects(selectedObjects());
}

void ClipboardCommands::copyObjects(const QList<ObjectRef> &refs)
{
    if (refs.isEmpty())
        return;
    const AppState &state = m_editor.state();
    QGuiApplication::clipboard()->setMimeData(objectsMimeData(objectsText(state.design, refs, state.designFileName)));
}

void ClipboardCommands::cut()
{
    if (fieldTakes(Command::Cut)) {
        m_textCommands->cut();
        return;
    }
    const QList<ObjectRef> refs = selectedObjects();
    if (refs.isEmpty())
        return;
    // Copied first, because the records are written from the design and need the objects still in
    // it.
    copyObjects(refs);
    {
        // The block limits the undo step to the removals; the selection and the panels are changed
        // after it has closed.
        EditCommand step(m_editor.edits(), QStringLiteral("Cut"));
        for (const ObjectRef &ref : refs)
            m_editor.edits().removeObject(ref);
    }
    // As after Remove Object: nothing selected, no panel.
    m_editor.selection().deselect();
    if (PropertyPanels *panels = m_editor.panels()) {
        panels->hideObjectPanels();
        if (panels->setEditMenuEnabled)
            panels->setEditMenuEnabled(false);
    }
    if (onWorkChanged)
        onWorkChanged();
}

void ClipboardCommands::paste()
{
    // Objects are looked for before text, so they are pasted as objects even while a text field
    // has the focus.
    const std::optional<QString> records = objectsOnClipboard();
    if (!records) {
        if (fieldTakes(Command::Paste))
            m_textCommands->paste();
        return;
    }
    std::vector<ObjectSnapshot> copies = objectsOfText(*records);
    const FormDesign &design = m_editor.edits().design();
    const double step = nudgeStep(m_editor.state().gridSize, true);
    // The same offset goes to every copy, which keeps their arrangement: if pasteSteps gives 2 and
    // step is 100, all of them move 200 right and 200 down.
    const double offset = pasteSteps(design, copies, step) * step;
    for (ObjectSnapshot &copy : copies)
        copy = shiftedObject(copy, offset, offset);
    addCopies(QStringLiteral("Paste"), copies);
}

void ClipboardCommands::duplicate()
{
    const QList<ObjectRef> refs = selectedObjects();
    if (refs.isEmpty())
        return;
    // Works from the design and leaves the clipboard untouched. The offset is one step from the
    // originals each time, and since the copies become the selection, a second Duplicate lands one
    // step beyond the first.
    const double step = nudgeStep(m_editor.state().gridSize, true);
    std::vector<ObjectSnapshot> copies = stackedObjects(m_editor.edits().design(), refs);
    for (ObjectSnapshot &copy : copies)
        copy = shiftedObject(copy, step, step);
    addCopies(QStringLiteral("Duplicate"), copies);
}

// All or nothing: the space check comes before the EditCommand is made, so copies that do not fit
// leave neither objects nor an undo step.
void ClipboardCommands::addCopies(const QString &name, const std::vector<ObjectSnapshot> &copies)
{
    if (copies.empty())
        return;
    if (const std::optional<SpaceShortage> shortage = spaceShortage(m_editor.edits().design(), copies)) {
        // Nothing is added and the selection stays as it was.
        showMessage(shortageMessage(*shortage), {}, PromptIcon::Exclamation);
        return;
    }
    // Lives to the end of the function, so that selectAdded still runs inside the step.
    EditCommand step(m_editor.edits(), name);
    selectAdded(addObjects(m_editor.edits(), copies));
}

void ClipboardCommands::selectAdded(const std::vector<ObjectRef> &added)
{
    // The panel shows the last of them; loading it may set a value, which belongs to this step.
    m_editor.selection().selectObjects(QList<ObjectRef>(added.begin(), added.end()));
    if (onWorkChanged)
        onWorkChanged();
}

// Qt sends ShortcutOverride before it tries shortcuts, and a widget that accepts it receives the
// key as ordinary input. The filter steps in there, so that a text widget does not claim a key
// meant for the objects.
bool ClipboardCommands::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    QWidget *focus = QApplication::focusWidget();
    // The application filter sees the events of every object; only the one sent to the focused
    // widget inside this editor matters.
    if (watched != focus || !focus || !m_editor.isAncestorOf(focus))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const QKeySequence pressed(key->keyCombination());
    for (const Command command : {Command::Cut, Command::Copy, Command::Paste, Command::Duplicate}) {
        QAction *action = item(command);
        if (!action || !action->shortcuts().contains(pressed))
            continue;
        // A text field with text to act on, or another text box, handles the key itself.
        const QWidget *field = m_textCommands ? m_textCommands->target() : nullptr;
        // Returning false lets the widget see the event and claim the key as usual.
        if (fieldTakes(command) || keepsItsOwnKeys(focus, m_editor.utility(), field))
            return false;
        // Otherwise the key goes past the focused widget to the menu item.
        update();
        // Being filtered, the event never reaches the widget, and being ignored it lets Qt go on
        // to the menu shortcut. update() has to come first, as a disabled action would not be
        // triggered.
        key->ignore();
        return true;
    }
    return false;
}

} // namespace quillet
