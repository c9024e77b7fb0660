/*
 * Runs a pane that can be docked, floated, tabbed or auto-hidden, and paints and tracks its
 * caption in the non-client area. A docked pane lies in the container of m_pDefaultPaneDivider;
 * m_pAutoHideBar is added to that while the pane is auto-hidden, and the divider is kept. Moves
 * follow one order: check, leave the old place, join the new one, then ask the manager for a
 * single layout. Mouse messages over the caption are matched to a button by ButtonFromPoint, and a
 * completed press goes through OnPressButton to closing, pinning or the menu. Two timers drive
 * auto-hide: one moves the window step by step, the other watches for the pane falling out of use.
 */
#include "platform/mfc/docking/CDockablePane.h"

#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/WindowClass.h"
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/ScaledPixels.h"
#include "platform/mfc/docking/CMFCBaseTabCtrl.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "platform/mfc/docking/CTabbedPane.h"
#include "platform/mfc/docking/CMFCAutoHideBar.h"
#include "platform/mfc/docking/CMFCAutoHideButton.h"
#include "platform/mfc/frames/CMDIFrameWndEx.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/docking/CPaneContainerManager.h"
#include "platform/mfc/docking/CPaneDivider.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/mfc/bars/CTooltipManager.h"
#include "platform/mfc/core/CWindowDC.h"
#include "platform/mfc/docking/PaneDragLoop.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"

#include <algorithm>
#include <stdexcept>
#include <memory>

const CRuntimeClass CDockablePane::kRuntimeClass =
    CreatableRuntimeClassFor<CDockablePane, CPane>("CDockablePane");

// Sent to the frame by OnPressCloseButton with the pane as LPARAM. Registering by name gives the
// same number to any code that registers the same string, so a frame can handle it without sharing
// this constant.
const UINT AFX_WM_ON_PRESS_CLOSE_BUTTON = RegisterWindowMessageW(L"AFX_WM_ON_PRESS_CLOSE_BUTTON");

namespace {

// The space around the caption's text, before the display scale.
constexpr int kPaneCaptionMargin = 4;

// Ties a caption button to its tooltip tool. CreateEx registers tools under these ids,
// RepositionCaptionButtons moves them and OnNeedTipText names them, so a new button kind needs an
// entry here and a text there. Other hit codes give 0.
UINT TipIdOfHit(UINT hit)
{
    switch (hit) {
    case AFX_HTCLOSE: return AFX_CAPTION_TIP_CLOSE;
    case AFX_HTPIN: return AFX_CAPTION_TIP_PIN;
    case AFX_HTMENU: return AFX_CAPTION_TIP_MENU;
    default: return 0;
    }
}

}

// Buttons are square, so the same side serves for stepping along the caption and for centring in
// its height.
CSize CMFCCaptionButton::GetSize()
{
    const int side = ScaledPixels(14);
    return CSize{side, side};
}

const MessageMap* CDockablePane::GetThisMessageMap()
{
    // Messages not listed go on to CPane's map. The last entry catches tooltip text requests for
    // tool ids from 1 up to AFX_CONTROLBAR_BUTTONS_NUM, the range the caption tips must stay
    // within.
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_NCCALCSIZE, &CDockablePane::OnNcCalcSize>(),
        WindowMessageEntry<WM_NCHITTEST, &CDockablePane::OnNcHitTest>(),
        WindowMessageEntry<WM_NCPAINT, &CDockablePane::OnNcPaint>(),
        WindowMessageEntry<WM_NCLBUTTONDOWN, &CDockablePane::OnNcLButtonDown>(),
        WindowMessageEntry<WM_NCLBUTTONDBLCLK, &CDockablePane::OnNcLButtonDblClk>(),
        WindowMessageEntry<WM_NCLBUTTONUP, &CDockablePane::OnNcLButtonUp>(),
        WindowMessageEntry<WM_NCMOUSEMOVE, &CDockablePane::OnNcMouseMove>(),
        WindowMessageEntry<WM_NCMOUSELEAVE, &CDockablePane::OnNcMouseLeave>(),
        WindowMessageEntry<WM_LBUTTONUP, &CDockablePane::OnLButtonUp>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CDockablePane::OnMouseMove>(),
        WindowMessageEntry<WM_CONTEXTMENU, &CDockablePane::OnContextMenu>(),
        WindowMessageEntry<WM_CLOSE, &CDockablePane::OnClose>(),
        WindowMessageEntry<WM_SIZE, &CDockablePane::OnSize>(),
        WindowMessageEntry<WM_DESTROY, &CDockablePane::OnDestroy>(),
        WindowMessageEntry<WM_TIMER, &CDockablePane::OnTimer>(),
        NotifyRangeExEntry<static_cast<int>(TTN_NEEDTEXTW), 1, AFX_CONTROLBAR_BUTTONS_NUM,
                           &CDockablePane::OnNeedTipText>(),
    };
    static constexpr MessageMap map{&CPane::GetThisMessageMap, entries};
    return &map;
}

CDockablePane::CDockablePane() = default;

CDockablePane::~CDockablePane()
{
    // A pane object going before its window takes its tip along (its WM_DESTROY comes too late).
    CTooltipManager::DeleteToolTip(m_pToolTip);
    // The bar and the divider's container refer to the pane by address, so both have to drop it
    // before the object is gone.
    if (m_pAutoHideBar != nullptr)
        m_pAutoHideBar->RemoveAutoHideWindow(this);
    if (m_pDefaultPaneDivider != nullptr)
        m_pDefaultPaneDivider->GetContainerManager()->RemovePane(this);
}

BOOL CDockablePane::Create(LPCWSTR caption, CWnd* parent, const RECT& rect, BOOL hasGripper, UINT id, DWORD style,
                           DWORD tabbedStyle, DWORD options)
{
    return CreateEx(0, caption, parent, rect, hasGripper, id, style, tabbedStyle, options);
}

