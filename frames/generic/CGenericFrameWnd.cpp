/*
 * Builds a frame's window with its content and takes both down again. The constructor makes the
 * objects that need no window. LoadFrame then creates the window, and CreateFrameContent puts the
 * working area into the MDI client, adds the bars and connects the study and image events last.
 * OnDestroy cuts those connections while the window handle is still valid, and the destructor
 * releases the working area before the other members. Objects from the neighbour services go back
 * to the same services, and the managers are made when a getter first asks. New images wait in a
 * locked set until TakePendingSeries fetches them.
 */
#include "frames/generic/CGenericFrameWnd.h"

#include "app/core/CQuenryApp.h"
#include "frames/generic/CSubclassMDIClientAreaWnd.h"
#include "frames/neighbours/BarsPanes.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/WorkingAreas.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameScopeManager.h"
#include "frames/roles/IFrameSegmentManager.h"
#include "frames/roles/IFrameView.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/display/Monitors.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/core/CWinThread.h"
#include "platform/mfc/docking/CBasePane.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "platform/window/NonClientArea.h"
#include "settings/CachedGetters.h"
#include "settings/FrameKeys.h"
#include "settings/Profile.h"
#include "ui/dialogs/animate/Animation.h"
#include "ui/dialogs/animate/Timer.h"

#include <algorithm>

const CRuntimeClass CGenericFrameWnd::kRuntimeClass =
    RuntimeClassFor<CGenericFrameWnd, CMDIFrameWndEx>("CGenericFrameWnd");

namespace {

// The command image sets of the toolbars: the blue looks' and the dark look's.
constexpr UINT kCommandImages = 402;
constexpr UINT kDarkCommandImages = 404;

constexpr DWORD kWorkingAreaStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
constexpr UINT kWorkingAreaId = 0xFFFFFFFF;
constexpr DWORD kMenuBarStyle = 0x50402808;
constexpr DWORD kMenuBarPaneStyles = CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
constexpr DWORD kStatusBarStyle = 0x50008200;

// Serves both as the text to look for and as the text to append, so a title carries it once.
constexpr wchar_t kNotForClinicalUse[] = L"NOT FOR CLINICAL USE";

// The full-screen state of a frame whose subsystem made none: never full screen.
class NoFullScreenState final : public Settings::IFullScreenState {
public:
    bool IsFullScreen() const override { return false; }
    // Overwrites whatever the caller had with zeros, the length field included.
    void GetSavedPlacement(WINDOWPLACEMENT& placement) const override { placement = WINDOWPLACEMENT{}; }
};

// The command images register themselves as their own disabled set.
void RegisterCommandImages(UINT resourceId)
{
    CMFCToolBar::AddToolBarForImageCollection(resourceId, 0, 0, 0, resourceId);
}

}

// Like the five deleters below, this hands the object back to the services that made it. A
// unique_ptr calls its deleter only for a non-null pointer, so none of them has to test for null.
void CGenericFrameWnd::FullScreenStateDeleter::operator()(CFullScreenState* state) const
{
    GetBarsPaneServices().DeleteFullScreenState(state);
}

void CGenericFrameWnd::ScopeManagerDeleter::operator()(IFrameScopeManager* manager) const
{
    GetScreenSegmentServices().DeleteScopeManager(manager);
}

void CGenericFrameWnd::SegmentManagerDeleter::operator()(IFrameSegmentManager* manager) const
{
    GetScreenSegmentServices().DeleteSegmentManager(manager);
}

void CGenericFrameWnd::ZoomManagerDeleter::operator()(CZoomManager* manager) const
{
    GetBarsPaneServices().DeleteZoomManager(manager);
}

void CGenericFrameWnd::WorkingAreaDeleter::operator()(IFrameWorkingArea* area) const
{
    GetWorkingAreaServices().DeleteWorkingArea(area);
}

void CGenericFrameWnd::ToolsHandlerDeleter::operator()(CToolsHandler* handler) const
{
    GetMeasurementManagerServices().DeleteToolsHandler(handler);
}

