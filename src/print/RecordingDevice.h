#pragma once

#include "print/PrinterDevice.h"

namespace quillet {

// A printer that paints nothing and keeps a list of what it was asked to draw.
class RecordingDevice : public PrinterDevice {
public:
    // Letter paper unless told otherwise.
    explicit RecordingDevice(QSizeF paperTwips = QSizeF(12240, 15840));

    // Items of one kind, optionally on one page only.
    std::vector<DrawnItem> itemsOf(DrawnItem::Kind kind, int page = 0) const;
};

} // namespace quillet
