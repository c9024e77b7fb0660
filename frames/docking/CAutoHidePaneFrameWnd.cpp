/*
 * Keeps bars of a frame in a popup strip at the frame's edge, hidden until the mouse reaches that
 * edge. GetAutoHideFrame finds or makes the strip for an alignment, frame and docking manager;
 * AddPane sends toolbars to the strip's own dock site and other panes, the menu bar among them, to
 * m_lstPanes. A timer and the frame's filtered messages both feed TrackMouse, which shows or hides
 * the strip through ShowStrip. RecalcLayout stacks the panes and has SizeToContent fit the window.
 * Once created, the window owns the object, and WM_DESTROY takes down timer, bars, dock site and
 * shadow.
 */
#include "frames/docking/CAutoHidePaneFrameWnd.h"

#include "frames/docking/CAutoHidePaneFrameShadowWnd.h"
#include "frames/docking/CDockSiteEx.h"
#include "frames/docking/CQuenryDockingManager.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/BarsPanes.h"
#include "platform/controls/Control.h"
#include "platform/mfc/bars/CMFCMenuBar.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/core/CArchive.h"
#include "platform/mfc/core/CBrush.h"
#include "platform/mfc/core/CException.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/core/CWindowDC.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/docking/CDockingPanesRow.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/PaintFunctions.h"

#include <algorithm>
#include <mutex>

const CRuntimeClass CAutoHidePaneFrameWnd::kRuntimeClass =
    CreatableRuntimeClassFor<CAutoHidePaneFrameWnd, CPaneFrameWnd>("CAutoHidePaneFrameWnd");

namespace {

// Made by name like every floating frame class (a layout written elsewhere may name it; the
// docking manager then leaves it out).
const bool g_autoHideFrameRegistered = AfxClassInit(&CAutoHidePaneFrameWnd::kRuntimeClass);

// The strips of every frame of the process. Both are constant-initialised, so the lock exists
// before any unit's initialiser runs.
std::mutex g_autoHideFramesLock;
// The list owns nothing: GetAutoHideFrame adds a strip before its window exists, and the
// destructor takes it out.
std::vector<CAutoHidePaneFrameWnd*> g_autoHideFrames;

// Takes exactly one edge: 0 or two edges combined fail. Serialize relies on this to refuse a bad
// stored alignment.
bool IsEdge(DWORD alignment)
{
    return alignment == CBRS_ALIGN_LEFT || alignment == CBRS_ALIGN_TOP || alignment == CBRS_ALIGN_RIGHT ||
           alignment == CBRS_ALIGN_BOTTOM;
}

// The frame a strip of `parent` serves: the parent itself when it is a frame, else its frame.
CWnd* ServedFrameOf(CWnd* parent)
{
    if (parent == nullptr)
        return nullptr;
    if (parent->IsFrameWnd())
        return parent;
    return parent->GetParentFrame();
}

// A menu bar is a toolbar of the class library but lies in the strip's list like any pane.
CPane* AsToolbar(CBasePane* pane)
{
    // Asked first, because the cast below would take a menu bar as well.
    if (dynamic_cast<CMFCMenuBar*>(pane) != nullptr)
        return nullptr;
    return dynamic_cast<CMFCToolBar*>(pane);
}

// The mouse keys as the keyboard state holds them, in the MK_ bits.
UINT MouseKeysNow(bool asynchronous)
{
    // The asynchronous reading tells how the keys stand at this moment, which the timer needs; the
    // other tells how they stood at the last message taken from the queue, which suits a message
    // being filtered. Left and middle held together give MK_LBUTTON | MK_MBUTTON.
    const struct {
        int key;
        WPARAM bit;
    } keys[] = {{VK_LBUTTON, MK_LBUTTON},
                {VK_RBUTTON, MK_RBUTTON},
                {VK_MBUTTON, MK_MBUTTON},
                {VK_XBUTTON1, MK_XBUTTON1},
                {VK_XBUTTON2, MK_XBUTTON2}};
    WPARAM state = 0;
    for (const auto& each : keys) {
        const SHORT key = asynchronous ? GetAsyncKeyState(each.key) : GetKeyState(each.key);
        if ((key & 0x8000) != 0)
            state |= each.bit;
    }
    return static_cast<UINT>(state);
}

bool IsButtonPress(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        return true;
    default:
        return false;
    }
}

// An empty rectangle moves nothing, so a bar whose record holds no docked place stays where it is.
// The window is redrawn only when `redraw` is set.
void MoveWithoutRedraw(CWnd& window, const CRect& frameClientRect, bool redraw)
{
    if (window.GetSafeHwnd() == nullptr || frameClientRect.IsRectEmpty())
        return;
    window.SetWindowPos(nullptr, frameClientRect.left, frameClientRect.top, frameClientRect.Width(),
                        frameClientRect.Height(), SWP_NOZORDER | SWP_NOACTIVATE | (redraw ? 0U : SWP_NOREDRAW));
}

}

// --- The list of strips ----------------------------------------------------------------------------

CAutoHidePaneFrameWnd* FindAutoHideFrame(DWORD alignment, CWnd* parent)
{
    CWnd* frame = ServedFrameOf(parent);
    if (frame == nullptr)
        return nullptr;
    // Only the caller's own frame is asked for its manager; listed strips are compared by their
    // keys, never touched, since they may belong to other threads.
    CDockingManager* manager = AfxGetDockingManager(frame);
    // The manager has been fetched by now, so the lock is held for nothing but the comparison of
    // pointers and alignments.
    std::lock_guard guard(g_autoHideFramesLock);
    for (CAutoHidePaneFrameWnd* strip : g_autoHideFrames) {
        if (strip->m_dwAlignment == alignment && strip->m_pParentFrame == frame && strip->m_pParentManager == manager)
            return strip;
    }
    return nullptr;
}