// Must run on the thread that is to own the frame, because its id and its animation clock are
// taken here. The three handlers call virtual methods, so an override in a derived frame gets the
// events; nothing arrives before ConnectSubscriptions has connected them.
CGenericFrameWnd::CGenericFrameWnd(int workingAreaKind, int workingAreaVariant)
    : m_creatingThreadId(::GetCurrentThreadId()),
      m_beforeCloseStudy([this](const std::string& uid) { OnBeforeCloseStudy(uid); }),
      m_afterCloseStudy([this](const std::string& uid) { OnAfterCloseStudy(uid); }),
      m_newImage([this](const SeriesPtr& series) { OnNewImageAdded(series); })
{
    // Whatever fails below leaves the members made so far to their own destructors.
    m_fullScreenState.reset(GetBarsPaneServices().CreateFullScreenState(*this));
    m_animationClock = &Animate::Timer::ForThisThread();
    m_animation = utility::intrusive_ptr<Animate::Animation>(new Animate::Animation());
    m_workingArea.reset(GetWorkingAreaServices().CreateWorkingArea(workingAreaKind, workingAreaVariant));
    // As with the full-screen state above, the service receives a frame still under construction.
    // A virtual call on it would reach this class's version and not a derived one, and
    // GetFrameKind has no version here at all.
    m_toolsHandler.reset(GetMeasurementManagerServices().CreateToolsHandler(*this));
}

CGenericFrameWnd::~CGenericFrameWnd()
{
    // The working area goes while the frame is whole: its panes and views, as they close, still
    // ask the frame for its segment manager and its tools handler.
    m_workingArea.reset();
    // The thread object can outlive the frame, and its main-window pointer would then dangle. A
    // pointer to another window is left alone.
    if (CWinThread* thread = AfxGetThread(); thread != nullptr && thread->m_pMainWnd == this)
        thread->m_pMainWnd = nullptr;
}

// --- Creation ------------------------------------------------------------------------------------

BOOL CGenericFrameWnd::LoadFrame(UINT resourceId, DWORD defaultStyle, CWnd* parentWnd, CCreateContext* context)
{
    // The frame restores its docking and pane state itself (LoadFrameState), so nothing stored
    // is read here.
    if (!CMDIFrameWndEx::LoadFrame(resourceId, defaultStyle, parentWnd, context))
        return FALSE;
    // The menu bar's window was made inside the base call, during WM_CREATE; it gets its items
    // from the default menu only here. Without a menu or a bar this step is skipped and the frame
    // still counts as loaded.
    if (m_hMenuDefault != nullptr && m_menuBar.GetSafeHwnd() != nullptr) {
        m_menuBar.CreateFromMenu(m_hMenuDefault, TRUE, TRUE);
        RecalcLayout();
    }
    return TRUE;
}

BOOL CGenericFrameWnd::PreCreateWindow(CREATESTRUCTW& create)
{
    return CMDIFrameWndEx::PreCreateWindow(create);
}

// Passes the creation to a virtual method, so that a derived frame can add steps before or after
// the generic ones.
int CGenericFrameWnd::OnCreate(CREATESTRUCTW* create)
{
    return CreateFrameContent(create);
}

