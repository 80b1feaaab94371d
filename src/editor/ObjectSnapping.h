#pragma once

#include "model/FormDesign.h"

namespace quillet {

class DesignEdits;

// Snap-to-Grid for one object: text, rotated text and images move their top-left corner
// up and left onto the grid; a square or circle first snaps its width and height too.
// Lines (tag "line") are left to the line commands; old straight lines move as labels. False when nothing was snapped.
bool snapObjectToGrid(DesignEdits &edits, const ObjectRef &ref, int gridSize);

// One arrow-key step: dx or dy is -1, 0 or +1; the corner lands on a multiple of the step.
bool nudgeObject(DesignEdits &edits, const ObjectRef &ref, int dx, int dy, int step);

} // namespace quillet
