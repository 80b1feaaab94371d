#pragma once

#include "model/FormDesign.h"

namespace quillet {

class DesignEdits;

// Snap-to-Grid for one object: text, rotated text and images move their top-left corner
// up and left onto the grid; a square or circle first snaps its width and height too.
// A line (tag "line") snaps each end to the grid line at or before it, or to the next one
// when within a fifth of the spacing before it, and its label is fitted around it; old
// straight lines ("hline", "vline") move as labels. False when nothing was snapped.
bool snapObjectToGrid(DesignEdits &edits, const ObjectRef &ref, int gridSize);

// One arrow-key step: dx or dy is -1, 0 or +1; the corner (both ends of a line) lands
// on a multiple of the step.
bool nudgeObject(DesignEdits &edits, const ObjectRef &ref, int dx, int dy, int step);

} // namespace quillet
