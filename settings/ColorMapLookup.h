#pragma once
// The colour maps that the per-modality and fusion settings name by number. The maps themselves
// belong to the image pipeline, which registers its lookup during start-up; until then every
// number names no map.
#include <memory>

namespace ColorMaps {

// What the settings need of a colour map: the stored number of each of its two forms.
class IColorMap {
public:
    virtual ~IColorMap() = default;
    // The identifier of the normal or the inverted form; -1 when that form has none.
    virtual int GetIdentifier(bool inverted) const = 0;
};

// A counted reference to a colour map with the form it designates; may be empty.
struct ColorMapRef {
    std::shared_ptr<const IColorMap> map;
    bool inverted = false;

    explicit operator bool() const { return map != nullptr; }
    // The identifier of the designated form; -1 for an empty reference or a form without one.
    int GetIdentifier() const { return map ? map->GetIdentifier(inverted) : -1; }
};

// The map of a number; an empty reference for a number that names none.
using ColorMapLookup = ColorMapRef (*)(int number);
void SetColorMapLookup(ColorMapLookup lookup);
// Asks the registered lookup. Named apart from the pipeline's own GetColorMap, which returns the
// pipeline's map value: one name for both would be one linker symbol.
ColorMapRef LookUpColorMap(int number);

}