BOOL CDockablePane::CreateEx(DWORD exStyle, LPCWSTR caption, CWnd* parent, const RECT& rect, BOOL hasGripper,
                             UINT id, DWORD style, DWORD, DWORD options)
{
    // The fields are filled before the window exists because creating it already sends
    // WM_NCCALCSIZE, whose handler asks GetCaptionHeight and so reads m_bHasCaption.
    m_bHasCaption = hasGripper;
    m_dwControlBarStyle = options;
    // A class set on this pane beforehand wins over the shared default, and a pane created without
    // AFX_CBRS_FLOAT does not pick the default up.
    if (m_pMiniFrameRTC == nullptr && (options & AFX_CBRS_FLOAT) != 0)
        m_pMiniFrameRTC = DefaultMiniFrameClass();
    // Kept as the size to dock with when DockToFrameWindow is given no rectangle.
    m_sizeDefault = CSize{rect.right - rect.left, rect.bottom - rect.top};
    RecordDockSiteFrame(parent);
    RemakeCaptionButtons();
    const DWORD windowStyle = TakeBarStyle(style) | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    const LPCWSTR className = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW));
    if (className == nullptr ||
        !CWnd::CreateEx(exStyle, className, caption != nullptr ? caption : L"", windowStyle, rect, parent, id))
        return FALSE;
    // Tools start with empty rectangles and no text of their own: LPSTR_TEXTCALLBACKW makes the
    // tooltip ask through TTN_NEEDTEXTW, which OnNeedTipText answers. RepositionCaptionButtons
    // below then gives them their real places, so it has to come after this block.
    if (m_bHasCaption && CTooltipManager::CreateToolTip(m_pToolTip, this, AFX_TOOLTIP_TYPE_DOCKBAR)) {
        for (const auto& button : m_arrButtons) {
            const CRect none;
            m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACKW, &none, TipIdOfHit(button->GetHit()));
        }
    }
    RepositionCaptionButtons();
    return TRUE;
}

// --- Docking ---------------------------------------------------------------------------------------

BOOL CDockablePane::DockToFrameWindow(DWORD alignment, LPCRECT rect, DWORD, CBasePane*, int, BOOL)
{
    // Callers may pass a whole bar style; only the edge bits count from here on.
    alignment &= CBRS_ALIGN_ANY;
    CDockingManager* manager = GetDockingManager();
    // These checks come before the pane leaves its present place, so a pane refused here stays
    // where it was.
    if (manager == nullptr || m_hWnd == nullptr || (GetEnabledAlignment() & alignment) == 0)
        return FALSE;
    // The old place is given up first, with the layout delayed, because the layout at the end of
    // this method covers both the leaving and the arriving.
    LeaveMiniFrame();
    UndockPane(TRUE);
    CPaneDivider* divider = manager->CreatePaneDivider(alignment);
    if (divider == nullptr)
        return FALSE;
    // The pane gets a divider of its own at the edge. Adding it to the divider's container and
    // storing the divider in m_pDefaultPaneDivider belong together: UndockPane relies on the field
    // to find the container to leave.
    divider->SetDefault(TRUE);
    divider->GetContainerManager()->AddPane(this);
    m_pDefaultPaneDivider = divider;
    SetPaneAlignment(alignment);

    // The docked thickness: the given rectangle's, else the pane's own size, never thinner than
    // the pane's minimum across the edge, limited to the inner area by the manager.
    manager->LayoutFrame();
    CRect docked = rect != nullptr ? CRect{*rect} : CRect{CPoint{0, 0}, m_sizeDefault};
    CSize minimum{0, 0};
    GetMinSize(minimum);
    // Thickness is height at the top or bottom and width at the left or right. For example, a pane
    // with a default size of 200 by 150 and a minimum width of 250, docked left without a
    // rectangle, asks for a width of 250; the height plays no part.
    if ((alignment & CBRS_ORIENT_HORZ) != 0)
        docked.bottom = docked.top + std::max<LONG>(docked.Height(), minimum.cy);
    else
        docked.right = docked.left + std::max<LONG>(docked.Width(), minimum.cx);
    manager->AdjustRectToClientArea(this, docked, alignment);
    divider->SetDockedSize((alignment & CBRS_ORIENT_HORZ) != 0 ? docked.Height() : docked.Width());
    manager->AddPane(divider);
    manager->AddPane(this);
    manager->AdjustDockingLayout();
    return TRUE;
}

// Docks the pane beside `target` inside the container the target already lies in. The two then
// share the target's default divider, and the divider created here goes between them.
BOOL CDockablePane::DockToWindow(CDockablePane* target, DWORD alignment, LPCRECT)
{
    alignment &= CBRS_ALIGN_ANY;
    CDockingManager* manager = GetDockingManager();
    // Besides missing objects, this refuses docking onto itself or onto a window inside this pane,
    // and a target with no default divider, since there would be no container to insert into.
    if (manager == nullptr || target == nullptr || target == this || IsChild(target) || alignment == 0 ||
        target->GetDefaultPaneDivider() == nullptr)
        return FALSE;
    LeaveMiniFrame();
    UndockPane(TRUE);
    // The divider's orientation follows the split, not the exact side: left and right both give
    // CBRS_ALIGN_LEFT, top and bottom both give CBRS_ALIGN_TOP. Which side of the target the pane
    // takes is told to InsertPane through `alignment`.
    CPaneDivider* divider = manager->CreatePaneDivider((alignment & CBRS_ORIENT_VERT) != 0 ? CBRS_ALIGN_LEFT
                                                                                           : CBRS_ALIGN_TOP);
    if (divider == nullptr)
        return FALSE;
    // Read after the undocking. If both panes shared a container, the target still lies in it, so
    // it was not empty and UndockPane left its divider alone.
    CPaneDivider* shared = target->GetDefaultPaneDivider();
    if (!shared->GetContainerManager()->InsertPane(this, target, alignment, divider)) {
        // The new divider did not find a place in the container, so it is destroyed here.
        divider->DestroyWindow();
        return FALSE;
    }
    m_pDefaultPaneDivider = shared;
    // The pane takes the edge of the container, not the side asked for: docked to the right of a
    // target at the left edge, it is aligned left, and a later auto-hide goes to the left edge.
    SetPaneAlignment(target->GetCurrentAlignment());
    manager->AddPane(this);
    manager->AdjustDockingLayout();
    return TRUE;
}

BOOL CDockablePane::DockPane(CBasePane* dockSite, LPCRECT rect, AFX_DOCK_METHOD method)
{
    // Dockable panes dock into the frame's inner area, at the edge the site names (or, going
    // back, the edge the record names); never onto themselves or a window they hold.
    DWORD alignment = 0;
    // Declared out here because `rect` may point at it until OnAfterDock has run.
    CRect recent;
    if (dockSite == nullptr && (method == DM_DBL_CLICK || method == DM_SHOW)) {
        alignment = m_recentDockInfo.m_dwRecentAlignmentToFrame & CBRS_ALIGN_ANY;
        if (rect == nullptr) {
            recent = RecentDockedRect();
            rect = &recent;
        }
    } else if (dockSite != nullptr && dockSite != this && !IsChild(dockSite)) {
        alignment = dockSite->GetCurrentAlignment();
    }
    // An alignment of 0 covers the remaining cases: no site with some other method, no recorded
    // edge, or a site that is this pane or lies within it. OnBeforeDock can still refuse, and
    // nothing has been moved by then.
    if (alignment == 0 || !OnBeforeDock(&dockSite, rect, method))
        return FALSE;
    if (!DockToFrameWindow(alignment, rect))
        return FALSE;
    OnAfterDock(dockSite, rect, method);
    return TRUE;
}

