/*
 * Builds a new rotated text inside one edit command: the object is created and selected, gets its
 * defaults through DesignEdits, and is turned by the panel before the handles are placed. That
 * order matters, because the handles are laid round the object's rectangle, which the move and the
 * rotation still change. A full index space is the one early exit.
 */
#include "editor/ui/RotatedTextCommand.h"

#include "app/AppState.h"
#include "app/Prompts.h"
#include "editor/DesignEdits.h"
#include "editor/ui/ObjectCommands.h"
#include "editor/ui/SelectionController.h"
#include "panels/ui/PropertyPanels.h"
#include "panels/ui/RotatedTextPanel.h"

#include <QPlainTextEdit>

namespace quillet {

RotatedTextCommand::RotatedTextCommand(AppState &state, DesignEdits &edits, SelectionController &selection,
                                       PropertyPanels &panels)
    : m_state(state), m_edits(edits), m_selection(selection), m_panels(panels)
{
}

std::optional<ObjectRef> RotatedTextCommand::run()
{
    m_edits.beginCommand(QStringLiteral("New Rotated Text"));
    const std::optional<ObjectRef> created = m_edits.createObject(ObjectKind::RotatedText);
    if (!created) {
        // The command is closed before the message, so none stays open while the user reads it.
        m_edits.endCommand();
        showMessage(ObjectCommands::fullSpaceMessage(), {}, PromptIcon::Exclamation);
        return std::nullopt;
    }
    const ObjectRef ref = *created;
    // This only records the object; showHandlesOfNewObject below needs that record to refresh the
    // outline.
    m_selection.select(ref);
    auto *panel = static_cast<RotatedTextPanel *>(m_panels.panel(PanelKind::Rotated));
    // The measuring font starts as the new object's font.
    panel->prepareForNewObject();

    m_edits.setProperty(ref, ObjectProperty::FontName, QStringLiteral("Arial"));
    m_edits.setProperty(ref, ObjectProperty::FontSize, 12.0);
    m_edits.setProperty(ref, ObjectProperty::FontBold, false);
    m_edits.setProperty(ref, ObjectProperty::FontUnderline, false);
    m_edits.moveObject(ref, QPointF(300, 100));
    m_edits.setProperty(ref, ObjectProperty::BackStyle, 0);
    m_edits.setProperty(ref, ObjectProperty::Caption, QStringLiteral("Text Placeholder"));
    m_edits.setProperty(ref, ObjectProperty::Tag, QStringLiteral("rotate"));

    m_panels.basePanel()->hide();
    m_panels.showOnly(PanelKind::Rotated);
    if (m_panels.setEditMenuEnabled)
        m_panels.setEditMenuEnabled(true);
    // "Down": the angle 270 and the size of the caption read downwards.
    panel->chooseRotation(1);
    m_edits.bringToFront(ref);

    m_selection.showHandlesOfNewObject(ref);
    // A drag mode other than 0 lets SelectionController::press pick the object up; with 0 it would
    // only be reported as locked.
    m_edits.setProperty(ref, ObjectProperty::DragMode, 1);
    m_edits.endCommand();
    panel->field()->setFocus();
    return ref;
}

} // namespace quillet
