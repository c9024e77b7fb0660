#pragma once
// What the annotation objects need around the GDI+ objects they make for one draw: whether a
// platform object (pen, path, region) was made, owners for the brushes and bitmaps the platform
// has no owning class for (a style's brush may be a texture), and the ARGB value of a style
// colour at a style opacity.
#include "platform/base/Types.h"
#include "platform/gdiplus/GdiplusFlat.h"
#include "presentation/annotations/AnnotationGraphics.h"

#include <memory>

namespace presentation {

struct GdiplusBrushRelease {
    void operator()(GpBrush* brush) const noexcept { GdipDeleteBrush(brush); }
};
struct GdiplusImageRelease {
    void operator()(GpImage* image) const noexcept { GdipDisposeImage(image); }
};

using GdiplusBrush = std::unique_ptr<GpBrush, GdiplusBrushRelease>;
using GdiplusImage = std::unique_ptr<GpImage, GdiplusImageRelease>;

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

}