// Takes the pane out of its auto-hide bar and its divider's container, in that order. With `delay`
// set no layout is asked for, and the caller must do so once its own changes are complete. A pane
// with no divider returns early without a layout.
void CDockablePane::UndockPane(BOOL delay)
{
    if (CMFCAutoHideBar* bar = m_pAutoHideBar) {
        // An auto-hidden pane leaving its place leaves its bar first.
        if (m_hWnd != nullptr) {
            KillTimer(kSlideTimerId);
            KillTimer(kAutoHideTimerId);
        }
        // m_pAutoHideBar is cleared before the bar and the manager are called, so code they reach
        // finds the pane already detached; the local `bar` keeps the address for those two calls.
        ForgetAutoHideBar();
        bar->RemoveAutoHideWindow(this);
        if (CDockingManager* manager = GetDockingManager())
            manager->RestoreAutoHidePane(this, bar);
    }
    CPaneDivider* divider = m_pDefaultPaneDivider;
    if (divider == nullptr)
        return;
    // Cleared first for the same reason as the bar: from here on the pane no longer claims a place
    // in the container it is leaving.
    m_pDefaultPaneDivider = nullptr;
    divider->GetContainerManager()->RemovePane(this);
    // A divider goes once its last pane has left; with other panes still in the container it stays
    // for them. Without a manager to take it out of its lists, its window is destroyed directly.
    if (divider->GetContainerManager()->IsEmpty()) {
        if (CDockingManager* manager = GetDockingManager())
            manager->RemovePaneFromDockManager(divider, TRUE, FALSE);
        else
            divider->DestroyWindow();
    }
    if (!delay) {
        if (CDockingManager* manager = GetDockingManager())
            manager->AdjustDockingLayout();
    }
}

BOOL CDockablePane::IsDocked() const
{
    // Having a divider is not enough, since a pane inside a floating frame does not count as
    // docked. An auto-hidden pane keeps its divider, so hiding it at an edge does not by itself
    // make this FALSE.
    return m_pDefaultPaneDivider != nullptr && GetParentMiniFrame(TRUE) == nullptr ? TRUE : FALSE;
}

// AttachToTabWnd asks this of the target, so it also decides which panes may be joined as tabs:
// dockable ones other than the pane itself.
BOOL CDockablePane::CanAcceptPane(const CBasePane* pane) const
{
    return pane != nullptr && pane != this && dynamic_cast<const CDockablePane*>(pane) != nullptr ? TRUE : FALSE;
}

// --- Auto-hide ----------------------------------------------------------------------------------------

int CDockablePane::m_nSlideSteps = 12;
// Milliseconds between slide steps. SetTimer raises values below 10 to 10, so a full slide of 12
// steps takes at least about 120 ms.
int CDockablePane::m_nSlideDefaultTimeOut = 1;
// Milliseconds, and also the period of the check: the timer keeps ticking while the pane is shown,
// so the pane starts to hide up to 700 ms after pointer and focus have left it.
int CDockablePane::m_nTimeOutBeforeAutoHide = 700;

// Returns the bar the pane hides in, or null when the mode was turned off or could not be turned
// on. Asking for the mode already in force changes nothing and returns the current bar.
CMFCAutoHideBar* CDockablePane::SetAutoHideMode(BOOL mode, DWORD alignment, CMFCAutoHideBar* currentBar, BOOL)
{
    // Both sides are reduced to true or false first, because a BOOL may hold any non-zero value.
    if ((mode != FALSE) == (IsAutoHideMode() != FALSE))
        return m_pAutoHideBar;
    CDockingManager* manager = GetDockingManager();
    if (manager == nullptr || m_hWnd == nullptr)
        return nullptr;
    if (mode) {
        // Hiding needs a docked pane because the slide positions are worked out from its divider
        // and its edge.
        if (!CanAutoHide() || !IsDocked() || (GetControlBarStyle() & AFX_CBRS_AUTOHIDE) == 0)
            return nullptr;
        alignment &= CBRS_ALIGN_ANY;
        if (alignment == 0)
            alignment = GetCurrentAlignment();
        // A pane sharing its edge with others gets a divider of its own, so that it leaves and
        // comes back alone.
        if (m_pDefaultPaneDivider->GetContainerManager()->GetPanes().size() > 1) {
            // The pane's present rectangle is passed on so that its thickness carries over to the
            // new divider. DockToFrameWindow replaces m_pDefaultPaneDivider, and the code below
            // works with the new one.
            CRect rect;
            GetWindowRect(&rect);
            if (!DockToFrameWindow(alignment, &rect))
                return nullptr;
        }
        SetPaneAlignment(alignment);
        ShowWindow(SW_HIDE);
        CMFCAutoHideBar* bar = manager->AutoHidePane(this, currentBar);
        // With no bar to hide in, the pane is shown again without taking the focus and the layout
        // is redone.
        if (bar == nullptr) {
            ShowWindow(SW_SHOWNOACTIVATE);
            manager->AdjustDockingLayout();
            return nullptr;
        }
        m_pAutoHideBar = bar;
        m_bIsSliding = FALSE;
        m_bIsHiding = FALSE;
        // The caption depends on the mode, so the buttons are rebuilt and placed again. Any button
        // pointer held from before this call is dead afterwards.
        RemakeCaptionButtons();
        RepositionCaptionButtons();
        return bar;
    }

    // Both timers stop before the bar is dropped, so that no new tick moves or hides a pane that
    // is docked again.
    KillTimer(kSlideTimerId);
    KillTimer(kAutoHideTimerId);
    CMFCAutoHideBar* bar = m_pAutoHideBar;
    m_pAutoHideBar = nullptr;
    m_bIsSliding = FALSE;
    m_bIsHiding = FALSE;
    if (bar != nullptr)
        bar->RemoveAutoHideWindow(this);
    manager->RestoreAutoHidePane(this, bar);
    RemakeCaptionButtons();
    RepositionCaptionButtons();
    ShowWindow(SW_SHOWNOACTIVATE);
    manager->AdjustDockingLayout();
    // The caption lies outside the client area, so it is repainted only if the frame is included;
    // RDW_FRAME takes effect together with RDW_INVALIDATE.
    RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    return nullptr;
}

// Resets the pane's own side alone. Stopping the timers and taking the pane off the bar are left
// to the caller, as UndockPane does.
void CDockablePane::ForgetAutoHideBar()
{
    m_pAutoHideBar = nullptr;
    m_bIsSliding = FALSE;
    m_bIsHiding = FALSE;
}

