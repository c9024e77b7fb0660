/*
 * Holds the behaviour panes share: their bar style and alignment bits, the link to their frame,
 * showing and hiding, painting and saved state. The frame is remembered as pointer and handle
 * together, and the docking manager is found through it for each use. Showing a pane goes through
 * the manager, which can hold the request back while the frame is hidden. State is restored in two
 * steps: LoadState reads the profile into members, and SetDockState later applies the visibility
 * to the window. The profile helpers in the platform namespace store rectangles and tell missing
 * numbers from stored ones.
 */
#include "platform/mfc/docking/CBasePane.h"

#include "platform/mfc/core/CDC.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/core/CPaintDC.h"

#include "platform/mfc/core/CWinAppEx.h"
#include "platform/mfc/core/MessageMap.h"

#include <atomic>
#include <cstdio>
#include <iterator>
#include <vector>

const CRuntimeClass CBasePane::kRuntimeClass = RuntimeClassFor<CBasePane, CWnd>("CBasePane");

namespace {
// One setting for all panes in the process, not one for each pane.
std::atomic<bool> g_enforceMinimumSizes{true};
}

const MessageMap* CBasePane::GetThisMessageMap()
{
    // Static, so the map returned by address outlives the call. Messages not listed here go on to
    // CWnd's map.
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_PAINT, &CBasePane::OnPaint>(),
        WindowMessageEntry<WM_ERASEBKGND, &CBasePane::OnEraseBkgnd>(),
        MessageEntry<WM_IDLEUPDATECMDUI, &CBasePane::OnIdleUpdateCmdUI>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

CBasePane::~CBasePane()
{
    // A pane going away must not stay listed where the manager would reach it again.
    if (CDockingManager* manager = GetDockingManager())
        manager->ForgetPane(this);
}

void CBasePane::SetEnforceMinimumSizes(BOOL enforce)
{
    g_enforceMinimumSizes = enforce != FALSE;
}

BOOL CBasePane::GetEnforceMinimumSizes()
{
    return g_enforceMinimumSizes ? TRUE : FALSE;
}

// Splits a combined style in two: the CBRS bits replace m_dwStyle, and the rest is returned
// without them, since the two sets of bits have separate meanings.
DWORD CBasePane::TakeBarStyle(DWORD style)
{
    m_dwStyle = style & CBRS_ALL;
    return style & ~CBRS_ALL;
}

void CBasePane::RecordDockSiteFrame(CWnd* parent)
{
    if (parent == nullptr)
        m_pDockSiteFrameWnd = nullptr;
    else if (parent->IsFrameWnd())
        m_pDockSiteFrameWnd = parent;
    else
        m_pDockSiteFrameWnd = parent->GetParentFrame();
    // The handle is recorded beside the pointer so that GetDockSiteFrameWnd can later tell whether
    // the pointer still stands for a live window.
    m_hDockSiteFrameWnd = m_pDockSiteFrameWnd != nullptr ? m_pDockSiteFrameWnd->m_hWnd : nullptr;
}

void CBasePane::PostNcDestroy()
{
    // The object may be gone after this, so nothing may touch a member once it returns. Panes
    // without the flag stay with their owner.
    if (m_bAutoDelete)
        delete this;
}

void CBasePane::EnableDocking(DWORD alignment)
{
    m_dwEnabledAlignment = alignment & CBRS_ALIGN_ANY;
}

void CBasePane::SetPaneAlignment(DWORD alignment)
{
    // Replaces the alignment bits and keeps the other style bits; bits outside the alignment mask
    // are ignored.
    m_dwStyle = (m_dwStyle & ~CBRS_ALIGN_ANY) | (alignment & CBRS_ALIGN_ANY);
}

BOOL CBasePane::IsDocked() const
{
    return GetParentMiniFrame(TRUE) == nullptr && GetParentDockSite() != nullptr ? TRUE : FALSE;
}

BOOL CBasePane::IsFloating() const
{
    return GetParentMiniFrame(TRUE) != nullptr ? TRUE : FALSE;
}

BOOL CBasePane::IsVisible() const
{
    // Reads the pane's own visible bit, not its ancestors': a shown pane in a hidden frame still
    // counts as visible, and SaveState stores it so. OnIdleUpdateCmdUI asks IsWindowVisible
    // instead, which needs the ancestors visible too.
    return m_hWnd != nullptr && (GetStyle() & WS_VISIBLE) != 0 ? TRUE : FALSE;
}

CWnd* CBasePane::GetDockSiteFrameWnd() const
{
    // The frame may have gone before the pane object (its windows go first).
    if (m_pDockSiteFrameWnd == nullptr || CWnd::FromHandlePermanent(m_hDockSiteFrameWnd) != m_pDockSiteFrameWnd)
        return nullptr;
    return m_pDockSiteFrameWnd;
}

// This class knows no mini frame, so with this version IsFloating gives FALSE and IsDocked rests
// on the dock site alone.
CPaneFrameWnd* CBasePane::GetParentMiniFrame(BOOL) const
{
    return nullptr;
}

CDockingManager* CBasePane::GetDockingManager() const
{
    return AfxGetDockingManager(GetDockSiteFrameWnd());
}

BOOL CBasePane::CanBeDocked(CBasePane* dockSite) const
{
    // Never onto itself, nor onto a window it holds.
    if (dockSite == nullptr || dockSite == this || (m_hWnd != nullptr && IsChild(dockSite)))
        return FALSE;
    // One common side is enough: a pane enabled for left and right can go to a site at the left,
    // but not to one at the top.
    return (GetEnabledAlignment() & dockSite->GetCurrentAlignment()) != 0 ? TRUE : FALSE;
}

BOOL CBasePane::CanAcceptPane(const CBasePane*) const
{
    return FALSE;
}

BOOL CBasePane::CanFloat() const
{
    return (m_dwControlBarStyle & AFX_CBRS_FLOAT) != 0 ? TRUE : FALSE;
}

BOOL CBasePane::CanBeClosed() const
{
    return (m_dwControlBarStyle & AFX_CBRS_CLOSE) != 0 ? TRUE : FALSE;
}

BOOL CBasePane::CanAutoHide() const
{
    return (m_dwControlBarStyle & AFX_CBRS_AUTOHIDE) != 0 ? TRUE : FALSE;
}

BOOL CBasePane::CanBeResized() const
{
    return (m_dwControlBarStyle & AFX_CBRS_RESIZE) != 0 ? TRUE : FALSE;
}

CSize CBasePane::CalcFixedLayout(BOOL, BOOL)
{
    return m_sizeDefault;
}

void CBasePane::GetMinSize(CSize& size) const
{
    size = CSize{0, 0};
}

void CBasePane::RecalcLayout() {}

void CBasePane::DoPaint(CDC* dc)
{
    // Fills the whole client area, which is what lets OnEraseBkgnd skip the erasing.
    CRect client;
    GetClientRect(&client);
    CMFCVisualManager::GetInstance()->OnFillBarBackground(dc, this, client, client);
}

void CBasePane::OnPaint()
{
    CPaintDC dc(this);
    DoPaint(&dc);
}

BOOL CBasePane::OnEraseBkgnd(HDC)
{
    // Reports the background as erased, so it is not filled once here and again in DoPaint, which
    // would flicker.
    return TRUE;
}

void CBasePane::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

LRESULT CBasePane::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // A hidden pane (one slid back behind its auto-hide bar among them) has no states to show.
    if (IsWindowVisible() == FALSE)
        return 0;
    // The owner is preferred as command target when it is a frame; otherwise the parent frame
    // serves. The target can still be null, so an OnUpdateCmdUI override has to allow for that.
    auto* target = dynamic_cast<CFrameWnd*>(GetOwner());
    if (target == nullptr)
        target = GetParentFrame();
    OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
    return 0;
}

