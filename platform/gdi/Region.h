#pragma once
// The region object behind an HRGN: a set of pixels kept as bands of rectangles. Internal to
// the drawing module; the window manager keeps update regions of the same kind.
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

#include <cairo.h>

#include <mutex>

namespace platform {

class Region final : public GdiObject {
public:
    explicit Region(UniqueRegion region) : m_region(std::move(region)) {}
    DWORD GetType() const override { return OBJ_REGION; }
    const void* GetDescription() const override { return nullptr; }
    int GetDescriptionSize() const override { return 0; }

    // A copy of the pixels, safe to use while another thread changes the region.
    UniqueRegion Copy() const;
    // Replaces the pixels.
    void Assign(UniqueRegion region);
    // Moves the region by (dx, dy).
    void Offset(int dx, int dy);

private:
    mutable std::mutex m_lock;   // Guards m_region.
    UniqueRegion m_region;
};

// NULLREGION, SIMPLEREGION or COMPLEXREGION.
int RegionKind(const cairo_region_t* region);
// An HRGN holding the pixels; null when memory runs out or there is no region.
HRGN InsertRegion(UniqueRegion region);
// The pixels whose centres lie inside the context's current path (aliased fill, in the
// context's device space, with the rule given). The path is left as it was. Null when the path
// spans more than one scratch mask can hold.
UniqueRegion RasterisePath(cairo_t* context, cairo_fill_rule_t rule);

}
