#pragma once

#include <QAction>
#include <QMenu>
#include <QStringList>

namespace quillet::test {

// A menu's items as they read: "caption\tshortcut", a separator as "-".
inline QStringList menuItemTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        QString text = action->isSeparator() ? QStringLiteral("-") : action->text();
        if (!action->shortcut().isEmpty())
            text += u'\t' + action->shortcut().toString();
        texts << text;
    }
    return texts;
}

} // namespace quillet::test