// The order matters: the base creation makes the MDI client that the subclassing and the working
// area need, and the events are connected once the bars exist. Only a failure of the base
// creation, the menu bar or the status bar answers -1 and so fails the window; a missing working
// area or auto-hide bar is passed over.
int CGenericFrameWnd::CreateFrameContent(CREATESTRUCTW* create)
{
    // FALSE asks for this window's own copy of the system menu, so the new texts appear in no
    // other window.
    LocalizeSystemMenu(::GetSystemMenu(m_hWnd, FALSE));
    if (CMDIFrameWndEx::OnCreate(create) == -1)
        return -1;
    EnableActiveAccessibility();

    std::wstring title = GetTitle();
    // In a pre-release build "Viewer" becomes "Viewer - NOT FOR CLINICAL USE"; a title that
    // already contains the words stays as it is.
    if (Profile::IsPreReleaseBuild() && title.find(kNotForClinicalUse) == std::wstring::npos)
        title += std::wstring(L" - ") + kNotForClinicalUse;
    // The stored title and the visible caption are separate. With the caption alone set, a later
    // rebuild from the stored title would lose the suffix.
    SetTitle(title.c_str());
    SetWindowText(title.c_str());

    SubclassMDIClient(m_hWndMDIClient);
    if (m_hWndMDIClient != nullptr) {
        // Clears only the bit for the sunken border; the client's other extended styles are
        // written back unchanged.
        const LONG_PTR exStyle = ::GetWindowLongPtrW(m_hWndMDIClient, GWL_EXSTYLE);
        ::SetWindowLongPtrW(m_hWndMDIClient, GWL_EXSTYLE, exStyle & ~static_cast<LONG_PTR>(WS_EX_CLIENTEDGE));
    }

    Settings::ResetDockingStateOnScaleChange(this);

    RegisterCommandImages(kCommandImages);
    RegisterCommandImages(kDarkCommandImages);
    CMFCToolBar::SetDisabledImagesLuminance(50);

    const int look = CQuenryApp::GetThreadLook();
    if (frames::DrawsOwnWindowFrame(look)) {
        const DWORD policy = DWMNCRP_DISABLED;
        DwmSetWindowAttribute(m_hWnd, DWMWA_NCRENDERING_POLICY, &policy, sizeof(policy));
        // Leaves position, size, order and activation alone; SWP_FRAMECHANGED makes the system
        // work out the non-client area again after the policy change.
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RegisterCommandImages(look == frames::kDarkLook ? kDarkCommandImages : kCommandImages);
    ApplyThreadLook(look);

    // Called for its effect: the manager is made before the working area's window and views come
    // up, not at whichever request happens to be first.
    GetSegmentManager();

    CreateWorkingAreaWindow();

    EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    CreateAutoHideBars();
    // Static members, so both values hold for the dockable panes of every frame in the process:
    // 1000 milliseconds before a pane hides, and 3 steps for its slide.
    CDockablePane::m_nTimeOutBeforeAutoHide = 1000;
    CDockablePane::m_nSlideSteps = 3;
    EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    GetBarsPaneServices().GetAutoHidePaneFrame(CBRS_ALIGN_TOP, *this);

    if (!CreateMenuBar())
        return -1;
    if (!CreateStatusBar())
        return -1;

    UpdateUIScaleFactor();
    m_reportPanePlacement = Settings::GetReportDockingPaneState(Settings::ReportFrame::Main);
    ConnectSubscriptions();
    return 0;
}

// The window is created as a child of the frame and then moved into the MDI client. Its 100 by 100
// rectangle is only a starting size. If no window can be made, the frame goes on without one.
void CGenericFrameWnd::CreateWorkingAreaWindow()
{
    if (m_workingArea == nullptr)
        return;
    if (!m_workingArea->CreateAreaWindow(L"WorkingArea", kWorkingAreaStyle, RECT{0, 0, 100, 100}, this, kWorkingAreaId))
        return;
    if (CWnd* window = m_workingArea->GetAreaWindow(); window != nullptr && window->GetSafeHwnd() != nullptr) {
        window->EnableActiveAccessibility();
        ::SetParent(window->GetSafeHwnd(), m_hWndMDIClient);
    }
    // The active pane is the first one with a selected view, so selecting view 0 here gives the
    // frame an active pane from the start. A frame without panes skips this.
    std::vector<IFramePane*> panes;
    GetPanes(panes);
    if (!panes.empty() && panes.front() != nullptr)
        panes.front()->SelectView(0);
}

// Each side is tried on its own: when the left bar cannot be had, the right one is still made.
void CGenericFrameWnd::CreateAutoHideBars()
{
    BarsPaneServices& bars = GetBarsPaneServices();
    for (const DWORD alignment : {static_cast<DWORD>(CBRS_ALIGN_LEFT), static_cast<DWORD>(CBRS_ALIGN_RIGHT)}) {
        CAutoHideToolsPaneButton* bar = bars.CreateAutoHideBar(*this, alignment);
        if (bar == nullptr)
            continue;
        CBasePane* pane = bars.GetPaneOf(*bar);
        if (pane == nullptr || GetDockingManager() == nullptr)
            continue;
        // Appended at the tail, not as an auto-hidden pane, and inserted for the outer edge; the
        // bar is then hidden at once.
        GetDockingManager()->AddPane(pane, TRUE, FALSE, TRUE);
        pane->ShowWindow(SW_HIDE);
    }
}

bool CGenericFrameWnd::CreateMenuBar()
{
    // A window object can hold only one window, so one left from an earlier creation has to go
    // before Create is called again.
    if (m_menuBar.GetSafeHwnd() != nullptr) {
        m_menuBar.ShowWindow(SW_HIDE);
        m_menuBar.DestroyWindow();
    }
    if (!m_menuBar.Create(this, kMenuBarStyle, AFX_IDW_MENUBAR))
        return false;
    m_menuBar.SetPaneStyle(m_menuBar.GetPaneStyle() | kMenuBarPaneStyles);
    // The bar may dock at the top edge only, and clearing the float bit below keeps it from being
    // dragged off as a floating window. Both are set before DockPane places it.
    m_menuBar.EnableDocking(CBRS_ALIGN_TOP);
    m_menuBar.SetControlBarStyle(m_menuBar.GetControlBarStyle() & ~AFX_CBRS_FLOAT);
    DockPane(&m_menuBar);
    m_menuBar.SetWindowText(L"MenuBar");
    return true;
}

bool CGenericFrameWnd::CreateStatusBar()
{
    if (!m_statusBar.Create(this, kStatusBarStyle, AFX_IDW_STATUS_BAR))
        return false;
    m_statusBar.SetWindowText(L"StatusBar");
    // Creating the bar lists it already; listed once more it would be laid out twice.
    RemovePaneFromDockManager(&m_statusBar, FALSE);
    AddPane(&m_statusBar);
    RecalcLayout();
    return true;
}

// The factor is the longer side of the window's monitor divided by 400: 1920 by 1080 gives 4.8,
// and so does the same monitor turned upright. When the monitor cannot be read, the earlier value
// stays, at first 3.0.
void CGenericFrameWnd::UpdateUIScaleFactor()
{
    MONITORINFO info{};
    // GetMonitorInfoW fails unless the structure's size is filled in first.
    info.cbSize = sizeof(info);
    const HMONITOR monitor = MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST);
    if (monitor == nullptr || !GetMonitorInfoW(monitor, &info))
        return;
    const LONG width = info.rcMonitor.right - info.rcMonitor.left;
    const LONG height = info.rcMonitor.bottom - info.rcMonitor.top;
    m_uiScaleFactor = static_cast<double>(std::max(width, height)) / 400.0;
}

