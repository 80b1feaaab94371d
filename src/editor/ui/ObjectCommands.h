#pragma once

#include "model/FormDesign.h"

#include <optional>

namespace quillet {

struct AppState;
class DesignEdits;
class PropertyPanels;
class SelectionController;

// The Objects menu's creation commands: each takes the next slot of its index space,
// gives the object its defaults, shows its panel and leaves it selected and unlocked
// near the top-left corner of the card.
class ObjectCommands {
public:
    enum class TextKind { Text, Barcode, Postnet };

    ObjectCommands(AppState &state, DesignEdits &edits, SelectionController &selection,
                   PropertyPanels &panels);

    // A text, bar code or PostNet object; nothing when its index space is full.
    std::optional<ObjectRef> createTextObject(TextKind kind);

    static QString fullSpaceMessage();

private:
    AppState &m_state;
    DesignEdits &m_edits;
    SelectionController &m_selection;
    PropertyPanels &m_panels;
};

} // namespace quillet
