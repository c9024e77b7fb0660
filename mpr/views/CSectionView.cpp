// The section view's construction and destruction, its messages and the view base's answers that
// are no plane, data or window/level matter.
#include "mpr/views/CSectionView.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "frames/neighbours/MeasurementManager.h"
#include "imagedata/Graph.h"
#include "mpr/lines/SectionLine.h"
#include "mpr/sections/CSectionDataProvider.h"
#include "mpr/sections/SectionLineRegistry.h"
#include "mpr/sections/ThreadFramePanes.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "objectmodel/Volume_C.h"
#include "platform/mfc/core/CWinApp.h"
#include "settings/ViewKindNames.h"
#include "workspace/embedded/COrthogonaler.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CScopeManager.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "views/services/ScopeHandOver.h"

#include <utility>

CSectionView::CSectionView(CBitmapView* hostView, std::int32_t sectionKind, ImagePtr referenceImage)
    : m_referenceImage(std::move(referenceImage)), m_hostView(hostView)
{
    m_section.SetSectionKind(sectionKind);
    m_section.SetFollowPoint(true);
}

CSectionView::~CSectionView()
{
    // The window goes while the object is still a section view, so that its end leaves the
    // notification manager with this class's codes; the window's end must not delete it again.
    m_deletedWithWindow = false;
    if (::IsWindow(m_hWnd) != FALSE)
        DestroyWindow();
    // The group goes first: its other two views must not reach this one while it is taken apart.
    if (m_orthogonaler != nullptr)
        m_orthogonaler->DetachAll();
    mpr::GetSectionLineRegistry().RemoveSection(&m_section);
    ReleaseGraph();
    m_pendingObject.Clear();
    m_referenceImage = nullptr;
    m_orthogonaler = nullptr;
}

void CSectionView::PostNcDestroy()
{
    CBitmapView::PostNcDestroy();
    if (m_deletedWithWindow)
        delete this;
}

// --- Messages -------------------------------------------------------------------------------------

const MessageMap* CSectionView::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_DESTROY, &CSectionView::OnDestroy>(),
        WindowMessageEntry<WM_SIZE, &CSectionView::OnSize>(),
        WindowMessageEntry<WM_MOUSEWHEEL, &CSectionView::OnMouseWheel>(),
    };
    static constexpr MessageMap map{&CBitmapView::GetThisMessageMap, entries};
    return &map;
}

void CSectionView::OnDestroy()
{
    // While the program shuts down there is no main window left to tell of the view's end.
    if (AfxGetMainWnd() != nullptr)
        CBitmapView::OnDestroy();
    else
        Default();
}

void CSectionView::OnSize(UINT type, int cx, int cy)
{
    m_orbit.Layout(RECT{0, 0, cx, cy});
    CBitmapView::OnSize(type, cx, cy);
    if (GetSafeHwnd() != nullptr)
        mpr::GetSectionLineRegistry().SetSectionView(this, false);
}

// --- Own virtual slots --------------------------------------------------------------------------

void CSectionView::BeginToolDrag(POINT point)
{
    // As the view base's own press of a tool it has no handler of: a drag only outside the view
    // drag mode, then the cursor asked anew.
    m_actionAnchor = point;
    m_lastMousePoint = point;
    if (m_viewDragMode == 0)
        m_actionInProgress = true;
    SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_hWnd), kMouseMoveCursorQuery);
}

void CSectionView::EndToolDrag()
{
    m_actionInProgress = false;
    SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_hWnd), kMouseMoveCursorQuery);
}

void CSectionView::Refresh(bool defer)
{
    SaveGraphSettings();
    ReleaseGraph();
    Redraw();
    RelayoutPane();
    if (GetSafeHwnd() != nullptr) {
        mpr::GetSectionLineRegistry().SetSectionView(this, defer);
        UpdateReferenceLines();
    }
    SendViewNotification(NotificationCode::SectionChanged);
}

// --- The view base's answers --------------------------------------------------------------------

std::wstring CSectionView::GetViewKindName()
{
    return Settings::kSectionViewKind;
}

std::wstring CSectionView::GetTitle()
{
    return Settings::kSectionViewKind;
}

bool CSectionView::IsActionAvailable(int code)
{
    switch (code) {
    case kActionNeedsSeries: {
        if (GetShownObject(false) != nullptr)
            return true;
        const CSegment* segment = GetSegment();
        return segment != nullptr && segment->GetSeries() != nullptr;
    }
    case frames::VM_ACTIVE_MOVE_CROPPING_CUBE:
    case frames::VM_ACTIVE_3D_VOLUME_MOVE:
    case frames::VM_ACTIVE_3D_VOLUME_ZOOM:
    case frames::VM_ACTIVE_3D_CROPPING_ROTATE:
        return GetLinked3DView() != nullptr;
    default:
        return CBitmapView::IsActionAvailable(code);
    }
}

