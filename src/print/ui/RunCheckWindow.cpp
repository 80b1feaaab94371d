/*
 * Shows the problems of a run check as a tree grouped by kind, under a line that sums them up. The
 * constructor copies what the rows need into the tree and keeps the report lines, which save()
 * later writes as text. Double-clicking a row sends its stored sheet number out through
 * sheetChosen; the window itself does not open the sheet.
 */
#include "print/ui/RunCheckWindow.h"

#include "app/Prompts.h"
#include "model/AtomicFile.h"

#include <QDialogButtonBox>
#include <optional>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quillet {

namespace {

// Keeps the sheet as a number on the row, because the visible cell is blank when there is none.
constexpr int kSheetRole = Qt::UserRole + 1;

// Zero and below mean that the problem has no such number: 12 shows as "12", 0 as a blank cell.
QString numberOrEmpty(qint64 number)
{
    return number > 0 ? QString::number(number) : QString();
}

} // namespace

// reportLines is moved into m_report, so the body must read m_report and not the emptied
// parameter. problems is needed only while the rows are built.
RunCheckWindow::RunCheckWindow(const std::vector<RunProblem> &problems, QStringList reportLines,
                               qint64 labelsChecked, bool stopped, QWidget *parent)
    : ChildWindow(parent), m_report(std::move(reportLines))
{
    setObjectName(QStringLiteral("frmCheck"));
    setWindowTitle(QStringLiteral("Check"));
    auto *summary = new QLabel(this);
    summary->setObjectName(QStringLiteral("Checksummary"));
    const QString checked = stopped ? QStringLiteral("The check was stopped after %1 labels").arg(labelsChecked)
                                    : QStringLiteral("%1 labels checked").arg(labelsChecked);
    summary->setText(problems.empty() ? checked + QStringLiteral(": no problems found.")
                                      : checked + QStringLiteral(": %1 problem(s) found.").arg(m_report.size()));

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("Checklist"));
    m_list->setHeaderLabels({QStringLiteral("Record"), QStringLiteral("Label"), QStringLiteral("Sheet"),
                             QStringLiteral("Object"), QStringLiteral("Problem")});
    m_list->setRootIsDecorated(true);
    // Spares Qt from measuring each row in a long list; it holds only while all rows have the same
    // height.
    m_list->setUniformRowHeights(true);
    QTreeWidgetItem *group = nullptr;
    std::optional<ProblemKind> groupKind;
    for (const RunProblem &problem : problems) {
        // A new group starts whenever the kind differs from the row before, and the empty optional
        // starts the first. Kinds A, A, B give two groups but A, B, A gives three, so problems of
        // one kind must arrive next to each other.
        if (!groupKind || *groupKind != problem.kind) {
            groupKind = problem.kind;
            group = new QTreeWidgetItem(m_list, {problemKindName(problem.kind)});
            // Spanning and expanding work only on an item that is already in a tree, which is why
            // the list is passed as its parent above.
            group->setFirstColumnSpanned(true);
            group->setExpanded(true);
        }
        auto *item = new QTreeWidgetItem(group, {numberOrEmpty(problem.record), numberOrEmpty(problem.position),
                                                 numberOrEmpty(problem.sheet), problem.object, problem.text});
        item->setData(0, kSheetRole, problem.sheet);
        item->setToolTip(4, problem.text);
    }
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The lambda leaves out the signal's column, so a double click anywhere in the row counts.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) { itemActivated(item); });

    auto *buttons = new QDialogButtonBox(this);
    auto *saveButton = buttons->addButton(QStringLiteral("&Save..."), QDialogButtonBox::ActionRole);
    saveButton->setObjectName(QStringLiteral("Savebutton"));
    saveButton->setEnabled(!m_report.isEmpty());
    auto *closeButton = buttons->addButton(QStringLiteral("Cl&ose"), QDialogButtonBox::RejectRole);
    closeButton->setObjectName(QStringLiteral("Closebutton"));
    connect(saveButton, &QPushButton::clicked, this, &RunCheckWindow::save);
    connect(closeButton, &QPushButton::clicked, this, &ChildWindow::closeFrame);
    setEscapeButton(closeButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    resize(sizeHint());
}

// False covers both a cancelled dialog and a failed write; only the failure shows a message.
bool RunCheckWindow::save()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Save the Check");
    request.filter = QStringLiteral("Text Files (*.txt)|*.txt");
    request.startName = QStringLiteral("check.txt");
    const std::optional<QString> name = prompts().saveFile(request);
    if (!name)
        return false;
    AtomicFile file(*name);
    // The save counts as done only once commit() succeeds. A failed open and a failed commit both
    // drop to the message below.
    if (file.open(QIODevice::WriteOnly)) {
        // join() puts breaks only between lines, so one more ends the last: a and b become
        // "a\nb\n".
        file.write((m_report.join(u'\n') + u'\n').toUtf8());
        if (file.commit())
            return true;
    }
    showMessage(*name + QStringLiteral(" could not be written: ") + file.errorText());
    return false;
}

void RunCheckWindow::itemActivated(QTreeWidgetItem *item)
{
    // Group rows carry no value under this role, and an invalid QVariant converts to 0, so
    // double-clicking a heading emits nothing, like a problem without a sheet.
    const qint64 sheet = item->data(0, kSheetRole).toLongLong();
    if (sheet > 0)
        emit sheetChosen(sheet);
}

} // namespace quillet
