#include "views/image/FrameRectangleScan.h"

#include "imagedata/Graph.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace views {
namespace {

using Vector = ImageData::DataProperties::Vector;

// A position in frame pixels as an integer that later arithmetic cannot overflow; values far
// outside the frame only need to stay outside it.
std::int64_t ToIndex(double value, bool roundDown)
{
    if (!std::isfinite(value))
        return value > 0 ? INT32_MAX : INT32_MIN;
    const double clamped = std::clamp(value, double(INT32_MIN), double(INT32_MAX));
    return static_cast<std::int64_t>(roundDown ? std::floor(clamped) : std::trunc(clamped));
}

}

std::optional<ValueRange> ScanFrameUnderRectangle(const ImageData::Graph& graph, const RECT& rect,
                                                  const ImageData::FrameGeometry& geometry,
                                                  const ImageData::FrameData& frame, EmptyRegion empty)
{
    const auto width = static_cast<std::int64_t>(geometry.width);
    const auto height = static_cast<std::int64_t>(geometry.height);
    const std::int64_t bytesPerPixel = std::int64_t{geometry.bitsAllocated / 8} * std::max(geometry.samplesPerPixel, 0);
    if (!frame.IsValid() || width == 0 || height == 0 || bytesPerPixel < 1 || bytesPerPixel > 3)
        return std::nullopt;

    const Vector first = graph.ViewToNormalized(
        Vector{double(std::min(rect.left, rect.right)), double(std::min(rect.top, rect.bottom))}, false, false);
    const Vector second = graph.ViewToNormalized(
        Vector{double(std::max(rect.left, rect.right)), double(std::max(rect.top, rect.bottom))}, false, false);
    // Floored, a left or top edge just outside the frame stays outside: a rectangle wholly beside
    // the frame by less than a pixel clips to nothing instead of to the first column or row.
    const std::int64_t left = std::max<std::int64_t>(ToIndex(double(width) * std::min(first.x, second.x), true), 0);
    const std::int64_t top = std::max<std::int64_t>(ToIndex(double(height) * std::min(first.y, second.y), true), 0);
    const std::int64_t right = std::min(width, ToIndex(double(width) * std::max(first.x, second.x), false));
    const std::int64_t bottom = std::min(height, ToIndex(double(height) * std::max(first.y, second.y), false));
    if (right < 0 || bottom < 0 || left >= width || top >= height)
        return std::nullopt;
    if (empty == EmptyRegion::Nothing && (right <= left || bottom <= top))
        return std::nullopt;

    ValueRegion region;
    region.pixels = static_cast<const std::uint8_t*>(frame.pixels);
    region.rowStride = geometry.rowStride != 0 ? geometry.rowStride : std::size_t(width * bytesPerPixel);
    region.bytesPerPixel = int(bytesPerPixel);
    region.firstColumn = int(std::min(left, right));
    region.endColumn = int(std::max(left, right));
    region.firstRow = int(std::min(top, bottom));
    region.endRow = int(std::max(top, bottom));
    // The scan starts at the region's first pixel even when it has no rows: the frame must hold
    // every byte up to the end of its last row.
    const std::int64_t lastRow = std::max(region.endRow, region.firstRow + 1) - 1;
    const std::int64_t endColumn = std::max(region.endColumn, region.firstColumn + 1);
    if (std::uint64_t(lastRow) * region.rowStride + std::uint64_t(endColumn * bytesPerPixel) > frame.byteSize)
        return std::nullopt;
    return ScanValueRange(region);
}

}