void CSectionView::ClearView(bool flag)
{
    CBitmapView::ClearView(flag);
    // No view can show an empty selection, so the view empties itself: nothing is left for the
    // next paint or load to build the section from.
    if (IsWaitingForData())
        ReleasePendingData();
    m_pendingObject.Clear();
    mpr::GetSectionLineRegistry().RemoveSection(&m_section);
    m_section.SetImageList(nullptr, false);
    m_selection = odm::SeriesSubset{};
    m_shownSeries = nullptr;
    m_imageKey.clear();
    ReleaseGraph();
    SendViewNotification(NotificationCode::ViewFrameChanged);
}

void CSectionView::OnSeriesContentChanged(SeriesContentChange change)
{
    if (change == SeriesContentChange::ImagesTakenAgain) {
        m_section.SetImageList(m_selection.GetImageList(), true);
        SaveGraphSettings();
        ReleaseGraph();
        // The graph is made anew over a new source, which computes the section from the images
        // taken again.
        (void)GetGraph(true);
        if (GetActionCode(0, m_lastMousePoint) == kProbeAction)
            m_probeChangedPending = 1;
        m_pendingObject.Clear();
        Redraw();
        SendViewNotification(NotificationCode::SectionChanged);
    } else if (change == SeriesContentChange::DerivedDataDropped) {
        ReleaseGraph();
    }
}

CSectionView::ImagePtr CSectionView::GetReferenceImage() const
{
    if (m_referenceImage)
        return m_referenceImage;
    const utility::intrusive_ptr<odm::SeriesBase_C> series = SeriesOfSlice(m_pendingObject);
    return series ? odm::SeriesSubset(series).GetFirstImage() : nullptr;
}

std::vector<std::int32_t> CSectionView::GetImageKey(bool wholeSeries) const
{
    return wholeSeries ? std::vector<std::int32_t>{} : m_imageKey;
}

std::vector<std::int32_t> CSectionView::GetImageDimensionPosition()
{
    return GetImageKey(false);
}

void CSectionView::CopyInputState(const CBaseView& other)
{
    CBitmapView::CopyInputState(other);
    // Where the image sits when it is smaller than the view, from the display flags taken over.
    ComputeAnchors();
}

void CSectionView::ResetView()
{
    ResetView(false);
}

void CSectionView::ResetView(bool throughScope)
{
    if (throughScope &&
        views::HandOverToScope(
            *this, [](CScopeManager& scope, ISegmentView* side) { return scope.ResetViewSettings(side); },
            [](CSegment& segment) { segment.ResetViewSettings(); }))
        return;
    GetDataProperties().ResetProcessing();
    CBitmapView::ResetView();
}

void CSectionView::ResetViewInScope(bool toScope)
{
    ResetView(toScope);
}

void CSectionView::Rotate(ImageData::ImageProcessingType::OrientationOperation operation, bool toScope)
{
    const std::int32_t before = GetProcessingType().orientation;
    CBitmapView::Rotate(operation, toScope);
    OnOrientationCodeChanged(before);
}

void CSectionView::OnOrientationCodeChanged(std::int32_t before)
{
    if (GetProcessingType().orientation != before && GetSafeHwnd() != nullptr)
        mpr::GetSectionLineRegistry().SetSectionView(this, false);
}

UINT CSectionView::GetContextCommand()
{
    MeasurementManagerServices& services = GetMeasurementManagerServices();
    if (CMeasurementManager* manager = services.GetMeasurementManager()) {
        // The measurements of a nested view carry the number of the view that hosts it.
        IFrameView& owner = m_hostView != nullptr ? static_cast<IFrameView&>(*m_hostView) : *this;
        if (services.GetActiveMeasurementOf(*manager, owner) != nullptr)
            return kMeasurementMenu;
    }
    return kSectionContextMenu;
}

CGenericFrameWnd* CSectionView::GetFrame()
{
    CGenericFrameWnd* frame = CBitmapView::GetFrame();
    if (frame == nullptr && m_hostView != nullptr)
        return m_hostView->GetFrame();
    return frame;
}

// --- The view context and ISectionView ------------------------------------------------------------

CSectionView::ImagePtr CSectionView::GetCurrentImage()
{
    return GetMiddleSlice();
}

CSectionView::SeriesPtr CSectionView::GetShownObject(bool /*throughImage*/)
{
    return m_section.GetSourceSeries();
}

zolib::Plane CSectionView::GetSectionPlane() const
{
    return m_section.GetPlane();
}

std::int32_t CSectionView::GetSectionOrientation() const
{
    return m_section.GetStandardOrientation();
}

void CSectionView::GetLinePoints(zolib::Point3& /*first*/, zolib::Point3& /*second*/) const {}

COrthogonaler* CSectionView::GetOrthogonalGroup() const
{
    return m_orthogonaler.get();
}

