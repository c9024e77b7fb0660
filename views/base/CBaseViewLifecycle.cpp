// Construction and destruction, the window lifecycle with the timers, the way a view
// finds its segment, frame, scope manager and tools, the pin state, the physical size, the view
// settings it hands on, its cut-line sources, whether it takes analysis regions and the
// notifications every view handles.
#include "views/base/CBaseView.h"

#include "app/core/CViewContext.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/main/CMainFrame.h"
#include "frames/viewing/CMagnifierCursor.h"
#include "frames/neighbours/QuantitativeAnalysis.h"
#include "frames/neighbours/ViewTypes.h"
#include "imagedata/ViewSettings.h"
#include "objectmodel/Image.h"
#include "objectmodel/Series.h"
#include "platform/display/Monitors.h"
#include "platform/mfc/core/CWinApp.h"
#include "settings/AnalysisSettings.h"
#include "studies/ViewLoadQueue.h"
#include "ui/dialogs/animate/Animation.h"
#include "ui/dialogs/animate/Bitmap.h"
#include "views/drawers/CDrawer.h"
#include "views/menus/CViewContextMenu.h"
#include "views/neighbours/Measurements.h"
#include "views/neighbours/QuantitativeAnalysis.h"
#include "views/render/CViewRenderer.h"
#include "views/base/CViewTransformation.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/ScopeManagerCast.h"

namespace {

// The serial number of the next view; the first view gets 1.
std::atomic<std::int32_t> g_nextSerialNumber{1};

// A pinned view that goes gives its cell back to its pane's segment. The segment manager asks the
// view what it is and shows, so this must run while the view is still whole: when its window
// goes, before any destructor of a derived view has run. A view whose cell another view took
// over in its pinned segment has nothing to give back: that segment now holds the other view.
void HandBackPin(CBaseView& view)
{
    if (!view.IsPinned())
        return;
    CMultipleViewPane* pane = view.GetPane();
    CSegmentManager* manager = pane != nullptr ? pane->GetSegmentManager() : nullptr;
    // The pinned segment may be gone already (its end leaves its views' pins as they are): only
    // a segment the manager still lists is asked about the view.
    const CSegment* pinned = view.GetSegment();
    if (manager != nullptr && pinned != nullptr && manager->ContainsSegment(pinned) && pinned->HasView(&view))
        manager->UnpinView(&view);
    // Whatever became of its cell (a view the pane's segment cannot show leaves it to a new view,
    // and its pinned segment goes), the view that goes holds no pin any more.
    if (view.IsPinned())
        view.SetPinState(PinState::NotPinned, nullptr);
}
}

void CBaseView::ShutterTrackerDeleter::operator()(CShutterRectTracker* tracker) const
{
    views::GetMeasurementServices().DestroyShutterTracker(tracker);
}

CBaseView::CBaseView()
    : m_serialNumber(g_nextSerialNumber.fetch_add(1)), m_lastPaintTime(std::chrono::steady_clock::now())
{
    m_bitmapHeader.biSize = sizeof(BITMAPINFOHEADER);
    m_bitmapHeader.biPlanes = 1;
    m_bitmapHeader.biBitCount = 24;
    m_bitmapHeader.biCompression = BI_RGB;
    // The loading image asks the view to repaint at every step of its animation.
    m_loadingImage = utility::intrusive_ptr<Animate::CWaiting>(new Animate::CWaiting([this] {
        if (m_hWnd != nullptr)
            Invalidate(FALSE);
    }));
    m_failureImage = utility::intrusive_ptr<Animate::CFailed>(new Animate::CFailed());
    // Views are made on GUI threads whose main window is a generic frame; its animation drives
    // the loading image.
    if (auto* frame = dynamic_cast<CGenericFrameWnd*>(AfxGetMainWnd()))
        m_animationDriver = frame->GetSharedAnimation();
}

CBaseView::~CBaseView()
{
    // From here on the view leaves the notification manager with the map chain it was
    // registered with, whatever part of the object is left.
    m_endingAsView = true;
    // A view with a window gave its pin back when the window went.
    HandBackPin(*this);
    ReleaseRenderer();
    if (m_hWnd != nullptr)
        DestroyWindow();
    CBaseView::RemoveAllDrawers();
    if (CToolsHandler* tools = GetToolsHandler())
        views::GetMeasurementServices().DropToolsOfView(*tools, *this);
    // A view whose window went another way than through OnDestroy still leaves the manager.
    if (CNotificationManager* manager = NotificationManagerHolder::Existing())
        manager->Unregister(*this);
    LeaveCurrentView();
}

