/*
 * Moves a pane between its two homes, a dock site of the main frame and a floating frame, and
 * remembers each so that it can return. Whether the pane floats is read from its window's parent,
 * while m_pParentDockBar and m_pDockBarRow describe the docked place. Leaving a place first
 * records it in m_recentDockInfo; FloatPane, DockPane and the saved state all draw on that record.
 * Subclasses take part through the hooks before and after docking, floating and changing parent.
 * Emptied floating frames are told by a posted message, so they outlive the call that emptied
 * them.
 */
#include "platform/mfc/docking/CPane.h"

#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/WindowClass.h"
#include "platform/mfc/docking/CDockSite.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/docking/CDockingPanesRow.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/display/Monitors.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// A floating rectangle on no monitor is brought onto the nearest monitor's work area.
void KeepOnAMonitor(CRect& rect)
{
    const RECT wanted = rect;
    // A rectangle that touches some monitor, if only by a corner, is left as it is.
    if (MonitorFromRect(&wanted, MONITOR_DEFAULTTONULL) != nullptr)
        return;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (GetMonitorInfoW(MonitorFromRect(&wanted, MONITOR_DEFAULTTONEAREST), &monitor) == FALSE)
        return;
    const RECT& work = monitor.rcWork;
    // The inner minimum pulls the far edge in, and the outer maximum then lets the near edge win.
    // On a work area from 0 to 1920, a rectangle 300 wide at 2500 moves to 1620; one 2000 wide
    // would get -80 and is put at 0, so its top left corner stays in reach.
    const int left = std::max(work.left, std::min(rect.left, work.right - rect.Width()));
    const int top = std::max(work.top, std::min(rect.top, work.bottom - rect.Height()));
    rect.OffsetRect(left - rect.left, top - rect.top);
}

}

const CRuntimeClass CPane::kRuntimeClass = RuntimeClassFor<CPane, CBasePane>("CPane");

CPane::~CPane()
{
    // The dock bar, the floating frame and the global list refer to the pane by pointer, so each
    // must drop it before the object is gone.
    if (m_pParentDockBar != nullptr)
        m_pParentDockBar->RemovePane(this);
    ForgetFloatingFrame();
    CPaneFrameWnd::AddRemovePaneFromGlobalList(this, FALSE);
}

void CPane::ForgetFloatingFrame()
{
    if (CPaneFrameWnd* floating = GetParentMiniFrame(TRUE)) {
        floating->RemovePane(this);
        if (floating->GetPaneCount() == 0)
            floating->PostMessage(AFX_WM_CHECKEMPTYMINIFRAME);
    }
}

BOOL CPane::Create(LPCWSTR className, DWORD style, const RECT& rect, CWnd* parent, UINT id, DWORD options)
{
    return CreateEx(0, className, style, rect, parent, id, options);
}

BOOL CPane::CreateEx(DWORD exStyle, LPCWSTR className, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                     DWORD options)
{
    m_dwControlBarStyle = options;
    // The pane is made a child whatever style the caller passes. The clipping styles keep it from
    // painting over its siblings and its own children.
    const DWORD windowStyle = TakeBarStyle(style) | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    m_sizeDefault = CSize{rect.right - rect.left, rect.bottom - rect.top};
    RecordDockSiteFrame(parent);
    // Without CS_DBLCLKS the window would never receive double click messages.
    if (className == nullptr)
        className = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW));
    return CWnd::CreateEx(exStyle, className, L"", windowStyle, rect, parent, id) ? TRUE : FALSE;
}