// Answers the strip already serving this edge, or makes a hidden one; null when no frame with a
// window is found or the window cannot be made. The caller does not delete the result, as the
// window owns it.
CAutoHidePaneFrameWnd* GetAutoHideFrame(DWORD alignment, CWnd* parent)
{
    CWnd* frame = ServedFrameOf(parent);
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
        return nullptr;
    if (CAutoHidePaneFrameWnd* existing = FindAutoHideFrame(alignment, parent))
        return existing;

    auto* strip = new CAutoHidePaneFrameWnd;
    // The keys are set before the window is made: WM_CREATE runs OnCreateStrip inside CreateEx,
    // and the dock site's id and edge come from the alignment.
    strip->m_dwAlignment = alignment;
    strip->m_pParentFrame = frame;
    strip->m_pParentManager = AfxGetDockingManager(frame);
    {
        std::lock_guard guard(g_autoHideFramesLock);
        g_autoHideFrames.push_back(strip);
    }
    CRect rect;
    frame->GetClientRect(&rect);
    frame->ClientToScreen(&rect);
    // A top strip starts with nothing but its two border lines; its height comes from
    // SizeToContent once it holds panes.
    if (alignment == CBRS_ALIGN_TOP)
        rect.bottom = rect.top + 2;
    const DWORD rightToLeft = (frame->GetExStyle() & WS_EX_LAYOUTRTL) != 0 ? WS_EX_LAYOUTRTL : 0;
    if (!strip->CreateEx(WS_EX_LAYERED | rightToLeft, L"", WS_POPUP | WS_CLIPCHILDREN, rect, frame)) {
        delete strip; // leaves the list
        return nullptr;
    }
    strip->m_bAutoDelete = TRUE; // From here the window owns the object.
    // Drawn once whole while all but transparent, so that its first showing has its picture.
    strip->SetOpacity(1);
    ::RedrawWindow(strip->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    strip->SetOpacity(255);
    strip->ShowWindow(SW_HIDE);
    // The room between the border lines, one pixel on each side: a frame 1920 wide leaves 1918.
    // FitToParent works out the same figure later and lays the panes out again only when it
    // differs.
    strip->m_nAvailableWidth = rect.Width() - 2;
    return strip;
}

// --- Construction and creation ----------------------------------------------------------------------

CAutoHidePaneFrameWnd::CAutoHidePaneFrameWnd() = default;

// The strip leaves the list whether or not it ever had a window, so that FindAutoHideFrame cannot
// answer a dead pointer.
CAutoHidePaneFrameWnd::~CAutoHidePaneFrameWnd()
{
    {
        std::lock_guard guard(g_autoHideFramesLock);
        std::erase(g_autoHideFrames, this);
    }
    if (m_hWnd != nullptr) {
        // The object is being deleted already; with the flag left on, the end of the window would
        // delete it a second time.
        m_bAutoDelete = FALSE;
        DestroyWindow();
    }
}

// Fills in the frame and manager when the strip was not made by GetAutoHideFrame, and keeps those
// already set. The window's parent is the served frame, even when the caller passes a window
// inside it.
BOOL CAutoHidePaneFrameWnd::CreateEx(DWORD exStyle, LPCWSTR title, DWORD style, const RECT& rect, CWnd* parent)
{
    if (m_pParentFrame == nullptr)
        m_pParentFrame = ServedFrameOf(parent);
    if (m_pParentManager == nullptr && m_pParentFrame != nullptr)
        m_pParentManager = AfxGetDockingManager(m_pParentFrame);
    return CPaneFrameWnd::CreateEx(exStyle, title, style, rect, m_pParentFrame != nullptr ? m_pParentFrame : parent);
}

// Runs within WM_CREATE, after the base class has done its part; -1 makes the window's creation
// fail. A strip can do without its shadow but not without its dock site.
int CAutoHidePaneFrameWnd::OnCreateStrip()
{
    // The shadow itself declines a display of 8 bits a pixel or fewer.
    if (const int depth = CMFCVisualManager::GetInstance()->GetMenuShadowDepth();
        CMFCPopupMenu::IsMenuShadows() && GetGlobalData().IsMenuShadows() && depth > 0) {
        auto* shadow = new CAutoHidePaneFrameShadowWnd;
        if (shadow->Create(this, depth))
            m_pShadow = shadow;
        else
            delete shadow;
    }
    const UINT siteId = m_dwAlignment == CBRS_ALIGN_TOP ? frames::kTopAutoHideSiteId : frames::kAutoHideSiteId;
    auto site = std::make_unique<CDockSiteEx>(siteId, 0);
    CRect client;
    GetClientRect(&client);
    // On failure the local pointer frees the site and m_pDockSite stays null, which the other
    // methods take to mean that there is no site.
    if (!site->Create(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, client, this, m_dwAlignment, siteId))
        return -1;
    site->ShowWindow(SW_SHOWNOACTIVATE);
    site->SendMessage(WM_SETREDRAW, TRUE, 0);
    m_pDockSite = std::move(site);
    // The dock site is the strip's embedded pane: the one the mini-frame answers as its pane.
    m_panes.insert(m_panes.begin(), m_pDockSite.get());
    if (CDockingManager* manager = GetDockingManager())
        manager->AddPane(m_pDockSite.get());
    return 0;
}

// Called before the base class sees WM_DESTROY, while the child windows still exist. Bars still in
// the dock site are destroyed with the strip, so those meant to live on must be given back first,
// as ReleaseToolbars does.
void CAutoHidePaneFrameWnd::OnDestroyStrip()
{
    if (m_trackTimer != 0) {
        KillTimer(m_trackTimer);
        m_trackTimer = 0;
    }
    if (m_pDockSite != nullptr) {
        for (CPane* bar : m_pDockSite->GetPaneList()) {
            m_pDockSite->RemovePane(bar);
            if (bar->GetSafeHwnd() != nullptr)
                bar->DestroyWindow();
        }
        if (CDockingManager* manager = GetDockingManager())
            manager->RemovePaneFromDockManager(m_pDockSite.get(), FALSE, TRUE);
        std::erase(m_panes, m_pDockSite.get());
    }
    if (CAutoHidePaneFrameShadowWnd* shadow = m_pShadow) {
        // Both links are cut before the shadow's window goes; otherwise its WM_DESTROY would call
        // ForgetShadow on a strip that is itself being destroyed.
        m_pShadow = nullptr;
        shadow->ForgetOwner();
        shadow->DestroyWindow();
    }
}

// --- Stored state -------------------------------------------------------------------------------------

void CAutoHidePaneFrameWnd::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive << static_cast<DWORD>(m_dwAlignment);
        CPaneFrameWnd::Serialize(archive);
        return;
    }
    // Read into a local and checked first; the member changes only after the base class has read
    // its part, so an exception on the way leaves the strip's alignment as it was.
    DWORD alignment = 0;
    archive >> alignment;
    if (!IsEdge(alignment))
        throw CArchiveException(CArchiveException::badSchema);
    CPaneFrameWnd::Serialize(archive);
    m_dwAlignment = alignment;
}

