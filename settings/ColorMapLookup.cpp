/*
 * Holds one atomic pointer to the registered lookup and passes each number on to it, giving an
 * empty reference while the pointer is null.
 */
#include "settings/ColorMapLookup.h"

#include <atomic>

namespace ColorMaps {
namespace {

constinit std::atomic<ColorMapLookup> g_lookup{nullptr};

}

void SetColorMapLookup(ColorMapLookup lookup)
{
    g_lookup.store(lookup);
}

ColorMapRef LookUpColorMap(int number)
{
    const ColorMapLookup lookup = g_lookup.load();
    return lookup != nullptr ? lookup(number) : ColorMapRef{};
}

}
