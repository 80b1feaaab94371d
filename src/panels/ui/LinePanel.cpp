/*
 * Shows the selected line's width and style as list rows and writes a newly chosen row back
 * through DesignEdits. User choices arrive by currentRowChanged, while load() selects rows
 * silently, so showing a line never edits it. Width governs style: any width but the first forces
 * the solid style and disables the style list.
 */
#include "panels/ui/LinePanel.h"

#include "app/AppState.h"
#include "editor/DesignEdits.h"
#include "editor/ObjectSelection.h"
#include "panels/TextDialogs.h"
#include "panels/ui/PanelLists.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace quillet {

LinePanel::LinePanel(PanelContext &context, QFrame *frame)
    : ObjectPanel(context, frame),
      m_width(frame->findChild<QListWidget *>(QStringLiteral("Linewidthlist"))),
      m_style(frame->findChild<QListWidget *>(QStringLiteral("Linestylelist"))),
      m_color(new QPushButton(QStringLiteral("&Color"), frame))
{
    const int width = frame->width() - 16;
    auto *caption = new QLabel(QStringLiteral("Line Width and Style"), frame);
    caption->setObjectName(QStringLiteral("Label4"));
    caption->setGeometry(8, 28, width, 18);
    m_width->setGeometry(8, 48, width / 2 - 4, 130);
    m_style->setGeometry(8 + width / 2 + 4, 48, width - width / 2 - 4, 130);
    m_color->setObjectName(QStringLiteral("Colorbutton2"));
    m_color->setGeometry(8, 190, width / 2, 26);
    // Snap-to-Grid is the editor's command; it connects by name.
    auto *snap = new QPushButton(QStringLiteral("Snap-to-&Grid"), frame);
    snap->setObjectName(QStringLiteral("Snapbutton"));
    snap->setGeometry(8 + width / 2 + 4, 190, width - width / 2 - 4, 26);
    snap->setEnabled(false);
    QObject::connect(m_width, &QListWidget::currentRowChanged, m_width, [this](int row) { widthChosen(row); });
    QObject::connect(m_style, &QListWidget::currentRowChanged, m_style, [this](int row) { styleChosen(row); });
    QObject::connect(m_color, &QPushButton::clicked, m_color, [this] { colorButtonClicked(); });
}

// Checks the index space before looking for a drawn line, so a text or shape selected at the same
// time as a late list signal is not edited as a line.
std::optional<ObjectRef> LinePanel::selectedLine() const
{
    const auto ref = m_context.selection.selectedObject();
    if (!ref || ref->space != IndexSpace::Label || !m_context.state.design.line(ref->index))
        return std::nullopt;
    return ref;
}

void LinePanel::load(const ObjectRef &ref)
{
    const DrawnLine *line = m_context.state.design.line(ref.index);
    if (!line)
        return;
    // Stored widths and styles start at 1 and rows at 0, so a width of 3 selects row 2.
    selectListRow(m_width, line->borderWidth - 1);
    selectListRow(m_style, line->borderStyle - 1);
    // The style is for one-pixel lines only.
    m_style->setEnabled(line->borderWidth <= 1);
}

void LinePanel::chooseWidth(int row)
{
    // selectListRow runs no handlers, so the handler is called explicitly and runs once.
    selectListRow(m_width, row);
    widthChosen(row);
}

void LinePanel::chooseStyle(int row)
{
    selectListRow(m_style, row);
    styleChosen(row);
}

void LinePanel::widthChosen(int row)
{
    // Qt reports -1 when the list has no current row; there is no value to store then.
    if (row < 0)
        return;
    // A wider pen draws solid lines only.
    if (row == 0) {
        m_style->setEnabled(true);
    } else {
        // Solid is stored before the width. Choosing row 2 on a dashed line first sets the style
        // to 1 and then the width to 3.
        chooseStyle(0);
        m_style->setEnabled(false);
    }
    if (const auto ref = selectedLine())
        m_context.edits.setProperty(*ref, ObjectProperty::LineWidth, m_width->item(row)->text().toInt());
    m_context.focusUtility();
}

void LinePanel::styleChosen(int row)
{
    if (row < 0)
        return;
    // The stored style is the row plus one, so "Dot" in row 2 is stored as 3; the order of the
    // list entries is therefore part of the data format.
    if (const auto ref = selectedLine())
        m_context.edits.setProperty(*ref, ObjectProperty::LineStyle, row + 1);
    m_context.focusUtility();
}

void LinePanel::colorButtonClicked()
{
    m_context.focusUtility();
    // With no line selected the dialog still opens, and OK then changes just the remembered
    // colour.
    chooseObjectColor(m_context.edits, selectedLine(), m_context.lastDialogColor, ObjectProperty::LineColor);
}

} // namespace quillet
