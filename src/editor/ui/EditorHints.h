#pragma once

#include <QObject>
#include <QPointer>

class QLabel;

namespace quillet {

class FormEditor;
class ToolBarTips;

// The Form Editor explaining its controls as the pointer moves: a panel control's hint
// on the hint line (Commentbox), a tool-bar button's short tip (Yellowbox); the window's
// own background empties the one and hides the other. Other controls (frames, labels
// without a hint, scroll bars) leave the hint line as it is. Owned by the editor.
class EditorHints : public QObject {
public:
    explicit EditorHints(FormEditor &editor);
    ~EditorHints() override;

    ToolBarTips &tips() const { return *m_tips; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pointerOver(QWidget *widget);

    FormEditor &m_editor;
    QPointer<QLabel> m_hintLine;
    ToolBarTips *m_tips;
};

} // namespace quillet