BOOL CPane::DockPane(CBasePane* dockSite, LPCRECT rect, AFX_DOCK_METHOD method)
{
    // Declared at this level because `rect` may point at it until the end of the call.
    CRect recent;
    if (dockSite == nullptr && (method == DM_DBL_CLICK || method == DM_SHOW)) {
        // A double click or a show without a site means going back: first to the remembered dock
        // bar, else to a site on the remembered edge. With neither, the site stays null and the
        // call fails below.
        dockSite = m_recentDockInfo.m_pRecentDockBar;
        CDockingManager* manager = GetDockingManager();
        if (dockSite == nullptr && manager != nullptr && m_recentDockInfo.m_dwRecentAlignmentToFrame != 0)
            dockSite = manager->FindDockSite(m_recentDockInfo.m_dwRecentAlignmentToFrame & CBRS_ALIGN_ANY, TRUE);
        if (CWnd* frame = GetDockSiteFrameWnd(); frame != nullptr && rect == nullptr) {
            // The remembered place is in the frame's client coordinates, so it follows the frame
            // when that has moved; docking wants screen coordinates.
            recent = RecentDockedRect();
            frame->ClientToScreen(&recent);
            rect = &recent;
        }
    }
    // The hook gets the address of the site and may put another in its place, which is why the
    // site is checked only afterwards.
    if (!OnBeforeDock(&dockSite, rect, method))
        return FALSE;
    auto* site = dynamic_cast<CDockSite*>(dockSite);
    if (site == nullptr || !CanBeDocked(site) || !site->CanAcceptPane(this))
        return FALSE;
    // The pane gives up its present place only after every check above has passed, so a refusal up
    // to here leaves it where it was. It then leaves its old dock bar even when that is the target
    // site, so that it is entered afresh.
    LeaveMiniFrame();
    if (m_pParentDockBar != nullptr && m_pParentDockBar != site)
        m_pParentDockBar->RemovePane(this, method);
    else if (m_pParentDockBar == site)
        site->RemovePane(this, method);
    if (!site->DockPane(this, method, rect))
        return FALSE;
    OnAfterDock(site, rect, method);
    return TRUE;
}

BOOL CPane::OnBeforeDock(CBasePane**, LPCRECT, AFX_DOCK_METHOD)
{
    return TRUE;
}

void CPane::OnAfterDock(CBasePane*, LPCRECT, AFX_DOCK_METHOD) {}

void CPane::OnBeforeChangeParent(CWnd*, BOOL) {}

void CPane::OnAfterChangeParent(CWnd*) {}

void CPane::AdjustSizeImmediate(BOOL recalcLayout)
{
    RecalcLayout();
    if (!recalcLayout)
        return;
    // The surroundings are laid out by whoever holds the pane: its floating frame if it has one,
    // else the docking manager.
    if (CPaneFrameWnd* floating = GetParentMiniFrame(TRUE)) {
        floating->AdjustLayout();
    } else if (CDockingManager* manager = GetDockingManager()) {
        manager->AdjustDockingLayout();
    }
}

BOOL CPane::IsChangeState(int offset, CBasePane** dockSite) const
{
    // Cleared first, so the caller reads null on every path except a floating pane over a site
    // that takes it.
    if (dockSite != nullptr)
        *dockSite = nullptr;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    if (GetParentMiniFrame(TRUE) == nullptr) {
        // Docked: the place it docks in, widened by the offset, still holds the cursor.
        CRect place;
        if (m_pParentDockBar != nullptr)
            m_pParentDockBar->GetWindowRect(&place);
        else
            GetWindowRect(&place);
        // The margin keeps a small slip of the pointer from tearing the pane off. With a place
        // from 100 to 200 and an offset of 10, a cursor at 205 leaves it docked and one at 215
        // reports a change.
        place.InflateRect(offset, offset);
        return place.PtInRect(cursor) ? FALSE : TRUE;
    }
    CDockingManager* manager = GetDockingManager();
    if (manager == nullptr)
        return FALSE;
    // A floating pane changes state only over a dock site that both suits the pane and accepts it,
    // the same two tests DockPane makes.
    CBasePane* site = manager->PaneFromPoint(cursor, offset, false, RuntimeClassOf<CDockSite>(), TRUE, this);
    if (site == nullptr || !CanBeDocked(site) || !site->CanAcceptPane(this))
        return FALSE;
    if (dockSite != nullptr)
        *dockSite = site;
    return TRUE;
}

