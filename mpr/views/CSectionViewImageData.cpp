// The section view's image-data graph over its section, and the pixel, size, spacing, value and
// range answers it gives the pipeline and the view base.
#include "mpr/views/CSectionView.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "core/geometry/RegionGrowing_C.h"
#include "imagedata/Graph.h"
#include "imagedata/Section.h"
#include "imagedata/StageId.h"
#include "imagedata/SubFusion.h"
#include "mpr/sections/CSectionDataProvider.h"
#include "mpr/views/SectionSample.h"
#include "objectmodel/CompareImages.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/Series.h"
#include "settings/ModalitySettings.h"
#include "imagedata/UsableSlope.h"
#include "workspace/segments/IFusionView.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

// --- The source node and the graph -----------------------------------------------------------------

void CSectionView::MakeSource()
{
    // The source keeps a clone of the provider; the view keeps its own for the derived views.
    m_sectionProvider = std::make_unique<mpr::CSectionDataProvider>(&m_section);
    m_dataSource = utility::intrusive_ptr<ImageData::Source>(new ImageData::Section(*m_sectionProvider));
}

bool CSectionView::ComputeWithSegmentSlab()
{
    // The axes the section has (an orthogonal group's, say) stay when it is computed again.
    const std::optional<Axes> axes = GetKeptAxes();
    return CalculateWithSegmentSlab(axes ? &axes->first : nullptr, axes ? &axes->second : nullptr);
}

ImageData::Graph* CSectionView::CreateGraph()
{
    // Only a section that could be computed gets a source: a view without one shows the
    // background.
    if (!m_dataSource && ComputeWithSegmentSlab())
        MakeSource();
    if (!m_dataSource)
        return nullptr;
    // Stored before the rebuild: the stages ask the view for its graph while they are made.
    m_graphReference = utility::intrusive_ptr<ImageData::Graph>(new ImageData::Graph(*this));
    m_graph = m_graphReference.get();
    m_graph->Rebuild(*this);
    // A plane change drops the graph before it sets the interpolation: the graph made after it
    // takes the interpolation of the series' modality here.
    UpdateInterpolation();
    if (IsSelectedInPane())
        NotificationManagerHolder::Get().Send(NotificationCode::WindowLevelPresetChanged);
    return m_graph;
}

ImageData::Graph* CSectionView::GetGraph(bool create)
{
    if (!m_section.GetSourceSeries())
        return nullptr;
    if (m_graph == nullptr && create)
        CreateGraph();
    return m_graph;
}

utility::intrusive_ptr<ImageData::Source> CSectionView::GetSource()
{
    if (!m_dataSource) {
        // Unlike CreateGraph, the source is made whatever the computation gave: a caller that
        // asks for the source itself reads an empty frame rather than nothing.
        ComputeWithSegmentSlab();
        MakeSource();
    }
    return m_dataSource;
}

ImageData::DisplayedImageDataProvider* CSectionView::GetReferenceImageData()
{
    // The voxel volume counts its slices, so the image outlives this answer.
    const ImagePtr slice = GetMiddleSlice();
    return slice.get();
}

ImageData::DisplayedImageDataProvider* CSectionView::GetDisplayedImage()
{
    return GetReferenceImageData();
}

void CSectionView::ReleaseGraph()
{
    DetachGraph();
    m_graphReference.reset();
    m_dataSource.reset();
    m_sectionProvider.reset();
}

void CSectionView::RebuildGraph(std::uint32_t callHook, std::uint32_t notify)
{
    // The magnifier lets go of this view first; the bitmap view's rebuild hands the view to it
    // again while the magnifier tool is active.
    ResetMagnifierOfView();
    CBitmapView::RebuildGraph(callHook, notify);
    if (m_graph != nullptr && ::IsWindow(m_hWnd) != FALSE)
        Invalidate(FALSE);
}

void CSectionView::SaveGraphSettings()
{
    if (m_graph != nullptr)
        m_dataProperties.SaveGraphState(*this);
}

void CSectionView::SetSectionSource(utility::intrusive_ptr<odm::ImageList_C> images, std::int32_t mode,
                                    double thickness)
{
    if (m_dataSource)
        return;
    // The other images are resliced like this view's section: its plane, rectangle and grid.
    m_otherImagesSection.SetImageList(std::move(images), true);
    m_sectionProvider = std::make_unique<mpr::CSectionDataProvider>(&m_otherImagesSection, &m_section, nullptr, nullptr,
                                                                    mode, thickness);
    m_dataSource = utility::intrusive_ptr<ImageData::Source>(new ImageData::Section(*m_sectionProvider));
    RebuildGraph(0, 0);
}

