#include "platform/gdi/Region.h"

#include "platform/gdi/DeviceContextFunctions.h"

namespace platform {

UniqueRegion Region::Copy() const
{
    std::lock_guard guard(m_lock);
    return UniqueRegion(cairo_region_copy(m_region.get()));
}

void Region::Assign(UniqueRegion region)
{
    std::lock_guard guard(m_lock);
    m_region = std::move(region);
}

void Region::Offset(int dx, int dy)
{
    std::lock_guard guard(m_lock);
    cairo_region_translate(m_region.get(), dx, dy);
}

int RegionKind(const cairo_region_t* region)
{
    const int count = cairo_region_num_rectangles(region);
    return count == 0 ? NULLREGION : count == 1 ? SIMPLEREGION : COMPLEXREGION;
}

HRGN InsertRegion(UniqueRegion region)
{
    if (cairo_region_status(region.get()) != CAIRO_STATUS_SUCCESS) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return static_cast<HRGN>(InsertGdiObject(std::make_unique<Region>(std::move(region))));
}

}
