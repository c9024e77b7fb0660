#include "measurements/objects/RegionChainCode.h"

#include "core/geometry/Bitmap.h"
#include "core/geometry/FreemanCode.h"
#include "core/geometry/Polygon.h"
#include "measurements/objects/CMeasurementDensityArea.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace measurements {

namespace {

// The steps a region's chain may have: 256 times around the largest mask. A freehand path stays far
// below it; only an outline that zigzags across its box (read from another installation's item)
// reaches it, and its chain would take gigabytes.
constexpr std::int64_t kMaximumChainSteps = std::int64_t{1} << 24;

constexpr std::uint8_t kInside = 255;

std::int64_t FloorOf(double value)
{
    return static_cast<std::int64_t>(std::floor(value));
}

} // namespace

std::unique_ptr<zolib::Bitmap> MakeClearRegionMask(std::int64_t width, std::int64_t height)
{
    if (width < 1 || height < 1 || width > CMeasurementDensityArea::kMaximumMaskSide ||
        height > CMeasurementDensityArea::kMaximumMaskSide)
        return nullptr;
    return std::make_unique<zolib::Bitmap>(static_cast<int>(width), static_cast<int>(height), true);
}

bool IsRegionOutline(const std::vector<zolib::Point2>& pixels, std::int32_t width, std::int32_t height)
{
    if (pixels.empty() || width < 1 || height < 1)
        return false;
    // Every vertex is looked at before the chain is made: the chain of an outline that is no number,
    // lies far off the image or spans more than a mask holds would not be worth its memory.
    const double lowestX = -double(width);
    const double lowestY = -double(height);
    const double highestX = 2.0 * width;
    const double highestY = 2.0 * height;
    std::int64_t minX = std::numeric_limits<std::int64_t>::max();
    std::int64_t minY = minX;
    std::int64_t maxX = std::numeric_limits<std::int64_t>::min();
    std::int64_t maxY = maxX;
    std::int64_t steps = 0;
    std::int64_t previousX = 0;
    std::int64_t previousY = 0;
    for (std::size_t k = 0; k < pixels.size(); ++k) {
        const zolib::Point2& pixel = pixels[k];
        // The comparisons are false for what is no number.
        if (!(pixel.x >= lowestX && pixel.x <= highestX && pixel.y >= lowestY && pixel.y <= highestY))
            return false;
        const std::int64_t x = FloorOf(pixel.x);
        const std::int64_t y = FloorOf(pixel.y);
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        if (k > 0)
            steps += std::max(std::abs(x - previousX), std::abs(y - previousY));
        previousX = x;
        previousY = y;
    }
    // The chain is closed: the last vertex leads back to the first.
    steps += std::max(std::abs(FloorOf(pixels.front().x) - previousX), std::abs(FloorOf(pixels.front().y) - previousY));
    if (maxX - minX + kRegionMaskMargin > CMeasurementDensityArea::kMaximumMaskSide ||
        maxY - minY + kRegionMaskMargin > CMeasurementDensityArea::kMaximumMaskSide || steps > kMaximumChainSteps)
        return false;
    return true;
}

bool MakeRegionChainCode(std::vector<zolib::Point2> pixels, std::int32_t width, std::int32_t height,
                         zolib::FreemanCode& code)
{
    if (!IsRegionOutline(pixels, width, height))
        return false;
    zolib::Polygon(std::move(pixels)).ToFreemanCode(code);
    return true;
}

std::unique_ptr<zolib::Bitmap> MakeRegionMask(const zolib::FreemanCode& code, RegionBounds& bounds)
{
    zolib::FreemanCode placed(code);
    placed.GetBounds(bounds.minX, bounds.minY, bounds.maxX, bounds.maxY);
    std::unique_ptr<zolib::Bitmap> mask =
        MakeClearRegionMask(std::int64_t{bounds.maxX} - bounds.minX + kRegionMaskMargin,
                            std::int64_t{bounds.maxY} - bounds.minY + kRegionMaskMargin);
    if (!mask)
        return nullptr;
    placed.Offset(kRegionMaskBorder - bounds.minX, kRegionMaskBorder - bounds.minY);
    mask->FillRegion(placed, kInside);
    return mask;
}

}
