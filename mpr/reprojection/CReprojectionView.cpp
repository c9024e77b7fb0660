// The reprojection view's construction, the geometry and selection the DRR page edits, its
// emptying and its data answers.
#include "mpr/reprojection/CReprojectionView.h"

#include "imagedata/Graph.h"
#include "imagedata/Reprojection.h"
#include "objectmodel/Series.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/ViewKindNames.h"

CReprojectionView::CReprojectionView(const odm::SeriesSubset& selection) : m_selection(selection) {}

CReprojectionView::~CReprojectionView()
{
    if (::IsWindow(m_hWnd) != FALSE)
        DestroyWindow();
}

const MessageMap* CReprojectionView::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_DESTROY, &CReprojectionView::OnDestroy>(),
    };
    static constexpr MessageMap map{&CBitmapView::GetThisMessageMap, entries};
    return &map;
}

void CReprojectionView::OnDestroy()
{
    CBitmapView::OnDestroy();
}

std::wstring CReprojectionView::GetViewKindName()
{
    return Settings::kReprojectionViewKind;
}

std::wstring CReprojectionView::GetTitle()
{
    return Settings::kReprojectionViewKind;
}

void CReprojectionView::SetGeometry(const zolib::Point3&, const zolib::Point3&, double, std::int32_t) {}

void CReprojectionView::SetSelection(const odm::SeriesSubset&) {}

bool CReprojectionView::SetProjectionImage(const std::int32_t*, std::size_t, std::int32_t, std::int32_t)
{
    return false;
}

bool CReprojectionView::IsEmpty()
{
    return !m_selection.series;
}

void CReprojectionView::ClearView(bool flag)
{
    CBitmapView::ClearView(flag);
}

CReprojectionView::ImagePtr CReprojectionView::GetCurrentImage()
{
    return nullptr;
}

CReprojectionView::SeriesPtr CReprojectionView::GetShownObject(bool)
{
    return nullptr;
}

odm::SeriesSubset CReprojectionView::GetViewImageSelection(bool)
{
    return m_selection;
}

utility::intrusive_ptr<odm::SeriesBase_C> CReprojectionView::GetSeries() const
{
    return m_selection.series;
}

std::vector<std::int32_t> CReprojectionView::GetDimensionKey() const
{
    return m_selection.key;
}

void CReprojectionView::GetSectionPixelSpacing(double& rowSpacing, double& columnSpacing)
{
    rowSpacing = columnSpacing = 1.0;
}

double CReprojectionView::GetReprojectionMaximum()
{
    return m_maxValue;
}

bool CReprojectionView::GetPixelSize(SIZE& size, zolib::Point2& spacing)
{
    return CBitmapView::GetPixelSize(size, spacing);
}

ImageData::Graph* CReprojectionView::CreateGraph()
{
    return nullptr;
}

ImageData::Graph* CReprojectionView::GetGraph(bool)
{
    return m_graph;
}

utility::intrusive_ptr<ImageData::Source> CReprojectionView::GetSource()
{
    return m_source;
}

ImageData::DisplayedImageDataProvider* CReprojectionView::GetDisplayedImage()
{
    return nullptr;
}

void CReprojectionView::RebuildGraph(std::uint32_t callHook, std::uint32_t notify)
{
    CBitmapView::RebuildGraph(callHook, notify);
}

HRESULT CReprojectionView::DrawBitmap(CDC*)
{
    return E_FAIL;
}

void CReprojectionView::CreateDrawers() {}

bool CReprojectionView::PaintMagnifier(CDC*, CMagnifierInfo*)
{
    return false;
}

void CReprojectionView::DispatchButtonAction(UINT message, UINT flags, POINT point)
{
    CBitmapView::DispatchButtonAction(message, flags, point);
}

void CReprojectionView::DispatchButtonUpAction(UINT message, UINT flags, POINT point)
{
    CBitmapView::DispatchButtonUpAction(message, flags, point);
}

void CReprojectionView::DispatchMouseMove(UINT message, POINT point)
{
    CBitmapView::DispatchMouseMove(message, point);
}

void CReprojectionView::UpdateCursor(bool force)
{
    CBitmapView::UpdateCursor(force);
}

bool CReprojectionView::DragWindowLevel(double, double)
{
    return false;
}

CReprojectionView::WindowLevelPreset CReprojectionView::GetDefaultWindow() const
{
    return {};
}

bool CReprojectionView::GetDefaultWindowLevelPreset(WindowLevelPreset& preset)
{
    preset = GetDefaultWindow();
    return true;
}

void CReprojectionView::ResetWindowLevel() {}

void CReprojectionView::ResetView()
{
    CBitmapView::ResetView();
}

void CReprojectionView::ApplyViewSettings(const ImageData::ViewSettings* settings, bool resetUnset)
{
    CBitmapView::ApplyViewSettings(settings, resetUnset);
}

void CReprojectionView::OnWindowLevelRectangle(const RECT&) {}

double CReprojectionView::ToDisplayCentre(double centre)
{
    return centre;
}

double CReprojectionView::ToDisplayWidth(double width)
{
    return width;
}

double CReprojectionView::FromDisplayCentre(double centre)
{
    return centre;
}

double CReprojectionView::FromDisplayWidth(double width)
{
    return width;
}

double CReprojectionView::RescaleValue(double value)
{
    return value;
}

double CReprojectionView::GetMinPixelValue()
{
    return 0;
}

double CReprojectionView::GetMaxPixelValue()
{
    return 65535;
}

double CReprojectionView::GetScannedMinValue()
{
    return 0;
}

double CReprojectionView::GetScannedMaxValue()
{
    return 0;
}
