/*
 * Copies a pen's style field by field, into a given pen or a new shared one; a style field not
 * listed in CopyPenStyle does not reach the copy.
 */
#include "platform/gdiplus/PathShape.h"

namespace platform::gdiplus {

void CopyPenStyle(const GpPen& from, GpPen& to)
{
    to.fill = from.fill;
    to.width = from.width;
    to.unit = from.unit;
    to.dashStyle = from.dashStyle;
    to.customDashes = from.customDashes;
    to.dashCap = from.dashCap;
    to.startCap = from.startCap;
    to.endCap = from.endCap;
    to.join = from.join;
}

std::shared_ptr<const GpPen> CopyPen(const GpPen& pen)
{
    auto copy = std::make_shared<GpPen>();
    CopyPenStyle(pen, *copy);
    return copy;
}

}
