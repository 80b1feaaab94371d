#pragma once

#include "app/Prompts.h"
#include "merge/DelimitedGrid.h"
#include "ui/ChildWindow.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace quillet {

struct AppState;
class MergeGridModel;

// The Merge File Editor (Editorform): a grid of nine fields per record over a model of
// its own, the Entry box that edits the current cell, and the commands that open, save
// and print text import files. It never touches the design.
class MergeFileEditor : public ChildWindow {
    Q_OBJECT
public:
    explicit MergeFileEditor(AppState &state, QWidget *parent = nullptr);
    ~MergeFileEditor() override;

    QList<QMenu *> menus() const override { return m_menus; }
    void activated() override;
    // Asks before unsaved changes are lost; false keeps the window open.
    bool mayClose() override;

    void newFile();
    void openFile();
    // Replaces the grid by the records of a file; what cannot be read loads nothing.
    void loadFile(const QString &fileName);
    void saveAs();
    void printRecords();
    void closeWindow();

    bool changed() const { return m_changed; }
    const GridFileForm &fileForm() const { return m_form; }
    MergeGridModel &model() const { return *m_model; }
    QTableView *grid() const { return m_grid; }
    QPlainTextEdit *entry() const { return m_entry; }
    // The cell that Entry edits (row 0 is the first record).
    QModelIndex currentCell() const;
    // Moves the current cell there and loads Entry from it.
    void setCurrentCell(int row, int column);

signals:
    void helpRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void entryEdited();
    void loadEntry(const QModelIndex &cell);
    void moveToNextCell();
    void growNearEnd();
    void growFromScrollBar(int action);
    bool confirmDiscard();
    void showUnreadable(const QString &fileName, const QString &error);
    void updateEditItems();
    QString entryText() const;

    AppState &m_state;
    MergeGridModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QPlainTextEdit *m_entry = nullptr;
    QPushButton *m_closeButton = nullptr;
    QLabel *m_comment = nullptr;
    QList<QMenu *> m_menus;
    QAction *m_undo = nullptr;
    QAction *m_cut = nullptr;
    QAction *m_copy = nullptr;
    QAction *m_paste = nullptr;
    PrinterChoice m_printer;
    bool m_changed = false;
    GridFileForm m_form;   // what Save As writes back
};

} // namespace quillet
