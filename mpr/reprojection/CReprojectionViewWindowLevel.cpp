// The reprojection view's window/level: the default window of its value range, the reset, the
// view settings it takes, the window of a rectangle of the radiograph, and the value ranges it
// answers without a current image.
#include "mpr/reprojection/CReprojectionView.h"

#include "imagedata/FrameData.h"
#include "imagedata/FrameGeometry.h"
#include "imagedata/Graph.h"
#include "imagedata/StageId.h"
#include "imagedata/ViewSettings.h"
#include "views/image/FrameRectangleScan.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

// The stored values of the radiograph: 16-bit samples.
constexpr double kLargestStoredValue = 65535.0;

}

// --- Defaults and reset ------------------------------------------------------------------------------

CReprojectionView::WindowLevelPreset CReprojectionView::GetDefaultWindow() const
{
    // Every value of the radiograph, from 0 to maxValue, on its own grey.
    WindowLevelPreset preset;
    preset.width = static_cast<double>(m_maxValue) + 1.0;
    preset.centre = static_cast<double>(m_maxValue) * 0.5;
    preset.shape = WindowLevelPreset::kShapeLinear;
    preset.kind = WindowLevelPreset::kKindUser;
    preset.valueForm = WindowLevelPreset::kFormWidthCentre;
    return preset;
}

bool CReprojectionView::GetDefaultWindowLevelPreset(WindowLevelPreset& preset)
{
    preset = GetDefaultWindow();
    return true;
}

void CReprojectionView::ResetWindowLevel()
{
    ApplyWindowLevelPreset(GetDefaultWindow(), false, true);
}

void CReprojectionView::ResetView()
{
    CBitmapView::ResetView();
    SetInvert(false, false);
}

void CReprojectionView::ApplyViewSettings(const ImageData::ViewSettings* settings, bool resetUnset)
{
    if (settings == nullptr)
        return;
    // A filter meant for the images of a series has nothing to work on in a radiograph.
    ImageData::ViewSettings copy = *settings;
    if (copy.processingPresent)
        copy.processing.Reset();
    CBitmapView::ApplyViewSettings(&copy, resetUnset);
}

// --- The window of a rectangle -----------------------------------------------------------------------

void CReprojectionView::OnWindowLevelRectangle(const RECT& rect)
{
    ImageData::Graph* graph = GetGraph(true);
    if (graph == nullptr)
        return;
    const ImageData::Processing* selector = graph->GetStage(ImageData::kFrameSelectorStage);
    const ImageData::FrameData frame = graph->GetSourceSideFrame();
    if (selector == nullptr || !frame.IsValid())
        return;
    // Only the view's own radiograph is read: 16-bit samples, imageSize square.
    const ImageData::FrameGeometry& geometry = selector->geometry;
    const auto side = static_cast<std::uint32_t>(std::max(m_imageSize, 0));
    if (geometry.bitsAllocated != 16 || geometry.samplesPerPixel != 1 || geometry.width != side ||
        geometry.height != side)
        return;
    // A rectangle beside the radiograph, or covering no whole pixel of it, leaves the window.
    const std::optional<views::ValueRange> range =
        views::ScanFrameUnderRectangle(*graph, rect, geometry, frame, views::EmptyRegion::Nothing);
    if (!range)
        return;
    const std::int64_t highest = std::min<std::int64_t>(m_maxValue, range->maximum);
    const std::int64_t lowest = std::max<std::int64_t>(0, range->minimum);

    WindowLevelPreset preset = graph->GetWindowLevelPreset(-1);
    // A region of one value still gets a window that shows it.
    preset.width = static_cast<double>(std::max<std::int64_t>(2, highest - lowest + 1));
    // The centre is a stored value: the middle rounded down.
    const std::int64_t centre = (lowest + highest) / 2;
    preset.centre = static_cast<double>(centre);
    preset.kind = WindowLevelPreset::kKindUser;
    if (preset.shape == WindowLevelPreset::kShapeData)
        preset.shape = WindowLevelPreset::kShapeLinear;
    ApplyWindowLevelPreset(preset, false, true);
    if (::IsWindow(m_hWnd) != FALSE)
        Invalidate();
}

// --- Value ranges ----------------------------------------------------------------------------------

double CReprojectionView::GetMinPixelValue()
{
    return 0.0;
}

double CReprojectionView::GetMaxPixelValue()
{
    return kLargestStoredValue;
}

double CReprojectionView::GetScannedMinValue()
{
    return 0.0;
}

double CReprojectionView::GetScannedMaxValue()
{
    return 0.0;
}
