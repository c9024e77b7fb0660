// The window/level of a rectangle: the stored values under it, read from the frame before
// window/level (the image's own size and values, not the view's picture), give the window.
#include "views/image/CImageView.h"

#include "imagedata/Graph.h"
#include "objectmodel/Image.h"
#include "views/image/RectangleValueRange.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

bool CImageView::ComputeRectangleWindowLevel(const RECT& rect, ImageData::WindowLevelPreset& preset)
{
    if (!GetCurrentImage() || m_graph == nullptr)
        return false;
    ImageData::Graph& graph = *m_graph;
    graph.SetCurrentFrame(m_frameIndex);
    // Computing the output brings every stage before it up to date.
    if (!graph.GetOutputFrame().IsValid())
        return false;
    const ImageData::Processing* stage = graph.GetPreWindowLevelFrameStage();
    const ImageData::FrameData frame = graph.GetPreWindowLevelFrame();
    if (stage == nullptr || !frame.IsValid())
        return false;
    const ImageData::FrameGeometry& format = stage->geometry;
    const auto width = static_cast<std::int64_t>(format.width);
    const auto height = static_cast<std::int64_t>(format.height);
    const std::int64_t bytesPerPixel = std::int64_t{format.bitsAllocated / 8} * std::max(format.samplesPerPixel, 0);
    if (width == 0 || height == 0 || bytesPerPixel == 0)
        return false;

    // The corners in normalised coordinates of that frame; a mirrored or turned view may bring
    // either corner to either side.
    const Vector first = graph.ViewToNormalized(
        Vector{double(std::min(rect.left, rect.right)), double(std::min(rect.top, rect.bottom))}, false, false);
    const Vector second = graph.ViewToNormalized(
        Vector{double(std::max(rect.left, rect.right)), double(std::max(rect.top, rect.bottom))}, false, false);
    const double left = std::min(first.x, second.x);
    const double right = std::max(first.x, second.x);
    const double top = std::min(first.y, second.y);
    const double bottom = std::max(first.y, second.y);
    const std::int64_t x0 = ToIndex(double(width) * left, true);
    const std::int64_t y0 = ToIndex(double(height) * top, true);
    const std::int64_t x1 = std::min(width, ToIndex(double(width) * right, false));
    const std::int64_t y1 = std::min(height, ToIndex(double(height) * bottom, false));
    if (x1 < 0 || y1 < 0 || std::max<std::int64_t>(x0, 0) >= width || std::max<std::int64_t>(y0, 0) >= height)
        return false;

    views::ValueRegion region;
    region.pixels = static_cast<const std::uint8_t*>(frame.pixels);
    region.rowStride = format.rowStride != 0 ? format.rowStride : std::size_t(width * bytesPerPixel);
    region.bytesPerPixel = bytesPerPixel <= 3 ? int(bytesPerPixel) : 0;
    region.firstColumn = int(std::min(x1, std::max<std::int64_t>(x0, 0)));
    region.endColumn = int(std::max(x1, std::max<std::int64_t>(x0, 0)));
    region.firstRow = int(std::min(y1, std::max<std::int64_t>(y0, 0)));
    region.endRow = int(std::max(y1, std::max<std::int64_t>(y0, 0)));
    // The scan starts at the region's first pixel even when it has no rows: the frame must hold
    // every byte up to the end of its last row.
    const std::int64_t lastRow = std::max(region.endRow, region.firstRow + 1) - 1;
    const std::int64_t endColumn = std::max(region.endColumn, region.firstColumn + 1);
    if (std::uint64_t(lastRow) * region.rowStride + std::uint64_t(endColumn * bytesPerPixel) > frame.byteSize)
        return false;
    const views::ValueRange range = views::ScanValueRange(region);

    // The samples before window/level are the stored values of the view's display conversions.
    const std::int32_t minimum = range.minimum;
    const std::int32_t maximum = range.maximum;

    preset = GetCurrentWindowLevel();
    preset.width = ToDisplayWidth(std::max<std::int64_t>(std::int64_t{maximum} - minimum, 2));
    preset.centre = ToDisplayCentre(double((std::int64_t{maximum} + minimum) / 2));
    preset.name.clear();
    preset.kind =
        IsSubtractionOn() ? ImageData::WindowLevelPreset::kKindUserSubtracted : ImageData::WindowLevelPreset::kKindUser;
    if (preset.shape == ImageData::WindowLevelPreset::kShapeData)
        preset.shape = ImageData::WindowLevelPreset::kShapeLinear;
    return true;
}

void CImageView::OnWindowLevelRectangle(const RECT& rect)
{
    ImageData::WindowLevelPreset preset;
    if (!ComputeRectangleWindowLevel(rect, preset))
        return;
    SetWindowLevelValues(preset, false, true);
    SetWindowLevelMark(true);
    if (::IsWindow(m_hWnd) != FALSE)
        Invalidate(FALSE);
}
