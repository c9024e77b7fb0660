/*
 * Runs a strip of tabs at the top or bottom of a window, with one child window per tab and the
 * active one filling the rest of the client area. Tabs are known by their index in m_arTabs, so
 * inserting and removing must also correct m_iActiveTab. RecalcLayout turns the tabs and settings
 * into the rectangles that painting, hit testing and tips then read. A click leads to
 * SetActiveTab, which tells the parent by a sent message; a drag is offered to the parent first
 * and may then end in DetachTab. Create must succeed before tabs can be inserted.
 */
#include "platform/mfc/docking/CMFCBaseTabCtrl.h"

#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/mfc/docking/CBaseTabbedPane.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/mfc/bars/CTooltipManager.h"
#include "platform/mfc/core/CWindowDC.h"
#include "platform/resources/StringTable.h"
#include "platform/mfc/core/TrackMouseLeave.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/display/SystemInformation.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowClass.h"

#include <algorithm>
#include <cstdlib>

const CRuntimeClass CMFCBaseTabCtrl::kRuntimeClass = RuntimeClassFor<CMFCBaseTabCtrl, CWnd>("CMFCBaseTabCtrl");

// Registered messages get their numbers at run time, the same number for the same string in every
// process of the session, so these values cannot serve as case labels.
const UINT AFX_WM_CHANGE_ACTIVE_TAB = RegisterWindowMessageW(L"AFX_WM_CHANGE_ACTIVE_TAB");
const UINT AFX_WM_ON_TABGROUPMOUSEMOVE = RegisterWindowMessageW(L"AFX_WM_ON_TABGROUPMOUSEMOVE");
const UINT AFX_WM_ON_GET_TAB_TOOLTIP = RegisterWindowMessageW(L"AFX_WM_ON_GET_TAB_TOOLTIP");

namespace {

// The colours the look frames and fills tabs with (CMFCVisualManager::GetTabFrameColors).
struct TabColours {
    COLORREF dark = 0;
    COLORREF black = 0;
    COLORREF highlight = 0;
    COLORREF face = 0;
    COLORREF darkShadow = 0;
    COLORREF light = 0;
    CBrush* faceBrush = nullptr;
    CBrush* blackBrush = nullptr;
};

// The look fills the values through reference arguments. Six of them share the type COLORREF, so a
// swapped pair would compile and show only as wrong colours.
TabColours TabColoursOf(CMFCVisualManager& look, const CMFCBaseTabCtrl* tabs)
{
    TabColours colours;
    look.GetTabFrameColors(tabs, colours.dark, colours.black, colours.highlight, colours.face, colours.darkShadow,
                           colours.light, colours.faceBrush, colours.blackBrush);
    return colours;
}

// The result is cut, not rounded: 5 pixels at a scale of 1.5 give 7. Sums are built from parts
// scaled one by one, and OnDrawTab uses the same parts as GetTabFullWidth so that the text fits.
int ScaledTabPixels(int pixels)
{
    return static_cast<int>(pixels * GetGlobalData().GetInterfaceScale());
}

// Tip tools are numbered from 1: the tab's index plus one.
constexpr UINT_PTR kFirstTabTool = 1;
// The message map takes tip requests for ids from 1 up to this one, and UpdateToolTips adds no
// tool beyond it.
constexpr UINT kMaxTabTools = 0xFFFF;

}

const MessageMap* CMFCBaseTabCtrl::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_PAINT, &CMFCBaseTabCtrl::OnPaint>(),
        WindowMessageEntry<WM_ERASEBKGND, &CMFCBaseTabCtrl::OnEraseBkgnd>(),
        WindowMessageEntry<WM_SIZE, &CMFCBaseTabCtrl::OnSize>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CMFCBaseTabCtrl::OnLButtonDown>(),
        WindowMessageEntry<WM_LBUTTONUP, &CMFCBaseTabCtrl::OnLButtonUp>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CMFCBaseTabCtrl::OnMouseMove>(),
        WindowMessageEntry<WM_MOUSELEAVE, &CMFCBaseTabCtrl::OnMouseLeave>(),
        WindowMessageEntry<WM_CANCELMODE, &CMFCBaseTabCtrl::OnCancelMode>(),
        WindowMessageEntry<WM_DESTROY, &CMFCBaseTabCtrl::OnDestroy>(),
        NotifyRangeExEntry<static_cast<int>(TTN_NEEDTEXTW), 1, kMaxTabTools, &CMFCBaseTabCtrl::OnNeedTipText>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

