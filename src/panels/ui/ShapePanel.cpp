/*
 * Shows the border and fill of the selected shape and writes the user's choices back to the
 * design. The lists work in rows, while a shape stores a width, a border style number and a fill
 * style number; load converts one way and the handlers the other. Border width and border style
 * are linked: any thickness row but the first forces the "Inside" style and locks the style list.
 * The choose methods select a row and then run the same handler as a click.
 */
#include "panels/ui/ShapePanel.h"

#include "app/AppState.h"
#include "editor/DesignEdits.h"
#include "editor/ObjectSelection.h"
#include "panels/TextDialogs.h"
#include "panels/ui/PanelLists.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace quillet {

namespace {

// Row of "Inside" in the border style list; style 6 happens to have the same number.
constexpr int kInsideRow = 6;
constexpr int kTransparentRow = 1;

} // namespace

// The three lists are found by name and used at once, so they must be in the frame before the
// panel is built.
ShapePanel::ShapePanel(PanelContext &context, QFrame *frame)
    : ObjectPanel(context, frame),
      m_thickness(frame->findChild<QListWidget *>(QStringLiteral("Thicknesslist"))),
      m_borderStyle(frame->findChild<QListWidget *>(QStringLiteral("Borderstylelist"))),
      m_fillStyle(frame->findChild<QListWidget *>(QStringLiteral("Fillstylelist"))),
      m_borderColor(new QPushButton(QStringLiteral("&Border Color"), frame)),
      m_fillColor(new QPushButton(QStringLiteral("F&ill Color"), frame))
{
    // The right column takes the odd pixel. With width 173, half is 86: the left list is 82 wide,
    // the right one starts at 98, is 83 wide and ends at 181, which is 8 + 173.
    const int width = frame->width() - 16;
    const int half = width / 2;
    auto *border = new QLabel(QStringLiteral("Border Width and Style"), frame);
    border->setObjectName(QStringLiteral("Label2"));
    border->setGeometry(8, 28, width, 18);
    m_thickness->setGeometry(8, 48, half - 4, 100);
    m_borderStyle->setGeometry(8 + half + 4, 48, width - half - 4, 100);
    auto *fill = new QLabel(QStringLiteral("Fill Pattern"), frame);
    fill->setObjectName(QStringLiteral("Label3"));
    fill->setGeometry(8, 154, width, 18);
    m_fillStyle->setGeometry(8, 174, width, 120);
    m_borderColor->setObjectName(QStringLiteral("Colorbutton3"));
    m_borderColor->setGeometry(8, 302, half - 4, 26);
    m_fillColor->setObjectName(QStringLiteral("Colorbutton4"));
    m_fillColor->setGeometry(8 + half + 4, 302, width - half - 4, 26);
    // Snap-to-Grid is the editor's command; it connects by name.
    auto *snap = new QPushButton(QStringLiteral("Snap-to-&Grid"), frame);
    snap->setObjectName(QStringLiteral("Snapbutton2"));
    snap->setGeometry(8, 330, half - 4, 26);
    snap->setEnabled(false);
    // currentRowChanged reports -1 when no row is current, which is why each of the three handlers
    // starts by rejecting negative rows.
    QObject::connect(m_thickness, &QListWidget::currentRowChanged, m_thickness,
                     [this](int row) { thicknessChosen(row); });
    QObject::connect(m_borderStyle, &QListWidget::currentRowChanged, m_borderStyle,
                     [this](int row) { borderStyleChosen(row); });
    QObject::connect(m_fillStyle, &QListWidget::currentRowChanged, m_fillStyle,
                     [this](int row) { fillStyleChosen(row); });
    QObject::connect(m_borderColor, &QPushButton::clicked, m_borderColor, [this] { borderColorClicked(); });
    QObject::connect(m_fillColor, &QPushButton::clicked, m_fillColor, [this] { fillColorClicked(); });
}

// Rows 0 to 4 are styles 1 to 5, row 5 is style 0 and row 6 is style 6.
int ShapePanel::borderStyleOfRow(int row)
{
    // "None" and "Inside" come after the five pen styles.
    if (row == 5)
        return 0;
    if (row == kInsideRow)
        return 6;
    return row + 1;
}

