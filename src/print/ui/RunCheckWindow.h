#pragma once

#include "print/RunCheck.h"

#include "ui/ChildWindow.h"

#include <QStringList>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace quillet {

// The problems a check of the run found, grouped by kind: record, label, sheet, object
// and what is wrong. "Save..." writes the report as text; a double-click on a problem
// asks for its sheet in the preview. A child window of the frame, as the preview it
// opens is, so the preview comes up in front of it.
class RunCheckWindow : public ChildWindow {
    Q_OBJECT
public:
    RunCheckWindow(const std::vector<RunProblem> &problems, QStringList reportLines, qint64 labelsChecked,
                   bool stopped, QWidget *parent = nullptr);

    QList<QMenu *> menus() const override { return {}; }
    // Room for every column of a problem's line: the frame sizes a child by its hint.
    QSize sizeHint() const override { return {900, 420}; }

    QTreeWidget *list() const { return m_list; }
    // Writes the report to a file the user names; false when cancelled or not written.
    bool save();

signals:
    void sheetChosen(qint64 sheet);

private:
    void itemActivated(QTreeWidgetItem *item);

    QTreeWidget *m_list = nullptr;
    QStringList m_report;
};

} // namespace quillet
