#pragma once

#include "model/FormDesign.h"

#include <QList>

namespace quillet {

class DesignEdits;
class PropertyPanels;
class SelectionController;

// "Re&move  Object": asks the question for the selected object's kind; OK deletes the
// object with its drawing and leaves nothing selected. The counters stay as they are,
// so the object's slot is not given out again. With several objects selected it asks one
// question naming how many, and OK deletes them all in one undo step.
class RemoveObjectCommand {
public:
    RemoveObjectCommand(DesignEdits &edits, SelectionController &selection, PropertyPanels &panels);

    // False when nothing was removed (nothing selected, or the question was cancelled).
    bool run();

private:
    bool removeSeveral(const QList<ObjectRef> &refs);

    DesignEdits &m_edits;
    SelectionController &m_selection;
    PropertyPanels &m_panels;
};

} // namespace quillet