// Stores nothing and reports success, so a caller saving its frames does not take the strip for a
// failure. LoadState answers in the same way.
BOOL CAutoHidePaneFrameWnd::SaveState(LPCWSTR, UINT)
{
    return TRUE;
}

BOOL CAutoHidePaneFrameWnd::LoadState(LPCWSTR, UINT)
{
    return TRUE;
}

// --- Panes --------------------------------------------------------------------------------------------

bool CAutoHidePaneFrameWnd::IsHeld(const CBasePane* pane) const
{
    // A pane has one of two homes, this list or the dock site's rows. The dock site takes CPane
    // objects only, so a pane of another kind can be found just here.
    if (std::find(m_lstPanes.begin(), m_lstPanes.end(), pane) != m_lstPanes.end())
        return true;
    const auto* bar = dynamic_cast<const CPane*>(pane);
    return bar != nullptr && m_pDockSite != nullptr && m_pDockSite->FindPane(bar);
}

// The strip's own dock site does not count here, unlike in GetPaneCount: an empty strip answers
// false.
bool CAutoHidePaneFrameWnd::HoldsAnything() const
{
    return !m_lstPanes.empty() || (m_pDockSite != nullptr && !m_pDockSite->GetPaneList().empty());
}

// A null pane or one already held is ignored, so adding twice neither lists a pane twice nor takes
// the same toolbar again. The pane enters the global list first and is taken out again if the dock
// site turns it down, or if there is no dock site yet.
void CAutoHidePaneFrameWnd::AddPane(CBasePane* pane)
{
    if (pane == nullptr || IsHeld(pane))
        return;
    AddRemovePaneFromGlobalList(pane, TRUE);
    if (CPane* toolbar = AsToolbar(pane)) {
        if (m_pDockSite != nullptr)
            TakeToolbar(*toolbar);
        // A bar the dock site refused (not dockable at the strip's edge) stays where it lies and
        // is not counted among the panes floating in mini-frames.
        if (!IsHeld(pane)) {
            AddRemovePaneFromGlobalList(pane, FALSE);
            return;
        }
    } else {
        // Other panes keep the order in which they were added, which is their order from top to
        // bottom. Without both windows the pane is only listed.
        m_lstPanes.push_back(pane);
        if (m_hWnd != nullptr && pane->GetSafeHwnd() != nullptr)
            pane->SetParent(this);
    }
    StartTracking();
    RecalcLayout();
}

void CAutoHidePaneFrameWnd::TakeToolbar(CPane& toolbar)
{
    // A docked bar's record names where it lies now, so that it can go back there.
    if (toolbar.IsFloating() == FALSE && toolbar.GetParentDockSite() != nullptr)
        toolbar.StoreRecentDockSiteInfo();
    // A copy of the bar's way back. The record is changed below and may be changed by the docking,
    // so the copy is written over it at the end, whether or not the docking worked.
    CRecentDockSiteInfo kept = toolbar.GetRecentDockSiteInfo();
    const CSize siteSize = m_pDockSite->CalcFixedLayout(TRUE, TRUE);
    const CSize barSize = toolbar.CalcFixedLayout(FALSE, TRUE);
    if (CPaneFrameWnd* floating = toolbar.CPane::GetParentMiniFrame(TRUE);
        toolbar.IsFloating() && floating != nullptr) {
        // The floating rectangle is the floating frame's, as the bar floats again in one.
        CRect window;
        floating->GetWindowRect(&window);
        kept.m_rectRecentFloatingRect = window;
        // Naming the strip as the recent mini-frame marks a bar that floated; GiveBackToolbar
        // reads this mark and floats the bar again.
        kept.m_pRecentMiniFrame = this;
    } else {
        MoveWithoutRedraw(toolbar, kept.m_rectRecentDockedRect, false);
    }
    // For the docking into the strip the record holds only the bar's size, at the origin; the old
    // place is safe in `kept`.
    toolbar.GetRecentDockSiteInfo().m_rectRecentDockedRect = CRect{0, 0, barSize.cx, barSize.cy};
    // Below the rows there: the rectangle's corner (screen) lies under the dock site's rows. The
    // site lies below the listed panes (the menu bar), so its rows start at its own top.
    CRect below{0, siteSize.cy, barSize.cx, siteSize.cy + barSize.cy};
    if (m_pDockSite->GetSafeHwnd() != nullptr)
        m_pDockSite->ClientToScreen(&below);
    else
        ClientToScreen(&below);
    // With rows 24 high in all and a bar of 200 by 26, the wanted place is (0, 24) to (200, 50)
    // before it is turned into screen coordinates. If the bar is refused it keeps its parent, and
    // AddPane sees that it is not held.
    if (toolbar.DockPane(m_pDockSite.get(), &below, DM_RECT)) {
        // The dock site's panes lie in its parent, the strip.
        toolbar.SetParent(this);
        toolbar.Invalidate();
    }
    toolbar.GetRecentDockSiteInfo() = kept;

    m_pDockSite->RemoveEmptyRows();
    CRect siteRect;
    // The site's panes are children of the strip, so they are placed by the site's rectangle in
    // the strip's client coordinates.
    m_pDockSite->GetWindowRect(&siteRect);
    ScreenToClient(&siteRect);
    m_pDockSite->RepositionPanes(siteRect);
}