void CBasePane::ShowPane(BOOL show, BOOL delay, BOOL activate)
{
    if (m_hWnd == nullptr)
        return;
    CDockingManager* manager = GetDockingManager();
    // A delayed show is only queued while the frame is hidden. With a visible frame the pane is
    // shown at once, and delay then means just that the layout is not adjusted, which is left to
    // the caller.
    if (show && delay && manager != nullptr && manager->IsFrameHidden()) {
        manager->AddDelayedShow(this);
        return;
    }
    // Hiding cancels a queued show, which would otherwise bring the pane back later.
    if (manager != nullptr && !show)
        manager->RemoveDelayedShow(this);
    ShowWindow(show ? (activate ? SW_SHOW : SW_SHOWNOACTIVATE) : SW_HIDE);
    if (!delay && manager != nullptr)
        manager->AdjustDockingLayout();
}

// The rectangle is in the parent's client coordinates, or the screen's when there is no parent.
void platform::PlacePaneWindow(HWND window, const CRect& rect, HDWP* batch)
{
    if (window == nullptr)
        return;
    RECT now{};
    ::GetWindowRect(window, &now);
    // GetWindowRect answers in screen coordinates; both corners are mapped to the parent's, so
    // that they can be compared with the wanted rectangle.
    if (const HWND parent = ::GetParent(window); parent != nullptr)
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&now), 2);
    // A window already in place is left alone, which spares it a needless move and repaint.
    if (now.left == rect.left && now.top == rect.top && now.right == rect.right && now.bottom == rect.bottom)
        return;
    // A reversed rectangle gives a size of zero, not a negative one: left 10 and right 4 make
    // width 0.
    const int width = rect.right > rect.left ? rect.right - rect.left : 0;
    const int height = rect.bottom > rect.top ? rect.bottom - rect.top : 0;
    constexpr UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    // DeferWindowPos may return a different handle, so it is stored back for the caller's next
    // pane and final EndDeferWindowPos. Without a batch the window moves at once.
    if (batch != nullptr && *batch != nullptr)
        *batch = DeferWindowPos(*batch, window, nullptr, rect.left, rect.top, width, height, flags);
    else
        ::SetWindowPos(window, nullptr, rect.left, rect.top, width, height, flags);
}

