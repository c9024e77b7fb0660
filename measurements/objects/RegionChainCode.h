#pragma once
// A region given by an outline in image pixels, as the density area keeps it: the outline's closed
// chain code on the pixel grid and the mask of the pixels it encloses. Outlines come from the user
// and from stored items, so every vertex is looked at before anything is allocated.
#include "core/geometry/Point2.h"
#include "measurements/objects/RegionStatistics.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zolib {
class Bitmap;
class FreemanCode;
}

namespace measurements {

// A region's mask has one pixel of border on each side before and after its bounding box, so that
// the outline follower never leaves the mask, and one more spare: mask pixel (1, 1) is the box's
// first pixel and each side is the box's plus 3.
constexpr int kRegionMaskBorder = 1;
constexpr int kRegionMaskMargin = 3;

// A cleared mask of the size, or null when a side is not positive or larger than
// CMeasurementDensityArea::kMaximumMaskSide.
std::unique_ptr<zolib::Bitmap> MakeClearRegionMask(std::int64_t width, std::int64_t height);

// Whether the outline (vertices in pixels of an image of width x height) makes a region whose chain
// code and mask are worth their memory: false without vertices or image size, for a vertex that is
// no number or lies more than one image size outside the image, for a bounding box whose mask would
// be wider or higher than CMeasurementDensityArea::kMaximumMaskSide, and for a chain of more steps
// than a freehand path can have. Allocates nothing.
bool IsRegionOutline(const std::vector<zolib::Point2>& pixels, std::int32_t width, std::int32_t height);
// The closed chain code of such an outline, starting at the floor of the first vertex; false,
// nothing allocated, for an outline that is none.
bool MakeRegionChainCode(std::vector<zolib::Point2> pixels, std::int32_t width, std::int32_t height,
                         zolib::FreemanCode& code);
// The enclosed pixels set to 255 on a mask of the code's bounding box plus a border of one pixel
// and two spare ones: mask pixel (i, j) is image pixel (minX - 1 + i, minY - 1 + j). Null when the
// mask would be too large.
std::unique_ptr<zolib::Bitmap> MakeRegionMask(const zolib::FreemanCode& code, RegionBounds& bounds);

}