// Takes a pane out of whichever home it has and, if asked, destroys it afterwards. A pane found in
// neither still goes on to the base class.
void CAutoHidePaneFrameWnd::RemovePane(CBasePane* pane, BOOL destroy, BOOL noDelayedDestroy)
{
    if (pane == nullptr)
        return;
    if (const auto listed = std::find(m_lstPanes.begin(), m_lstPanes.end(), pane); listed != m_lstPanes.end()) {
        m_lstPanes.erase(listed);
        AddRemovePaneFromGlobalList(pane, FALSE);
        // Only a pane still lying in the strip's window goes to the frame; one that has been given
        // another parent meanwhile is left there.
        if (pane->GetSafeHwnd() != nullptr && ::GetParent(pane->GetSafeHwnd()) == m_hWnd) {
            if (CWnd* frame = GetDockSiteFrameWnd())
                pane->SetParent(frame);
        }
        if (destroy && pane->GetSafeHwnd() != nullptr)
            pane->DestroyWindow();
    } else if (auto* toolbar = dynamic_cast<CPane*>(pane);
               toolbar != nullptr && m_pDockSite != nullptr && m_pDockSite->FindPane(toolbar)) {
        AddRemovePaneFromGlobalList(pane, FALSE);
        GiveBackToolbar(*toolbar);
        if (destroy && pane->GetSafeHwnd() != nullptr)
            pane->DestroyWindow();
    }
    RecalcLayout();
    // The base class is told not to destroy: that has been done above where it was asked for.
    CPaneFrameWnd::RemovePane(pane, FALSE, noDelayedDestroy);
    StopTrackingWhenEmpty();
}

// Sends a bar back by what its record names. A record that does not name the strip leads to the
// docked place it holds; one naming the strip's dock site leads to the frame's edge; one naming
// the strip as mini-frame leads to floating. The quick-access toolbar, when its record names the
// strip, goes to its own top site instead.
void CAutoHidePaneFrameWnd::GiveBackToolbar(CPane& toolbar)
{
    m_pDockSite->RemovePane(&toolbar);
    // Back into the frame's window first: a bar left in the strip's window would count as
    // floating in it.
    CWnd* frame = GetDockSiteFrameWnd();
    if (frame != nullptr && toolbar.GetSafeHwnd() != nullptr)
        toolbar.SetParent(frame);

    CRecentDockSiteInfo kept = toolbar.GetRecentDockSiteInfo();
    bool keepsPlace = false;
    bool floatedBefore = false;
    if (kept.m_pRecentDockBar == m_pDockSite.get()) {
        // The record must not keep pointers into the strip: the row may vanish with its last bar,
        // and the site goes with the strip.
        kept.m_pRecentDockBar = nullptr;
        kept.m_pRecentDockBarRow = nullptr;
        keepsPlace = true;
    } else if (kept.m_pRecentMiniFrame == this) {
        kept.m_pRecentMiniFrame = nullptr;
        keepsPlace = true;
        floatedBefore = true;
    }
    if (!keepsPlace) {
        // A bar that was docked before the strip took it: it is moved to its old rectangle first,
        // then docked with the old record in place.
        MoveWithoutRedraw(toolbar, kept.m_rectRecentDockedRect, false);
        toolbar.GetRecentDockSiteInfo() = kept;
        toolbar.DockPane(nullptr, nullptr, DM_DBL_CLICK);
        return;
    }

    // Only a main frame has a quick-access toolbar; for other frames this stays null and matches
    // no bar.
    CBasePane* quickAccess = nullptr;
    if (auto* mainFrame = dynamic_cast<CMainFrame*>(frame)) {
        if (CQuickAccessToolbar* bar = mainFrame->GetQuickAccessToolBar())
            quickAccess = GetBarsPaneServices().GetQuickAccessPane(*bar);
    }
    const bool isQuickAccess = quickAccess == &toolbar;
    MoveWithoutRedraw(toolbar, kept.m_rectRecentDockedRect, !isQuickAccess);
    // Written back before the bar is docked or floated, so that those calls work with the record
    // freed of the strip's pointers.
    toolbar.GetRecentDockSiteInfo() = kept;
    if (isQuickAccess) {
        if (CDockingManager* manager = GetDockingManager())
            manager->DockPane(&toolbar, frames::kQuickAccessTopSiteId);
    } else if (floatedBefore) {
        // A bar that floated before the strip took it floats again where it was; left in the
        // frame's window it would lie nowhere the user can reach.
        toolbar.FloatPane(kept.m_rectRecentFloatingRect, DM_UNKNOWN, true);
    } else {
        // The record names only the strip's own site (the bar's state was stored while it lay
        // there): it docks at the frame's edge the record names, for the same reason.
        toolbar.DockPane(nullptr, nullptr, DM_DBL_CLICK);
    }
}