ISection* CSectionView::GetSection() const
{
    return const_cast<mpr::CSection*>(&m_section);
}

utility::intrusive_ptr<odm::SeriesBase_C> CSectionView::GetSeriesObject() const
{
    return m_selection.series;
}

std::vector<std::int32_t> CSectionView::GetDimensionKey() const
{
    return m_imageKey;
}

bool CSectionView::IsCPRTransversalView() const
{
    return const_cast<CSectionView*>(this)->GetViewType() == frames::ToKind(frames::ViewType::CprTransversal);
}

ISectionView::Axes CSectionView::GetInPlaneAxes() const
{
    return {m_section.GetUp(), m_section.GetRight()};
}

void CSectionView::SetOrthogonaler(COrthogonaler* linker)
{
    // Joining or leaving a group can switch the line between orthogonal and free, whose handles
    // sit at different places.
    const std::int32_t kind = m_section.GetSectionKind();
    const bool wasOrthogonal = mpr::SectionLine::IsOrthogonalMode(m_orthogonaler.get(), kind);
    m_orthogonaler = linker;
    if (mpr::SectionLine::IsOrthogonalMode(linker, kind) != wasOrthogonal)
        mpr::GetSectionLineRegistry().ResetHandles(&m_section);
}

bool CSectionView::IsOnline() const
{
    return m_section.GetFollowPoint();
}

void CSectionView::SetOnlineSwitch(bool online)
{
    if (m_section.GetFollowPoint() == online)
        return;
    m_section.SetFollowPoint(online);
    SendViewNotification(NotificationCode::SectionParametersChanged);
}

void CSectionView::SetOnline(bool online, bool recentre)
{
    SetFollowPointSelection(online, recentre);
}

bool CSectionView::MapPointSelection(const zolib::Point3& point, const utility::intrusive_ptr<odm::Series>& series,
                                     zolib::Point3& mapped) const
{
    const utility::intrusive_ptr<odm::Series> source = m_section.GetSourceSeries();
    if (!source || !series)
        return false;
    if (series.get() == source.get()) {
        mapped = point;
        return true;
    }
    Global_C* global = Global_C::Existing();
    state::Registrations* registrations = global != nullptr ? global->GetRegistrations() : nullptr;
    const utility::intrusive_ptr<odm::CorrelationBase_C> correlation =
        registrations != nullptr ? registrations->FindCorrelation(series.get(), source.get()) : nullptr;
    if (!correlation)
        return false;
    mapped = correlation->MapPoint(point);
    return true;
}

bool CSectionView::GetVolumeCentre(zolib::Point3& centre) const
{
    odm::Volume_C* volume = m_section.GetVolumeObject();
    if (volume == nullptr || !volume->HasBounds())
        return false;
    centre = volume->GetCenter();
    return true;
}

bool CSectionView::VolumeContains(const zolib::Point3& point) const
{
    odm::Volume_C* volume = m_section.GetVolumeObject();
    if (volume == nullptr || !volume->HasBounds())
        return false;
    const zolib::Point3 low = volume->GetMin();
    const zolib::Point3 high = volume->GetMax();
    return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y && point.z >= low.z &&
           point.z <= high.z;
}

void CSectionView::Redraw()
{
    // The segments ask views that have no window yet, or no longer. During a drag step of the
    // section lines the frame paints the view once, at the step's end.
    if (GetSafeHwnd() != nullptr)
        mpr::RedrawViewNowOrBatched(*this);
}

bool CSectionView::ShowsSection(const mpr::CSection& section) const
{
    return &section == &m_section;
}

bool CSectionView::SetSectionHighlight(std::int32_t value)
{
    const bool changed = value != m_sectionHighlight;
    m_sectionHighlight = value;
    return changed;
}

void CSectionView::OnSectionChanged()
{
    Refresh(false);
}

// --- Helpers --------------------------------------------------------------------------------------

void CSectionView::RelayoutPane()
{
    CMultipleViewPane* pane = GetPane();
    if (pane == nullptr || pane->GetSafeHwnd() == nullptr)
        return;
    if (const std::int32_t cell = pane->FindView(this); cell >= 0)
        pane->PlaceView(cell, false);
}

void CSectionView::UpdateReferenceLines()
{
    CMultipleViewPane* pane = GetPane();
    if (CSegmentManager* manager = pane != nullptr ? pane->GetSegmentManager() : nullptr)
        manager->UpdateReferenceLines(this, true);
}

utility::intrusive_ptr<odm::SeriesBase_C> CSectionView::SeriesOfSlice(const odm::VirtualSlice& slice)
{
    if (const ImagePtr image = slice.GetImage())
        return utility::dynamic_pointer_cast<odm::SeriesBase_C>(image->GetSeries());
    if (const utility::intrusive_ptr<odm::VirtualImage_C> placeholder = slice.GetVirtualImage())
        return placeholder->GetSeries();
    return nullptr;
}
