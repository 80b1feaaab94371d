#pragma once

#include "model/FormDesign.h"

#include <optional>

namespace quillet {

struct AppState;
class DesignEdits;
class PropertyPanels;
class SelectionController;
struct TextKindDefaults;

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
    // "Other Bar Code...": asks for one of libzint's symbologies and adds a bar code of it
    // holding sample data; nothing when the question is cancelled.
    std::optional<ObjectRef> createOtherBarcode();

    static QString fullSpaceMessage();

private:
    std::optional<ObjectRef> createLabel(const TextKindDefaults &defaults, bool plainText);

    AppState &m_state;
    DesignEdits &m_edits;
    SelectionController &m_selection;
    PropertyPanels &m_panels;
};

} // namespace quillet