void CSectionView::SetFusionSectionSource(IFusionView* fusionView, std::int32_t mode, double thickness)
{
    if (m_dataSource || fusionView == nullptr)
        return;
    m_fusionSettings = fusionView->GetFusionSettings();
    // The fused series is resliced in this view's plane, rectangle and grid, through the fusion
    // view's registration; a selection without images stands for the whole series.
    const FusionSettings::ImageSelection fused = m_fusionSettings.GetFusedSeries();
    utility::intrusive_ptr<odm::ImageList_C> images;
    if (!fused.images.empty())
        images = utility::intrusive_ptr<odm::ImageList_C>(new odm::ImageList_C(fused.images, odm::SortMode::kPosition));
    else if (fused.series)
        images = fused.series->GetVolumeImageList();
    if (!images || images->empty())
        return;
    m_otherImagesSection.SetImageList(std::move(images), true);
    m_sectionProvider = std::make_unique<mpr::CSectionDataProvider>(
        &m_otherImagesSection, &m_section, nullptr, fusionView->GetFusionTransformation(), mode, thickness);
    m_dataSource = utility::intrusive_ptr<ImageData::Source>(new ImageData::Section(*m_sectionProvider));
    RebuildGraph(0, 0);
}

void CSectionView::SetValueRange3(std::int32_t minimum, std::int32_t maximum)
{
    m_valueRanges[2] = {minimum, maximum};
}

void CSectionView::SetValueRange4(std::int32_t minimum, std::int32_t maximum)
{
    m_valueRanges[3] = {minimum, maximum};
}

// --- Pixel spacing and size ------------------------------------------------------------------------

void CSectionView::GetSectionPixelSpacing(double& rowSpacing, double& columnSpacing)
{
    rowSpacing = m_section.GetRowPixelSpacing();
    columnSpacing = m_section.GetColumnPixelSpacing();
}

bool CSectionView::IsQuarterTurned()
{
    return (GetProcessingType().orientation & 2) != 0;
}

bool CSectionView::GetPixelSize(SIZE& size, zolib::Point2& spacing)
{
    if (m_section.IsDirty())
        return CBitmapView::GetPixelSize(size, spacing);
    size = SIZE{m_section.GetWidth(), m_section.GetHeight()};
    spacing = zolib::Point2{m_section.GetRowPixelSpacing(), m_section.GetColumnPixelSpacing()};
    if (IsQuarterTurned()) {
        std::swap(size.cx, size.cy);
        std::swap(spacing.x, spacing.y);
    }
    return true;
}

// --- The view transformation -----------------------------------------------------------------------

const ImagePlaneGeometry* CSectionView::GetPlaneGeometry()
{
    return m_section.GetVolumeObject() != nullptr ? &m_section.GetPlaneGeometry() : nullptr;
}

bool CSectionView::HasPlaneGeometry()
{
    const ImagePlaneGeometry* geometry = GetPlaneGeometry();
    return geometry != nullptr && geometry->IsValid();
}

bool CSectionView::HasImagePlane()
{
    return HasPlaneGeometry();
}

const ImagePlaneGeometry* CSectionView::GetImagePlaneGeometry()
{
    return GetPlaneGeometry();
}

// Every mapping needs the graph's zoom/pan stage: without a graph the bitmap view's mappings
// answer the origin.
zolib::Point2 CSectionView::ImageToNormalized(const zolib::Point2& point)
{
    GetGraph(true);
    return CBitmapView::ImageToNormalized(point);
}

zolib::Point2 CSectionView::NormalizedToImage(const zolib::Point2& point)
{
    GetGraph(true);
    return CBitmapView::NormalizedToImage(point);
}

void CSectionView::ImageRectToView(RECT& rect)
{
    GetGraph(true);
    CBitmapView::ImageRectToView(rect);
}

std::optional<POINT> CSectionView::ImageToViewPoint(const zolib::Point2& point, int flag)
{
    GetGraph(true);
    return CBitmapView::ImageToViewPoint(point, flag);
}

zolib::Point2 CSectionView::ImageToView(const zolib::Point2& point, int flag)
{
    GetGraph(true);
    return CBitmapView::ImageToView(point, flag);
}

zolib::Point2 CSectionView::ViewToImage(const zolib::Point2& point)
{
    GetGraph(true);
    return CBitmapView::ViewToImage(point);
}

POINT CSectionView::NormalizedToViewPoint(const zolib::Point2& point)
{
    GetGraph(true);
    return CBitmapView::NormalizedToViewPoint(point);
}

zolib::Point2 CSectionView::NormalizedToView(const zolib::Point2& point, int flag)
{
    GetGraph(true);
    return CBitmapView::NormalizedToView(point, flag);
}

zolib::Point2 CSectionView::NormalizedToUnturnedView(const zolib::Point2& point)
{
    GetGraph(true);
    return CBitmapView::NormalizedToUnturnedView(point);
}

zolib::Point2 CSectionView::UnturnedViewToNormalized(const zolib::Point2& point)
{
    GetGraph(true);
    return CBitmapView::UnturnedViewToNormalized(point);
}

// --- The value under a point -----------------------------------------------------------------------