CMFCBaseTabCtrl::CMFCBaseTabCtrl() = default;

CMFCBaseTabCtrl::~CMFCBaseTabCtrl()
{
    CTooltipManager::DeleteToolTip(m_pToolTip);
}

BOOL CMFCBaseTabCtrl::Create(const RECT& rect, CWnd* parent, UINT id, Location location)
{
    // Stored before the window is made, because a WM_SIZE during creation can already run
    // RecalcLayout, which reads it.
    m_location = location;
    const LPCWSTR className = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW));
    if (className == nullptr || parent == nullptr ||
        !CWnd::CreateEx(0, className, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rect, parent, id))
        return FALSE;
    // The tip serves this window, so it comes after CreateEx. Create succeeds even without a tip;
    // the other methods check m_pToolTip before using it.
    CTooltipManager::CreateToolTip(m_pToolTip, this, AFX_TOOLTIP_TYPE_TAB);
    RecalcLayout();
    return TRUE;
}

// --- Tabs ---------------------------------------------------------------------------------------------

void CMFCBaseTabCtrl::AddTab(CWnd* window, LPCWSTR label, int image, BOOL detachable)
{
    InsertTab(window, label, GetTabsNum(), image, detachable);
}

// Does nothing unless this control and the given window both have a window handle. The position is
// clamped: 9 on a strip of three tabs appends at 3, and -1 inserts at 0.
void CMFCBaseTabCtrl::InsertTab(CWnd* window, LPCWSTR label, int position, int image, BOOL detachable)
{
    if (window == nullptr || window->m_hWnd == nullptr || m_hWnd == nullptr)
        return;
    position = std::clamp(position, 0, GetTabsNum());
    CMFCTabInfo tab;
    tab.m_strText = label != nullptr ? label : L"";
    tab.m_pWnd = window;
    tab.m_nImage = image;
    tab.m_bIsDetachable = detachable;
    // The window must be a child of this control, because RecalcLayout places it in this control's
    // client coordinates.
    if (window->GetParent() != this)
        window->SetParent(this);
    // A window enters hidden; SetActiveTab shows it when its turn comes.
    window->ShowWindow(SW_HIDE);
    m_arTabs.insert(m_arTabs.begin() + position, tab);
    // Keeps the same tab active when it moves right: with tab 2 active, inserting at 1 makes it
    // tab 3. With no active tab, -1 stays -1.
    if (m_iActiveTab >= position)
        ++m_iActiveTab;
    // Tool ids follow the tab indexes, so the tools are rebuilt here; the layout below then gives
    // them their final rectangles.
    UpdateToolTips();
    // With no active tab the new one takes over, and SetActiveTab does the layout itself.
    if (m_iActiveTab < 0)
        SetActiveTab(position);
    else
        RecalcLayout();
}

BOOL CMFCBaseTabCtrl::SetTabLabel(int tab, const std::wstring& label)
{
    if (tab < 0 || tab >= GetTabsNum())
        return FALSE;
    m_arTabs[static_cast<std::size_t>(tab)].m_strText = label;
    // The label's width is part of the tab's width, so the tabs after it can move as well.
    RecalcLayout();
    return TRUE;
}

