#pragma once
// Small helpers that the module's pixel loops share. Internal to the drawing module.
#include "platform/base/Types.h"

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace platform {

// Nearest-neighbour mapping of `destCount` destination pixels onto `sourceCount` source pixels
// from `sourceStart`: entry d is sourceStart + floor(d * sourceCount / destCount).
std::vector<int> NearestMap(int destCount, int sourceStart, int sourceCount);

// The row of a 32-bit surface.
inline std::uint32_t* SurfaceRow(std::uint32_t* pixels, int stride, int y)
{
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(pixels) +
                                            static_cast<std::ptrdiff_t>(stride) * y);
}

// Calls visit(rect) for each rectangle of the region within `area`.
template <class Visit>
void ForEachRectangle(const cairo_region_t* region, const RECT& area, Visit&& visit)
{
    const int count = cairo_region_num_rectangles(region);
    for (int i = 0; i < count; ++i) {
        cairo_rectangle_int_t rect;
        cairo_region_get_rectangle(region, i, &rect);
        const RECT clipped{rect.x > area.left ? rect.x : area.left, rect.y > area.top ? rect.y : area.top,
                           rect.x + rect.width < area.right ? rect.x + rect.width : area.right,
                           rect.y + rect.height < area.bottom ? rect.y + rect.height : area.bottom};
        if (clipped.left < clipped.right && clipped.top < clipped.bottom)
            visit(clipped);
    }
}

}