// Gives the window rectangle at `step` of a slide: at 0 the pane is shifted out by its whole
// thickness, at the last step it stands in its final place. Steps outside that range are clamped,
// and a pane without a manager or divider gets an empty rectangle.
CRect CDockablePane::GetSlideRect(int step) const
{
    const CDockingManager* manager = GetDockingManager();
    if (manager == nullptr || m_pDefaultPaneDivider == nullptr)
        return CRect{};
    CRect rect = manager->GetAutoHidePaneRect(m_pDefaultPaneDivider);
    // At least one step, since the count is divided by below.
    const int steps = std::max(1, m_nSlideSteps);
    step = std::clamp(step, 0, steps);
    const bool horizontal = (GetCurrentAlignment() & CBRS_ORIENT_HORZ) != 0;
    // The thickness across the edge is what slides. For a left pane 240 wide with 12 steps, step 3
    // shows 240 * 3 / 12 = 60, leaving 180 hidden, so the rectangle moves 180 to the left. The
    // product is taken in 64 bits so that it cannot overflow.
    const int length = horizontal ? rect.Height() : rect.Width();
    // The part still behind the bar.
    const int hidden = length - static_cast<int>(static_cast<long long>(length) * step / steps);
    switch (GetCurrentAlignment()) {
    case CBRS_ALIGN_LEFT: rect.OffsetRect(-hidden, 0); break;
    case CBRS_ALIGN_RIGHT: rect.OffsetRect(hidden, 0); break;
    case CBRS_ALIGN_TOP: rect.OffsetRect(0, -hidden); break;
    default: rect.OffsetRect(0, hidden); break;
    }
    return rect;
}

// Starts a slide in or out, or reverses one that is running. A call for the direction already
// under way keeps its progress and only renews the timer or, without one, runs the rest at once.
void CDockablePane::Slide(BOOL show, BOOL useTimer)
{
    CDockingManager* manager = GetDockingManager();
    if (!IsAutoHideMode() || m_hWnd == nullptr || manager == nullptr)
        return;
    KillTimer(kAutoHideTimerId);
    const int steps = std::max(1, m_nSlideSteps);
    if (show && !m_bIsSliding && IsVisible())
        return;
    if (!show && !IsVisible())
        return;
    if (show && !(m_bIsSliding && !m_bIsHiding)) {
        // From wherever a running slide-out left it, or from behind the bar.
        const int start = m_bIsSliding ? steps - m_nSlideStep : 0;
        // Reversing must not make the window jump. With 12 steps, a slide-out at step 4 has the
        // pane at GetSlideRect(12 - 4), so the slide-in starts from step 8, the same rectangle.
        m_nSlideStep = start;
        manager->AlignAutoHidePane(m_pDefaultPaneDivider, FALSE);
        // Placed at its starting rectangle before it is shown, so that it does not appear at an
        // old position first. It is raised above its siblings but not activated.
        platform::PlacePaneWindow(m_hWnd, GetSlideRect(m_nSlideStep), nullptr);
        ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        m_bIsHiding = FALSE;
        if (m_pAutoHideBar != nullptr)
            m_pAutoHideBar->SetActiveInGroup(TRUE);
    } else if (!show && !(m_bIsSliding && m_bIsHiding)) {
        // The mirror case: a slide-in stopped at step 5 becomes a slide-out at step 7, which
        // SlideStep draws at 12 - 7 = 5.
        const int start = m_bIsSliding ? steps - m_nSlideStep : 0;
        m_nSlideStep = start;
        manager->AlignAutoHidePane(m_pDefaultPaneDivider, FALSE);
        m_bIsHiding = TRUE;
    }
    m_bIsSliding = TRUE;
    if (useTimer) {
        SetTimer(kSlideTimerId, static_cast<UINT>(std::max(1, m_nSlideDefaultTimeOut)), nullptr);
        return;
    }
    // Without the timer the whole slide runs before returning. The loop ends because each step
    // counts up and the last one clears m_bIsSliding.
    while (m_bIsSliding)
        SlideStep();
}

// Moves the pane one step on. m_nSlideStep counts up in both directions; a slide-out reads the
// positions backwards, so at step 4 of 12 it uses the rectangle of step 8.
void CDockablePane::SlideStep()
{
    const int steps = std::max(1, m_nSlideSteps);
    m_nSlideStep = std::min(steps, m_nSlideStep + 1);
    CDockingManager* manager = GetDockingManager();
    const CRect whole = GetSlideRect(steps);
    if (m_bIsHiding)
        platform::PlacePaneWindow(m_hWnd, GetSlideRect(steps - m_nSlideStep), nullptr);
    else
        platform::PlacePaneWindow(m_hWnd, GetSlideRect(m_nSlideStep), nullptr);
    if (m_nSlideStep < steps)
        return;
    // The slide is marked finished before the window is hidden or aligned, so messages handled
    // during those calls find no slide under way.
    KillTimer(kSlideTimerId);
    m_bIsSliding = FALSE;
    if (m_bIsHiding) {
        m_bIsHiding = FALSE;
        // Hidden only now, when the last step has moved the whole thickness out of its place.
        ShowWindow(SW_HIDE);
        if (m_pAutoHideBar != nullptr)
            m_pAutoHideBar->SetActiveInGroup(FALSE);
        return;
    }
    platform::PlacePaneWindow(m_hWnd, whole, nullptr);
    if (manager != nullptr)
        manager->AlignAutoHidePane(m_pDefaultPaneDivider, TRUE);
    // The watch for disuse starts once the pane is fully out, so it cannot hide the pane halfway
    // through its slide-in.
    SetTimer(kAutoHideTimerId, static_cast<UINT>(std::max(1, m_nTimeOutBeforeAutoHide)), nullptr);
}

// Tells whether the pointer is over anything that should keep the pane out: the pane itself, its
// divider, or its button on the bar. The divider counts so that the pane does not slide away while
// the pointer rests on it.
BOOL CDockablePane::IsPointerOnAutoHidePane() const
{
    POINT cursor{};
    ::GetCursorPos(&cursor);
    const auto under = [&cursor](const CWnd* window) {
        // A hidden window still has a rectangle, so visibility is checked before the pointer is
        // compared with it.
        if (window == nullptr || window->m_hWnd == nullptr || !window->IsWindowVisible())
            return false;
        CRect rect;
        window->GetWindowRect(&rect);
        return rect.PtInRect(cursor) != FALSE;
    };
    if (under(this) || under(m_pDefaultPaneDivider))
        return TRUE;
    if (m_pAutoHideBar != nullptr && m_pAutoHideBar->m_hWnd != nullptr) {
        if (const CMFCAutoHideButton* button = m_pAutoHideBar->FindButton(this)) {
            // Button rectangles are in the bar's client coordinates, unlike the window rectangles
            // above, so the pointer is converted before the test.
            CPoint client{cursor};
            m_pAutoHideBar->ScreenToClient(&client);
            if (button->GetRect().PtInRect(client))
                return TRUE;
        }
    }
    return FALSE;
}

