#pragma once
// The edges of a block's rectangles along the palette's axis: y in a palette that stacks its
// blocks from top to bottom, x in one that sets them side by side. Along the axis a rectangle has
// a near edge (top or left) and a far edge (bottom or right).
#include "platform/base/Types.h"

namespace thumbnails {

inline LONG& NearEdge(RECT& rect, bool vertical)
{
    return vertical ? rect.top : rect.left;
}
inline LONG& FarEdge(RECT& rect, bool vertical)
{
    return vertical ? rect.bottom : rect.right;
}
inline LONG NearEdge(const RECT& rect, bool vertical)
{
    return vertical ? rect.top : rect.left;
}
inline LONG FarEdge(const RECT& rect, bool vertical)
{
    return vertical ? rect.bottom : rect.right;
}
}
