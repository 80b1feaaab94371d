#pragma once

#include "model/FormDesign.h"

#include <QRectF>
#include <QString>
#include <array>
#include <optional>

namespace quillet {

class DesignEdits;

// A line object shows its drawing, not its label: its box is its two ends' box.
bool isDrawnLine(const FormDesign &design, const ObjectRef &ref);
QRectF placementBox(const FormDesign &design, const ObjectRef &ref);

// The four numbers of Position and Size, in twips: left, top, width, height, or for a
// line its first end's across and down, then its second end's.
using PlacementValues = std::array<double, 4>;
PlacementValues placementValues(const FormDesign &design, const ObjectRef &ref);
// Applies them through the edit path (a line is reshaped and its label fitted to it).
bool applyPlacement(DesignEdits &edits, const ObjectRef &ref, const PlacementValues &values);

// A typed length in inches or millimetres ("1.25", "1,25"), in twips; nothing when it
// is not a number. Lengths are shown with the same units.
std::optional<double> typedLength(const QString &text, bool inches);
QString shownLength(double twips, bool inches);

} // namespace quillet