// TRUE means that the pane may slide away: the pointer is off it and it lacks the focus. It reads
// m_bActive as last stored, so a caller must refresh that first, as OnTimer does.
BOOL CDockablePane::CheckStopSlideCondition(BOOL)
{
    return IsPointerOnAutoHidePane() == FALSE && m_bActive == FALSE ? TRUE : FALSE;
}

// A plain pane has no tabs, so both areas come back empty.
void CDockablePane::GetTabArea(CRect& top, CRect& bottom) const
{
    top.SetRectEmpty();
    bottom.SetRectEmpty();
}

void CDockablePane::OnTimer(UINT_PTR id)
{
    switch (id) {
    case kSlideTimerId:
        // A tick already in the queue can arrive after the slide has ended; it must not move the
        // pane again.
        if (m_bIsSliding)
            SlideStep();
        else
            KillTimer(kSlideTimerId);
        return;
    case kAutoHideTimerId:
        // The watch ends by itself once the pane is docked again, hidden or sliding. SlideStep
        // starts it anew after the next slide-in.
        if (!IsAutoHideMode() || !IsVisible() || m_bIsSliding) {
            KillTimer(kAutoHideTimerId);
            return;
        }
        // The timer runs on while the pane is in use; its next tick after that ends hides it.
        m_bActive = HasFocusWithin();
        if (CheckStopSlideCondition(FALSE))
            Slide(FALSE);
        return;
    default:
        Default();
        return;
    }
}

// --- Tab groups ----------------------------------------------------------------------------------------

CBaseTabbedPane* CDockablePane::GetParentTabbedPane() const
{
    // A tabbed pane is a child of the tab control, which in turn is a child of the group, so the
    // group is the grandparent. Null when either level is something else.
    if (m_hWnd == nullptr)
        return nullptr;
    CWnd* parent = GetParent();
    if (dynamic_cast<CMFCBaseTabCtrl*>(parent) == nullptr)
        return nullptr;
    return dynamic_cast<CBaseTabbedPane*>(parent->GetParent());
}

// Makes an empty group that copies this pane's rectangle, edge, default size and docking options.
// The pane itself is not added and nothing is docked; AttachToTabWnd does both.
CBaseTabbedPane* CDockablePane::CreateTabbedPane()
{
    const CRuntimeClass* groupClass = m_pTabbedControlBarRTC != nullptr ? m_pTabbedControlBarRTC
                                                                        : RuntimeClassOf<CTabbedPane>();
    CWnd* frame = GetDockSiteFrameWnd();
    // The class may have been set by the program, so it is checked before an object is made from
    // it.
    if (frame == nullptr || !groupClass->IsDerivedFrom(RuntimeClassOf<CBaseTabbedPane>()))
        return nullptr;
    std::unique_ptr<CBaseTabbedPane> made = CreateObjectAs<CBaseTabbedPane>(groupClass);
    if (made == nullptr)
        return nullptr;
    CBaseTabbedPane* group = made.get();
    CRect rect;
    GetWindowRect(&rect);
    // GetWindowRect gives screen coordinates, while a child window is created in its parent's
    // client coordinates.
    frame->ScreenToClient(&rect);
    if (!group->Create(L"", frame, rect, TRUE, static_cast<UINT>(-1), WS_CHILD | WS_VISIBLE | GetCurrentAlignment(),
                       AFX_CBRS_REGULAR_TABS, GetControlBarStyle()))
        return nullptr;
    // Until the window exists the unique_ptr deletes the object on failure. It has to let go here,
    // or the object would be deleted twice.
    static_cast<void>(made.release());
    group->m_bAutoDelete = TRUE;   // From here the group's window owns the object.
    group->EnableDocking(GetEnabledAlignment());
    group->SetPaneAlignment(GetCurrentAlignment());
    group->SetDefaultSize(GetDefaultSize());
    return group;
}

// Joins this pane to `target` as a tab and returns the group, or null when refused. A target that
// is itself a group is joined directly; a single pane is first replaced by a new group holding it
// as the first tab.
CBaseTabbedPane* CDockablePane::AttachToTabWnd(CDockablePane* target, AFX_DOCK_METHOD, BOOL setActive,
                                               CBaseTabbedPane** tabbedPane)
{
    // Cleared at once so that a refused call does not leave the caller with an old pointer.
    if (tabbedPane != nullptr)
        *tabbedPane = nullptr;
    CDockingManager* manager = GetDockingManager();
    if (target == nullptr || target == this || manager == nullptr || m_hWnd == nullptr || !target->CanAcceptPane(this))
        return nullptr;
    auto* group = dynamic_cast<CBaseTabbedPane*>(target);
    if (group == nullptr) {
        // Turning a single pane into a group needs a divider whose container the group can enter,
        // so a floating, auto-hidden or already tabbed target is refused.
        if (target->IsAutoHideMode() || !target->IsDocked() || target->IsTabbed())
            return nullptr;
        group = target->CreateTabbedPane();
        if (group == nullptr)
            return nullptr;
        // The group takes the target's place, its divider and its position in the pane list.
        CPaneDivider* divider = target->GetDefaultPaneDivider();
        divider->GetContainerManager()->ReplacePane(target, group);
        group->SetDefaultPaneDivider(divider);
        // The place now belongs to the group. If the target kept the divider, undocking or
        // destroying it later would act on a container it is no longer in.
        target->SetDefaultPaneDivider(nullptr);
        manager->RemovePaneFromDockManager(target, FALSE, FALSE, FALSE, group);
        group->AddTab(target, target->IsVisible(), TRUE, TRUE);
    }
    // This pane leaves wherever it lay.
    if (IsAutoHideMode() || IsDocked())
        UndockPane(TRUE);
    if (CPaneFrameWnd* floating = GetParentMiniFrame(TRUE)) {
        // Out of the floating frame before an emptied one goes, with its children.
        floating->RemovePane(this);
        if (CWnd* frame = GetDockSiteFrameWnd())
            SetParent(frame);
        if (floating->m_hWnd != nullptr && floating->GetPaneCount() == 0)
            floating->DestroyWindow();
    }
    // A pane coming from another group gives up its tab there. One that is already in this group
    // is not taken out first.
    if (CBaseTabbedPane* former = GetParentTabbedPane(); former != nullptr && former != group)
        former->GetUnderlyingWindow()->RemoveTab(former->GetUnderlyingWindow()->GetTabFromHwnd(m_hWnd));
    manager->RemovePaneFromDockManager(this, FALSE, FALSE);
    group->AddTab(this, TRUE, setActive, TRUE);
    // The single layout for all the moves above, which is why the undocking was delayed.
    manager->AdjustDockingLayout();
    if (tabbedPane != nullptr)
        *tabbedPane = group;
    return group;
}

