#pragma once

#include "app/Workspace.h"

#include <QMainWindow>

class QMdiArea;
class QMdiSubWindow;

namespace quillet {

struct AppState;
class ChildWindow;
class FormEditor;

// The frame (MDIForm1): a maximised multiple-document window that shows the menu
// bar of its active child window. The other windows reach it as their Workspace.
class MainFrame : public QMainWindow, public Workspace {
    Q_OBJECT
public:
    explicit MainFrame(AppState &state, QWidget *parent = nullptr);
    ~MainFrame() override;

    FormEditor *formEditor() const { return m_formEditor; }

    // Workspace
    OpenDesign &openDesign() override;
    void activateDesign() override;
    QMdiSubWindow *showChild(ChildWindow *child) override;
    void closeChild(const QString &objectName) override;
    QMdiArea *mdiArea() const override { return m_area; }
    void showHelp() override;
    QAction *menuItem(const QString &objectName) const override;
    QMenu *menu(const QString &objectName) const override;

    // Opens a file named on the command line (or by the desktop): a format template
    // (.fmt) becomes the layout as Private Formats makes it, anything else opens as a design.
    void openFile(const QString &fileName);
protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    ChildWindow *childOfKind(const QMetaObject &kind) const override;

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

} // namespace quillet
