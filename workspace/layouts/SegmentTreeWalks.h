#pragma once
// Walks over a screen's split tree of layout segments: its leaves in order, and the rectangle of
// every node as fractions of the screen.
#include "workspace/layouts/Layouts.h"

#include <vector>

// Appends every node without children below (and including) `node`, depth first, children in
// their stored order.
void CollectLeafSegments(Layouts::SEGMENT* node, std::vector<Layouts::SEGMENT*>& leaves);
// Fills the `rect` of every node below `node`, whose own `rect` must be set.
void ComputeSegmentRects(Layouts::SEGMENT* node);
