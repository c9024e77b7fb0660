#pragma once
// What the 3D view's structure rendering asks of one structure when it renders the margins (the
// grown or shrunk copies) in place of the structures: the same five values, read from the margin.
// A missing structure or margin gives no geometry, display mode -1 and transparency 100.0, and
// leaves the colour outputs as they were.
#include "views/neighbours/Structures.h"

#include <cstdint>
#include <optional>

class IStructure;

namespace views {

// The margin geometry while the structure has a margin that is visible.
std::optional<StructureGeometry> MarginGeometry(IStructure* structure);
int MarginDisplayMode(IStructure* structure);
// The margin's transparency byte / 255.
double MarginTransparency(IStructure* structure);
// The margin's colour value 0xTTRRGGBB with its transparency byte.
void MarginColorValue(IStructure* structure, std::uint32_t& colorValue);
// The margin's colour value with the top byte cleared.
void MarginColor(IStructure* structure, std::uint32_t& color);

}
