/*
 * Runs a narrow bar at a side edge of a frame that slides in its first pane once the pointer has
 * moved over it. Creation makes the bar's window and then its own dock site; each later move or
 * resize of the bar carries the dock site along, and destroying the bar destroys both windows. A
 * mouse move sets m_bReadyToDisplayAHWnd and starts a timer, whose handler clears the flag and
 * shows the pane. Painting looks at the first button alone and goes through a memory buffer.
 */
#include "frames/docking/CAutoHideToolsPaneButton.h"

#include "platform/gdi/SystemCursors.h"
#include "platform/mfc/bars/CMenuImages.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CFont.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CMemDC.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/docking/CMFCAutoHideButton.h"
#include "platform/mfc/docking/DockPaneWindowClass.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowGeometry.h"

#include <algorithm>
#include <string>

const CRuntimeClass CAutoHideToolsPaneButton::kRuntimeClass =
    CreatableRuntimeClassFor<CAutoHideToolsPaneButton, CMFCAutoHideBar>("CAutoHideToolsPaneButton");

namespace {

int SideBarScaled(int pixels)
{
    // The cast drops the fraction: at a scale of 1.25, 2 pixels stay 2 and 15 become 18.
    return static_cast<int>(pixels * GetGlobalData().GetInterfaceScale());
}

std::wstring SideBarTitleOf(const CDockablePane* pane)
{
    std::wstring title;
    // No pane, or a pane without a window, gives an empty title, for which PaintBar draws neither
    // button nor text.
    if (pane != nullptr && pane->m_hWnd != nullptr)
        pane->GetWindowText(title);
    return title;
}

}

const MessageMap* CAutoHideToolsPaneButton::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_PAINT, &CAutoHideToolsPaneButton::OnPaint>(),
        WindowMessageEntry<WM_SIZE, &CAutoHideToolsPaneButton::OnSize>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CAutoHideToolsPaneButton::OnMouseMove>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CAutoHideToolsPaneButton::OnLButtonDown>(),
        WindowMessageEntry<WM_TIMER, &CAutoHideToolsPaneButton::OnTimer>(),
        WindowMessageEntry<WM_WINDOWPOSCHANGED, &CAutoHideToolsPaneButton::OnWindowPosChanged>(),
        WindowMessageEntry<WM_DESTROY, &CAutoHideToolsPaneButton::OnDestroy>(),
    };
    static constexpr MessageMap map{&CMFCAutoHideBar::GetThisMessageMap, entries};
    return &map;
}

CAutoHideToolsPaneButton::CAutoHideToolsPaneButton() = default;

CAutoHideToolsPaneButton::~CAutoHideToolsPaneButton() = default;

UINT CAutoHideToolsPaneButton::BarIdFor(DWORD alignment)
{
    switch (alignment & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_LEFT:
        return kLeftBarId;
    case CBRS_ALIGN_RIGHT:
        return kRightBarId;
    default:
        return 0;
    }
}

CDockSite* CAutoHideToolsPaneButton::GetParentDockSite() const
{
    return const_cast<CAutoHideDockSite*>(&m_ownDockSite);
}

CSize CAutoHideToolsPaneButton::CalcFixedLayout(BOOL, BOOL)
{
    // With a text height of 16 and a scale of 1.5 the bar is 16 + 3 = 19 wide. Without buttons it
    // takes no room in the layout.
    const int width = m_lstAutoHideButtons.empty() ? 0 : GetGlobalData().GetTextHeight(FALSE) + SideBarScaled(2);
    return CSize{width, 32767};
}

void CAutoHideToolsPaneButton::SetActiveInGroup(BOOL active)
{
    // Both calls change the stacking order only. Without the first two flags the zeros passed
    // below would move the windows to the corner and shrink them to nothing.
    constexpr UINT kOnlyOrder = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    if (m_hWnd != nullptr)
        ::SetWindowPos(m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, kOnlyOrder);
    if (CDockablePane* pane = GetFirstAHWindow(); pane != nullptr && pane->m_hWnd != nullptr)
        ::SetWindowPos(pane->m_hWnd, HWND_TOP, 0, 0, 0, 0, kOnlyOrder);
    CMFCAutoHideBar::SetActiveInGroup(active);
}

BOOL CAutoHideToolsPaneButton::Create(DWORD alignment, CWnd* parentFrame)
{
    return CreateEx(0, alignment, CRect{}, parentFrame, 0, nullptr);
}