int CBaseView::OnCreate(CREATESTRUCTW* create)
{
    if (auto* frame = dynamic_cast<CGenericFrameWnd*>(AfxGetMainWnd()))
        m_frame = frame;
    if (CQueuableRedrawWnd::OnCreate(create) == -1)
        return -1;
    ModifyStyle(0, WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    Subscribe();
    NotificationManagerHolder::Get().Register(*this);
    m_registeredNotificationMap = &GetNotificationMap();
    return 0;
}

void CBaseView::OnSize(UINT, int, int)
{
    Default();
    if (m_renderer != nullptr)
        m_renderer->Reset(false);
}

void CBaseView::OnDestroy()
{
    // The context toolbar may float on after its menu closed; its slab controls act on this view.
    if (CViewContextMenu* menu = CViewContextMenu::GetCurrent();
        menu != nullptr && menu->GetView() == this && menu->GetSafeHwnd() != nullptr)
        menu->DestroyWindow();
    HandBackPin(*this);
    DetachMagnifierFromView();
    ReleasePendingData();
    StopLoadingAnimation();
    if (m_animationDriver != nullptr && m_animationRegistration != nullptr)
        m_animationDriver->RemoveClient(*m_animationRegistration);
    m_animationRegistration = nullptr;
    if (m_loadingAnimationTimer != 0) {
        KillTimer(m_loadingAnimationTimer);
        m_loadingAnimationTimer = 0;
    }
    {
        const std::lock_guard lock(m_viewLock);
        if (m_deferredUpdateTimer != 0) {
            KillTimer(m_deferredUpdateTimer);
            m_deferredUpdateTimer = 0;
        }
    }
    LeaveCurrentView();
    UnsubscribeAll();
    if (CNotificationManager* manager = NotificationManagerHolder::Existing())
        manager->Unregister(*this);
    RemoveAllDrawers();
    CQueuableRedrawWnd::OnDestroy();
}

void CBaseView::DetachMagnifierFromView()
{
    // Only a magnifier that exists is asked: letting go must not make one, least of all while the
    // frame shuts down.
    CGenericFrameWnd* frame = GetFrame();
    CMagnifierCursor* magnifier = frame != nullptr ? frame->GetExistingMagnifierCursor() : nullptr;
    if (magnifier != nullptr && magnifier->GetView() == static_cast<IFrameView*>(this))
        frame->UpdateMagnifier(nullptr, false);
}

void CBaseView::OnTimer(UINT_PTR id)
{
    if (id != 0 && id == m_loadingAnimationTimer) {
        OnLoadingAnimationTick();
        return;
    }
    if (id != kDeferredUpdateTimer) {
        Default();
        return;
    }
    DeferredUpdateRequest request;
    {
        const std::lock_guard lock(m_viewLock);
        request.swap(m_deferredUpdate);
        if (m_deferredUpdateTimer != 0) {
            KillTimer(m_deferredUpdateTimer);
            m_deferredUpdateTimer = 0;
        }
    }
    bool applied = false;
    if (std::holds_alternative<ReloadRequest>(request))
        applied = ApplyDeferredReload();
    else if (auto* loaded = std::get_if<LoadedImageRequest>(&request))
        applied = ApplyDeferredUpdate(std::move(*loaded));
    if (applied)
        m_waitingForData.store(false);
}

// --- Segment, frame, scope manager, tools and pin ---------------------------------------------------

CSegment* CBaseView::GetSegment() const
{
    if (IsPinned())
        return m_pinnedSegment;
    return m_pane != nullptr ? m_pane->GetSegment() : nullptr;
}

CScopeManager* CBaseView::GetScopeManager()
{
    CGenericFrameWnd* frame = GetFrame();
    return frame != nullptr ? AsScopeManager(frame->GetScopeManager()) : nullptr;
}

CToolsHandler* CBaseView::GetToolsHandler()
{
    CGenericFrameWnd* frame = GetFrame();
    return frame != nullptr ? frame->GetToolsHandler() : nullptr;
}

bool CBaseView::SetPinState(PinState state, CSegment* segment)
{
    m_pinState = state;
    m_pinnedSegment = IsPinned() ? segment : nullptr;
    return IsPinned();
}

bool CBaseView::IsSelectedInPane() const
{
    if (m_pane == nullptr)
        return false;
    const ISegmentView* selected = m_pane->GetSelectedView();
    return selected != nullptr && selected->GetWnd() == this;
}

bool CBaseView::GetPhysicalSize(double& width, double& height)
{
    width = 0;
    height = 0;
    if (m_hWnd == nullptr)
        return false;
    Global_C* global = Global_C::Existing();
    state::Monitors* monitors = global != nullptr ? global->GetMonitors() : nullptr;
    const HMONITOR monitor = ::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST);
    double pixelWidth = 0;
    double pixelHeight = 0;
    if (monitors == nullptr || monitor == nullptr ||
        !monitors->GetCalibratedPixelSize(monitor, pixelWidth, pixelHeight))
        return false;
    CRect client;
    GetClientRect(&client);
    width = client.Width() * pixelWidth;
    height = client.Height() * pixelHeight;
    return true;
}

