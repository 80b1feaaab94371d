#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace quillet {

class SnapCommands;

// The Form Editor's window-wide keys. Qt gives keys to the focused widget, so this
// filter watches the program's key events and acts on those whose focused widget lies in
// the editor: Delete removes the selected object (decided on the press, so the release
// after emptying a text box removes nothing), and the four arrows move it when released
// (a held key's automatic repeats are ignored: one stroke, one step), by the large step
// when Shift, Ctrl or Alt is held at the press or the release. The "input" text fields
// keep their keys.
class KeyboardNudge : public QObject {
public:
    KeyboardNudge(QWidget *editor, SnapCommands &snaps, std::function<void()> removeObject);
    ~KeyboardNudge() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool deletePressed(QWidget *focus);
    void arrowReleased(int key, Qt::KeyboardModifiers modifiers);

    QPointer<QWidget> m_editor;
    SnapCommands &m_snaps;
    std::function<void()> m_removeObject;
    QHash<int, Qt::KeyboardModifiers> m_pressModifiers; // by key, while it is down
};

} // namespace quillet