BOOL CAutoHideToolsPaneButton::CreateEx(DWORD, DWORD alignment, const RECT&, CWnd* parentFrame, DWORD controlBarStyle,
                                        CCreateContext* context)
{
    if (parentFrame == nullptr || parentFrame->m_hWnd == nullptr)
        return FALSE;
    const DWORD edge = alignment & CBRS_ALIGN_ANY;
    EnableDocking(GetEnabledAlignment() | edge);
    SetPaneAlignment(edge);
    CRect collapsed;
    parentFrame->GetClientRect(&collapsed);
    // In a client area 1000 wide, a left bar starts as the empty span 0 to 0 and a right one as
    // 1000 to 1000, both at full height.
    if (edge == CBRS_ALIGN_LEFT)
        collapsed.right = 0;
    else if (edge == CBRS_ALIGN_RIGHT)
        collapsed.left = collapsed.right;
    const UINT id = BarIdFor(edge);
    SetControlBarStyle(controlBarStyle);
    RecordDockSiteFrame(parentFrame);
    const LPCWSTR className = DockPaneWindowClass();
    if (className == nullptr)
        return FALSE;
    const DWORD style = edge | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    const BOOL made = CWnd::CreateEx(0, className, L"", style, collapsed, parentFrame, id, context) ? TRUE : FALSE;
    // The dock site is a child of the frame and a sibling of the bar, so destroying the bar does
    // not take it along; OnDestroy does that.
    if (made)
        m_ownDockSite.Create(WS_CHILD | edge, CRect{}, parentFrame, edge, 0);
    return made;
}

BOOL CAutoHideToolsPaneButton::MoveBar(const CWnd* insertAfter, const CRect& rect, UINT flags)
{
    return SetWindowPos(insertAfter, rect.left, rect.top, rect.Width(), rect.Height(), flags | SWP_NOACTIVATE);
}

// --- Painting ------------------------------------------------------------------------------------

void CAutoHideToolsPaneButton::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    // Drawing goes to memory and reaches the screen when `buffer` goes out of scope, which happens
    // before `paint` ends the painting. This avoids flicker.
    CMemDC buffer(paint, client);
    PaintBar(buffer.GetDC());
}

