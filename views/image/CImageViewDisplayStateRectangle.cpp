// The window/level of a rectangle: the stored values under it, read from the frame before
// window/level (the image's own size and values, not the view's picture), give the window.
#include "views/image/CImageView.h"

#include "imagedata/Graph.h"
#include "objectmodel/Image.h"
#include "views/image/FrameRectangleScan.h"

#include <algorithm>
#include <cstdint>
#include <optional>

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
    const std::optional<views::ValueRange> range =
        views::ScanFrameUnderRectangle(graph, rect, stage->geometry, frame, views::EmptyRegion::CornerPixel);
    if (!range)
        return false;

    // The samples before window/level are the stored values of the view's display conversions.
    const std::int32_t minimum = range->minimum;
    const std::int32_t maximum = range->maximum;

    preset = GetCurrentWindowLevel();
    preset.width = ToDisplayWidth(std::max<std::int64_t>(std::int64_t{maximum} - minimum, 2));
    // The centre is a stored value: the middle rounded toward zero, as the samples are whole.
    const std::int64_t middle = (std::int64_t{maximum} + minimum) / 2;
    preset.centre = ToDisplayCentre(double(middle));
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
