#pragma once

// The editor window with the design of every kind open, as it was saved.

#include "support/EditorWindow.h"
#include "support/EveryKindDesign.h"

namespace quillet::test {

struct EveryKindWindow : EditorWindow {
    TempFolder folder;
    QString file = writeEveryKind(folder);

    EveryKindWindow()
    {
        if (!editor->openDesignFile(file))
            qWarning("the design did not open");
    }
    QAction *item(const char *name) const { return editor->action(QString::fromLatin1(name)); }
};

} // namespace quillet::test
