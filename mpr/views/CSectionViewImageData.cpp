// The section view's image-data graph over its section, and the pixel, size, spacing, value and
// range answers it gives the pipeline and the view base.
#include "mpr/views/CSectionView.h"

#include "mpr/sections/CSectionDataProvider.h"

bool CSectionView::GetPixelValue(const zolib::Point2& /*point*/, double& value)
{
    value = 0.0;
    return false;
}

void CSectionView::SetSectionSource(utility::intrusive_ptr<odm::ImageList_C> /*images*/, std::int32_t /*mode*/,
                                    double /*thickness*/)
{
}

void CSectionView::SetFusionSectionSource(IFusionView* /*fusionView*/, std::int32_t /*mode*/, double /*thickness*/) {}

ImageData::Graph* CSectionView::CreateGraph()
{
    return nullptr;
}

ImageData::Graph* CSectionView::GetGraph(bool /*create*/)
{
    return m_graph;
}

utility::intrusive_ptr<ImageData::Source> CSectionView::GetSource()
{
    return m_dataSource;
}

const ImageData::FrameData* CSectionView::GetReferenceImageData()
{
    return nullptr;
}

void CSectionView::ReleaseGraph() {}

void CSectionView::RebuildGraph(std::uint32_t callHook, std::uint32_t notify)
{
    CBitmapView::RebuildGraph(callHook, notify);
}

void CSectionView::SaveGraphSettings() {}

void CSectionView::SetValueRange3(std::int32_t minimum, std::int32_t maximum)
{
    m_valueRanges[2] = {minimum, maximum};
}

void CSectionView::SetValueRange4(std::int32_t minimum, std::int32_t maximum)
{
    m_valueRanges[3] = {minimum, maximum};
}

void CSectionView::GetSectionPixelSpacing(double& rowSpacing, double& columnSpacing)
{
    rowSpacing = m_section.GetRowPixelSpacing();
    columnSpacing = m_section.GetColumnPixelSpacing();
}

void CSectionView::GetImageSize(SIZE& size)
{
    CBitmapView::GetImageSize(size);
}

bool CSectionView::GetPixelSize(SIZE& size, zolib::Point2& spacing)
{
    return CBitmapView::GetPixelSize(size, spacing);
}

bool CSectionView::HasImagePlane()
{
    return false;
}

const ImagePlaneGeometry* CSectionView::GetImagePlaneGeometry()
{
    return nullptr;
}

double CSectionView::ToDisplayCentre(double centre)
{
    return centre;
}

double CSectionView::ToDisplayWidth(double width)
{
    return width;
}

double CSectionView::FromDisplayCentre(double centre)
{
    return centre;
}

double CSectionView::FromDisplayWidth(double width)
{
    return width;
}

double CSectionView::RescaleValue(double value)
{
    return value;
}

double CSectionView::GetMinPixelValue()
{
    return 0.0;
}

double CSectionView::GetMaxPixelValue()
{
    return 0.0;
}

double CSectionView::GetScannedMinValue()
{
    return 0.0;
}

double CSectionView::GetScannedMaxValue()
{
    return 0.0;
}

void CSectionView::UpdateInterpolation() {}
