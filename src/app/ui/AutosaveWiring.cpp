#include "app/ui/AutosaveWiring.h"

#include "app/Autosave.h"
#include "editor/DesignEdits.h"
#include "editor/ui/FormEditor.h"
#include "panels/ui/PropertyPanels.h"

#include <QLabel>

namespace quillet {

void connectAutosave(FormEditor &editor, Autosave &autosave)
{
    QObject::connect(&editor.edits(), &DesignEdits::edited, &autosave, &Autosave::noteChange);
    QObject::connect(&editor.edits(), &DesignEdits::designRestored, &autosave, &Autosave::noteChange);
    QObject::connect(&editor.edits(), &DesignEdits::layoutEdited, &autosave, &Autosave::noteChange);
    QObject::connect(&editor.edits(), &DesignEdits::layoutRestored, &autosave, &Autosave::noteChange);
    // The hint line says it once when changes have no copy.
    QObject::connect(&autosave, &Autosave::unprotected, &editor, [&editor](const QString &text) {
        if (editor.panels())
            editor.panels()->commentBox()->setText(text);
    });
    // With nothing unsaved the copy goes at once: a discarded design is not offered after a crash.
    QObject::connect(&editor, &FormEditor::unsavedChangesGone, &autosave, &Autosave::writeNow);
}

bool recoverAtStart(FormEditor &editor, Autosave &autosave)
{
    return offerRecovery(autosave, [&editor](const RecoveredCopy &copy, QString *why) {
        return editor.documents().recoverDesign(copy.designCopy, copy.originalName, why);
    });
}

} // namespace quillet
