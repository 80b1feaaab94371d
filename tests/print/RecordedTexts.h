#pragma once

#include "print/RecordingDevice.h"

#include <QStringList>

namespace quillet::test {

// Texts printed on a page (0: every page), in drawing order.
inline QStringList textsOn(const RecordingDevice &device, int page = 0)
{
    QStringList texts;
    for (const DrawnItem &item : device.itemsOf(DrawnItem::Kind::Text, page))
        texts << item.text;
    return texts;
}

} // namespace quillet::test
