#pragma once
// The built-in colour maps and the maps made from an image's own colour table.
//
// Identifiers of the built-in forms: 0 grey, 1 PET 2, 2 hot iron, 3 grey inverted, 4 PET 2
// inverted, 5 hot iron inverted, 6/7 rainbow, 8/9 hot metal, 10/11 rainbow 2, 14/15 PET,
// 16 to 19 the sub-fusion maps (one form each), 66 to 77 the fusion maps 1A, 1B, 2A, 2B, 3A, 3B
// (normal, inverted). Every other number names no map.
#include "imagedata/ColorMap.h"

#include <cstdint>
#include <vector>

namespace ColorMaps {

// The map and form with this identifier; an empty value when none has it.
ColorMap GetColorMap(std::int32_t identifier);

// Grey, hot iron, PET, hot metal, PET 2, rainbow, rainbow 2, each followed by its inverted form.
std::vector<ColorMap> GetColorMapList();
// Fusion 1A, 1B, 2A, 2B, 3A, 3B, normal forms.
std::vector<ColorMap> GetFusionColorMapList();
// The maps a fusion view's fused series is offered, each the form it is shown in: entry i is the
// partner of entry i of GetFusionColorMapList, 1B, 1A, 2B, 2A, 3B, 3A, normal forms.
std::vector<ColorMap> GetFusedColorMapList();
// The list a selector offers with a leading entry standing for the default: `defaultMap` (empty
// when there is none), then every map of GetColorMapList.
std::vector<ColorMap> WithDefaultEntry(const ColorMap& defaultMap);
// Sub-fusion 1 to 4.
std::vector<ColorMap> GetSubFusionColorMapList();

// The partner of a fusion map's normal form (66 <-> 68, 70 <-> 72, 74 <-> 76); empty for any other
// identifier, the inverted fusion forms included.
ColorMap GetPartnerColorMap(std::int32_t identifier);
// An inverted fusion form becomes its normal form; every other value is returned unchanged.
ColorMap NormalizeFusionColorMap(const ColorMap& map);

// A new map from `count` colour entries (same layout as ColorTable), spread over the 256 greys;
// the inverted form is the reversal. Without entries the result is empty.
ColorMap CreateColorMap(std::uint32_t count, const std::uint32_t* entries);

}
