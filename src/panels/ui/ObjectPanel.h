#pragma once

#include "model/Colors.h"
#include "model/FormDesign.h"

#include <QFrame>
#include <functional>

namespace quillet {

struct AppState;
class DesignEdits;
class ObjectSelection;

// What every property panel works with: the design's edit operations, the selection
// (for ShowHandles and RefreshObjectBounds) and the Form Editor's focus sink.
struct PanelContext {
    AppState &state;
    DesignEdits &edits;
    ObjectSelection &selection;
    std::function<void()> focusUtility;
    // The colour last chosen in any of the Form Editor's colour or font dialogs.
    ColorValue lastDialogColor = 0;
};

// One property panel: a frame of controls that edits the selected object. Loading fills
// the controls from the object and never changes it; the handlers a load needs are
// called explicitly by the panel, not left to the controls' change signals.
class ObjectPanel {
public:
    ObjectPanel(PanelContext &context, QFrame *frame) : m_context(context), m_frame(frame) {}
    virtual ~ObjectPanel() = default;

    QFrame *frame() const { return m_frame; }
    virtual void load(const ObjectRef &ref) = 0;

protected:
    PanelContext &m_context;
    QFrame *m_frame;
};

} // namespace quillet
