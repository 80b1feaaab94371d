#pragma once

#include <QMainWindow>

class QMdiArea;
class QMdiSubWindow;

namespace quillet {

struct AppState;
class ChildWindow;
class FormEditor;

// The frame (MDIForm1): a maximised multiple-document window that shows the menu
// bar of its active child window.
class MainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit MainFrame(AppState &state, QWidget *parent = nullptr);
    ~MainFrame() override;

    FormEditor *formEditor() const { return m_formEditor; }
    QMdiArea *mdiArea() const { return m_area; }

    // Shows a child window inside the frame; non-editor children close for good.
    QMdiSubWindow *showChild(ChildWindow *child);
    // The child of a given class, if open.
    template <typename T> T *findChildWindow() const;

    void showHelp();
    // Opens a file named on the command line (or by the desktop): a format template
    // (.fmt) becomes the layout as Private Formats makes it, anything else opens as a design.
    void openFile(const QString &fileName);
    // Closes the child window with this object name, if it is open.
    void closeChild(const QString &objectName);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The Form Editor's own size in a workspace of this size (pixels).
    QSize editorRoom(QSize workspace) const;
    void placeEditorWindow();
    // Lays the editor out for the workspace it has now.
    void fitEditor();
    void onSubWindowActivated(QMdiSubWindow *window);
    void showMenusOf(ChildWindow *child);

    AppState &m_state;
    QMdiArea *m_area = nullptr;
    FormEditor *m_formEditor = nullptr;
    QMdiSubWindow *m_editorWindow = nullptr;
};

template <typename T> T *MainFrame::findChildWindow() const
{
    return findChild<T *>();
}

} // namespace quillet
