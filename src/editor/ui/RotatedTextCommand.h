#pragma once

#include "model/FormDesign.h"

#include <optional>

namespace quillet {

struct AppState;
class DesignEdits;
class PropertyPanels;
class SelectionController;

// "&Rotated Text": a new rotated-text object reading downwards, "Text Placeholder" in
// Arial 12, sized to its text, selected with the Rotated Text Panel shown.
class RotatedTextCommand {
public:
    RotatedTextCommand(AppState &state, DesignEdits &edits, SelectionController &selection,
                       PropertyPanels &panels);

    // Nothing when the rotated-text index space is full.
    std::optional<ObjectRef> run();

private:
    AppState &m_state;
    DesignEdits &m_edits;
    SelectionController &m_selection;
    PropertyPanels &m_panels;
};

} // namespace quillet