// Takes the tab off the strip only. Its window is not hidden, given another parent or destroyed
// here, so what becomes of it is up to the caller.
BOOL CMFCBaseTabCtrl::RemoveTab(int tab, BOOL recalcLayout)
{
    if (tab < 0 || tab >= GetTabsNum())
        return FALSE;
    m_arTabs.erase(m_arTabs.begin() + tab);
    // These hold indexes from before the erase, so hover, press and drag are dropped rather than
    // left pointing at another tab.
    m_iHighlighted = -1;
    m_iPressed = -1;
    m_bDragging = FALSE;
    UpdateToolTips();
    if (m_iActiveTab == tab) {
        // Cleared first so that SetActiveTab sees a change and tells the parent even when the new
        // tab gets the same index. Removing tab 1 of four tries the new index 1 (the old tab 2)
        // first, then 0.
        m_iActiveTab = -1;
        // The nearest visible tab takes over.
        for (int next = std::min(tab, GetTabsNum() - 1); next >= 0; --next) {
            if (m_arTabs[static_cast<std::size_t>(next)].m_bVisible) {
                SetActiveTab(next);
                break;
            }
        }
        // Nothing at or before the removed place is visible, so the search goes on to the right.
        // If no tab is visible at all, m_iActiveTab stays -1.
        if (m_iActiveTab < 0) {
            for (int next = tab; next < GetTabsNum(); ++next) {
                if (m_arTabs[static_cast<std::size_t>(next)].m_bVisible) {
                    SetActiveTab(next);
                    break;
                }
            }
        }
    } else if (m_iActiveTab > tab) {
        // The same tab stays active under a lower index, so the parent gets no message: with tab 3
        // active, removing tab 1 makes it tab 2.
        --m_iActiveTab;
    }
    if (recalcLayout)
        RecalcLayout();
    return TRUE;
}

BOOL CMFCBaseTabCtrl::ShowTab(int tab, BOOL show, BOOL recalcLayout)
{
    if (tab < 0 || tab >= GetTabsNum())
        return FALSE;
    m_arTabs[static_cast<std::size_t>(tab)].m_bVisible = show;
    // Hiding the active tab hands over to the leftmost visible tab, unlike RemoveTab, which looks
    // near the removed place first.
    if (!show && tab == m_iActiveTab) {
        for (int other = 0; other < GetTabsNum(); ++other) {
            if (other != tab && m_arTabs[static_cast<std::size_t>(other)].m_bVisible) {
                SetActiveTab(other);
                break;
            }
        }
    }
    // A tab shown while none is active becomes the active one.
    if (show && m_iActiveTab < 0)
        SetActiveTab(tab);
    if (recalcLayout)
        RecalcLayout();
    return TRUE;
}

int CMFCBaseTabCtrl::GetVisibleTabsNum() const
{
    return static_cast<int>(
        std::count_if(m_arTabs.begin(), m_arTabs.end(), [](const CMFCTabInfo& tab) { return tab.m_bVisible != FALSE; }));
}

CWnd* CMFCBaseTabCtrl::GetTabWnd(int tab) const
{
    return tab >= 0 && tab < GetTabsNum() ? m_arTabs[static_cast<std::size_t>(tab)].m_pWnd : nullptr;
}

std::wstring CMFCBaseTabCtrl::GetTabLabel(int tab) const
{
    return tab >= 0 && tab < GetTabsNum() ? m_arTabs[static_cast<std::size_t>(tab)].m_strText : std::wstring{};
}

// The pointer leads into m_arTabs, so it must not be kept across inserting or removing a tab.
const CMFCTabInfo* CMFCBaseTabCtrl::GetTabInfo(int tab) const
{
    return tab >= 0 && tab < GetTabsNum() ? &m_arTabs[static_cast<std::size_t>(tab)] : nullptr;
}

BOOL CMFCBaseTabCtrl::IsTabDetachable(int tab) const
{
    const CMFCTabInfo* info = GetTabInfo(tab);
    return info != nullptr ? info->m_bIsDetachable : FALSE;
}

int CMFCBaseTabCtrl::GetTabFromHwnd(HWND window) const
{
    for (int tab = 0; tab < GetTabsNum(); ++tab) {
        const CWnd* held = m_arTabs[static_cast<std::size_t>(tab)].m_pWnd;
        if (held != nullptr && held->m_hWnd == window)
            return tab;
    }
    return -1;
}

