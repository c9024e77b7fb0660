#pragma once
// What the annotation objects need around the GDI+ objects they make for one draw: owners that
// release them when the draw ends, and the ARGB value of a style colour at a style opacity.
#include "platform/base/Types.h"
#include "platform/gdiplus/GdiplusFlat.h"

#include <memory>

namespace presentation {

struct GdiplusPenRelease {
    void operator()(GpPen* pen) const noexcept { GdipDeletePen(pen); }
};
struct GdiplusBrushRelease {
    void operator()(GpBrush* brush) const noexcept { GdipDeleteBrush(brush); }
};
struct GdiplusPathRelease {
    void operator()(GpPath* path) const noexcept { GdipDeletePath(path); }
};
struct GdiplusRegionRelease {
    void operator()(GpRegion* region) const noexcept { GdipDeleteRegion(region); }
};
struct GdiplusImageRelease {
    void operator()(GpImage* image) const noexcept { GdipDisposeImage(image); }
};

using GdiplusPen = std::unique_ptr<GpPen, GdiplusPenRelease>;
using GdiplusBrush = std::unique_ptr<GpBrush, GdiplusBrushRelease>;
using GdiplusPath = std::unique_ptr<GpPath, GdiplusPathRelease>;
using GdiplusRegion = std::unique_ptr<GpRegion, GdiplusRegionRelease>;
using GdiplusImage = std::unique_ptr<GpImage, GdiplusImageRelease>;

// Red, green and blue of `colour` (0x00BBGGRR) with the opacity (0 to 255) truncated as alpha;
// an opacity outside that range, or not a number, is held to it (not a number as 0).
Gdiplus::ARGB ToAnnotationArgb(COLORREF colour, double opacity);

}