void CBaseView::MapPointFromChildPaneView(POINT&) {}

void CBaseView::MapPointFromHostView(POINT&) {}

// --- View settings and cut-line sources ------------------------------------------------------------

void CBaseView::CopyViewSettingsTo(ImageData::ViewSettings& settings)
{
    if (CSegment* segment = GetSegment()) {
        segment->GetViewSettingsOfView(settings, this, false);
        return;
    }
    settings.resetAll = HasMark(m_modifiedMarks, SettingsMark::ResetAll);
    if (!settings.resetAll) {
        // The base view keeps no pan of its own: its pan offset is zero. Zoom and pan of a bitmap
        // view come from its zoom/pan stage (its own override).
        if (HasMark(m_modifiedMarks, SettingsMark::Pan))
            settings.SetPan(0, 0);
        if (HasMark(m_modifiedMarks, SettingsMark::Invert))
            settings.SetInverted(m_invert);
        if (HasMark(m_modifiedMarks, SettingsMark::WindowLevel))
            settings.SetWindowLevelPreset(m_windowLevel);
        if (!(m_processing == ImageData::ImageProcessingType{})) {
            settings.processing = m_processing;
            settings.processingPresent = true;
        }
    }
    settings.alignment = static_cast<std::int32_t>(m_alignment);
    settings.alignmentPresent = true;
}

void CBaseView::AddCutLineSource(SeriesRef series)
{
    m_cutLineSources.push_back(std::move(series));
}

bool CBaseView::HasAnalysisROIs()
{
    QuantitativeAnalysisServices& analyses = GetQuantitativeAnalysisServices();
    const std::uint32_t type = GetViewType();
    if (frames::HasViewTypeBits(type, frames::ViewType::Image)) {
        // Regions are drawn in image coordinates and belong to the main frame's analyses.
        auto* context = dynamic_cast<CViewContext*>(this);
        if (dynamic_cast<CMainFrame*>(AfxGetMainWnd()) == nullptr || context == nullptr ||
            dynamic_cast<CViewTransformation*>(this) == nullptr || !context->GetShownObject(false))
            return false;
        const utility::intrusive_ptr<odm::Image> image = context->GetCurrentImage();
        if (!image || image->IsLocalizer())
            return false;
        const utility::intrusive_ptr<odm::Series> series = image->GetSeries();
        const std::shared_ptr<CQuantitativeAnalysis> analysis = analyses.GetCurrentAnalysis();
        return series && analysis &&
               views::GetQuantitativeAnalysisServices().IsSeriesOfAnalysis(*analysis, *series,
                                                                           Settings::GetAnalysesROIsOnRelatedSeries());
    }
    if (frames::HasViewTypeBits(type, frames::ViewType::Analysis)) {
        CQuantitativeAnalysisView* view = analyses.AsAnalysisView(*this);
        return view != nullptr && analyses.GetViewAnalysis(*view) != nullptr;
    }
    return false;
}

// --- Notifications ---------------------------------------------------------------------------------

void CBaseView::OnRebuildDrawersNotification(UINT_PTR, UINT_PTR)
{
    RemoveAllDrawers();
    CreateDrawers();
    RefreshDrawerSettings();
    Invalidate();
}

void CBaseView::OnViewChangedRequestNotification(UINT_PTR, UINT_PTR)
{
    NotifyViewChanged();
}

void CBaseView::OnPointSelectionNotification(UINT_PTR, UINT_PTR)
{
    OnPointSelectionChanged();
}

void CBaseView::OnRepaintNotification(UINT_PTR, UINT_PTR)
{
    OnRepaintRequest();
}

void CBaseView::OnSegmentNotification(UINT_PTR, UINT_PTR) {}

void CBaseView::OnRedrawNotification(UINT_PTR, UINT_PTR)
{
    Invalidate();
}
