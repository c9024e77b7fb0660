#include "measurements/tools/CRoiSegmentationTool.h"

#include "app/core/CViewContext.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/neighbours/ViewTypes.h"
#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/tools/CToolsHandler.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/Series.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/MeasurementToolSettings.h"
#include "studies/StudyContainers.h"
#include "views/bitmap/BitmapViewPlanes.h"
#include "views/bitmap/CBitmapView.h"

#include <algorithm>
#include <cmath>

namespace {

// The interval between segmented section planes that an attachment in a section view starts with.
constexpr double kSectionInterval = 3.0;

utility::intrusive_ptr<odm::ImageList_C> ImagesOf(const utility::intrusive_ptr<odm::Series>& series)
{
    const auto base = utility::dynamic_pointer_cast<odm::SeriesBase_C>(series);
    return base ? base->GetImageList() : nullptr;
}

bool HasImages(const utility::intrusive_ptr<odm::Series>& series)
{
    const utility::intrusive_ptr<odm::ImageList_C> images = ImagesOf(series);
    return images && !images->empty();
}

// The view types that show the mask and the box: image, section and curved-reformation
// transversal views.
bool IsSegmentedViewType(std::uint32_t type)
{
    return frames::HasViewTypeBits(type, frames::ViewType::Image) ||
           frames::HasViewTypeBits(type, frames::ViewType::Section) ||
           frames::HasViewTypeBits(type, frames::ViewType::CprTransversal);
}

utility::intrusive_ptr<odm::Series> SeriesShownIn(CBaseView& view)
{
    CViewContext* context = view.GetViewContext();
    return context != nullptr ? context->GetCurrentSeries() : nullptr;
}

// The plane of what the view shows now, the one the orientation test compares: a section view's
// section plane, else the plane geometry of the view's image; false when there is none, where the
// bitmap views' own answer (views::GetImagePlane) stands in the plane x = 0 that every sagittal
// plane would pass as parallel.
bool GetCurrentPlane(CBitmapView& view, zolib::Plane& plane)
{
    if (LabelView::IsSectionView(&view))
        return LabelView::GetSectionPlane(&view, plane);
    const ImagePlaneGeometry* geometry = view.GetImagePlaneGeometry();
    if (geometry == nullptr || !geometry->IsValid()) {
        CViewContext* context = view.GetViewContext();
        const utility::intrusive_ptr<odm::Image> image = context != nullptr ? context->GetCurrentImage() : nullptr;
        geometry = image ? image->GetPlaneGeometry() : nullptr;
    }
    if (geometry == nullptr || !geometry->IsValid())
        return false;
    plane = geometry->GetPlane();
    return true;
}

bool HasWindow(CBaseView& view)
{
    return view.GetSafeHwnd() != nullptr && ::IsWindow(view.GetSafeHwnd()) != FALSE;
}

}

CRoiSegmentationTool::CRoiSegmentationTool(CToolsHandler& owner) : CMouseTool(owner)
{
    NotificationManagerHolder::Get().Register(*this);
}

CRoiSegmentationTool::~CRoiSegmentationTool()
{
    if (CNotificationManager* manager = NotificationManagerHolder::Existing())
        manager->Unregister(*this);
}

const NotificationMap& CRoiSegmentationTool::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CRoiSegmentationTool::OnStructureRemoved>(NotificationCode::StructureDeleted),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

void CRoiSegmentationTool::CancelDrag()
{
    if (m_dragHandle == -1)
        return;
    m_dragHandle = -1;
    m_box = m_savedBox;
    DropMask();
    InvalidateView();
}

void CRoiSegmentationTool::SetView(CBaseView* view)
{
    CBaseView* old = GetView();
    const bool changed = view != old;
    if (changed && old != nullptr && HasWindow(*old) && IsShownIn(old, false)) {
        DropMask();
        old->Invalidate(FALSE);
    }
    CMouseTool::SetView(view);
    if (!changed)
        return;
    DropMask();
    InvalidateIfShown();
}

void CRoiSegmentationTool::OnActionChanged(int oldCode, int newCode)
{
    const auto showsHandles = [](int code) { return code == 0 || code == 1 || code == 96 || code == 97; };
    if (IsAttached() && GetView() != nullptr && m_boxSet && IsShownIn(false) &&
        showsHandles(oldCode) != showsHandles(newCode))
        InvalidateView();
}

bool CRoiSegmentationTool::Activate()
{
    if (IsActive())
        return true;
    if (!IsAttached() || GetView() == nullptr)
        return false;
    CMouseTool::Activate();
    DropMask();
    InvalidateIfShown();
    return true;
}

void CRoiSegmentationTool::Deactivate()
{
    if (!IsActive())
        return;
    CMouseTool::Deactivate();
    DropMask();
    m_dragHandle = -1;
}

