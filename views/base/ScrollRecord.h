#pragma once
// The scroll-bar record a view hands to its working area for one of its bars.
#include "platform/window/ScrollBarFunctions.h"

// From 0 to `maximum` at `position`, `page` positions to a page; a bar with nothing to scroll is
// disabled rather than hidden.
inline SCROLLINFO MakeScrollRecord(int maximum, int page, int position)
{
    SCROLLINFO record{};
    record.cbSize = sizeof(SCROLLINFO);
    record.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    record.nMin = 0;
    record.nMax = maximum;
    record.nPage = static_cast<UINT>(page);
    record.nPos = position;
    return record;
}
