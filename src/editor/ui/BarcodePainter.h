#pragma once

#include "editor/ui/ObjectPainter.h"
#include "model/BarcodeTag.h"

namespace quillet {

// A bar-code object of one of libzint's symbologies on the design surface: the real
// symbol at true size for its data (a serial number shows its first value), or, for
// merged data, a dashed box naming the symbology and the field; data the symbology
// cannot hold shows its message in red.
void paintBarcodeObject(QPainter &painter, const TextObject &object, const BarcodeSpec &spec,
                        const SurfaceScale &scale);

} // namespace quillet