// --- Saved state --------------------------------------------------------------------------------------

namespace platform {

std::wstring ProfilePath(LPCWSTR profileName)
{
    if (profileName != nullptr)
        return profileName;
    if (auto* application = dynamic_cast<CWinAppEx*>(AfxGetApp()))
        return application->GetRegSectionPath();
    return L"";
}

// Stores left, top, right and bottom as four bytes each, lowest byte first, independent of the
// machine's byte order. 258 becomes 02 01 00 00, and -1 becomes FF FF FF FF. ReadProfileRect
// relies on this exact layout.
BOOL WriteProfileRect(LPCWSTR section, LPCWSTR entry, const CRect& rect)
{
    CWinApp* application = AfxGetApp();
    if (application == nullptr)
        return FALSE;
    BYTE bytes[16];
    const LONG values[] = {rect.left, rect.top, rect.right, rect.bottom};
    for (int index = 0; index < 4; ++index) {
        for (int shift = 0; shift < 4; ++shift)
            bytes[index * 4 + shift] = static_cast<BYTE>((static_cast<DWORD>(values[index]) >> (8 * shift)) & 0xFF);
    }
    return application->WriteProfileBinary(section, entry, bytes, sizeof(bytes));
}

bool ReadProfileRect(LPCWSTR section, LPCWSTR entry, CRect& rect)
{
    CWinApp* application = AfxGetApp();
    std::vector<BYTE> bytes;
    // Data of another length is refused, and rect keeps the caller's value.
    if (application == nullptr || !application->GetProfileBinary(section, entry, bytes) || bytes.size() != 16)
        return false;
    LONG values[4]{};
    for (int index = 0; index < 4; ++index) {
        DWORD value = 0;
        for (int shift = 0; shift < 4; ++shift)
            value |= static_cast<DWORD>(bytes[static_cast<std::size_t>(index * 4 + shift)]) << (8 * shift);
        values[index] = static_cast<LONG>(value);
    }
    rect = CRect{values[0], values[1], values[2], values[3]};
    return true;
}

bool ReadProfileDword(LPCWSTR section, LPCWSTR entry, DWORD& value)
{
    CWinApp* application = AfxGetApp();
    if (application == nullptr)
        return false;
    // Two different defaults tell a stored value from a missing (or mistyped) one.
    const UINT first = application->GetProfileIntW(section, entry, 0);
    const UINT second = first == 0 ? application->GetProfileIntW(section, entry, 1) : first;
    if (first == 0 && second == 1)
        return false;
    value = first;
    return true;
}

}