bool CRoiSegmentationTool::Attach(const utility::intrusive_ptr<IStructure>& structure, CBaseView* view)
{
    m_structure = nullptr;
    m_series = nullptr;
    m_planeValid = false;
    DropMask();

    const utility::intrusive_ptr<odm::Series> series = structure ? structure->GetSeries() : nullptr;
    CBitmapView* bitmap = LabelView::AsBitmapView(view);
    // A view of another frame clears another handler's tools when it goes, which would leave this
    // tool holding it.
    if (!series || !HasImages(series) || bitmap == nullptr || bitmap->GetToolsHandler() != &GetOwner() ||
        !bitmap->HasImageGraph() || bitmap->GetViewContext() == nullptr || SeriesShownIn(*bitmap) != series) {
        DeactivateThroughHandler();
        return false;
    }

    m_structure = structure;
    m_series = series;
    // The same plane the orientation test reads; a view without one keeps the bitmap views' x = 0.
    if (!GetCurrentPlane(*bitmap, m_plane))
        m_plane = views::GetImagePlane(*bitmap);
    m_planeValid = true;
    m_useUpperThreshold = Settings::GetRoiSegmentationUseUpperThreshold();
    m_withHoles = Settings::GetRoiSegmentationWithHoles();
    m_singlePolygon = Settings::GetRoiSegmentationSinglePolygon();

    const utility::intrusive_ptr<odm::ImageList_C> images = ImagesOf(series);
    m_firstImage = images->GetFirst();
    m_lastImage = images->GetAt(static_cast<std::int64_t>(images->size()) - 1);
    m_boxSet = false;
    m_box = zolib::Rectangle();

    m_inSectionView = false;
    if (LabelView::IsSectionView(view)) {
        measurements::SectionServices& sections = measurements::GetSectionServices();
        if (const ISection* section = sections.GetSectionOfView(*view)) {
            m_firstPlane = m_plane;
            m_lastPlane = m_plane;
            double first = 0, last = 0;
            if (sections.GetDepthRange(*section, first, last)) {
                m_firstPlane = zolib::Plane(m_plane.A(), m_plane.B(), m_plane.C(), -std::max(first, last));
                m_lastPlane = zolib::Plane(m_plane.A(), m_plane.B(), m_plane.C(), -std::min(first, last));
            }
            m_firstPlaneLimit = m_firstPlane;
            m_lastPlaneLimit = m_lastPlane;
            m_interval = kSectionInterval;
            m_sectionImages = sections.GetSectionImages(*section);
            m_inSectionView = true;
        }
    }

    SetView(view);
    return true;
}

void CRoiSegmentationTool::Reset()
{
    DeactivateThroughHandler();
    m_structure = nullptr;
    m_series = nullptr;
    m_firstImage = nullptr;
    m_lastImage = nullptr;
    m_planeValid = false;
    m_boxSet = false;
    m_box = zolib::Rectangle();
    DropMask();
    InvalidateView();
}

bool CRoiSegmentationTool::IsAttached() const
{
    return m_structure && m_series && HasImages(m_series) && m_planeValid;
}

bool CRoiSegmentationTool::IsShownIn(CBaseView* view, bool sameOrientation) const
{
    if (!IsAttached())
        return false;
    CBitmapView* bitmap = LabelView::AsBitmapView(view);
    if (bitmap == nullptr || !IsSegmentedViewType(bitmap->GetViewType()) || !bitmap->HasImageGraph())
        return false;
    if (bitmap->GetViewContext() == nullptr || SeriesShownIn(*bitmap) != m_series)
        return false;
    if (!sameOrientation)
        return true;
    zolib::Plane plane;
    return GetCurrentPlane(*bitmap, plane) && m_planeValid && views::AreParallel(plane, m_plane);
}

void CRoiSegmentationTool::SetLowThreshold(double value)
{
    if (!std::isfinite(value))
        return;
    m_lowThreshold = value;
    if (m_lowThreshold > m_highThreshold)
        m_highThreshold = value;
    DropMask();
    InvalidateIfShown();
}

void CRoiSegmentationTool::SetHighThreshold(double value)
{
    if (!std::isfinite(value))
        return;
    m_highThreshold = value;
    if (m_highThreshold < m_lowThreshold)
        m_lowThreshold = value;
    DropMask();
    InvalidateIfShown();
}

void CRoiSegmentationTool::SetUseUpperThreshold(bool use)
{
    m_useUpperThreshold = use;
    Settings::SetRoiSegmentationUseUpperThreshold(use);
    DropMask();
    InvalidateIfShown();
}

void CRoiSegmentationTool::SetWithHoles(bool withHoles)
{
    m_withHoles = withHoles;
    Settings::SetRoiSegmentationWithHoles(withHoles);
    if (m_withHoles && m_singlePolygon)
        SetSinglePolygon(false);
}

void CRoiSegmentationTool::SetSinglePolygon(bool singlePolygon)
{
    m_singlePolygon = singlePolygon;
    Settings::SetRoiSegmentationSinglePolygon(singlePolygon);
    if (m_withHoles && m_singlePolygon)
        SetWithHoles(false);
}

bool CRoiSegmentationTool::ActivateExclusively()
{
    return GetOwner().ActivateTool(*this);
}

void CRoiSegmentationTool::DeactivateThroughHandler()
{
    GetOwner().DeactivateTool(*this);
}

void CRoiSegmentationTool::OnStructureRemoved(UINT_PTR structure, UINT_PTR)
{
    if (m_structure && structure == reinterpret_cast<UINT_PTR>(m_structure.get()))
        Reset();
}

CBitmapView* CRoiSegmentationTool::GetBitmapView() const
{
    return LabelView::AsBitmapView(GetView());
}

void CRoiSegmentationTool::DropMask()
{
    m_mask.reset();
    m_maskImage = nullptr;
}

void CRoiSegmentationTool::InvalidateIfShown()
{
    if (IsShownIn(false))
        InvalidateView();
}

void CRoiSegmentationTool::InvalidateView()
{
    if (CBaseView* view = GetView(); view != nullptr && HasWindow(*view))
        view->Invalidate(FALSE);
}

zolib::Point2 CRoiSegmentationTool::ToImage(POINT point) const
{
    CBitmapView* view = GetBitmapView();
    return view != nullptr ? view->ToImagePoint(point) : zolib::Point2{};
}
