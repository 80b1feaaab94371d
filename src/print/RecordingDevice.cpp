/*
 * Turns the base class's recording on for a device built from a paper size, and filters the
 * recorded items.
 */
#include "print/RecordingDevice.h"

namespace quillet {

RecordingDevice::RecordingDevice(QSizeF paperTwips) : PrinterDevice(paperTwips)
{
    setRecording(true);
}

std::vector<DrawnItem> RecordingDevice::itemsOf(DrawnItem::Kind kind, int page) const
{
    std::vector<DrawnItem> result;
    for (const DrawnItem &drawn : items()) {
        // Page 0, the default, matches every page.
        if (drawn.kind == kind && (page == 0 || drawn.page == page))
            result.push_back(drawn);
    }
    return result;
}

} // namespace quillet
