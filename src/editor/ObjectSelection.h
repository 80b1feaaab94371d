#pragma once

#include "model/FormDesign.h"

#include <optional>

namespace quillet {

// The selection as the property panels reach it: which object is selected, showing its
// handles again, and telling the selection that the object changed. The design surface's
// selection implements it; the panels know nothing else of the surface that hosts them.
class ObjectSelection {
public:
    virtual std::optional<ObjectRef> selectedObject() const = 0;
    // ShowHandles: the eight handles around an object (none for nothing), the end marks
    // hidden, the design marked modified.
    virtual void showHandles(const std::optional<ObjectRef> &ref) = 0;
    // RefreshObjectBounds: the selected object changed; its outline is recorded again and
    // its drawing brought in step with its label.
    virtual void refreshObjectBounds() = 0;

protected:
    ~ObjectSelection() = default;
};

} // namespace quillet