// Refuses a hidden tab or an index out of range and leaves the active tab as it was. Choosing the
// tab that is already active lays it out and shows it again but sends the parent nothing.
BOOL CMFCBaseTabCtrl::SetActiveTab(int tab)
{
    if (tab < 0 || tab >= GetTabsNum() || !m_arTabs[static_cast<std::size_t>(tab)].m_bVisible)
        return FALSE;
    const bool changed = tab != m_iActiveTab;
    // Set before RecalcLayout, which places the active tab's window and gives that tab the room
    // for its close button.
    m_iActiveTab = tab;
    for (int other = 0; other < GetTabsNum(); ++other) {
        CWnd* window = m_arTabs[static_cast<std::size_t>(other)].m_pWnd;
        if (window != nullptr && window->m_hWnd != nullptr && other != tab && window->IsWindowVisible())
            window->ShowWindow(SW_HIDE);
    }
    // The layout comes before the show, so the window appears at its final place and size. It is
    // shown without being activated.
    RecalcLayout();
    if (CWnd* window = GetTabWnd(tab); window != nullptr && window->m_hWnd != nullptr)
        window->ShowWindow(SW_SHOWNOACTIVATE);
    if (changed) {
        // Sent rather than posted: the parent handles it before this method returns, with the new
        // tab already current and its window laid out.
        if (CWnd* parent = GetParent())
            parent->SendMessage(AFX_WM_CHANGE_ACTIVE_TAB, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(this));
    }
    if (m_hWnd != nullptr)
        Invalidate();
    return TRUE;
}

int CMFCBaseTabCtrl::GetTabFromPoint(CPoint point) const
{
    // In a scrolled strip a tab's rectangle can reach past the strip's ends, so the strip itself
    // is tested first.
    if (!m_rectTabsArea.PtInRect(point))
        return -1;
    for (int tab = 0; tab < GetTabsNum(); ++tab) {
        const CMFCTabInfo& info = m_arTabs[static_cast<std::size_t>(tab)];
        if (info.m_bVisible && info.m_rect.PtInRect(point))
            return tab;
    }
    return -1;
}

// Leaves `rect` untouched when it returns FALSE, for a bad index or a hidden tab. A visible tab
// can still have an empty rectangle when the strip has no height.
BOOL CMFCBaseTabCtrl::GetTabRect(int tab, CRect& rect) const
{
    const CMFCTabInfo* info = GetTabInfo(tab);
    if (info == nullptr || !info->m_bVisible)
        return FALSE;
    rect = info->m_rect;
    return TRUE;
}

// --- Look ---------------------------------------------------------------------------------------------

void CMFCBaseTabCtrl::HideSingleTab(BOOL hide)
{
    m_bHideSingleTab = hide;
    RecalcLayout();
}

void CMFCBaseTabCtrl::EnableActiveTabCloseButton(BOOL enable)
{
    m_bActiveTabCloseButton = enable;
    RecalcLayout();
}

void CMFCBaseTabCtrl::SetTabBorderSize(int size, BOOL repaint)
{
    m_nTabBorderSize = std::max(0, size);
    RecalcLayout();
    if (repaint && m_hWnd != nullptr)
        Invalidate();
}

// A height of 0 takes the strip away: RecalcLayout then gives the tabs empty rectangles and the
// window area the strip's room.
int CMFCBaseTabCtrl::GetTabsHeight() const
{
    if (m_bHideSingleTab && GetVisibleTabsNum() <= 1)
        return 0;
    return GetGlobalData().GetTextHeight() + 2 * ScaledTabPixels(AFX_TAB_TEXT_MARGIN);
}

CRect CMFCBaseTabCtrl::GetTabCloseButton() const
{
    CRect tab;
    if (!m_bActiveTabCloseButton || !GetTabRect(m_iActiveTab, tab) || tab.IsRectEmpty())
        return CRect{};
    const int offset = CMFCVisualManager::GetInstance()->GetTabCloseButtonOffset(this);
    // A square as wide as the tab is high, at the tab's right end. For a tab from 100 to 200
    // across and 0 to 24 down, shrinking gives 178 to 198 and 2 to 22; with offset 0 at the top
    // location it ends at 3 to 23 down.
    CRect button{tab.right - tab.Height(), tab.top, tab.right, tab.bottom};
    button.DeflateRect(2, 2);
    button.OffsetRect(-offset, m_location == LOCATION_TOP ? 1 : -1);
    return button;
}

// The index must be valid; it is not checked here. Without a window the text adds nothing to the
// width.
int CMFCBaseTabCtrl::GetTabFullWidth(int tab)
{
    const CMFCTabInfo& info = m_arTabs[static_cast<std::size_t>(tab)];
    int width = 2 * ScaledTabPixels(AFX_TAB_TEXT_MARGIN);
    if (!info.m_strText.empty() && m_hWnd != nullptr) {
        CWindowDC dc(this);
        const HFONT old = dc.SelectObject(&GetGlobalData().fontRegular);
        width += static_cast<int>(dc.GetTextExtent(info.m_strText).cx);
        dc.SelectObject(old);
    }
    if (info.m_nImage >= 0)
        width += ScaledTabPixels(AFX_TAB_IMAGE_SIZE) + ScaledTabPixels(AFX_TAB_IMAGE_MARGIN);
    // Only the active tab carries the close button, so a tab's width changes when it becomes
    // active and the strip must be laid out again.
    if (m_bActiveTabCloseButton && tab == m_iActiveTab)
        width += std::max(0, GetTabsHeight() - 2);
    return width;
}