bool CSectionView::GetPixelValue(const zolib::Point2& point, double& value)
{
    ImageData::Graph* graph = GetGraph(true);
    if (graph == nullptr)
        return false;
    if (!graph->GetOutputFrame().IsValid())
        return false;
    // The stored samples of the frame the chain starts from: the section's own, or those of the
    // other section a SetSectionSource gave. Its rows are padded to 16 bytes, so a row starts at
    // row × stride, not at row × width; size and depth are that frame's. Under a sub-fusion stage
    // the value is the halved difference of the two series around the middle of the sample range.
    const ImageData::Processing* stage = graph->GetStage(ImageData::kSubFusionStage);
    if (stage == nullptr)
        stage = graph->GetStage(ImageData::kFrameSelectorStage);
    const ImageData::FrameData frame = graph->GetSourceSideFrame();
    if (stage == nullptr || !frame.IsValid())
        return false;
    const BITMAPINFO256* display = graph->GetDisplayBitmapInfo(false);
    mpr::SectionSamples samples;
    samples.pixels = static_cast<const std::uint8_t*>(frame.pixels);
    samples.byteSize = frame.byteSize;
    samples.rowStride = stage->geometry.rowStride;
    samples.width = static_cast<std::int32_t>(stage->geometry.width);
    samples.height = static_cast<std::int32_t>(stage->geometry.height);
    samples.bytesPerSample =
        stage->geometry.samplesPerPixel == 1 ? static_cast<std::int32_t>(stage->geometry.bitsAllocated / 8) : 0;
    samples.bottomUp = display != nullptr && display->bmiHeader.biHeight > 0;
    return mpr::ReadSectionSample(samples, point, value);
}

// --- Values ----------------------------------------------------------------------------------------

double CSectionView::ToDisplayCentre(double centre)
{
    if (m_graph == nullptr)
        return m_section.StoredToReal(centre);
    return ImageData::UsableSlope(m_graph->GetRescaleSlope(-1)) * centre + m_graph->GetRescaleIntercept(-1);
}

double CSectionView::ToDisplayWidth(double width)
{
    if (m_graph == nullptr)
        return m_section.ScaleToReal(width);
    return ImageData::UsableSlope(m_graph->GetRescaleSlope(-1)) * width;
}

double CSectionView::FromDisplayCentre(double centre)
{
    if (m_graph == nullptr)
        return m_section.RealToStored(centre);
    return (centre - m_graph->GetRescaleIntercept(-1)) / ImageData::UsableSlope(m_graph->GetRescaleSlope(-1));
}

double CSectionView::FromDisplayWidth(double width)
{
    if (m_graph == nullptr)
        return m_section.ScaleToStored(width);
    return width / ImageData::UsableSlope(m_graph->GetRescaleSlope(-1));
}

double CSectionView::RescaleValue(double value)
{
    return m_section.StoredToReal(value);
}

double CSectionView::GetMinPixelValue()
{
    const ValueRange& second = m_valueRanges[1];
    return second.IsSet() ? second.minimum : m_section.GetMinStoredValue();
}

double CSectionView::GetMaxPixelValue()
{
    const ValueRange& second = m_valueRanges[1];
    return second.IsSet() ? second.maximum : m_section.GetMaxStoredValue();
}

// With the first series' range in pair 1 (or 4) and the second's in pair 3, the two answers below
// are the extremes of the halved difference of the two series, placed at the middle of the sample
// range as the sub-fusion stage computes it. A pair with its minimum above its maximum is unset.
double CSectionView::GetScannedMinValue()
{
    const ValueRange& first = m_valueRanges[0];
    if (!first.IsSet())
        return m_section.GetMinStoredValue();
    const std::int32_t middle = ImageData::MiddleOfSampleRange(m_section.GetBytesPerSample());
    if (middle == 0)
        return 0;
    const std::int64_t low = m_valueRanges[2].IsSet() ? m_valueRanges[2].minimum : m_section.GetMinStoredValue();
    const std::int64_t high = m_valueRanges[3].IsSet() ? m_valueRanges[3].maximum : first.maximum;
    return static_cast<double>(((low - high) >> 1) + middle);
}

double CSectionView::GetScannedMaxValue()
{
    const ValueRange& first = m_valueRanges[0];
    if (!first.IsSet())
        return m_section.GetMaxStoredValue();
    const std::int32_t middle = ImageData::MiddleOfSampleRange(m_section.GetBytesPerSample());
    if (middle == 0)
        return 0;
    const std::int64_t high = m_valueRanges[2].IsSet() ? m_valueRanges[2].maximum : m_section.GetMaxStoredValue();
    const std::int64_t low = m_valueRanges[3].IsSet() ? m_valueRanges[3].minimum : first.minimum;
    return static_cast<double>(((high - low) >> 1) + middle);
}

// --- Interpolation ---------------------------------------------------------------------------------

void CSectionView::UpdateInterpolation()
{
    if (m_graph == nullptr)
        return;
    const SeriesPtr series = m_section.GetSourceSeries();
    if (!series) {
        SetGraphOption3(0, false);
        return;
    }
    std::string modality;
    {
        const std::lock_guard lock(series->GetLock());
        modality = series->GetModality();
    }
    SetGraphOption3(Settings::GetModalityInterpolationMode(modality), Settings::GetModalitySupersampling(modality));
}
