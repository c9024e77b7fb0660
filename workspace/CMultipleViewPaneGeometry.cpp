/*
 * Reports an empty geometry, while placing and redrawing leave the views as they are.
 */
#include "workspace/CMultipleViewPane.h"

void CMultipleViewPane::GetCellRect(RECT& out, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                    std::int32_t, std::int32_t) const
{
    out = RECT{};
}

void CMultipleViewPane::GetFrameMetrics(std::int32_t& gap, std::int32_t*, std::int32_t*, std::int32_t*, std::int32_t*,
                                        std::int32_t*, std::int32_t*, std::int32_t*) const
{
    // Only gap is written; the seven pointer outputs stay untouched, so callers must initialise
    // them and may pass null.
    gap = 0;
}

void CMultipleViewPane::PlaceView(std::int32_t, bool) {}

void CMultipleViewPane::RedrawViews(bool) {}

void CMultipleViewPane::RedrawView(std::int32_t, bool) {}

void CMultipleViewPane::RedrawViewsOfMode(std::uint32_t) {}