// Works in a fixed order: the strip and window areas, the tab widths, the scroll offset, the tab
// rectangles, then the active window and the tips. Each step uses the results before it. Without a
// window it does nothing.
void CMFCBaseTabCtrl::RecalcLayout()
{
    if (m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // In a client area lower than the strip, the strip is cut down: with 10 pixels for a strip of
    // 24 it takes 10 and the window area gets 0, not -14.
    const int height = std::min(GetTabsHeight(), static_cast<int>(client.Height()));
    m_rectTabsArea = client;
    m_rectWndArea = client;
    if (m_location == LOCATION_TOP) {
        m_rectTabsArea.bottom = client.top + height;
        m_rectWndArea.top = m_rectTabsArea.bottom;
    } else {
        m_rectTabsArea.top = client.bottom - height;
        m_rectWndArea.bottom = m_rectTabsArea.top;
    }
    m_rectWndArea.DeflateRect(m_nTabBorderSize, m_nTabBorderSize);
    // The border can turn a small area inside out: 0 to 4 with a border of 3 becomes 3 to 1, and
    // is set to 3 to 3 here.
    if (m_rectWndArea.right < m_rectWndArea.left)
        m_rectWndArea.right = m_rectWndArea.left;
    if (m_rectWndArea.bottom < m_rectWndArea.top)
        m_rectWndArea.bottom = m_rectWndArea.top;

    // Full widths side by side; when they do not fit the strip scrolls to show the active tab.
    int total = 0;
    for (int tab = 0; tab < GetTabsNum(); ++tab) {
        CMFCTabInfo& info = m_arTabs[static_cast<std::size_t>(tab)];
        // A hidden tab counts as 0 wide, so the sums below can run over all tabs without testing
        // for it.
        info.m_nFullWidth = info.m_bVisible ? GetTabFullWidth(tab) : 0;
        total += info.m_nFullWidth;
    }
    const int room = m_rectTabsArea.Width();
    m_nTabsHorzOffset = 0;
    if (total > room && m_iActiveTab >= 0) {
        int activeLeft = 0;
        for (int tab = 0; tab < m_iActiveTab; ++tab)
            activeLeft += m_arTabs[static_cast<std::size_t>(tab)].m_nFullWidth;
        const int activeRight = activeLeft + m_arTabs[static_cast<std::size_t>(m_iActiveTab)].m_nFullWidth;
        // Scrolls just far enough to bring the active tab's right end into view. With 500 of tabs,
        // 300 of room and the active tab from 200 to 350, the offset is 50 and the tab lands at
        // 150 to 300.
        m_nTabsHorzOffset = std::clamp(activeRight - room, 0, std::max(0, total - room));
        // For an active tab wider than the strip, its start wins over its end: from 100 to 450 in
        // 300 of room, the offset drops from 150 to 100.
        m_nTabsHorzOffset = std::min(m_nTabsHorzOffset, activeLeft);
    }
    int x = m_rectTabsArea.left - m_nTabsHorzOffset;
    for (CMFCTabInfo& info : m_arTabs) {
        if (!info.m_bVisible || height == 0) {
            // The empty rectangle keeps the tab out of hit testing and painting and leaves its tip
            // tool no area.
            info.m_rect = CRect{};
            continue;
        }
        info.m_rect = CRect{x, m_rectTabsArea.top, x + info.m_nFullWidth, m_rectTabsArea.bottom};
        x += info.m_nFullWidth;
    }
    // Only the active window is moved. The others keep their old place until SetActiveTab makes
    // one of them active and lays it out.
    if (CWnd* active = GetActiveWnd(); active != nullptr && active->m_hWnd != nullptr)
        active->SetWindowPos(nullptr, m_rectWndArea.left, m_rectWndArea.top, m_rectWndArea.Width(),
                             m_rectWndArea.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    // The tip control keeps its own copy of each rectangle, so it must be told whenever the tabs
    // move.
    if (m_pToolTip != nullptr) {
        for (int tab = 0; tab < GetTabsNum(); ++tab) {
            CRect rect = m_arTabs[static_cast<std::size_t>(tab)].m_rect;
            m_pToolTip->SetToolRect(this, kFirstTabTool + static_cast<UINT_PTR>(tab), &rect);
        }
    }
    Invalidate();
}

void CMFCBaseTabCtrl::UpdateToolTips()
{
    if (m_pToolTip == nullptr || m_pToolTip->m_hWnd == nullptr)
        return;
    // m_nTipTools counts the tools added last time. m_arTabs has already changed its size when
    // this runs, so its count cannot be used for the removal.
    for (int tool = 0; tool < m_nTipTools; ++tool)
        m_pToolTip->DelTool(this, kFirstTabTool + static_cast<UINT_PTR>(tool));
    m_nTipTools = std::min(GetTabsNum(), static_cast<int>(kMaxTabTools));
    for (int tab = 0; tab < m_nTipTools; ++tab) {
        CRect rect = m_arTabs[static_cast<std::size_t>(tab)].m_rect;
        // LPSTR_TEXTCALLBACKW makes the tip ask for its text when it needs it, which arrives in
        // OnNeedTipText, so a changed label needs no new tool.
        m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACKW, &rect, kFirstTabTool + static_cast<UINT_PTR>(tab));
    }
}

// --- Drawing ------------------------------------------------------------------------------------------

void CMFCBaseTabCtrl::OnDrawTab(CDC* dc, CRect rect, int tab, BOOL active, BOOL highlighted)
{
    CGlobalData& data = GetGlobalData();
    CMFCVisualManager* look = CMFCVisualManager::GetInstance();
    const TabColours colours = TabColoursOf(*look, this);
    // Being active wins over being highlighted when the fill colour is chosen.
    dc->FillSolidRect(&rect, active ? colours.highlight : (highlighted ? colours.light : colours.face));
    dc->Draw3dRect(&rect, colours.dark, colours.darkShadow);
    const CMFCTabInfo& info = m_arTabs[static_cast<std::size_t>(tab)];
    CRect text = rect;
    text.DeflateRect(ScaledTabPixels(AFX_TAB_TEXT_MARGIN), 0);
    // Starts the text after the room that GetTabFullWidth counted for the image.
    if (info.m_nImage >= 0)
        text.left += ScaledTabPixels(AFX_TAB_IMAGE_SIZE) + ScaledTabPixels(AFX_TAB_IMAGE_MARGIN);
    // The text ends where the close button begins; the maximum keeps the rectangle from turning
    // inside out on a narrow tab.
    if (active && m_bActiveTabCloseButton)
        text.right = std::max(text.left, static_cast<int>(GetTabCloseButton().left));
    const HFONT old = dc->SelectObject(&data.fontRegular);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(look->GetTabTextColor(this, tab, active));
    dc->DrawText(info.m_strText, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    dc->SelectObject(old);
}

void CMFCBaseTabCtrl::OnDraw(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    CMFCVisualManager* look = CMFCVisualManager::GetInstance();
    look->OnEraseTabsArea(dc, client, this);
    if (m_nTabBorderSize > 0) {
        const COLORREF dark = TabColoursOf(*look, this).dark;
        CRect frame = m_rectWndArea;
        // Undoes the shrinking by the border in RecalcLayout, so the line runs along the outer
        // edge of the window area.
        frame.InflateRect(m_nTabBorderSize, m_nTabBorderSize);
        dc->Draw3dRect(&frame, dark, dark);
    }
    if (m_rectTabsArea.IsRectEmpty())
        return;
    for (int tab = 0; tab < GetTabsNum(); ++tab) {
        const CMFCTabInfo& info = m_arTabs[static_cast<std::size_t>(tab)];
        if (!info.m_bVisible || info.m_rect.IsRectEmpty())
            continue;
        OnDrawTab(dc, info.m_rect, tab, tab == m_iActiveTab ? TRUE : FALSE, tab == m_iHighlighted ? TRUE : FALSE);
    }
    // The rectangle is empty when the button is turned off or there is no visible active tab.
    if (const CRect close = GetTabCloseButton(); !close.IsRectEmpty()) {
        // A paint message carries no pointer position, so the pointer is read here to tell the
        // look whether it rests on the button.
        POINT cursor{};
        ::GetCursorPos(&cursor);
        CPoint inside{cursor};
        ScreenToClient(&inside);
        look->OnDrawTabCloseButton(dc, close, this, close.PtInRect(inside), m_bCloseButtonPressed, FALSE);
    }
}

void CMFCBaseTabCtrl::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

BOOL CMFCBaseTabCtrl::OnEraseBkgnd(HDC)
{
    // Reports the background as erased, since OnDraw hands the whole client area to the look
    // anyway; erasing it first would only add flicker.
    return TRUE;
}

void CMFCBaseTabCtrl::OnSize(UINT, int, int)
{
    Default();
    RecalcLayout();
}

// --- Mouse --------------------------------------------------------------------------------------------

void CMFCBaseTabCtrl::OnLButtonDown(UINT, CPoint point)
{
    // The close button lies within the active tab, so it is tested before the tabs; otherwise the
    // press would count as a press on the tab.
    if (GetTabCloseButton().PtInRect(point)) {
        m_bCloseButtonPressed = TRUE;
        SetCapture();
        Invalidate();
        return;
    }
    const int tab = GetTabFromPoint(point);
    if (tab < 0) {
        Default();
        return;
    }
    // The tab changes on the press, not on the release, and the same press may still grow into a
    // drag.
    SetActiveTab(tab);
    m_iPressed = tab;
    m_bDragging = FALSE;
    m_ptStart = point;
    // With the capture, moves keep arriving after the pointer leaves the strip, which is what
    // OnMouseMove needs to detach a tab.
    SetCapture();
}

void CMFCBaseTabCtrl::OnLButtonUp(UINT, CPoint point)
{
    if (m_bCloseButtonPressed) {
        // The press ends here wherever the pointer is; a release off the button closes nothing.
        m_bCloseButtonPressed = FALSE;
        if (::GetCapture() == m_hWnd)
            ReleaseCapture();
        Invalidate();
        // The active tab's window runs its own close step.
        if (GetTabCloseButton().PtInRect(point)) {
            // The send comes last and no member is used after it, since closing the window may
            // change the tabs.
            if (CWnd* window = GetActiveWnd())
                window->SendMessage(WM_CLOSE);
        }
        return;
    }
    m_iPressed = -1;
    m_bDragging = FALSE;
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
}

void CMFCBaseTabCtrl::OnMouseMove(UINT flags, CPoint point)
{
    // Windows reports the pointer leaving once per request, so a new request is made on the first
    // move after OnMouseLeave clears the flag.
    if (!m_bTracking)
        m_bTracking = platform::TrackMouseLeave(m_hWnd);
    const int hot = GetTabFromPoint(point);
    if (hot != m_iHighlighted) {
        m_iHighlighted = hot;
        // A tip still on show belongs to the tab the pointer has just left.
        if (m_pToolTip != nullptr)
            m_pToolTip->Pop();
        Invalidate();
    }
    if (m_pToolTip != nullptr && m_pToolTip->m_hWnd != nullptr) {
        // The tip control learns of the mouse from relayed messages, so the move is rebuilt:
        // client coordinates in lParam, screen coordinates in pt.
        MSG move{};
        move.hwnd = m_hWnd;
        move.message = WM_MOUSEMOVE;
        move.wParam = flags;
        // Packs x in the low word and y in the high one. The casts to WORD keep a negative
        // coordinate within its 16 bits: -5 travels as 0xFFFB and reads back as a signed -5.
        move.lParam = static_cast<LPARAM>(static_cast<WORD>(point.x) | (static_cast<DWORD>(static_cast<WORD>(point.y)) << 16));
        CPoint screen = point;
        ClientToScreen(&screen);
        move.pt = screen;
        m_pToolTip->RelayEvent(&move);
    }
    // Without a pressed tab, or once another window holds the capture, the move is only a hover.
    if (m_iPressed < 0 || ::GetCapture() != m_hWnd)
        return;
    if (!m_bDragging) {
        const int dragX = GetSystemMetrics(SM_CXDRAG);
        const int dragY = GetSystemMetrics(SM_CYDRAG);
        // The pointer must pass the system's drag distance: where that is 4, a move of 4 is still
        // a click and 5 starts the drag. Once begun, the drag goes on even back at the starting
        // point.
        if (std::abs(point.x - m_ptStart.x) <= dragX && std::abs(point.y - m_ptStart.y) <= dragY)
            return;
        m_bDragging = TRUE;
    }
    CPoint screen = point;
    ClientToScreen(&screen);
    // The parent sees each move of the drag first, in screen coordinates; a result other than 0
    // means it dealt with the move, and the tab is not detached here.
    LRESULT handled = 0;
    if (CWnd* parent = GetParent())
        handled = parent->SendMessage(AFX_WM_ON_TABGROUPMOUSEMOVE, flags,
                                      static_cast<LPARAM>(static_cast<WORD>(screen.x) |
                                                          (static_cast<DWORD>(static_cast<WORD>(screen.y)) << 16)));
    if (handled != 0)
        return;
    // Dragged off the strip, the tab leaves the group.
    CRect strip = m_rectTabsArea;
    if (!strip.PtInRect(point) && IsTabDetachable(m_iPressed)) {
        // The press and the capture are given up before DetachTab, which can change the tabs and
        // their indexes; the local copy keeps the index for the call.
        const int tab = m_iPressed;
        m_iPressed = -1;
        m_bDragging = FALSE;
        if (::GetCapture() == m_hWnd)
            ReleaseCapture();
        DetachTab(tab);
    }
}

void CMFCBaseTabCtrl::OnMouseLeave()
{
    m_bTracking = FALSE;
    if (m_iHighlighted >= 0) {
        m_iHighlighted = -1;
        Invalidate();
    }
}

// Ends a press without acting on it: no tab is detached and no window is closed. Windows sends
// this message when, for example, a dialog box opens during the press.
void CMFCBaseTabCtrl::OnCancelMode()
{
    m_iPressed = -1;
    m_bDragging = FALSE;
    m_bCloseButtonPressed = FALSE;
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
}

void CMFCBaseTabCtrl::OnDestroy()
{
    // The tip goes first, while the window its tools belong to still exists.
    CTooltipManager::DeleteToolTip(m_pToolTip);
    Default();
}

void CMFCBaseTabCtrl::PostNcDestroy()
{
    // With m_bAutoDelete set the object must have been made with new, and no pointer to it may be
    // used once its window is gone.
    if (m_bAutoDelete)
        delete this;
}

// Works only inside a CBaseTabbedPane; under another parent it returns FALSE and the tab stays.
// The tab is not removed here, as the work is left to DetachPane.
BOOL CMFCBaseTabCtrl::DetachTab(int tab)
{
    auto* tabbed = dynamic_cast<CBaseTabbedPane*>(GetParent());
    CWnd* window = GetTabWnd(tab);
    if (tabbed == nullptr || window == nullptr)
        return FALSE;
    return tabbed->DetachPane(window);
}

BOOL CMFCBaseTabCtrl::OnNeedTipText(UINT, NMHDR* header, LRESULT* result)
{
    // Turns the tool id back into an index, so id 3 is tab 2. A request for a tab that no longer
    // exists is left unhandled.
    const int tab = static_cast<int>(header->idFrom - kFirstTabTool);
    if (tab < 0 || tab >= GetTabsNum())
        return FALSE;
    CMFCTabToolTipInfo info;
    info.m_pTabWnd = this;
    info.m_nTabIndex = tab;
    // The owner supplies the text by filling `info` during the send, and the parent is asked when
    // there is no owner. If nobody fills it, the text keeps its initial value.
    CWnd* owner = GetOwner();
    if (owner == nullptr)
        owner = GetParent();
    if (owner != nullptr)
        owner->SendMessage(AFX_WM_ON_GET_TAB_TOOLTIP, 0, reinterpret_cast<LPARAM>(&info));
    // Kept in a member because the tip reads the text through lpszText after this method has
    // returned; a local string would be gone by then.
    m_strTipText = info.m_strText;
    auto* display = reinterpret_cast<NMTTDISPINFOW*>(header);
    display->lpszText = m_strTipText.empty() ? nullptr : m_strTipText.data();
    *result = 0;
    return TRUE;
}
