#include "presentation/annotations/AnnotationGdiplus.h"

#include <cmath>

namespace presentation {

Gdiplus::ARGB ToAnnotationArgb(COLORREF colour, double opacity)
{
    // Opacities come from outside files: one beyond the byte would not convert to an alpha.
    const double held = std::isnan(opacity) ? 0.0 : std::fmin(std::fmax(opacity, 0.0), 255.0);
    const auto alpha = static_cast<BYTE>(held);
    return Gdiplus::Color::MakeARGB(alpha, GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

Gdiplus::ARGB ToOpaqueArgb(COLORREF colour)
{
    return ToAnnotationArgb(colour, 255);
}
}