int ShapePanel::rowOfBorderStyle(int style)
{
    // The inverse of borderStyleOfRow: style 3 is row 2. Style 6 needs its own case, since 6 - 1
    // would land on row 5, "None".
    return style == 0 ? 5 : style == 6 ? kInsideRow : style - 1;
}

std::optional<ObjectRef> ShapePanel::selectedShape() const
{
    // An index in the Label space need not belong to a shape, so the lookup decides. Callers get
    // nothing for other objects and then skip the edit.
    const auto ref = m_context.selection.selectedObject();
    if (!ref || ref->space != IndexSpace::Label || !m_context.state.design.shape(ref->index))
        return std::nullopt;
    return ref;
}

void ShapePanel::load(const ObjectRef &ref)
{
    const DrawnShape *shape = m_context.state.design.shape(ref.index);
    if (!shape)
        return;
    for (int row = 0; row < m_thickness->count(); ++row) {
        // Rows are matched by the number in their text, not by position. If no row has the shape's
        // width, the loop leaves the list's selection alone.
        if (m_thickness->item(row)->text().toInt() == shape->borderWidth) {
            selectListRow(m_thickness, row);
            break;
        }
    }
    selectListRow(m_borderStyle, rowOfBorderStyle(shape->borderStyle));
    selectListRow(m_fillStyle, shape->fillStyle);
    // A shape with border width 2 locks the style list, and one with width 1 frees it.
    m_borderStyle->setEnabled(shape->borderWidth <= 1);
}

void ShapePanel::chooseThickness(int row)
{
    selectListRow(m_thickness, row);
    // Called directly because selecting the row that is already current emits no change, yet the
    // choice must still reach the shape.
    thicknessChosen(row);
}

void ShapePanel::chooseBorderStyle(int row)
{
    selectListRow(m_borderStyle, row);
    borderStyleChosen(row);
}

void ShapePanel::chooseFillStyle(int row)
{
    selectListRow(m_fillStyle, row);
    fillStyleChosen(row);
}

void ShapePanel::thicknessChosen(int row)
{
    if (row < 0)
        return;
    // A thicker border is drawn inside the shape's rectangle, solid.
    if (row == 0) {
        // Unlocks the list but keeps the style, so a border that was "Inside" stays so until
        // another style is picked.
        m_borderStyle->setEnabled(true);
    } else {
        // Stores style 6 in the shape through borderStyleChosen, before the new width is stored
        // below.
        chooseBorderStyle(kInsideRow);
        m_borderStyle->setEnabled(false);
    }
    if (const auto ref = selectedShape())
        m_context.edits.setProperty(*ref, ObjectProperty::BorderWidth, m_thickness->item(row)->text().toInt());
    m_context.focusUtility();
}

void ShapePanel::borderStyleChosen(int row)
{
    if (row < 0)
        return;
    if (const auto ref = selectedShape())
        m_context.edits.setProperty(*ref, ObjectProperty::BorderStyle, borderStyleOfRow(row));
    m_context.focusUtility();
}

void ShapePanel::fillStyleChosen(int row)
{
    if (row < 0)
        return;
    // The fill style is the row number itself, as load assumes when it selects the row.
    if (const auto ref = selectedShape())
        m_context.edits.setProperty(*ref, ObjectProperty::FillStyle, row);
    m_context.focusUtility();
}

void ShapePanel::borderColorClicked()
{
    m_context.focusUtility();
    chooseObjectColor(m_context.edits, selectedShape(), m_context.lastDialogColor, ObjectProperty::BorderColor);
}

void ShapePanel::fillColorClicked()
{
    m_context.focusUtility();
    // Without a chosen colour the fill style must stay untouched, so a transparent shape remains
    // transparent.
    if (!chooseObjectColor(m_context.edits, selectedShape(), m_context.lastDialogColor, ObjectProperty::FillColor))
        return;
    // A colour is no use on a transparent fill: the fill becomes solid.
    const int row = m_fillStyle->currentRow();
    // Qt keeps the current row apart from the selection, so a list can have a current row with
    // nothing selected; that counts as no pattern. Row 1 becomes row 0, while row 4 keeps its
    // pattern and just takes the colour.
    if (row == kTransparentRow || row < 0 || m_fillStyle->selectedItems().isEmpty())
        chooseFillStyle(0);
}

} // namespace quillet
