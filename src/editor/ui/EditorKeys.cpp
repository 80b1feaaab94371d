#include "editor/ui/EditorKeys.h"

#include "app/AppState.h"
#include "editor/ui/FormEditor.h"
#include "editor/ui/KeyboardNudge.h"
#include "editor/ui/LockCommand.h"
#include "editor/ui/SnapCommands.h"
#include "panels/ui/InputFields.h"
#include "panels/ui/PropertyPanels.h"
#include "panels/ui/TextPanel.h"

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
    QMenu *tools = nullptr;
    for (QMenu *menu : editor.menus())
        if (menu->objectName() == u"mnuTools")
            tools = menu;
    m_locks = std::make_unique<LockCommand>(editor.edits(), editor.selection(), tools,
                                            editor.action(QStringLiteral("mnuLocked")));
    m_keys = new KeyboardNudge(&editor, *m_snaps, [&editor] { editor.runRemoveCommand(); });
    for (const char *name : kInputFields)
        markInputField(editor.findChild<QWidget *>(QString::fromLatin1(name)));
    connectSnapButtons();
}

EditorKeys::~EditorKeys() = default;

void EditorKeys::connectSnapButtons()
{
    auto snap = [this] { m_snaps->snapSelected(); };
    if (PropertyPanels *panels = m_editor.panels())
        if (TextPanel *text = panels->textPanel())
            text->setButtonCommand(QStringLiteral("Snapbutton4"), snap);
    for (const char *name : kSnapButtons) {
        if (QLatin1String(name) == QLatin1String("Snapbutton4"))
            continue;
        auto *button = m_editor.findChild<QPushButton *>(QString::fromLatin1(name));
        if (!button || button->property("snapConnected").toBool())
            continue;
        button->setProperty("snapConnected", true);
        button->setEnabled(true);
        QObject::connect(button, &QPushButton::clicked, this, snap);
    }
}

} // namespace quillet
