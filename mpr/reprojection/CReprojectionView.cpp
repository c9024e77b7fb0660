// The reprojection view's construction, the geometry and selection the DRR page edits, the
// radiograph it hands over, the view's emptying and its data answers.
#include "mpr/reprojection/CReprojectionView.h"

#include "imagedata/FrameData.h"
#include "imagedata/Graph.h"
#include "imagedata/Reprojection.h"
#include "objectmodel/Series.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/ModalitySettings.h"
#include "settings/ViewKindNames.h"

#include <mutex>
#include <string>
#include <utility>

namespace {

// The modality's interpolation mode; 0 without a series. The modality is read under the
// series' lock.
std::uint32_t InterpolationOf(const odm::SeriesSubset& selection)
{
    if (!selection.series)
        return 0;
    std::string modality;
    {
        const std::lock_guard lock(selection.series->GetLock());
        modality = selection.series->GetModality();
    }
    return static_cast<std::uint32_t>(Settings::GetModalityInterpolationMode(modality));
}

}

CReprojectionView::CReprojectionView(const odm::SeriesSubset& selection) : m_selection(selection)
{
    m_interpolationMode = InterpolationOf(m_selection);
}

CReprojectionView::~CReprojectionView()
{
    // The window goes while the object is still a reprojection view, so that its end reaches
    // this class's handlers; the window's end must not delete the view again.
    m_deletedWithWindow = false;
    if (::IsWindow(m_hWnd) != FALSE)
        DestroyWindow();
    ReleaseGraph();
    m_source.reset();
    m_selection = odm::SeriesSubset{};
}

void CReprojectionView::PostNcDestroy()
{
    CBitmapView::PostNcDestroy();
    if (m_deletedWithWindow)
        delete this;
}

// --- Messages -------------------------------------------------------------------------------------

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
    // Nothing of the bitmap view's end needs a main window: a view that goes while the program
    // shuts down still leaves its pin, its subscriptions and its drawers.
    CBitmapView::OnDestroy();
}

std::wstring CReprojectionView::GetViewKindName()
{
    return Settings::kReprojectionViewKind;
}

std::wstring CReprojectionView::GetTitle()
{
    return GetViewKindName();
}

// --- What the DRR page edits -------------------------------------------------------------------------

void CReprojectionView::SetGeometry(const zolib::Point3& viewPoint, const zolib::Point3& target, double windowSize,
                                    std::int32_t directionKind)
{
    // Exact comparisons: a NaN equals nothing, so a geometry holding one is never up to date.
    const bool same = viewPoint == m_viewPoint && target == m_target && windowSize == m_windowSize &&
                      directionKind == m_directionKind;
    if (!same)
        m_valid = false;
    m_viewPoint = viewPoint;
    m_target = target;
    m_windowSize = windowSize;
    m_directionKind = directionKind;
    if (directionKind == kAnterior || directionKind == kRight)
        m_upVector = zolib::Point3{0.0, 0.0, 1.0};
    else if (directionKind == kTop)
        m_upVector = zolib::Point3{0.0, 1.0, 0.0};
    // The arbitrary kind keeps the up vector the page stored after its last computation.
}

void CReprojectionView::SetSelection(const odm::SeriesSubset& selection)
{
    if (selection == m_selection)
        return;
    m_selection = selection;
    m_interpolationMode = InterpolationOf(m_selection);
    m_valid = false;
}

bool CReprojectionView::SetProjectionImage(const std::int32_t* sums, std::size_t count, std::int32_t low,
                                           std::int32_t high)
{
    if (sums == nullptr || m_imageSize <= 0)
        return false;
    const auto side = static_cast<std::size_t>(m_imageSize);
    // Too few sums for the film would be read past their end: the radiograph shown stays.
    if (count / side < side)
        return false;
    const auto width = static_cast<std::uint32_t>(m_imageSize);
    utility::intrusive_ptr<ImageData::Reprojection> source(
        new ImageData::Reprojection(width, width, side * sizeof(std::int32_t), sums, low, high, m_maxValue));
    // A node that could not have its image (no memory for it, or rows too long to address) lends
    // no frame: the radiograph shown and its graph stay.
    if (!source->GetFrame(0).IsValid())
        return false;
    ReleaseGraph();
    m_source = std::move(source);
    // The graph is made again over the new source when the view paints next.
    if (::IsWindow(m_hWnd) != FALSE)
        Invalidate(FALSE);
    return true;
}

bool CReprojectionView::IsEmpty()
{
    return !m_selection.series;
}

// --- Emptying ----------------------------------------------------------------------------------------

void CReprojectionView::ClearView(bool flag)
{
    CBitmapView::ClearView(flag);
    ReleaseGraph();
    m_source.reset();
    SetZoomAndPan(1.0, 0.0, 0.0);
    ApplyWindowLevelPreset(GetDefaultWindow(), false, true);
    SetSelection(odm::SeriesSubset{});
    if (::IsWindow(m_hWnd) != FALSE)
        Invalidate();
}

// --- The view context and the selection --------------------------------------------------------------

CReprojectionView::ImagePtr CReprojectionView::GetCurrentImage()
{
    // A radiograph is computed from the whole volume: no one image stands behind it.
    return nullptr;
}

CReprojectionView::SeriesPtr CReprojectionView::GetShownObject(bool /*throughImage*/)
{
    return m_selection.series;
}

odm::SeriesSubset CReprojectionView::GetViewImageSelection(bool /*base*/)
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

// --- Data answers ------------------------------------------------------------------------------------

void CReprojectionView::GetSectionPixelSpacing(double& rowSpacing, double& columnSpacing)
{
    // The film is windowSize millimetres wide and high, over imageSize pixels each way.
    const double spacing = m_windowSize / static_cast<double>(m_imageSize);
    rowSpacing = spacing;
    columnSpacing = spacing;
}

double CReprojectionView::GetReprojectionMaximum()
{
    return static_cast<double>(m_maxValue);
}
