/*
 * Creates, alters and deletes brush handles. The three create calls check that the library is
 * started, then their arguments, fill in a Fill and register it through MakeBrush, which writes
 * the new handle to the caller. Brushes differ only in their object kind and in the Fill fields
 * that are set. A call on an existing handle passes a test of the object's kind along with it, and
 * the wrap mode setter changes the Fill while the object is marked.
 */
#include "platform/gdiplus/GdiplusObjects.h"

#include <cmath>

using Gdiplus::Status;
using platform::gdiplus::BrushObject;
using platform::gdiplus::Fill;
using platform::gdiplus::IsStarted;
using platform::gdiplus::ObjectKind;

namespace {

template <class Face>
Status MakeBrush(ObjectKind kind, const Fill& fill, Face** brush)
{
    *brush = platform::gdiplus::RegisterBrush<Face>(kind, fill);
    return Gdiplus::Ok;
}

bool IsWrap(GpWrapMode wrap)
{
    return wrap >= Gdiplus::WrapModeTile && wrap <= Gdiplus::WrapModeClamp;
}

// A NaN would slip past the equal points test in GdipCreateLineBrush, since NaN compares equal to
// nothing.
bool IsFinite(const GpPointF& p)
{
    return std::isfinite(p.X) && std::isfinite(p.Y);
}

bool AcceptsLineGradient(ObjectKind kind)
{
    return kind == ObjectKind::LineGradient;
}

}

GpStatus GdipCreateSolidFill(Gdiplus::ARGB color, GpSolidFill** brush)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    if (brush == nullptr)
        return Gdiplus::InvalidParameter;
    // The fill's kind is left at its default here, so solid brushes depend on what a new Fill
    // starts as.
    Fill fill;
    fill.color = color;
    return MakeBrush(ObjectKind::SolidFill, fill, brush);
}

GpStatus GdipCreateHatchBrush(GpHatchStyle style, Gdiplus::ARGB foreground, Gdiplus::ARGB background, GpHatch** brush)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    if (brush == nullptr || style < Gdiplus::HatchStyleHorizontal || style > Gdiplus::HatchStyleSolidDiamond)
        return Gdiplus::InvalidParameter;
    // A style outside the enumeration was InvalidParameter above; one that is valid but not drawn
    // gets NotImplemented.
    if (style != Gdiplus::HatchStyleDiagonalCross)
        return Gdiplus::NotImplemented;
    Fill fill;
    fill.kind = Fill::Kind::Hatch;
    fill.color = foreground;
    fill.otherColor = background;
    return MakeBrush(ObjectKind::Hatch, fill, brush);
}

GpStatus GdipCreateLineBrush(const GpPointF* from, const GpPointF* to, Gdiplus::ARGB fromColor, Gdiplus::ARGB toColor,
                             GpWrapMode wrap, GpLineGradient** brush)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    // A line gradient has no clamped form; one of no length has no direction.
    if (from == nullptr || to == nullptr || brush == nullptr || !IsWrap(wrap) || wrap == Gdiplus::WrapModeClamp ||
        !IsFinite(*from) || !IsFinite(*to) || (from->X == to->X && from->Y == to->Y))
        return Gdiplus::InvalidParameter;
    Fill fill;
    fill.kind = Fill::Kind::LineGradient;
    fill.color = fromColor;
    fill.otherColor = toColor;
    fill.from = *from;
    fill.to = *to;
    fill.wrap = wrap;
    return MakeBrush(ObjectKind::LineGradient, fill, brush);
}

GpStatus GdipSetLineWrapMode(GpLineGradient* brush, GpWrapMode wrap)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    platform::gdiplus::ObjectBase* found = nullptr;
    // The kind test must come before the cast below. After Ok the object is marked, so each later
    // path has to reach Unmark.
    const Status status = platform::gdiplus::MarkObject(static_cast<const GpBrush*>(brush), &AcceptsLineGradient, found);
    if (status != Gdiplus::Ok)
        return status;
    auto& gradient = static_cast<BrushObject&>(*found);
    // Judged only once the brush is marked, so a bad handle is reported before a bad mode. A
    // refused mode leaves the old one in place.
    const bool valid = IsWrap(wrap) && wrap != Gdiplus::WrapModeClamp;
    if (valid)
        gradient.fill.wrap = wrap;
    gradient.Unmark();
    return valid ? Gdiplus::Ok : Gdiplus::InvalidParameter;
}

GpStatus GdipDeleteBrush(GpBrush* brush)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    return platform::gdiplus::FreeObject(brush, &BrushObject::Accepts);
}
