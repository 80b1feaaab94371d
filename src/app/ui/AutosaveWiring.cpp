#include "app/ui/AutosaveWiring.h"

#include "app/Autosave.h"
#include "editor/DesignEdits.h"
#include "editor/ui/FormEditor.h"

namespace quillet {

void connectAutosave(FormEditor &editor, Autosave &autosave)
{
    QObject::connect(&editor.edits(), &DesignEdits::edited, &autosave, &Autosave::noteChange);
    QObject::connect(&editor.edits(), &DesignEdits::designRestored, &autosave, &Autosave::noteChange);
    QObject::connect(&editor.edits(), &DesignEdits::layoutEdited, &autosave, &Autosave::noteChange);
    QObject::connect(&editor.edits(), &DesignEdits::layoutRestored, &autosave, &Autosave::noteChange);
    // With nothing unsaved the copy goes at once: a discarded design is not offered after a crash.
    QObject::connect(&editor, &FormEditor::unsavedChangesGone, &autosave, &Autosave::writeNow);
}

bool recoverAtStart(FormEditor &editor, Autosave &autosave)
{
    return offerRecovery(autosave, [&editor](const RecoveredCopy &copy) {
        return editor.documents().recoverDesign(copy.designCopy, copy.originalName);
    });
}

} // namespace quillet