// --- The floating frame ---------------------------------------------------------------------------

const CRuntimeClass*& CDockablePane::DefaultMiniFrameClass()
{
    // Returned by reference so that the setter writes the same variable. As a local static it
    // exists from the first call on, even when that call comes from another static's
    // initialisation.
    static const CRuntimeClass* frameClass = nullptr;
    return frameClass;
}

// Sets the floating frame class that CreateEx gives to panes without one of their own; panes
// already created keep theirs. Null clears the default. A class that is not a floating pane frame,
// or cannot create objects, is rejected before anything changes.
void CDockablePane::SetDefaultMiniFrameClass(const CRuntimeClass* frameClass)
{
    if (frameClass != nullptr &&
        (!frameClass->IsDerivedFrom(&CPaneFrameWnd::kRuntimeClass) || frameClass->m_pfnCreateObject == nullptr))
        throw std::invalid_argument("the floating frames of panes are made of a floating pane frame class");
    DefaultMiniFrameClass() = frameClass;
}

// --- Caption ----------------------------------------------------------------------------------------

int CDockablePane::GetCaptionHeight() const
{
    // A pane alone in a floating frame shows the frame's caption instead; panes sharing one
    // keep their own; a tab shows its group's.
    if (!m_bHasCaption || IsTabbed())
        return 0;
    if (const CPaneFrameWnd* floating = GetParentMiniFrame(TRUE); floating != nullptr && floating->GetPaneCount() <= 1)
        return 0;
    // The margin is added once and shared between top and bottom: unscaled, a text height of 16
    // gives a caption of 20.
    return GetGlobalData().GetTextHeight() + ScaledPixels(kPaneCaptionMargin);
}

// In window coordinates, with the origin at the window's top left corner, as the caption drawing
// and the button rectangles use. Without a caption the height is 0.
CRect CDockablePane::GetCaptionRect() const
{
    CRect window;
    GetWindowRect(&window);
    return CRect{0, 0, window.Width(), GetCaptionHeight()};
}

void CDockablePane::RemakeCaptionButtons()
{
    // A press in progress ends with its button: the release that follows presses nothing.
    if (m_pPressedButton != nullptr && m_hWnd != nullptr && ::GetCapture() == m_hWnd)
        ReleaseCapture();
    // Both point into m_arrButtons, which SetCaptionButtons empties, so they must be cleared
    // before it runs.
    m_pHotButton = nullptr;
    m_pPressedButton = nullptr;
    SetCaptionButtons();
}

void CDockablePane::SetCaptionButtons()
{
    // The order matters: RepositionCaptionButtons places the buttons from right to left, and
    // DrawCaption takes the last one as the leftmost when it limits the title.
    m_arrButtons.clear();
    if (CanBeClosed())
        m_arrButtons.push_back(std::make_unique<CMFCCaptionButton>(AFX_HTCLOSE));
    m_arrButtons.push_back(std::make_unique<CMFCCaptionButton>(AFX_HTPIN));
    m_arrButtons.push_back(std::make_unique<CMFCCaptionButton>(AFX_HTMENU));
}

CMFCCaptionButton* CDockablePane::FindButtonByHit(UINT hit) const
{
    const auto found = std::find_if(m_arrButtons.begin(), m_arrButtons.end(),
                                    [hit](const auto& button) { return button->GetHit() == hit; });
    return found != m_arrButtons.end() ? found->get() : nullptr;
}

// Places the visible buttons from the right end. Unscaled, in a caption 200 wide, close goes to x
// = 198 - 14 = 184, the pin to 169 and the menu to 154; when floating, the pin is skipped and the
// menu moves up to 169. The method must run again after a change of width, buttons or mode.
void CDockablePane::RepositionCaptionButtons()
{
    if (m_hWnd == nullptr)
        return;
    const CRect caption = GetCaptionRect();
    const CSize size = CMFCCaptionButton::GetSize();
    const int top = caption.top + (caption.Height() - size.cy) / 2;
    int right = caption.right - ScaledPixels(2);
    for (const auto& button : m_arrButtons) {
        // A floating pane does not hide automatically: no pin.
        if (button->GetHit() == AFX_HTPIN)
            button->m_bHidden = IsFloating();
        if (button->m_bHidden)
            continue;
        right -= size.cx;
        button->Move(CPoint{right, top});
        right -= ScaledPixels(1);
    }
    if (m_pToolTip != nullptr) {
        // Tool rectangles are in client coordinates: the caption lies above the client area.
        for (const auto& button : m_arrButtons) {
            CRect rect = button->GetRect();
            // Shifting up by the caption's height makes the top negative: a button at y = 3 in a
            // caption of 20 gets a tool at -17.
            rect.OffsetRect(0, -caption.Height());
            // A hidden button keeps its old rectangle, so its tool is emptied to stop a tip from
            // showing there.
            if (button->m_bHidden)
                rect = CRect{};
            m_pToolTip->SetToolRect(this, TipIdOfHit(button->GetHit()), &rect);
        }
    }
}

CMFCCaptionButton* CDockablePane::ButtonFromPoint(CPoint screenPoint) const
{
    CRect window;
    GetWindowRect(&window);
    const CPoint inWindow{screenPoint.x - window.left, screenPoint.y - window.top};
    for (const auto& button : m_arrButtons) {
        // Hidden buttons are left out because their rectangles are not updated and may overlap a
        // visible one.
        if (!button->m_bHidden && button->GetRect().PtInRect(inWindow))
            return button.get();
    }
    return nullptr;
}

void CDockablePane::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params)
{
    // On entry the first rectangle is the proposed window, on return it is the client area;
    // lowering its top reserves the caption. The limit keeps a window shorter than its caption
    // from getting a negative height: the client area is then empty.
    RECT& rect = params->rgrc[0];
    rect.top = std::min(rect.bottom, rect.top + GetCaptionHeight());
}

LRESULT CDockablePane::OnNcHitTest(CPoint point)
{
    // Buttons lie within the caption, so they are tested first. Returning their own codes makes
    // Windows send the non-client messages that the caption handlers work on.
    if (const CMFCCaptionButton* button = ButtonFromPoint(point))
        return static_cast<LRESULT>(button->GetHit());
    CRect window;
    GetWindowRect(&window);
    if (point.y >= window.top && point.y < window.top + GetCaptionHeight() && window.PtInRect(point))
        return HTCAPTION;
    return HTCLIENT;
}

void CDockablePane::OnSize(UINT, int, int)
{
    Default();
    // The buttons hang on the right end of the caption, so a new width moves them.
    RepositionCaptionButtons();
    RecalcLayout();
}

void CDockablePane::OnNcPaint()
{
    DrawCaption();
}

