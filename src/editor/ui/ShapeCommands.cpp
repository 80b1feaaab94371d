/*
 * Creates lines, shapes and images as single named edit commands. startObject opens the command,
 * takes a slot and selects the new object; the create method then sets its defaults, brings it to
 * the front, shows its panel and marks, and closes the command. The image path differs in asking
 * for a file halfway and taking the object out again if none is chosen.
 */
#include "editor/ui/ShapeCommands.h"

#include "app/AppState.h"
#include "app/Prompts.h"
#include "editor/DesignEdits.h"
#include "editor/ui/ObjectCommands.h"
#include "editor/ui/SelectionController.h"
#include "panels/ui/GraphicsPanel.h"
#include "panels/ui/LinePanel.h"
#include "panels/ui/PropertyPanels.h"
#include "panels/ui/ShapePanel.h"

#include <QApplication>

namespace quillet {

ShapeCommands::ShapeCommands(AppState &state, DesignEdits &edits, SelectionController &selection,
                             PropertyPanels &panels)
    : m_state(state), m_edits(edits), m_selection(selection), m_panels(panels)
{
}

// On success the edit command is still open when this returns, so the caller must reach endCommand
// on every path. On failure it is closed here, before the message, and the caller only has to
// return.
std::optional<ObjectRef> ShapeCommands::startObject(ObjectKind kind, const QString &name)
{
    m_edits.beginCommand(name);
    const std::optional<ObjectRef> created = m_edits.createObject(kind);
    if (!created) {
        // With no new slot nothing else may be touched: the selected object stays as it is.
        m_edits.endCommand();
        showMessage(ObjectCommands::fullSpaceMessage(), {}, PromptIcon::Exclamation);
        return std::nullopt;
    }
    m_selection.select(*created);
    return created;
}

void ShapeCommands::showPanel(PanelKind kind)
{
    m_panels.basePanel()->hide();
    m_panels.showOnly(kind);
    // The hook may be unset, in which case the Edit menu is left alone.
    if (m_panels.setEditMenuEnabled)
        m_panels.setEditMenuEnabled(false);
}

std::optional<ObjectRef> ShapeCommands::createLine()
{
    const std::optional<ObjectRef> created = startObject(ObjectKind::Line, QStringLiteral("New Line"));
    if (!created)
        return std::nullopt;
    const ObjectRef ref = *created;
    // SnapCommands recognises a line by this tag and then shows end marks instead of handles, so
    // the text must match there.
    m_edits.setProperty(ref, ObjectProperty::Tag, QStringLiteral("line"));
    m_edits.setProperty(ref, ObjectProperty::AutoSize, false);
    m_edits.setProperty(ref, ObjectProperty::BackStyle, 0);
    m_edits.setProperty(ref, ObjectProperty::Caption, QString());
    m_edits.resizeObject(ref, QRectF(200, 100, 1080, 200));
    m_state.aspectRatio = aspectRatioOf(1080, 200);
    showPanel(PanelKind::Line);

    // The ends follow from the box given above: x runs from 200 to 200 + 1080 = 1280, and y is the
    // middle of the box, 100 + 200 / 2 = 200. A change to one set of numbers needs the other
    // changed too.
    m_edits.setLineEnds(ref, QPointF(200, 200), QPointF(1280, 200));
    // The cast gives null if the panel is absent or of another type; the line is then still made,
    // without the panel's choices.
    if (auto *panel = dynamic_cast<LinePanel *>(m_panels.panel(PanelKind::Line))) {
        panel->chooseWidth(0);
        panel->chooseStyle(0);
    }
    m_edits.bringToFront(ref);
    // A line is marked at its two ends, so handles still standing around the object selected
    // before must go.
    m_selection.hideHandles();
    // The marks sit centred on the two ends of the line.
    m_selection.showLineMarks(ref);
    m_edits.setProperty(ref, ObjectProperty::DragMode, 1);
    // Showing handles marks the design modified, but a line never gets handles, so it is marked
    // here.
    m_edits.markModified();
    m_edits.endCommand();
    return ref;
}

std::optional<ObjectRef> ShapeCommands::createShape(ShapeKind kind)
{
    const QString tag = kind == ShapeKind::Rectangle ? QStringLiteral("square") : QStringLiteral("circle");
    const std::optional<ObjectRef> created = startObject(
        ObjectKind::Shape, kind == ShapeKind::Rectangle ? QStringLiteral("New Rectangle") : QStringLiteral("New Oval"));
    if (!created)
        return std::nullopt;
    const ObjectRef ref = *created;
    m_edits.resizeObject(ref, QRectF(300, 100, 720, 720));
    // The box is 720 by 720, so the ratio is 1 without a calculation.
    m_state.aspectRatio = 1;
    m_edits.setProperty(ref, ObjectProperty::AutoSize, false);
    m_edits.setProperty(ref, ObjectProperty::BackStyle, 0);
    showPanel(PanelKind::Shape);

    m_edits.setProperty(ref, ObjectProperty::ShapeType, kind == ShapeKind::Rectangle ? 0 : 2);
    m_edits.setProperty(ref, ObjectProperty::Caption, QString());
    // The label's tag is the drawing's tag too.
    m_edits.setProperty(ref, ObjectProperty::Tag, tag);
    if (auto *panel = dynamic_cast<ShapePanel *>(m_panels.panel(PanelKind::Shape))) {
        panel->chooseFillStyle(1);
        panel->chooseBorderStyle(0);
        panel->chooseThickness(0);
    }
    m_edits.bringToFront(ref);

    // Comes after the resize, so the handles are placed around the final box.
    m_selection.showHandlesOfNewObject(ref);
    m_edits.setProperty(ref, ObjectProperty::DragMode, 1);
    m_edits.endCommand();
    return ref;
}

std::optional<ObjectRef> ShapeCommands::createImage()
{
    // Read before startObject, as creating the object and setting its properties may change it; a
    // cancelled image puts this value back.
    const int wasModified = m_state.modified;
    const std::optional<ObjectRef> created = startObject(ObjectKind::Graphics, QStringLiteral("New Image"));
    if (!created)
        return std::nullopt;
    const ObjectRef ref = *created;
    m_edits.setProperty(ref, ObjectProperty::Picture, QString());
    m_edits.resizeObject(ref, QRectF(100, 100, 720, 720));
    m_state.aspectRatio = 1;

    auto *panel = dynamic_cast<GraphicsPanel *>(m_panels.panel(PanelKind::Graphics));
    // The chooser needs an object to work on, so the object exists before the question is asked. A
    // missing panel counts as no file chosen.
    const bool chosen = panel && panel->chooseGraphicsFile(ref);
    // Override cursors stack, so both ways out below must restore this one exactly once. It is set
    // after the choice, so the wait cursor does not cover the choosing.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!chosen) {
        // No file: no object. The slot stays given out.
        m_edits.removeObject(ref);
        m_edits.endCommand();
        // Nothing was added, so the design is as it was.
        m_state.modified = wasModified;
        QApplication::restoreOverrideCursor();
        return std::nullopt;
    }
    // The chosen file may have changed the size of the object, so the ratio of the 720 by 720 box
    // is replaced by that of the stored image.
    if (const GraphicsObject *image = m_state.design.graphics(ref.index))
        m_state.aspectRatio = aspectRatioOf(image->width, image->height);
    showPanel(PanelKind::Graphics);
    m_edits.bringToFront(ref);
    m_selection.showHandlesOfNewObject(ref);
    m_edits.setProperty(ref, ObjectProperty::DragMode, 1);
    m_edits.endCommand();
    // Waiting events run only once the command is closed, so their handlers cannot add edits to
    // it. The wait cursor stays up until they are done.
    prompts().letEventsRun();
    QApplication::restoreOverrideCursor();
    return ref;
}

} // namespace quillet