BOOL CPane::LeaveMiniFrame()
{
    CPaneFrameWnd* floating = GetParentMiniFrame(TRUE);
    CWnd* dockFrame = GetDockSiteFrameWnd();
    // A docked pane takes this exit; DockPane calls without asking first and ignores the answer.
    if (floating == nullptr || dockFrame == nullptr)
        return FALSE;
    // Read while the pane is still in the frame, so that it can float at the same place later.
    CRect floatingRect;
    floating->GetWindowRect(&floatingRect);
    m_recentDockInfo.m_rectRecentFloatingRect = floatingRect;
    OnBeforeChangeParent(dockFrame, FALSE);
    floating->RemovePane(this);
    SetParent(dockFrame);
    // The pane's own frame (its caption) comes back.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // The hook may still use the old frame, since the frame is at most hidden and sent a message
    // after this.
    OnAfterChangeParent(floating);
    m_recentDockInfo.m_pRecentMiniFrame = nullptr;
    if (floating->GetPaneCount() == 0) {
        // A frame dragged by its own press is still in its handler: it hides now and goes once
        // that handler has returned.
        floating->ShowWindow(SW_HIDE);
        floating->PostMessage(CPaneFrameWnd::GetCheckEmptyMessage());
    }
    return TRUE;
}

BOOL CPane::DockToFrameWindow(DWORD alignment, LPCRECT rect, DWORD, CBasePane*, int, BOOL)
{
    CDockingManager* manager = GetDockingManager();
    if (manager == nullptr)
        return FALSE;
    CDockSite* site = manager->FindDockSite(alignment & CBRS_ALIGN_ANY, TRUE);
    if (site == nullptr)
        return FALSE;
    return DockPane(site, rect, DM_RECT);
}

void CPane::UndockPane(BOOL)
{
    // Only the tie to the dock bar is cut. Closing the gap is the caller's job, and FloatPane does
    // so through AdjustDockingLayout.
    if (m_pParentDockBar != nullptr)
        m_pParentDockBar->RemovePane(this);
}

void CPane::PlaceAt(const CRect& rect, HDWP* batch)
{
    // Recorded at once, even when the window itself moves later with the batch.
    m_rectVirtual = rect;
    platform::PlacePaneWindow(m_hWnd, rect, batch);
}

// --- Floating ---------------------------------------------------------------------------------------

CPaneFrameWnd* CPane::GetParentMiniFrame(BOOL) const
{
    if (m_hWnd == nullptr)
        return nullptr;
    // The answer comes from the actual window parent, so it changes with SetParent and needs no
    // field kept in step. A pane whose direct parent is some other window counts as not floating.
    return dynamic_cast<CPaneFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
}

BOOL CPane::OnBeforeFloat(CRect&, AFX_DOCK_METHOD)
{
    return TRUE;
}

void CPane::StoreRecentDockSiteInfo()
{
    // Call this only while the pane is docked: it overwrites the record with the current bar, row,
    // edge and visibility, and for a floating pane the docked place would be lost.
    m_recentDockInfo.m_pRecentDockBar = m_pParentDockBar;
    m_recentDockInfo.m_pRecentDockBarRow = m_pDockBarRow;
    m_recentDockInfo.m_dwRecentAlignmentToFrame = GetCurrentAlignment();
    m_recentDockInfo.m_bRecentVisibleState = IsVisible();
    CRect window;
    GetWindowRect(&window);
    // Turned into the frame's client coordinates, the form in which DockPane expects to find it.
    if (CWnd* frame = GetDockSiteFrameWnd())
        frame->ScreenToClient(&window);
    m_recentDockInfo.m_rectRecentDockedRect = window;
}