void CAutoHideToolsPaneButton::PaintBar(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    CMFCVisualManager* look = CMFCVisualManager::GetInstance();
    look->OnFillBarBackground(&dc, this, client, client);

    CMFCAutoHideButton* button = m_lstAutoHideButtons.empty() ? nullptr : m_lstAutoHideButtons.front().get();
    const std::wstring title = SideBarTitleOf(button != nullptr ? button->GetAutoHideWindow() : nullptr);
    // Without a named pane the button counts as long as the bar: no arrow.
    int buttonLength = client.Height();
    if (!title.empty()) {
        CGlobalData& data = GetGlobalData();
        LOGFONTW description{};
        data.fontRegular.GetLogFont(&description);
        // The angle counts tenths of a degree counterclockwise, so 2700 makes the line run from
        // top to bottom.
        description.lfEscapement = 2700;
        description.lfOrientation = 900;
        description.lfWeight = FW_NORMAL;
        CFont turned;
        // The text is measured with the unturned font: its width there is the length the turned
        // line takes down the bar.
        const HFONT measuring = dc.SelectObject(&data.fontRegular);
        const int textWidth = static_cast<int>(dc.GetTextExtent(title).cx);
        dc.SelectObject(measuring);

        CRect buttonRect = client;
        // A title 100 long at scale 1 gives a button 130 tall, with the text between 15 and 115.
        buttonRect.bottom = client.top + textWidth + SideBarScaled(30);
        look->OnFillAutoHideButtonBackground(&dc, buttonRect, button);

        // The turned line hangs to the left of its starting point: starting it just inside the
        // right edge centres the text height across the bar.
        const int textHeight = data.GetTextHeight(FALSE);
        CRect textRect = buttonRect;
        // In a bar 18 wide with text 16 high this is (18 - 16 + 1) / 2 = 1, so the line starts one
        // pixel inside the right edge.
        textRect.left = textRect.right - (client.Width() - textHeight + 1) / 2;
        textRect.top += SideBarScaled(15);
        textRect.bottom -= SideBarScaled(15);
        if (turned.CreateFontIndirect(&description)) {
            const HFONT old = dc.SelectObject(&turned);
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(data.clrBarText);
            // The rectangle is only as wide as that margin, so DT_NOCLIP is needed for the text to
            // show at all beyond it. DT_NOPREFIX keeps an ampersand in the title as it is.
            dc.DrawText(title, &textRect, DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
            // The turned font must be out of the device context before `turned` is destroyed at
            // the end of the block.
            dc.SelectObject(old);
        }
        buttonLength = buttonRect.bottom - client.top;
    }
    // The arrow shows only if the button takes less than a third of the bar: a button of 130 gets
    // one at a height of 391, but not at 390.
    if (3 * buttonLength < client.Height()) {
        if ((GetCurrentAlignment() & CBRS_ALIGN_LEFT) != 0) {
            CRect arrow = client;
            arrow.right -= 2;
            CMenuImages::Draw(&dc, CMenuImages::IdArrowRightLarge, arrow);
        } else {
            CMenuImages::Draw(&dc, CMenuImages::IdArrowLeftLarge, client);
        }
    }
}

void CAutoHideToolsPaneButton::OnSize(UINT, int, int)
{
    Default();
    // Whether the arrow shows depends on the full height, so the whole bar is repainted and not
    // just the newly uncovered part.
    Invalidate(TRUE);
}

// --- Pointer, timer, placement -------------------------------------------------------------------

void CAutoHideToolsPaneButton::OnMouseMove(UINT, CPoint)
{
    CDockablePane* pane = GetFirstAHWindow();
    // Setting a running timer again would restart its delay, so further moves are ignored while
    // the flag is set; otherwise a moving pointer could hold the pane back.
    if (pane == nullptr || m_bReadyToDisplayAHWnd || pane->IsVisible())
        return;
    m_bReadyToDisplayAHWnd = TRUE;
    // A negative delay counts as 0; cast directly, it would become a huge unsigned interval.
    SetTimer(kShowTimerId, static_cast<UINT>(std::max(0, m_nShowAHWndDelay)), nullptr);
}

void CAutoHideToolsPaneButton::OnTimer(UINT_PTR id)
{
    if (id != kShowTimerId || m_lstAutoHideButtons.empty()) {
        Default();
        return;
    }
    // A window timer repeats until it is killed, so this makes it fire once per wait.
    KillTimer(kShowTimerId);
    CMFCAutoHideButton* button = m_lstAutoHideButtons.front().get();
    CDockablePane* pane = button->GetAutoHideWindow();
    // The pane may have gone or been shown during the delay, so it is checked again. The flag is
    // cleared in either case, so that a later mouse move can start a new wait.
    const bool slideIn = m_bReadyToDisplayAHWnd && pane != nullptr && !pane->IsVisible();
    m_bReadyToDisplayAHWnd = FALSE;
    if (!slideIn)
        return;
    // A null region lifts any clipping shape from the pane's window, so that all of it can show
    // when it slides in.
    if (pane->m_hWnd != nullptr)
        ::SetWindowRgn(pane->m_hWnd, nullptr, FALSE);
    button->ShowAttachedWindow(TRUE);
}

void CAutoHideToolsPaneButton::OnLButtonDown(UINT flags, CPoint point)
{
    if (CDockablePane* pane = GetFirstAHWindow(); pane != nullptr && pane->m_hWnd != nullptr)
        pane->SetFocus();
    CMFCAutoHideBar::OnLButtonDown(flags, point);
}

void CAutoHideToolsPaneButton::OnWindowPosChanged(WINDOWPOS*)
{
    Default();
    // Until CreateEx has made the dock site there is no window to carry along.
    if (m_ownDockSite.m_hWnd == nullptr)
        return;
    CRect bar;
    GetWindowRect(&bar);
    // The dock site is positioned in the client coordinates of the frame, its parent as well as
    // the bar's.
    if (CWnd* parent = GetParent(); parent != nullptr)
        parent->ScreenToClient(&bar);
    // The outer edge: a right bar from 982 to 1000 puts the dock site at 1000, a left bar from 0
    // to 18 puts it at 0, with no width in both cases.
    const int x = (GetCurrentAlignment() & CBRS_ALIGN_RIGHT) != 0 ? bar.right : bar.left;
    ::SetWindowPos(m_ownDockSite.m_hWnd, HWND_BOTTOM, x, bar.top, 0, bar.Height(), SWP_NOACTIVATE);
}

void CAutoHideToolsPaneButton::OnDestroy()
{
    // The docking manager lets go of the bar while the bar's window still exists; the default
    // handling comes last.
    if (CDockingManager* manager = GetDockingManager())
        manager->RemovePaneFromDockManager(this, FALSE, FALSE);
    if (m_ownDockSite.m_hWnd != nullptr)
        m_ownDockSite.DestroyWindow();
    Default();
}