// The events belong to the process and not to the frame, so each connection made here needs its
// Disconnect in OnDestroy, which undoes them in reverse order.
void CGenericFrameWnd::ConnectSubscriptions()
{
    Global_C& global = Global_C::Instance();
    Connect(m_beforeCloseStudy, global.BeforeCloseStudy);
    Connect(m_afterCloseStudy, global.AfterCloseStudy);
    Connect(m_newImage, OnDemandLoad::Image::NewImageAdded);
}

void CGenericFrameWnd::OnDestroy()
{
    // The member is emptied before the window is destroyed, so that anything asking for the
    // existing magnifier meanwhile gets null and not an object on its way out.
    if (m_magnifier != nullptr)
        GetBarsPaneServices().DestroyMagnifierWindow(*std::exchange(m_magnifier, nullptr));
    if (m_taskbarsWereTopmost)
        SetTaskbarsTopmost(true);
    // A window whose creation failed before the placement was read holds only the defaults, which
    // would replace the user's stored placement.
    if (m_reportPanePlacement.Loaded)
        Settings::SetReportDockingPaneState(m_reportPanePlacement, Settings::ReportFrame::Main);
    DestroyReportWindowsLeftAtDestruction();
    // Study and image events would reach a frame without a window: they stop with it.
    Disconnect(m_newImage);
    Disconnect(m_afterCloseStudy);
    Disconnect(m_beforeCloseStudy);
    FreePendingCalls();
    Default();
}

// --- Slots of the generic frame --------------------------------------------------------------------

state::HangingProtocols* CGenericFrameWnd::GetHangingProtocolManager()
{
    return Global_C::Instance().GetHangingProtocols();
}

