#include "editor/ui/RemoveObjectCommand.h"

#include "app/Prompts.h"
#include "editor/DesignEdits.h"
#include "editor/ObjectRemoval.h"
#include "editor/ui/SelectionController.h"
#include "panels/ui/PropertyPanels.h"
#include "panels/ui/TextPanel.h"

#include <QPlainTextEdit>

namespace quillet {

RemoveObjectCommand::RemoveObjectCommand(DesignEdits &edits, SelectionController &selection, PropertyPanels &panels)
    : m_edits(edits), m_selection(selection), m_panels(panels)
{
}

bool RemoveObjectCommand::run()
{
    const std::optional<ObjectRef> ref = m_selection.selectedObject();
    if (!ref)
        return false;
    const QString textField = m_panels.textPanel()->field()->toPlainText();
    const std::optional<QString> question = removalQuestion(m_edits.design(), *ref, textField);
    // An object that is gone already is not asked about again.
    if (!question)
        return false;
    const bool confirmed = prompts().message(*question, {}, PromptIcon::Question, PromptButtons::OkCancel)
                           == PromptAnswer::Ok;
    // Cancel leaves everything as it was, except for an image, whose selection goes.
    if (!confirmed && ref->space != IndexSpace::Graphics)
        return false;
    if (confirmed)
        m_edits.removeObject(*ref);
    m_selection.deselect();
    m_panels.hideObjectPanels();
    if (m_panels.setEditMenuEnabled)
        m_panels.setEditMenuEnabled(false);
    return confirmed;
}

} // namespace quillet
