#pragma once

#include "print/RunState.h"
#include "print/BarcodeEncoder.h"
#include "print/PrinterDevice.h"

#include <QString>
#include <vector>

namespace quillet {

// Draws a symbol's shapes at the printer's origin (the object's top-left corner): bars
// as filled black boxes without an outline, the text line in Arial. The printer's fill
// and pen settings are left as the shapes need them.
void drawBarcodeSymbol(PrinterDevice &printer, const BarcodeSymbol &symbol);

// The symbol of a text object whose tag names one of the symbologies of libzint, for
// the data it prints at the current label (import fields and serial numbers filled);
// nothing for every other object.
std::shared_ptr<const BarcodeSymbol> labelBarcodeSymbol(const RunState &state, int index);

// The label indexes of a design that hold such bar-code objects.
std::vector<int> barcodeObjectIndexes(const FormDesign &design);

// Why the current label cannot be printed: the messages of every one of these objects
// whose data its symbology cannot hold, in stacking order and each said once, or empty.
QString labelBarcodeProblem(const RunState &state, const std::vector<int> &barcodeIndexes);

} // namespace quillet
