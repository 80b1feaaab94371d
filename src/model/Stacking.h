#pragma once

#include "model/FormDesign.h"

#include <vector>

namespace quillet {

// The page prints each label position kind by kind: drawn shapes, then lines, then texts
// and codes, then rotated texts, then images; within a kind, objects print in their
// stacking order. These tiers are that order, back to front. Stacking thus only ever
// decides between objects of one tier: a shape never covers a text.
enum class StackTier { Shape, Line, Text, Rotated, Image };

StackTier stackTier(const FormDesign &design, const ObjectRef &ref);

// The existing indexes of a space, back to front as they are stacked. A label-space slot
// counts once (its shape, line and text share the place).
std::vector<int> stackedIndexes(const FormDesign &design, IndexSpace space);

// Where an order command puts an object in its layer (a position for placeInStack), or
// -1 when the command changes nothing (already at that end of its tier).
enum class StackMove { ToFront, ToBack, Forward, Backward };
int stackTarget(const FormDesign &design, const ObjectRef &ref, StackMove move);

} // namespace quillet
