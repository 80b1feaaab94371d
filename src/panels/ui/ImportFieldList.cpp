/*
 * Runs a two-click import: the first click opens a multiple-selection list, the second passes the
 * selected rows to the panel as placeholder text through the writeText hook. The open state is
 * kept in the button's caption and nowhere else, so caption and list visibility must change
 * together. Changes to the selection made by the code itself are made with the list's signals
 * blocked.
 */
#include "panels/ui/ImportFieldList.h"

#include "app/Prompts.h"
#include "panels/MergeFieldText.h"

#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace quillet {

QString ImportFieldList::restCaption()
{
    return QStringLiteral("Im&port ");
}

QString ImportFieldList::openCaption()
{
    return QStringLiteral("OK Im&port");
}

QString ImportFieldList::doneCaption()
{
    return QStringLiteral("Im&port");
}

// writeText must be set, since it is called without a check; oneFieldOnly and imported may be left
// empty.
ImportFieldList::ImportFieldList(QPushButton *button, QListWidget *list, Hooks hooks)
    : QObject(button), m_button(button), m_list(list), m_hooks(std::move(hooks))
{
    m_button->setText(restCaption());
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    m_list->hide();
    connect(m_list, &QListWidget::itemSelectionChanged, this, &ImportFieldList::selectionChanged);
}

bool ImportFieldList::isOpen() const
{
    // The caption alone says what a click means.
    return m_button->text() == openCaption();
}

void ImportFieldList::reset()
{
    const QSignalBlocker blocker(m_list);
    // NoUpdate moves the current row without touching the selection, which the next line clears.
    m_list->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
    m_list->clearSelection();
    if (isOpen())
        close(restCaption());
}

void ImportFieldList::close(const QString &caption)
{
    m_button->setText(caption);
    m_list->hide();
}

void ImportFieldList::click()
{
    if (!isOpen()) {
        {
            const QSignalBlocker blocker(m_list);
            m_list->clearSelection();
        }
        m_list->show();
        m_list->raise();
        m_button->setText(openCaption());
        return;
    }
    QList<int> fields;
    // Row 0 is the cancelling entry, so counting starts at 1 and rows are field numbers: rows 2
    // and 5 give the fields 2 and 5.
    for (int row = 1; row < m_list->count(); ++row)
        if (m_list->item(row)->isSelected())
            fields << row;
    // The return leaves the list open with its selection, so the user can deselect fields and
    // click again.
    if (fields.size() > 1 && m_hooks.oneFieldOnly && m_hooks.oneFieldOnly()) {
        showMessage(oneFieldOnlyMessage());
        return;
    }
    m_hooks.writeText(importText(fields));
    close(doneCaption());
    if (m_hooks.imported)
        m_hooks.imported();
}

void ImportFieldList::selectionChanged()
{
    const QListWidgetItem *empty = m_list->item(0);
    if (!empty || !empty->isSelected())
        return;
    // The empty entry cancels: nothing chosen, and an emptied text box, so that the
    // object gets its own kind's placeholder caption.
    {
        // Without the blocker, clearing the selection would emit the signal again and re-enter
        // this handler.
        const QSignalBlocker blocker(m_list);
        m_list->clearSelection();
    }
    close(doneCaption());
    m_hooks.writeText(QString());
}

} // namespace quillet