void CDockablePane::DrawCaption()
{
    if (!m_bHasCaption || m_hWnd == nullptr)
        return;
    // While the manager's updates are locked nothing is drawn, and m_bCaptionDrawnActive stays as
    // it was.
    if (const CDockingManager* manager = GetDockingManager(); manager != nullptr && manager->IsUpdateLocked())
        return;
    CWindowDC dc(this);
    const CRect caption = GetCaptionRect();
    CRect buttons;
    for (const auto& button : m_arrButtons) {
        if (!button->m_bHidden)
            buttons |= button->GetRect();
    }
    const BOOL active = HasFocusWithin();
    // Remembers what is on the screen, so that OnUpdateCmdUI repaints when the focus state differs
    // from it and not on every update.
    m_bCaptionDrawnActive = active;
    CMFCVisualManager* look = CMFCVisualManager::GetInstance();
    const COLORREF textColour = look->OnDrawPaneCaption(&dc, this, active, caption, buttons);

    std::wstring title;
    GetWindowText(title);
    CRect text = caption;
    text.left += ScaledPixels(kPaneCaptionMargin);
    // The title ends just before the leftmost button; longer text is cut with an ellipsis.
    if (!m_arrButtons.empty())
        text.right = m_arrButtons.back()->GetRect().left - ScaledPixels(2);
    const HFONT font = dc.SelectObject(&GetGlobalData().fontRegular);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(textColour);
    dc.DrawText(title, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    dc.SelectObject(font);

    // The pin stands upright while docked; the menu arrow always points down.
    const BOOL pinUpright = IsAutoHideMode() ? FALSE : TRUE;
    for (const auto& button : m_arrButtons) {
        // The colour is set for this drawing alone and put back to -1 after it, since the
        // caption's text colour can change between paintings.
        button->SetForegroundColor(button->m_bEnabled ? textColour : GetGlobalData().clrBarShadow);
        button->OnDraw(&dc, button.get() == m_pHotButton ? TRUE : FALSE, TRUE,
                       button->GetHit() == AFX_HTPIN ? pinUpright : FALSE);
        button->SetForegroundColor(static_cast<COLORREF>(-1));
    }
}

// Counts the focus on the pane or on any window nested in it. GetFocus reports the calling
// thread's focus, so it is null, and the result FALSE, while the focus is in another thread's
// window.
BOOL CDockablePane::HasFocusWithin() const
{
    const HWND focus = ::GetFocus();
    return focus != nullptr && m_hWnd != nullptr && (focus == m_hWnd || ::IsChild(m_hWnd, focus)) ? TRUE : FALSE;
}

void CDockablePane::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
    m_bActive = HasFocusWithin();
    if (m_bHasCaption && IsWindowVisible() && m_bActive != m_bCaptionDrawnActive)
        DrawCaption();
}

// --- Caption buttons and mouse ----------------------------------------------------------------------

void CDockablePane::OnNcLButtonDown(UINT hitTest, CPoint point)
{
    // The press is only recorded here; the command runs on release. The capture brings the
    // following moves and the release to this window even when the pointer leaves it, and they
    // arrive as client messages. A press on a disabled button falls through to the base.
    if (CMFCCaptionButton* button = ButtonFromPoint(point); button != nullptr && button->m_bEnabled) {
        m_pPressedButton = button;
        button->m_bPushed = TRUE;
        SetCapture();
        DrawCaption();
        return;
    }
    if (hitTest == HTCAPTION) {
        SetFocus();
        // Dragging the caption tears the pane off when it may float.
        if (CanFloat())
            PaneDragLoop::Run(this, point);
        return;
    }
    Default();
}

void CDockablePane::OnNcLButtonDblClk(UINT hitTest, CPoint point)
{
    // A second quick press on a caption button is a press too; on the caption of a docked pane
    // it floats the pane where it floated last (else where it lies).
    if (hitTest == HTCAPTION && ButtonFromPoint(point) == nullptr && IsDocked() && CanFloat()) {
        // An empty rectangle means that no floating place is recorded yet.
        CRect rect = m_recentDockInfo.m_rectRecentFloatingRect;
        if (rect.IsRectEmpty())
            GetWindowRect(&rect);
        FloatPane(rect, DM_DBL_CLICK);
        return;
    }
    OnNcLButtonDown(hitTest, point);
}

// Converts the screen point, because OnLButtonUp expects client coordinates and turns them back
// itself.
void CDockablePane::OnNcLButtonUp(UINT, CPoint point)
{
    // Captured presses come back as client messages; this covers a release without capture.
    OnLButtonUp(0, [&] {
        CPoint client = point;
        ScreenToClient(&client);
        return client;
    }());
}

void CDockablePane::OnLButtonUp(UINT, CPoint point)
{
    CMFCCaptionButton* pressed = m_pPressedButton;
    if (pressed == nullptr) {
        Default();
        return;
    }
    // The press is over before anything else runs, so a message caused by ending the capture finds
    // no button pressed.
    m_pPressedButton = nullptr;
    pressed->m_bPushed = FALSE;
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    ClientToScreen(&point);
    // Letting go outside the button cancels the press.
    const bool released = ButtonFromPoint(point) == pressed;
    // Repainted before the command runs, because the command may hide the pane or rebuild the
    // buttons. For the same reason `pressed` is not used after OnPressButton has been called.
    DrawCaption();
    if (released)
        OnPressButton(pressed->GetHit(), point);
}

void CDockablePane::OnMouseMove(UINT, CPoint point)
{
    if (m_pPressedButton == nullptr) {
        Default();
        return;
    }
    ClientToScreen(&point);
    const BOOL over = ButtonFromPoint(point) == m_pPressedButton ? TRUE : FALSE;
    // The button rises when the pointer leaves it and sinks again when it returns, with a repaint
    // only on a change.
    if (over != m_pPressedButton->m_bPushed) {
        m_pPressedButton->m_bPushed = over;
        DrawCaption();
    }
}

void CDockablePane::OnNcMouseMove(UINT, CPoint point)
{
    CMFCCaptionButton* hot = ButtonFromPoint(point);
    if (hot != m_pHotButton) {
        m_pHotButton = hot;
        DrawCaption();
    }
    UpdateCaptionTip(point);
}

void CDockablePane::OnNcMouseLeave()
{
    if (m_pHotButton != nullptr) {
        m_pHotButton = nullptr;
        DrawCaption();
    }
}

