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
    std::optional<ObjectRef> ref = m_selection.selectedObject();
    if (!ref)
        return false;
    QList<ObjectRef> present;
    for (const ObjectRef &each : m_selection.selectedObjects())
        if (m_edits.design().object(each))
            present.append(each);
    if (present.size() > 1)
        return removeSeveral(present);
    // One object left of several is asked about by its kind.
    if (present.size() == 1)
        ref = present.first();
    // The panel's text field shows the last picked object; another is named by its caption.
    const TextObject *label = ref->space == IndexSpace::Label ? m_edits.design().text(ref->index) : nullptr;
    const QString textField = ref == m_selection.selectedObject() || !label
                                  ? m_panels.textPanel()->field()->toPlainText()
                                  : label->caption;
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

bool RemoveObjectCommand::removeSeveral(const QList<ObjectRef> &refs)
{
    // Cancel leaves every object and the selection as they were, images included.
    if (prompts().message(removalQuestion(int(refs.size())), {}, PromptIcon::Question, PromptButtons::OkCancel)
        != PromptAnswer::Ok)
        return false;
    {
        const EditCommand step(m_edits, QStringLiteral("Remove Objects"));
        for (const ObjectRef &ref : refs)
            m_edits.removeObject(ref);
    }
    m_selection.deselect();
    m_panels.hideObjectPanels();
    if (m_panels.setEditMenuEnabled)
        m_panels.setEditMenuEnabled(false);
    return true;
}

} // namespace quillet
