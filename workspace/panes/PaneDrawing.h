#pragma once
// Solid fills and one-pixel outlines that leave an empty rectangle alone, for the working area's
// background and the panes' frames and overlay.
#include "platform/mfc/core/CDC.h"

inline bool HasArea(const RECT& rect)
{
    return rect.right > rect.left && rect.bottom > rect.top;
}

inline void FillWhenNotEmpty(CDC& dc, const RECT& rect, COLORREF colour)
{
    if (HasArea(rect))
        dc.FillSolidRect(&rect, colour);
}

inline void OutlineWhenNotEmpty(CDC& dc, const RECT& rect, COLORREF colour)
{
    if (HasArea(rect))
        dc.Draw3dRect(&rect, colour, colour);
}