void CDockablePane::UpdateCaptionTip(CPoint screenPoint)
{
    if (m_pToolTip == nullptr || m_pToolTip->m_hWnd == nullptr)
        return;
    // The tip tracks client mouse moves; the caption lies above the client area.
    CPoint client = screenPoint;
    ScreenToClient(&client);
    MSG move{};
    move.hwnd = m_hWnd;
    move.message = WM_MOUSEMOVE;
    // Packs the point as a real mouse message would. Above the client area y is negative: -17
    // becomes 0xFFEF in the high word, which reads back as -17 when taken as a signed 16-bit
    // value. The casts to WORD keep the sign bits of one coordinate out of the other.
    move.lParam = static_cast<LPARAM>(static_cast<WORD>(client.x) | (static_cast<DWORD>(static_cast<WORD>(client.y)) << 16));
    move.pt = screenPoint;
    m_pToolTip->RelayEvent(&move);
}

BOOL CDockablePane::OnNeedTipText(UINT, NMHDR* header, LRESULT* result)
{
    // The program answers through its own handler for this range; the base names the buttons.
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    // The id is the one given to AddTool in CreateEx. The texts are literals, so the pointers stay
    // valid after the handler returns; an unknown id returns FALSE, leaving the request unanswered
    // here.
    switch (header->idFrom) {
    case AFX_CAPTION_TIP_CLOSE: info->lpszText = const_cast<LPWSTR>(L"Close"); break;
    case AFX_CAPTION_TIP_PIN: info->lpszText = const_cast<LPWSTR>(L"Auto Hide"); break;
    case AFX_CAPTION_TIP_MENU: info->lpszText = const_cast<LPWSTR>(L"Options"); break;
    default: return FALSE;
    }
    *result = 0;
    return TRUE;
}

void CDockablePane::OnPressButton(UINT hit, CPoint screenPoint)
{
    switch (hit) {
    case AFX_HTCLOSE:
        OnPressCloseButton();
        break;
    case AFX_HTPIN:
        // The pin toggles: it hides a docked pane at its present edge and docks an auto-hidden one
        // again.
        SetAutoHideMode(!IsAutoHideMode(), GetCurrentAlignment());
        break;
    case AFX_HTMENU: {
        CRect window;
        GetWindowRect(&window);
        const CMFCCaptionButton* button = FindButtonByHit(AFX_HTMENU);
        // The menu opens at the lower left corner of its button. Button rectangles are relative to
        // the window, so the window's origin is added to get screen coordinates.
        const CRect rect = button != nullptr ? button->GetRect() : CRect{};
        ShowPaneMenu(CPoint{window.left + rect.left, window.top + rect.bottom});
        break;
    }
    default:
        static_cast<void>(screenPoint);
        break;
    }
}

void CDockablePane::OnContextMenu(CWnd*, CPoint point)
{
    CRect window;
    GetWindowRect(&window);
    // Only the caption opens the pane's menu; a click further down belongs to the content and goes
    // to the base.
    if (m_bHasCaption && point.y >= window.top && point.y < window.top + GetCaptionHeight())
        ShowPaneMenu(point);
    else
        Default();
}

// --- Closing ------------------------------------------------------------------------------------------

void CDockablePane::OnPressCloseButton()
{
    CWnd* frame = GetDockSiteFrameWnd();
    if (frame == nullptr) {
        ShowPane(FALSE, FALSE, FALSE);
        return;
    }
    // The frame decides in two stages: a non-zero answer to the message means it has dealt with
    // the closing itself; otherwise its OnCloseDockingPane may refuse. The pane is hidden, not
    // destroyed, so it can be shown again.
    if (frame->SendMessage(AFX_WM_ON_PRESS_CLOSE_BUTTON, 0, reinterpret_cast<LPARAM>(this)) != 0)
        return;
    BOOL allowed = TRUE;
    if (auto* single = dynamic_cast<CFrameWndEx*>(frame))
        allowed = single->OnCloseDockingPane(this);
    else if (auto* multiple = dynamic_cast<CMDIFrameWndEx*>(frame))
        allowed = multiple->OnCloseDockingPane(this);
    if (allowed)
        ShowPane(FALSE, FALSE, FALSE);
}

void CDockablePane::OnClose()
{
    // Closing the pane's window runs the close step instead of destroying it.
    OnPressCloseButton();
}

void CDockablePane::OnDestroy()
{
    CTooltipManager::DeleteToolTip(m_pToolTip);
    // A floating pane whose window is destroyed must not stay listed in its frame, which would
    // store or lay out a pane that is gone.
    ForgetFloatingFrame();
    Default();
}

// --- The pane menu ----------------------------------------------------------------------------------

void CDockablePane::ShowPaneMenu(CPoint point)
{
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    const auto add = [&](UINT command, LPCWSTR text, bool enabled, bool checked) {
        menu.AppendMenu(MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED) | (checked ? MF_CHECKED : MF_UNCHECKED),
                        command, text);
    };
    // Floating and Docking are enabled in opposite states, so the one matching the present state
    // is checked or grey. Auto Hide stays available to an auto-hidden pane because IsDocked still
    // holds for it, and choosing it again pins the pane back.
    add(ID_AFXBARRES_FLOATING, L"Floating", CanFloat() && !IsFloating(), IsFloating() != FALSE);
    add(ID_AFXBARRES_DOCKING, L"Docking", CanFloat() && IsFloating(), IsDocked() != FALSE);
    add(ID_AFXBARRES_AUTOHIDE, L"Auto Hide", CanAutoHide() && IsDocked(), IsAutoHideMode() != FALSE);
    add(ID_AFXBARRES_HIDE, L"Hide", CanBeClosed() != FALSE, false);
    add(ID_AFXBARRES_TABBED, L"Tabbed", false, false);
    // The hook gets the finished menu and can change it or, by returning FALSE, keep it from
    // opening.
    if (!OnBeforeShowPaneMenu(menu))
        return;

    const UINT command = TrackPopupMenuOfApplication(menu.GetSafeHmenu(), point.x, point.y, this);
    // Called before the command is carried out; FALSE drops the choice. Commands the switch does
    // not know do nothing here.
    if (!OnAfterShowPaneMenu(static_cast<int>(command)))
        return;
    switch (command) {
    case ID_AFXBARRES_HIDE:
        OnPressCloseButton();
        break;
    case ID_AFXBARRES_AUTOHIDE:
        SetAutoHideMode(!IsAutoHideMode(), GetCurrentAlignment());
        break;
    case ID_AFXBARRES_FLOATING: {
        // Back where it last floated, else where it lies now.
        CRect rect = m_recentDockInfo.m_rectRecentFloatingRect;
        if (rect.IsRectEmpty())
            GetWindowRect(&rect);
        FloatPane(rect, DM_SHOW);
        break;
    }
    case ID_AFXBARRES_DOCKING:
        DockToRecentPosition();
        break;
    default:
        break;
    }
}

BOOL CDockablePane::OnBeforeShowPaneMenu(CMenu&)
{
    return TRUE;
}

BOOL CDockablePane::OnAfterShowPaneMenu(int)
{
    return TRUE;
}