// Puts the new pane in the very place of the old one: the same position in the list, or the same
// row of the dock site. A null on either side changes nothing.
void CAutoHidePaneFrameWnd::ReplacePane(CBasePane* oldPane, CBasePane* newPane)
{
    if (oldPane == nullptr || newPane == nullptr)
        return;
    // Run only once the new pane has its place: it swaps the two in the global list and brings the
    // new window into the strip.
    const auto swapHeld = [&] {
        AddRemovePaneFromGlobalList(oldPane, FALSE);
        AddRemovePaneFromGlobalList(newPane, TRUE);
        if (m_hWnd != nullptr && newPane->GetSafeHwnd() != nullptr)
            newPane->SetParent(this);
    };
    if (const auto listed = std::find(m_lstPanes.begin(), m_lstPanes.end(), oldPane); listed != m_lstPanes.end()) {
        *listed = newPane;
        swapHeld();
    } else if (auto* oldBar = dynamic_cast<CPane*>(oldPane), *newBar = dynamic_cast<CPane*>(newPane);
               oldBar != nullptr && newBar != nullptr && m_pDockSite != nullptr && m_pDockSite->FindPane(oldBar)) {
        const auto& rows = m_pDockSite->GetDockSiteRowsList();
        std::size_t rowIndex = 0;
        while (rowIndex < rows.size() && !rows[rowIndex]->HasPane(oldBar))
            ++rowIndex;
        // The new bar joins the old one's row before the old one leaves it: a row left empty
        // goes, and the new bar would land in the next one.
        if (m_pDockSite->DockPaneInRow(newBar, rowIndex)) {
            m_pDockSite->RemovePane(oldBar);
            swapHeld();
        }
    }
    CPaneFrameWnd::ReplacePane(oldPane, newPane);
    RecalcLayout();
}

// A menu bar is not counted even if it lies in the dock site, since AsToolbar answers null for it.
int CAutoHidePaneFrameWnd::CountToolbars() const
{
    if (m_pDockSite == nullptr)
        return 0;
    const std::vector<CPane*> bars = m_pDockSite->GetPaneList();
    return static_cast<int>(
        std::count_if(bars.begin(), bars.end(), [](CPane* bar) { return AsToolbar(bar) != nullptr; }));
}

void CAutoHidePaneFrameWnd::ReleaseToolbars()
{
    if (m_pDockSite == nullptr)
        return;
    // RemovePane gives each bar back to its earlier place. The panes of m_lstPanes, such as the
    // menu bar, stay in the strip.
    for (CPane* bar : m_pDockSite->GetPaneList())
        RemovePane(bar);
}

int CAutoHidePaneFrameWnd::GetPaneCount() const
{
    const int bars = m_pDockSite != nullptr ? static_cast<int>(m_pDockSite->GetPaneList().size()) : 0;
    // The added one stands for the strip's dock site: an empty strip answers 1, one with a menu
    // bar and two toolbars answers 4. TrackMouse therefore asks for more than 1 before it shows
    // the strip.
    return static_cast<int>(m_lstPanes.size()) + bars + 1;
}

// Counts the panes alone, without the dock site, so 0 means that there is nothing to see;
// FilterParentMessage then hides the strip.
int CAutoHidePaneFrameWnd::GetVisiblePaneCount() const
{
    int count = static_cast<int>(std::count_if(m_lstPanes.begin(), m_lstPanes.end(),
                                               [](const CBasePane* pane) { return pane->IsVisible() != FALSE; }));
    if (m_pDockSite != nullptr) {
        for (const CPane* bar : m_pDockSite->GetPaneList())
            count += bar->IsVisible() != FALSE ? 1 : 0;
    }
    return count;
}

void CAutoHidePaneFrameWnd::OnDockSiteLayoutChanged()
{
    RecalcLayout();
}

void CAutoHidePaneFrameWnd::SetCaptionButtons()
{
    // The strip has no caption buttons. WM_SIZE calls this after the base class, so any buttons
    // made there are dropped again.
    m_captionButtons.clear();
}

// --- Timer ----------------------------------------------------------------------------------------------

void CAutoHidePaneFrameWnd::StartTracking()
{
    if (m_hWnd == nullptr)
        return;
    // Setting a timer with the same id on the same window replaces the running one, so a call for
    // each added pane does not pile up timers.
    m_trackTimer = SetTimer(kTrackTimerId, kTrackInterval, nullptr);
}

// An empty strip has nothing to show, so it stops polling the mouse; the next AddPane starts the
// timer again.
void CAutoHidePaneFrameWnd::StopTrackingWhenEmpty()
{
    if (HoldsAnything() || m_trackTimer == 0)
        return;
    if (m_hWnd != nullptr)
        KillTimer(m_trackTimer);
    m_trackTimer = 0;
}

// --- Layout -----------------------------------------------------------------------------------------------

void CAutoHidePaneFrameWnd::CalcBorderSize(CRect& rect) const
{
    // These are the widths of the four sides, not a place: one pixel each, matching the line
    // PaintBorder draws.
    rect.SetRect(1, 1, 1, 1);
}

