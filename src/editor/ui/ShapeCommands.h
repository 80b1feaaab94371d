#pragma once

#include "model/FormDesign.h"
#include "panels/PanelKind.h"

#include <optional>

namespace quillet {

struct AppState;
class DesignEdits;
class PropertyPanels;
class SelectionController;

// The Objects menu's commands for the objects that are not text: a line, a square or
// rectangle, a circle or oval, and an image. Each takes the next slot of its index
// space, gives the object its defaults through the panel lists' own handlers, shows its
// panel and leaves it selected and unlocked near the top-left corner of the card.
class ShapeCommands {
public:
    enum class ShapeKind { Rectangle, Oval };

    ShapeCommands(AppState &state, DesignEdits &edits, SelectionController &selection,
                  PropertyPanels &panels);

    std::optional<ObjectRef> createLine();
    std::optional<ObjectRef> createShape(ShapeKind kind);
    // Asks for the image file first; no file chosen leaves no object (its slot stays
    // given out).
    std::optional<ObjectRef> createImage();

private:
    std::optional<ObjectRef> startObject(ObjectKind kind, const QString &name);
    void showPanel(PanelKind kind);

    AppState &m_state;
    DesignEdits &m_edits;
    SelectionController &m_selection;
    PropertyPanels &m_panels;
};

} // namespace quillet