// SaveState and LoadState must get the same arguments to meet in one section. Index 5 with id 0x1f
// ends in "Pane-51f"; index -1 takes the control's id, or 0 before the window exists, and id -1
// adds nothing.
std::wstring CBasePane::GetStateSection(LPCWSTR profileName, int index, UINT id) const
{
    if (index == -1)
        index = m_hWnd != nullptr ? GetDlgCtrlID() : 0;
    std::wstring section = platform::ProfilePath(profileName) + L"Panes\\Pane-" + std::to_wstring(index);
    if (id != static_cast<UINT>(-1)) {
        wchar_t hex[16];
        std::swprintf(hex, std::size(hex), L"%x", id);
        section += hex;
    }
    return section;
}

BOOL CBasePane::SaveState(LPCWSTR profileName, int index, UINT id)
{
    CWinApp* application = AfxGetApp();
    if (application == nullptr || m_hWnd == nullptr)
        return FALSE;
    const std::wstring section = GetStateSection(profileName, index, id);
    CRect docked;
    if (!IsFloating()) {
        GetWindowRect(&docked);
        if (CWnd* frame = GetDockSiteFrameWnd())
            frame->ScreenToClient(&docked);
    } else {
        // A floating pane's present rectangle is not a docked one, so the last known docked place
        // is saved instead.
        docked = m_rectSavedDockedRect;
    }
    BOOL written = application->WriteProfileInt(section.c_str(), L"IsFloating", IsFloating() ? 1 : 0);
    // The write stands before "&& written", so it runs even when an earlier one failed, while the
    // result still reports the failure.
    written = application->WriteProfileInt(section.c_str(), L"IsVisible", IsVisible() ? 1 : 0) && written;
    written = platform::WriteProfileRect(section.c_str(), L"RectRecentDocked", docked) && written;
    return written;
}

BOOL CBasePane::LoadState(LPCWSTR profileName, int index, UINT id)
{
    const std::wstring section = GetStateSection(profileName, index, id);
    DWORD floating = 0;
    DWORD visible = 1;
    CRect docked;
    const bool hasFloating = platform::ReadProfileDword(section.c_str(), L"IsFloating", floating);
    const bool hasVisible = platform::ReadProfileDword(section.c_str(), L"IsVisible", visible);
    const bool hasDocked = platform::ReadProfileRect(section.c_str(), L"RectRecentDocked", docked);
    // Any one stored value is enough to count as loaded; the members for the others keep what they
    // had.
    if (!hasFloating && !hasVisible && !hasDocked)
        return FALSE;
    if (hasFloating)
        m_bRecentFloatingState = floating != 0 ? TRUE : FALSE;
    if (hasVisible)
        m_bLoadedVisibleState = visible != 0 ? TRUE : FALSE;
    if (hasDocked)
        m_rectSavedDockedRect = docked;
    // Marks the members as loaded for SetDockState; the window itself is not changed here.
    m_bRestoredFromRegistry = TRUE;
    return TRUE;
}

void CBasePane::SetDockState(CDockingManager*)
{
    if (m_hWnd == nullptr || !m_bRestoredFromRegistry)
        return;
    // Shown with delay, so that a hidden frame queues the pane and no layout runs for each pane
    // restored, and without activation, so that restoring does not take the focus.
    ShowPane(m_bLoadedVisibleState, TRUE, FALSE);
}