BOOL CPane::FloatPane(CRect rect, AFX_DOCK_METHOD method, bool show)
{
    if (m_hWnd == nullptr || !CanFloat())
        return FALSE;
    // A pane that already floats just takes its frame along. No hook runs, `show` is ignored, and
    // in a shared frame the other panes move too.
    if (CPaneFrameWnd* floating = GetParentMiniFrame(TRUE)) {
        KeepOnAMonitor(rect);
        floating->MoveWindow(rect);
        m_recentDockInfo.m_rectRecentFloatingRect = rect;
        return TRUE;
    }
    const CRuntimeClass* frameClass = m_pMiniFrameRTC != nullptr ? m_pMiniFrameRTC : &CPaneFrameWnd::kRuntimeClass;
    // Checked before anything is changed: the result of CreateObject is cast without a test below,
    // so a class of another kind must not get that far.
    if (!frameClass->IsDerivedFrom(&CPaneFrameWnd::kRuntimeClass) || frameClass->m_pfnCreateObject == nullptr)
        throw std::invalid_argument("a pane floats only in a floating pane frame class");
    if (!OnBeforeFloat(rect, method))
        return FALSE;
    rect.NormalizeRect();

    // Must come before UndockPane, which cuts the ties that are recorded here.
    StoreRecentDockSiteInfo();
    CWnd* dockFrame = GetDockSiteFrameWnd();
    // Until the release at the end, each early return deletes the new frame, and the pane has not
    // yet left its dock bar at any of them.
    std::unique_ptr<CPaneFrameWnd> floating{static_cast<CPaneFrameWnd*>(frameClass->CreateObject())};
    if (!floating->CanAcceptPane(this))
        return FALSE;
    std::wstring title;
    GetWindowText(title);
    if (!floating->CreateEx(0, title.c_str(), WS_POPUP | WS_CLIPSIBLINGS, rect, dockFrame))
        return FALSE;
    // Set only once the window exists, because until then the unique_ptr alone answers for the
    // object.
    floating->m_bAutoDelete = TRUE;
    UndockPane(TRUE);
    CWnd* oldParent = GetParent();
    OnBeforeChangeParent(floating.get(), FALSE);
    floating->AddPane(this);
    OnAfterChangeParent(oldParent);
    // The frame takes at least the pane's minimum size with its border and caption.
    CSize minimum;
    floating->GetMinSize(minimum);
    // Growth goes to the right and down, so the corner the caller asked for stays. For a rectangle
    // from (100, 100) to (200, 150) and a minimum of 180 by 120, the far corner becomes (280,
    // 220).
    rect.right = std::max(rect.right, rect.left + minimum.cx);
    rect.bottom = std::max(rect.bottom, rect.top + minimum.cy);
    // Done after the growth, as the final size decides how far the rectangle has to shift.
    KeepOnAMonitor(rect);
    floating->MoveWindow(rect);
    m_recentDockInfo.m_pRecentMiniFrame = floating.get();
    m_recentDockInfo.m_rectRecentFloatingRect = rect;
    // The panes left behind can now take the room this one gave up.
    if (CDockingManager* manager = GetDockingManager())
        manager->AdjustDockingLayout();
    if (show) {
        // The pane is shown before its frame, so the frame appears with its content; neither takes
        // the activation from the window in use.
        ShowWindow(SW_SHOWNOACTIVATE);
        floating->ShowWindow(SW_SHOWNOACTIVATE);
    }
    static_cast<void>(floating.release());   // The window owns it now.
    OnAfterFloat();
    return TRUE;
}

BOOL CPane::DockToRecentPosition()
{
    if (GetParentMiniFrame(TRUE) == nullptr || GetDockSiteFrameWnd() == nullptr || m_recentDockInfo.IsEmpty())
        return FALSE;
    // The null site together with DM_DBL_CLICK makes DockPane look up the remembered place.
    return DockPane(nullptr, nullptr, DM_DBL_CLICK);
}

// --- Saved state --------------------------------------------------------------------------------------