// A stretched pane takes the whole available width, another no more than that. Minimum sizes come
// last and win: with 800 available and a minimum of 900 the answer is 900, and RecalcLayout then
// widens the strip.
CSize CAutoHidePaneFrameWnd::LaidOutSize(CBasePane& pane, bool stretched) const
{
    CSize size = pane.CalcFixedLayout(stretched ? TRUE : FALSE, TRUE);
    size.cx = stretched ? m_nAvailableWidth : std::min<LONG>(size.cx, m_nAvailableWidth);
    if (CBasePane::GetEnforceMinimumSizes()) {
        CSize minimum{0, 0};
        pane.GetMinSize(minimum);
        size.cx = std::max(size.cx, minimum.cx);
        size.cy = std::max(size.cy, minimum.cy);
    }
    return size;
}

// Stacks the panes from top to bottom and, when they do not fit the client area exactly, has the
// window resized. A strip holding nothing is hidden.
void CAutoHidePaneFrameWnd::RecalcLayout(BOOL)
{
    if (m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    if (!HoldsAnything() && IsWindowVisible())
        ShowWindow(SW_HIDE);

    int offset = 0;
    bool widened = false;
    // Places one pane below those before it; `offset` is the height used so far. A pane without a
    // window takes no room.
    const auto place = [&](CBasePane* pane, bool stretched) {
        if (pane == nullptr || pane->GetSafeHwnd() == nullptr)
            return;
        const CSize size = LaidOutSize(*pane, stretched);
        if (client.Width() < size.cx) {
            client.right = client.left + size.cx;
            widened = true;
        }
        const CRect rect{client.left, offset, client.left + size.cx, offset + size.cy};
        pane->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        if (auto* site = dynamic_cast<CDockSite*>(pane))
            site->RepositionPanes(rect);
        else
            pane->RecalcLayout();
        offset += size.cy;
    };
    // The dock site comes first in a bottom strip and last in a top one, so the listed panes, such
    // as the menu bar, lie nearest the frame's edge in both.
    if (m_dwAlignment == CBRS_ALIGN_BOTTOM)
        place(m_pDockSite.get(), true);
    for (CBasePane* pane : m_lstPanes)
        place(pane, AsToolbar(pane) == nullptr);
    if (m_dwAlignment == CBRS_ALIGN_TOP)
        place(m_pDockSite.get(), true);

    // A menu bar of 20 and a dock site of 26 need 46; in a client area 40 high the window is made
    // 48 high, borders included. A layout at the new size finds 46 on both sides and does not
    // resize again.
    if (offset != client.Height() || widened)
        SizeToContent();
}

void CAutoHidePaneFrameWnd::AdjustLayout()
{
    RecalcLayout();
}

// Measures with LaidOutSize just as RecalcLayout does; the two must agree, or the layout would
// never match the window. The strip keeps its position and is never narrower than the available
// width.
void CAutoHidePaneFrameWnd::SizeToContent()
{
    if (m_hWnd == nullptr)
        return;
    int width = m_nAvailableWidth;
    int height = 0;
    const auto measure = [&](CBasePane* pane, bool stretched) {
        if (pane == nullptr || pane->GetSafeHwnd() == nullptr)
            return;
        const CSize size = LaidOutSize(*pane, stretched);
        width = std::max<int>(width, size.cx);
        height += size.cy;
    };
    for (CBasePane* pane : m_lstPanes)
        measure(pane, AsToolbar(pane) == nullptr);
    measure(m_pDockSite.get(), true);
    CRect border;
    CalcBorderSize(border);
    SetWindowPos(nullptr, 0, 0, width + border.left + border.right, height + border.top + border.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CAutoHidePaneFrameWnd::FitToParent()
{
    if (m_hWnd == nullptr || m_pParentFrame == nullptr || m_pParentFrame->GetSafeHwnd() == nullptr)
        return;
    CRect parent;
    m_pParentFrame->GetClientRect(&parent);
    m_pParentFrame->ClientToScreen(&parent);
    CRect window;
    GetWindowRect(&window);
    // The strip spans the frame's client area and keeps its height. For a client area from 0 to
    // 1080 and a strip 48 high, a bottom strip starts at 1032; other alignments start at the top.
    CRect wanted{parent.left, parent.top, parent.right, parent.top + window.Height()};
    if (m_dwAlignment == CBRS_ALIGN_BOTTOM)
        wanted.OffsetRect(0, parent.Height() - window.Height());
    SetWindowPos(nullptr, wanted.left, wanted.top, wanted.Width(), wanted.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    CRect border;
    CalcBorderSize(border);
    const int available = wanted.Width() - border.left - border.right;
    if (available != m_nAvailableWidth) {
        m_nAvailableWidth = available;
        RecalcLayout();
    }
}

// --- Showing and tracking ---------------------------------------------------------------------------------

void CAutoHidePaneFrameWnd::SetOpacity(BYTE alpha)
{
    // Does nothing for a window without the layered style; GetAutoHideFrame gives its strips that
    // style.
    if (m_hWnd != nullptr && (GetExStyle() & WS_EX_LAYERED) != 0)
        SetLayeredWindowAttributes(m_hWnd, 0, alpha, LWA_ALPHA);
}

void CAutoHidePaneFrameWnd::ShowStrip(bool show)
{
    if (m_hWnd == nullptr)
        return;
    if (!show) {
        if (IsWindowVisible())
            ShowWindow(SW_HIDE);
        return;
    }
    // All but transparent while it is moved and laid out, so the user does not see the steps.
    SetOpacity(1);
    FitToParent();
    RecalcLayout();
    const HWND parent = m_pParentFrame != nullptr ? m_pParentFrame->GetSafeHwnd() : nullptr;
    const UINT ownerOrder = m_pShadow != nullptr ? SWP_NOOWNERZORDER : 0U;
    ::SetWindowPos(m_hWnd, parent, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW | ownerOrder);
    // The call above has already sent WM_WINDOWPOSCHANGED, so the strip is painted and its shadow
    // placed before it becomes opaque.
    SetOpacity(255);
}

// Turns whatever lies under the point into its top-level window, so a control inside the frame
// counts as the frame and a foreign window covering it does not. Null when there is no window
// there.
HWND CAutoHidePaneFrameWnd::TopLevelWindowAt(CPoint screenPoint)
{
    const HWND under = ::WindowFromPoint(screenPoint);
    CWnd* window = under != nullptr ? CWnd::FromHandle(under) : nullptr;
    CWnd* top = window != nullptr ? window->GetTopLevelParent() : nullptr;
    return top != nullptr ? top->GetSafeHwnd() : nullptr;
}

// The band along the frame's edge, in screen coordinates, that brings the strip out; an alignment
// not named here is treated as top.
CRect CAutoHidePaneFrameWnd::TriggerStrip(CWnd& parentFrame) const
{
    CRect strip;
    parentFrame.GetClientRect(&strip);
    parentFrame.ClientToScreen(&strip);
    switch (m_dwAlignment) {
    case CBRS_ALIGN_BOTTOM:
        strip.top = strip.bottom - kTriggerDepth;
        break;
    case CBRS_ALIGN_LEFT:
        strip.right = strip.left + kTriggerDepth;
        break;
    case CBRS_ALIGN_RIGHT:
        strip.left = strip.right - kTriggerDepth;
        break;
    default:
        strip.bottom = strip.top + kTriggerDepth;
        break;
    }
    return strip;
}

// Decides from one mouse position whether the strip is to appear, stay or go. Both the timer and
// the filtered messages come here, so calls that change nothing must be harmless.
void CAutoHidePaneFrameWnd::TrackMouse(CWnd* parentFrame, CPoint screenPoint, UINT mouseKeys)
{
    if (m_hWnd == nullptr || parentFrame == nullptr || parentFrame->GetSafeHwnd() == nullptr)
        return;
    const auto* frame = dynamic_cast<CFrameWnd*>(parentFrame);
    // While a dialog holds the frame, or the frame is disabled, the strip goes away and does not
    // come out.
    if ((frame != nullptr && frame->InModalState()) || parentFrame->IsWindowEnabled() == FALSE) {
        ShowStrip(false);
        return;
    }
    const bool parentVisible = parentFrame->IsWindowVisible() != FALSE;
    if (IsWindowVisible() == FALSE) {
        if (!parentVisible)
            return;
        // With a menu open the mouse does not bring the strip out; it appears only if the menu's
        // root bar lies in this strip, so that the menu is not left without its bar.
        if (CMFCPopupMenu* menu = CMFCPopupMenu::GetActiveMenu()) {
            CMFCPopupMenu* first = menu->GetTopPopupMenu();
            CMFCToolBar* root = first != nullptr ? first->GetRootBar() : nullptr;
            if (root != nullptr && root->CPane::GetParentMiniFrame(TRUE) == this) {
                ShowStrip(true);
                ::SetWindowPos(first->GetSafeHwnd(), m_hWnd, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            }
            return;
        }
        // A held mouse key keeps the strip in, so a drag to the frame's edge does not bring it
        // out.
        if ((mouseKeys & kAnyMouseKey) != 0 || !TriggerStrip(*parentFrame).PtInRect(screenPoint))
            return;
        if (GetPaneCount() > 1 && TopLevelWindowAt(screenPoint) == parentFrame->GetSafeHwnd())
            ShowStrip(true);
        return;
    }
    // An open menu keeps a visible strip where it is, wherever the mouse goes.
    if (CMFCPopupMenu::GetActiveMenu() != nullptr)
        return;
    CRect zone;
    GetWindowRect(&zone);
    // The strip stays within a margin around it, so that it does not flicker at its edge. A top
    // strip from y 0 to 48 stays for y from -10 to 57 and goes at 58, as PtInRect leaves out the
    // lower bound.
    if (m_dwAlignment == CBRS_ALIGN_TOP || m_dwAlignment == CBRS_ALIGN_BOTTOM)
        zone.InflateRect(0, 10);
    else
        zone.InflateRect(5, 5);
    if (zone.PtInRect(screenPoint) && parentVisible) {
        // Being inside the zone is not enough: if another program's window lies under the mouse
        // there, the strip goes.
        const HWND top = TopLevelWindowAt(screenPoint);
        if (top == parentFrame->GetSafeHwnd() || top == m_hWnd ||
            (m_pShadow != nullptr && top == m_pShadow->GetSafeHwnd()))
            return;
    }
    ShowStrip(false);
}

// Sees the frame's messages before they are handled: mouse moves go to TrackMouse, and a button
// press outside the strip and its menus hides it.
void CAutoHidePaneFrameWnd::FilterParentMessage(CWnd* frame, const MSG* message)
{
    if (m_hWnd == nullptr || message == nullptr)
        return;
    if (GetVisiblePaneCount() == 0) {
        ShowStrip(false);
        return;
    }
    // A non-client move carries screen coordinates and a hit code in place of the mouse keys, so
    // the keys are read from the keyboard state. A client move carries the keys, but its point
    // belongs to the window it was sent to and has to be converted.
    if (message->message == WM_NCMOUSEMOVE) {
        TrackMouse(frame, platform::PointFromLParam(message->lParam), MouseKeysNow(false));
    } else if (message->message == WM_MOUSEMOVE) {
        CPoint point = platform::PointFromLParam(message->lParam);
        ::ClientToScreen(message->hwnd, &point);
        TrackMouse(frame, point, static_cast<UINT>(message->wParam));
    } else if (IsButtonPress(message->message) && IsWindowVisible()) {
        const HWND clicked = message->hwnd;
        if (clicked == m_hWnd)
            return;
        CWnd* clickedWindow = clicked != nullptr ? CWnd::FromHandlePermanent(clicked) : nullptr;
        if (dynamic_cast<CMFCPopupMenu*>(clickedWindow) != nullptr ||
            dynamic_cast<CMFCPopupMenuBar*>(clickedWindow) != nullptr)
            return;
        // The nearest window holding the clicked one that is a frame or this strip.
        CWnd* holder = nullptr;
        // GetParent answers the parent of a child window and the owner of a popup. A button on a
        // bar in the strip thus leads to the strip, which stays, while a view in the main window
        // leads to its frame, and the strip is hidden.
        for (HWND window = clicked; window != nullptr; window = ::GetParent(window)) {
            CWnd* object = CWnd::FromHandlePermanent(window);
            if (window == m_hWnd || (object != nullptr && object->IsFrameWnd())) {
                holder = object;
                break;
            }
        }
        if (holder == this)
            return;
        if (CMFCPopupMenu* menu = CMFCPopupMenu::GetActiveMenu(); menu != nullptr && holder == menu)
            return;
        ShowStrip(false);
    }
}

// --- Painting and messages --------------------------------------------------------------------------------

LRESULT CAutoHidePaneFrameWnd::HitTest(CPoint screenPoint, BOOL) const
{
    // Only the client area counts; the border line answers HTNOWHERE, so it offers no sizing by
    // the mouse.
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    return client.PtInRect(screenPoint) ? HTCLIENT : HTNOWHERE;
}

void CAutoHidePaneFrameWnd::PaintBorder()
{
    CDockingManager* manager = GetDockingManager();
    // While the manager's updates are locked the border is left undrawn.
    if (manager != nullptr && manager->IsUpdateLocked())
        return;
    CWindowDC dc(this);
    CRect window;
    GetWindowRect(&window);
    const CRect whole{0, 0, window.Width(), window.Height()};
    CBrush black(RGB(0, 0, 0));
    dc.FrameRect(&whole, &black);
}

void CAutoHidePaneFrameWnd::PaintClient()
{
    // Fills the whole client area, which WM_ERASEBKGND leaves alone to avoid flicker. The paint DC
    // is made in any case, since it also marks the area as painted.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (m_pDockSite != nullptr)
        CMFCVisualManager::GetInstance()->OnFillBarBackground(&dc, m_pDockSite.get(), client, client);
    else
        dc.FillRect(&client, &GetGlobalData().brBarFace);
}

void CAutoHidePaneFrameWnd::OnWindowPositionChanged(const WINDOWPOS& position)
{
    // The shadow is a window of its own and would stay on the screen after the strip.
    if ((position.flags & SWP_HIDEWINDOW) != 0) {
        if (m_pShadow != nullptr && m_pShadow->GetSafeHwnd() != nullptr)
            m_pShadow->ShowWindow(SW_HIDE);
        return;
    }
    const bool shown = (position.flags & SWP_SHOWWINDOW) != 0;
    // True unless both flags are set: SWP_NOMOVE alone still means a new size, while both together
    // mean a change of stacking order, which needs neither a redraw nor a new shadow.
    const bool changed = (position.flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE);
    if (shown || (changed && IsWindowVisible())) {
        ::RedrawWindow(m_hWnd, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        if (m_pShadow != nullptr)
            m_pShadow->Reposition();
    }
}

LRESULT CAutoHidePaneFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT result = CPaneFrameWnd::WindowProc(message, wParam, lParam);
        if (result == -1)
            return -1;
        // The base class has finished its own creation by now, and the result decides whether the
        // window comes into being.
        return OnCreateStrip();
    }
    case WM_DESTROY:
        OnDestroyStrip();
        break;
    case WM_NCPAINT:
        PaintBorder();
        return 0;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT:
        PaintClient();
        return 0;
    case WM_SIZE: {
        const LRESULT result = CPaneFrameWnd::WindowProc(message, wParam, lParam);
        SetCaptionButtons();
        return result;
    }
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        CSize minimum{0, 0};
        // The strip's smallest size is that of its embedded pane, or 0 by 0 without one.
        if (const CBasePane* pane = GetPane())
            pane->GetMinSize(minimum);
        info->ptMinTrackSize.x = minimum.cx;
        info->ptMinTrackSize.y = minimum.cy;
        return 0;
    }
    case WM_WINDOWPOSCHANGED: {
        const LRESULT result = CPaneFrameWnd::WindowProc(message, wParam, lParam);
        if (lParam != 0)
            OnWindowPositionChanged(*reinterpret_cast<const WINDOWPOS*>(lParam));
        return result;
    }
    case WM_TIMER:
        if (wParam == kTrackTimerId) {
            POINT cursor{};
            ::GetCursorPos(&cursor);
            // The frame gets no mouse messages once the mouse has left it, so without the timer
            // the strip could stay out. The keys are read asynchronously because no mouse message
            // brought them.
            TrackMouse(m_pParentFrame, CPoint{cursor.x, cursor.y}, MouseKeysNow(true));
            return 0;
        }
        break;
    default:
        break;
    }
    return CPaneFrameWnd::WindowProc(message, wParam, lParam);
}
