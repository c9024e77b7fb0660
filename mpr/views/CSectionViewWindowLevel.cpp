// The section view's window/level: the current and default presets, the reset, the window from a
// rectangle of the image, and the view settings and defaults it reports. What an image view reads
// from its current image a section view reads from the slices of its volume: the middle slice
// stands for the series.
#include "mpr/views/CSectionView.h"

#include "imagedata/Graph.h"
#include "imagedata/StageId.h"
#include "imagedata/ViewSettings.h"
#include "objectmodel/Image.h"
#include "objectmodel/Series.h"
#include "objectmodel/Slice_C.h"
#include "settings/ModalitySettings.h"
#include "views/image/FrameRectangleScan.h"
#include "workspace/segments/CSegment.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>

CSectionView::ImagePtr CSectionView::GetMiddleSlice() const
{
    const int slices = m_section.GetSliceCount();
    return slices > 0 ? m_section.GetSlice(slices / 2) : nullptr;
}

std::string CSectionView::GetSeriesModality() const
{
    const SeriesPtr series = m_section.GetSourceSeries();
    if (!series)
        return {};
    const std::lock_guard lock(series->GetLock());
    return series->GetModality();
}

// --- The current window ----------------------------------------------------------------------------

CSectionView::WindowLevelPreset CSectionView::GetWindowLevelPreset()
{
    if (m_graph != nullptr)
        return m_graph->GetWindowLevelPreset(-1);
    // What the view kept of a graph it dropped stands over the slice's own default.
    const WindowLevelPreset& kept = m_dataProperties.GetActivePreset(nullptr);
    if (kept.kind != WindowLevelPreset::kKindNone)
        return kept;
    if (const ImagePtr slice = GetMiddleSlice())
        return slice->GetDefaultWindowLevelPreset(false);
    return WindowLevelPreset{};
}

double CSectionView::GetWindowCentre()
{
    if (m_graph != nullptr)
        return m_graph->GetWindowLevelPreset(-1).centre;
    const ImagePtr slice = GetMiddleSlice();
    return slice ? slice->GetDefaultWindowLevelPreset(false).centre : 0.0;
}

double CSectionView::GetWindowWidth()
{
    if (m_graph != nullptr)
        return m_graph->GetWindowLevelPreset(-1).width;
    const ImagePtr slice = GetMiddleSlice();
    return slice ? slice->GetDefaultWindowLevelPreset(false).width : 0.0;
}

std::int32_t CSectionView::GetShapeValue()
{
    std::int32_t shape = 0;
    if (m_graph != nullptr) {
        shape = m_graph->GetWindowLevelPreset(-1).shapeValue;
    } else if (const ImagePtr slice = GetMiddleSlice()) {
        // The series keeps no shape of its own: its middle slice's preset carries it.
        shape = slice->GetDefaultWindowLevelPreset(false).shapeValue;
    }
    if (std::abs(shape) >= WindowLevelPreset::kFirstInvalidShapeValue)
        return m_section.GetSourceSeries() ? Settings::GetModalityDefaultShapeVal(GetSeriesModality()) : 0;
    return shape;
}

// --- Defaults and reset ----------------------------------------------------------------------------

bool CSectionView::GetDefaultWindowLevelPreset(WindowLevelPreset& preset)
{
    return GetDefaultWindowLevel(preset, false);
}

bool CSectionView::GetDefaultWindowLevel(WindowLevelPreset& preset, bool flag)
{
    const ImagePtr slice = GetMiddleSlice();
    if (!slice)
        return false;
    const WindowLevelPreset current = slice->GetCurrentWindowLevelPreset(flag);
    if (current == WindowLevelPreset{})
        return false;
    preset = current;
    return true;
}

void CSectionView::ResetWindowLevel()
{
    WindowLevelPreset preset;
    if (m_graph != nullptr && m_graph->GetStage(ImageData::kSubFusionStage) != nullptr)
        preset = m_graph->GetSubFusionPreset();
    if (preset.kind == WindowLevelPreset::kKindNone) {
        // Held for the call: the cast pointer lives no longer than the counted one.
        const ImagePtr middle = GetMiddleSlice();
        auto* slice = dynamic_cast<Slice_C*>(middle.get());
        WindowLevelPreset first;
        if (slice == nullptr || !slice->GetWindowLevelPreset(0, first) || first.kind == WindowLevelPreset::kKindNone)
            return;
        preset = first;
    }
    ApplyWindowLevelPreset(preset, false, true);
}

// --- The window of a rectangle ---------------------------------------------------------------------

void CSectionView::OnWindowLevelRectangle(const RECT& rect)
{
    ApplyWindowLevelFromRect(rect, nullptr);
}