BOOL CPane::SaveState(LPCWSTR profileName, int index, UINT id)
{
    if (!CBasePane::SaveState(profileName, index, id))
        return FALSE;
    CWinApp* application = AfxGetApp();
    const std::wstring section = GetStateSection(profileName, index, id);
    // A floating pane keeps the record made when it left its docked place, since storing now would
    // replace it with its place in the floating frame.
    if (!IsFloating())
        StoreRecentDockSiteInfo();
    int row = 0;
    UINT siteId = 0;
    if (CDockSite* site = m_pParentDockBar != nullptr ? m_pParentDockBar : m_recentDockInfo.m_pRecentDockBar) {
        siteId = site->GetDockSiteID();
        const auto& rows = site->GetDockSiteRowsList();
        const CDockingPanesRow* mine = m_pDockBarRow != nullptr ? m_pDockBarRow : m_recentDockInfo.m_pRecentDockBarRow;
        for (std::size_t position = 0; position < rows.size(); ++position) {
            // The remembered row is only compared by address and never followed. If it is no
            // longer among the site's rows, row 0 is written.
            if (rows[position].get() == mine)
                row = static_cast<int>(position);
        }
    }
    BOOL written = platform::WriteProfileRect(section.c_str(), L"RectRecentFloat", m_recentDockInfo.m_rectRecentFloatingRect);
    // `written` stands last in each condition on purpose: the write runs even after an earlier one
    // failed, and one failure still makes the result FALSE.
    written = application->WriteProfileInt(section.c_str(), L"RecentAlignment",
                                           static_cast<int>(m_recentDockInfo.m_dwRecentAlignmentToFrame != 0
                                                                ? m_recentDockInfo.m_dwRecentAlignmentToFrame
                                                                : GetCurrentAlignment())) && written;
    written = application->WriteProfileInt(section.c_str(), L"RecentRow", row) && written;
    written = application->WriteProfileInt(section.c_str(), L"RecentDockSiteID", static_cast<int>(siteId)) && written;
    return written;
}

BOOL CPane::LoadState(LPCWSTR profileName, int index, UINT id)
{
    if (!CBasePane::LoadState(profileName, index, id))
        return FALSE;
    const std::wstring section = GetStateSection(profileName, index, id);
    CRect floating;
    // Without a stored value the rectangle already in the record stays.
    if (platform::ReadProfileRect(section.c_str(), L"RectRecentFloat", floating))
        m_recentDockInfo.m_rectRecentFloatingRect = floating;
    DWORD alignment = 0;
    if (platform::ReadProfileDword(section.c_str(), L"RecentAlignment", alignment)) {
        // A stored value with two edges, or with none, fails the comparison and leaves the
        // remembered edge alone.
        alignment &= CBRS_ALIGN_ANY;
        // One edge only; anything else is ignored.
        if (alignment == CBRS_ALIGN_LEFT || alignment == CBRS_ALIGN_RIGHT || alignment == CBRS_ALIGN_TOP ||
            alignment == CBRS_ALIGN_BOTTOM)
            m_recentDockInfo.m_dwRecentAlignmentToFrame = alignment;
    }
    m_recentDockInfo.m_rectRecentDockedRect = m_rectSavedDockedRect;
    m_recentDockInfo.m_bRecentVisibleState = m_bLoadedVisibleState;
    return TRUE;
}

void CPane::SetDockState(CDockingManager*)
{
    if (m_hWnd == nullptr || !m_bRestoredFromRegistry)
        return;
    // Floating needs a usable rectangle. If the pane cannot float or FloatPane refuses, control
    // falls through and the pane is shown or hidden where it is. The saved visibility is passed
    // along, so a pane saved as hidden gets its frame without appearing.
    if (m_bRecentFloatingState && !m_recentDockInfo.m_rectRecentFloatingRect.IsRectEmpty() && CanFloat()) {
        if (FloatPane(m_recentDockInfo.m_rectRecentFloatingRect, DM_SHOW, m_bLoadedVisibleState != FALSE))
            return;
    }
    ShowPane(m_bLoadedVisibleState, TRUE, FALSE);
}
