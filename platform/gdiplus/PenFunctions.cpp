/*
 * Implements the flat pen functions: a pen is made from a colour or a brush's fill, changed by
 * setters and freed. Both ways of making one end in MakePen, which checks width and unit and
 * registers the object. The setters run through WithPen and check their value before storing it,
 * so a refused call leaves the pen as it was. Dash style and dash array depend on each other, and
 * their two setters keep them in step.
 */
#include "platform/gdiplus/GdiplusObjects.h"

#include <algorithm>
#include <cmath>
#include <utility>

using Gdiplus::Status;
using platform::gdiplus::IsStarted;
using platform::gdiplus::Marked;

namespace {

Status MakePen(const platform::gdiplus::Fill& fill, Gdiplus::REAL width, GpUnit unit, GpPen** pen)
{
    // The finite test is needed beside the sign test, because NaN < 0 is false. A width of zero is
    // accepted.
    if (pen == nullptr || !std::isfinite(width) || width < 0 ||
        (unit != Gdiplus::UnitWorld && unit != Gdiplus::UnitPixel))
        return Gdiplus::InvalidParameter;
    auto made = std::make_unique<GpPen>();
    made->fill = fill;
    made->width = width;
    made->unit = unit;
    *pen = made.get();
    platform::gdiplus::RegisterObject(*pen, std::move(made));
    return Gdiplus::Ok;
}

template <class Change>
Status WithPen(GpPen* handle, Change&& change)
{
    return platform::gdiplus::WithMarked<GpPen>(handle, std::forward<Change>(change));
}

// Caps outside these four, such as anchors, are refused.
bool IsLineCap(GpLineCap cap)
{
    return cap == Gdiplus::LineCapFlat || cap == Gdiplus::LineCapSquare || cap == Gdiplus::LineCapRound ||
           cap == Gdiplus::LineCapTriangle;
}

}

GpStatus GdipCreatePen1(Gdiplus::ARGB color, Gdiplus::REAL width, GpUnit unit, GpPen** pen)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    platform::gdiplus::Fill fill;
    fill.color = color;
    return MakePen(fill, width, unit, pen);
}

GpStatus GdipCreatePen2(GpBrush* brush, Gdiplus::REAL width, GpUnit unit, GpPen** pen)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    Marked<platform::gdiplus::BrushObject> from;
    const Status status = from.Take(brush);
    if (status != Gdiplus::Ok)
        return status;
    // Only the fill is passed on; the pen keeps no handle to the brush.
    return MakePen(from->fill, width, unit, pen);
}

GpStatus GdipDeletePen(GpPen* pen)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    return platform::gdiplus::FreeObject(pen, &GpPen::Accepts);
}

GpStatus GdipSetPenDashStyle(GpPen* pen, GpDashStyle style)
{
    return WithPen(pen, [style](GpPen& p) {
        // A range test, which relies on the dash styles being consecutive from solid to custom.
        if (style < Gdiplus::DashStyleSolid || style > Gdiplus::DashStyleCustom)
            return Gdiplus::InvalidParameter;
        // Custom without an array of its own draws solid.
        p.dashStyle = style == Gdiplus::DashStyleCustom && p.customDashes.empty() ? Gdiplus::DashStyleSolid : style;
        return Gdiplus::Ok;
    });
}

GpStatus GdipSetPenDashArray(GpPen* pen, const Gdiplus::REAL* dashes, INT count)
{
    return WithPen(pen, [&](GpPen& p) {
        // Writing !(d > 0) also catches NaN, which a test for d <= 0 would let through. One bad
        // entry refuses the whole array.
        if (dashes == nullptr || count <= 0 ||
            std::any_of(dashes, dashes + count, [](Gdiplus::REAL d) { return !(d > 0) || !std::isfinite(d); }))
            return Gdiplus::InvalidParameter;
        p.customDashes.assign(dashes, dashes + count);
        // Giving an array selects it at once. Choosing another style later keeps the array, so
        // after {2, 1}, then dash, then custom, the pen uses {2, 1} again.
        p.dashStyle = Gdiplus::DashStyleCustom;
        return Gdiplus::Ok;
    });
}

GpStatus GdipSetPenDashCap197819(GpPen* pen, GpDashCap cap)
{
    return WithPen(pen, [cap](GpPen& p) {
        if (cap != Gdiplus::DashCapFlat && cap != Gdiplus::DashCapRound && cap != Gdiplus::DashCapTriangle)
            return Gdiplus::InvalidParameter;
        p.dashCap = cap;
        return Gdiplus::Ok;
    });
}

GpStatus GdipSetPenStartCap(GpPen* pen, GpLineCap cap)
{
    return WithPen(pen, [cap](GpPen& p) {
        if (!IsLineCap(cap))
            return Gdiplus::InvalidParameter;
        p.startCap = cap;
        return Gdiplus::Ok;
    });
}

GpStatus GdipSetPenEndCap(GpPen* pen, GpLineCap cap)
{
    return WithPen(pen, [cap](GpPen& p) {
        if (!IsLineCap(cap))
            return Gdiplus::InvalidParameter;
        p.endCap = cap;
        return Gdiplus::Ok;
    });
}

GpStatus GdipSetPenLineJoin(GpPen* pen, GpLineJoin join)
{
    return WithPen(pen, [join](GpPen& p) {
        if (join != Gdiplus::LineJoinMiter && join != Gdiplus::LineJoinBevel && join != Gdiplus::LineJoinRound)
            return Gdiplus::InvalidParameter;
        p.join = join;
        return Gdiplus::Ok;
    });
}