void CSectionView::ApplyWindowLevelFromRect(const RECT& rect, const RECT* /*target*/)
{
    ImageData::Graph* graph = GetGraph(true);
    if (graph == nullptr || !graph->GetOutputFrame().IsValid())
        return;
    // The stored values are those of the frame the chain starts from (the section's own, or the
    // other section a SetSectionSource gave), at that frame's size and depth; under a sub-fusion
    // stage they are the halved differences around the middle of the sample range.
    const ImageData::Processing* stage = graph->GetStage(ImageData::kSubFusionStage);
    const bool subFusion = stage != nullptr;
    if (stage == nullptr)
        stage = graph->GetStage(ImageData::kFrameSelectorStage);
    const ImageData::FrameData frame = graph->GetSourceSideFrame();
    if (stage == nullptr || !frame.IsValid() || stage->geometry.samplesPerPixel != 1)
        return;
    // Outside the image, or nothing left of it once clipped: the window stays.
    const std::optional<views::ValueRange> range =
        views::ScanFrameUnderRectangle(*graph, rect, stage->geometry, frame, views::EmptyRegion::Nothing);
    if (!range)
        return;

    const double lowest = range->minimum;
    const double highest = range->maximum;
    double windowWidth = highest - lowest;
    double centre = std::floor((highest + lowest) / 2);
    if (subFusion) {
        // The halved differences lie around the stored value of a real 0: the window stays
        // symmetric about it.
        centre = FromDisplayCentre(0.0);
        windowWidth = 2 * std::max(std::fabs(highest - centre), std::fabs(centre - lowest));
    }

    WindowLevelPreset preset = GetWindowLevelPreset();
    // A region of one value still gets a window that shows it.
    preset.width = ToDisplayWidth(std::max(2.0, windowWidth));
    preset.centre = ToDisplayCentre(centre);
    preset.name.clear();
    preset.kind = WindowLevelPreset::kKindUser;
    if (preset.shape == WindowLevelPreset::kShapeData)
        preset.shape = WindowLevelPreset::kShapeLinear;
    ApplyWindowLevelPreset(preset, true, false);
    if (::IsWindow(m_hWnd) != FALSE)
        UpdateWindow();
}

// The drag (12, then 13) moves the window the way the modality asks: its bounds ("Min,Max") or
// width and centre.
void CSectionView::OnWindowLevelButtonDown(UINT flags, POINT point)
{
    if (m_section.GetSourceSeries())
        m_valueMode = Settings::GetModalityAdjustGrayScale(GetSeriesModality());
    CBitmapView::OnWindowLevelButtonDown(flags, point);
}

// --- Settings and defaults -------------------------------------------------------------------------

void CSectionView::CopyViewSettingsTo(ImageData::ViewSettings& settings)
{
    CBitmapView::CopyViewSettingsTo(settings);
    double zoom = m_dataProperties.zoom;
    double x = m_dataProperties.pan.x;
    double y = m_dataProperties.pan.y;
    if (m_graph != nullptr) {
        zoom = m_graph->GetZoom();
        m_graph->GetPan(x, y);
    }
    settings.SetZoomAndPan(zoom, x, y);
}

bool CSectionView::HasDefaultsApplied(std::uint32_t flags)
{
    if (HasMark(GetModifiedMarks(), SettingsMark::ResetAll))
        return true;
    ImageData::ViewSettings settings;
    if (CSegment* segment = GetSegment())
        segment->GetViewSettingsOfView(settings, this, false);
    const bool all = HasMark(flags, SettingsMark::ResetAll);
    const bool windowLevelAsked = all || HasMark(flags, SettingsMark::WindowLevel);
    const bool colourAsked = all || HasMark(flags, SettingsMark::Invert);
    WindowLevelPreset carried;
    bool inverted = false;
    const bool windowLevelInPlace = !windowLevelAsked || IsWindowLevelMarked() ||
                                    settings.GetWindowLevelPreset(ImageData::ViewSettings::Slot::Plain, carried) ||
                                    settings.GetWindowLevelPreset(ImageData::ViewSettings::Slot::Subtracted, carried);
    const bool colourInPlace = !colourAsked || IsInvertMarked() || settings.GetInverted(inverted);
    return windowLevelInPlace && colourInPlace;
}

bool CSectionView::IsMarkBlocked(std::uint32_t bits)
{
    return (bits & ~kKeptMarks) != 0;
}

// --- The slices' attributes ------------------------------------------------------------------------

std::int32_t CSectionView::GetImageProviderFlag()
{
    const ImagePtr slice = GetMiddleSlice();
    return slice && slice->IsInverted() ? 1 : 0;
}

int CSectionView::GetWindowLevelSign()
{
    const ImagePtr first = m_section.GetSliceCount() > 0 ? m_section.GetSlice(0) : nullptr;
    return first ? first->GetPixelIntensitySign() : -1;
}
