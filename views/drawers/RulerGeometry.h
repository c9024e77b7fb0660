#pragma once
// The plane the ruler and the millimetre scale measure on: the view's own plane geometry, or one
// laid from the current image's pixel spacing.
#include "objectmodel/ImagePlaneGeometry.h"

#include <optional>

class CBitmapView;

namespace views {

// Lengths and spacings on the image this small are none. The ruler needs a spacing above it; the
// millimetre scale still takes a spacing of exactly this much.
inline constexpr double kSmallestRulerLength = 1e-6;

enum class SmallestSpacing { Refused, Taken };

// The view's valid plane geometry; without one, a plane of the current image's pixel spacing laid
// along its patient orientation (only lengths are read from it, so an image without a usable
// orientation is laid as an axial one). None without an image or with a spacing too small.
std::optional<ImagePlaneGeometry> RulerGeometry(CBitmapView& view, SmallestSpacing smallest);

}