CBasePane* CGenericFrameWnd::GetMainToolBar()
{
    return nullptr;
}

void CGenericFrameWnd::UpdateMainToolBar() {}

void CGenericFrameWnd::UpdateTitle(bool) {}

IFrameScopeManager* CGenericFrameWnd::GetScopeManager()
{
    // When the services make no manager the pointer stays null and the next call asks again, so a
    // subsystem registered later is still picked up. No lock guards this step, which is why it
    // belongs on the frame's thread; the getters below work alike.
    if (m_scopeManager == nullptr)
        m_scopeManager.reset(GetScreenSegmentServices().CreateScopeManager(*this));
    return m_scopeManager.get();
}

bool CGenericFrameWnd::DropObjectOnView(IFrameView*, const DragThumbItem*)
{
    return false;
}

// --- Class-library operations ----------------------------------------------------------------------

void CGenericFrameWnd::RecalcLayout(BOOL notify)
{
    CMDIFrameWndEx::RecalcLayout(notify);
}

// --- Lower folders' interfaces ---------------------------------------------------------------------

Settings::IFrameWindow::FrameClass CGenericFrameWnd::GetFrameClass() const
{
    // Kinds without a class of their own fall to Other: 3 gives Main, while the mammography kind
    // 17 gives Other.
    switch (GetFrameKind()) {
    case frames::kMainFrameKind:
        return FrameClass::Main;
    case frames::kDicomPrintFrameKind:
        return FrameClass::DicomPrint;
    case frames::kTouchModeFrameKind:
        return FrameClass::TouchMode;
    default:
        return FrameClass::Other;
    }
}

// The reference is valid in every case: a frame without a state, or whose state the services
// cannot present to the settings, answers with one shared object that holds no data.
const Settings::IFullScreenState& CGenericFrameWnd::GetFullScreenState() const
{
    static const NoFullScreenState none;
    if (m_fullScreenState != nullptr) {
        if (const Settings::IFullScreenState* state = GetBarsPaneServices().GetSettingsStateOf(*m_fullScreenState))
            return *state;
    }
    return none;
}

// --- Managers and objects --------------------------------------------------------------------------

IFrameSegmentManager* CGenericFrameWnd::GetSegmentManager()
{
    if (m_segmentManager == nullptr)
        m_segmentManager.reset(GetScreenSegmentServices().CreateSegmentManager(*this));
    return m_segmentManager.get();
}

CZoomManager* CGenericFrameWnd::GetZoomManager()
{
    if (m_zoomManager == nullptr)
        m_zoomManager.reset(GetBarsPaneServices().CreateZoomManager(*this));
    return m_zoomManager.get();
}

CMagnifierCursor* CGenericFrameWnd::GetMagnifierCursor()
{
    // Held by a plain pointer, unlike the managers, since the magnifier goes with its window,
    // which OnDestroy destroys.
    if (m_magnifier == nullptr)
        m_magnifier = GetBarsPaneServices().CreateMagnifierCursor(*this);
    return m_magnifier;
}

std::string CGenericFrameWnd::GetProtocolName() const
{
    return m_protocolName;
}

void CGenericFrameWnd::SetProtocolName(std::string name)
{
    m_protocolName = std::move(name);
}

// --- New images ------------------------------------------------------------------------------------

void CGenericFrameWnd::OnNewImageAdded(const SeriesPtr& series)
{
    if (series == nullptr)
        return;
    std::lock_guard guard(m_frameLock);
    // A set, so a series that receives three images before the next announcement is listed once.
    // The entry also holds a reference, which keeps the series alive until it is taken.
    m_pendingSeries.insert(series);
}

// Copying and clearing happen under one lock, so a series added from another thread is either in
// this copy or left for the next. Without `clear` the same series are returned again later. The
// copy still refers to every series when the set is emptied, so no series is destroyed while the
// lock is held.
CGenericFrameWnd::SeriesSet CGenericFrameWnd::TakePendingSeries(bool clear)
{
    std::lock_guard guard(m_frameLock);
    SeriesSet copy = m_pendingSeries;
    if (clear)
        m_pendingSeries.clear();
    return copy;
}
