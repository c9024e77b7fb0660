#pragma once
// What the annotation objects need around the GDI+ objects they make for one draw: whether a
// platform object (pen, path, region) was made, owners for the objects of the flat interface
// (a style's brush may be a texture; a text makes families, fonts, formats, paths and pens), and
// the ARGB value of a style colour at a style opacity, or opaque.
#include "core/geometry/Point2.h"
#include "platform/base/Types.h"
#include "platform/gdiplus/GdiplusFlat.h"
#include "presentation/annotations/AnnotationGraphics.h"

#include <memory>

namespace presentation {

// Owns an object of the flat interface and deletes it with `Delete`.
template <class T, GpStatus (*Delete)(T*)>
struct GdiplusRelease {
    void operator()(T* object) const noexcept { Delete(object); }
};
template <class T, GpStatus (*Delete)(T*)>
using GdiplusOwner = std::unique_ptr<T, GdiplusRelease<T, Delete>>;

using GdiplusBrush = GdiplusOwner<GpBrush, GdipDeleteBrush>;
using GdiplusImage = GdiplusOwner<GpImage, GdipDisposeImage>;

// Whether the platform object was made; the graphics keeps the failure when it was not.
template <class Made>
bool IsMade(AnnotationGraphics& graphics, Made& made)
{
    graphics.Check(made.GetLastStatus());
    return made.Handle() != nullptr;
}

// Red, green and blue of `colour` (0x00BBGGRR) with the opacity (0 to 255) truncated as alpha;
// an opacity outside that range, or not a number, is held to it (not a number as 0).
Gdiplus::ARGB ToAnnotationArgb(COLORREF colour, double opacity);
// The colour opaque (alpha 255).
Gdiplus::ARGB ToOpaqueArgb(COLORREF colour);
// A point in the single precision GDI+ draws with.
inline GpPointF ToPointF(const zolib::Point2& point)
{
    return GpPointF{static_cast<Gdiplus::REAL>(point.x), static_cast<Gdiplus::REAL>(point.y)};
}
}
