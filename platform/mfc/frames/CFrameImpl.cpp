/*
 * Gives a frame window a caption drawn by the visual manager, with its own close, maximize and
 * minimize buttons. UpdateCaption lays the buttons out, hit testing and painting use that layout,
 * and a press is tracked from OnNcLButtonDown through OnMouseMove to a release that posts the
 * system command. The pressed and the hot button are kept as hit codes, which
 * StopCaptionButtonsTracking resets together with the capture. Where the look does not draw the
 * caption, the handlers fall back to the default or report the message as not handled.
 */
#include "platform/mfc/frames/CFrameImpl.h"

#include "platform/display/SystemInformation.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/mfc/frames/CMiniFrameWnd.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"

#include <algorithm>

const CRuntimeClass CFrameImpl::kRuntimeClass = CreatableRuntimeClassFor<CFrameImpl, CObject>("CFrameImpl");

namespace {

// Stands for no button, both for the pressed one and for the one under the mouse.
constexpr UINT kNoButton = static_cast<UINT>(HTNOWHERE);

bool HasWindow(const CFrameWnd* frame)
{
    return frame != nullptr && frame->m_hWnd != nullptr && IsWindow(frame->m_hWnd);
}

}

CFrameImpl::CFrameImpl() = default;

CFrameImpl::~CFrameImpl() = default;

// WS_CAPTION is made of two style bits, so the whole mask is compared; a window with just a border
// has one of them and must not pass.
BOOL CFrameImpl::IsOwnerDrawCaption() const
{
    // Child frames and mini-frames (popup menus, tool windows) keep the frame they draw themselves.
    if (!HasWindow(m_pFrame) || (m_pFrame->GetStyle() & WS_CAPTION) != WS_CAPTION ||
        (m_pFrame->GetStyle() & WS_CHILD) != 0 || m_pFrame->IsKindOf(&CMiniFrameWnd::kRuntimeClass))
        return FALSE;
    return CMFCVisualManager::GetInstance()->IsOwnerDrawCaption();
}

// Tracking ends first, as the new look may have no caption buttons. SWP_FRAMECHANGED then makes
// the system ask for the client area again, since the caption may now be drawn by the other side.
void CFrameImpl::OnChangeVisualManager()
{
    if (!HasWindow(m_pFrame))
        return;
    StopCaptionButtonsTracking();
    UpdateCaption();
    SetWindowPos(m_pFrame->m_hWnd, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    OnSetWindowRegion();
}

// Turns the window rectangle into the client rectangle in place. With a border of 8 and a caption
// of 23, a window from (0, 0) to (800, 600) gets a client area from (8, 31) to (792, 592). The max
// calls keep a very small window from getting an inverted rectangle.
LRESULT CFrameImpl::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params)
{
    if (params == nullptr || !IsOwnerDrawCaption())
        return DefWindowProcW(m_pFrame->m_hWnd, WM_NCCALCSIZE, static_cast<WPARAM>(calcValidRects),
                              reinterpret_cast<LPARAM>(params));
    // The border on every side, the caption under the top border.
    RECT& rect = params->rgrc[0];
    const CSize frame = GetFrameSize();
    const int caption = GetCaptionHeight();
    rect.left += frame.cx;
    rect.right = std::max(rect.left, rect.right - frame.cx);
    rect.top += frame.cy + caption;
    rect.bottom = std::max(rect.top, rect.bottom - frame.cy);
    return 0;
}

// Makes the buttons on first use and places them in window coordinates. With a width of 800, a
// border of 8 and buttons 30 wide, close starts at 762, maximize at 732 and minimize at 702.
void CFrameImpl::UpdateCaption()
{
    if (!IsOwnerDrawCaption())
        return;
    if (m_lstCaptionSysButtons.empty()) {
        // The order is the order from right to left, so close ends up at the outer end.
        for (const LRESULT hit : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON})
            m_lstCaptionSysButtons.push_back(std::make_unique<CMFCCaptionButton>(static_cast<UINT>(hit)));
    }
    const DWORD style = m_pFrame->GetStyle();
    CRect window;
    GetWindowRect(m_pFrame->m_hWnd, &window);
    const CSize frame = GetFrameSize();
    const CSize button = GetCaptionButtonSize();
    // Right to left from the caption's right end, each button centred in the caption's height.
    int x = window.Width() - frame.cx - button.cx;
    const int y = frame.cy + std::max(0, (GetCaptionHeight() - button.cy) / 2);
    for (const auto& captionButton : m_lstCaptionSysButtons) {
        bool hidden = false;
        if (captionButton->GetHit() == static_cast<UINT>(HTMAXBUTTON))
            hidden = (style & WS_MAXIMIZEBOX) == 0;
        else if (captionButton->GetHit() == static_cast<UINT>(HTMINBUTTON))
            hidden = (style & WS_MINIMIZEBOX) == 0;
        // A hidden button takes no room: x stays, and the next visible one gets the same spot.
        // CaptionButtonAt must therefore skip hidden buttons.
        captionButton->Move(CPoint(x, y), hidden ? TRUE : FALSE);
        if (!hidden)
            x -= button.cx;
    }
}

// The pointers stay owned by m_lstCaptionSysButtons; callers must not delete them.
std::vector<CMFCCaptionButton*> CFrameImpl::GetCaptionButtons() const
{
    std::vector<CMFCCaptionButton*> buttons;
    for (const auto& button : m_lstCaptionSysButtons)
        buttons.push_back(button.get());
    return buttons;
}

CMFCCaptionButton* CFrameImpl::FindCaptionButton(UINT hit) const
{
    for (const auto& button : m_lstCaptionSysButtons) {
        if (button->GetHit() == hit)
            return button.get();
    }
    return nullptr;
}

CMFCCaptionButton* CFrameImpl::CaptionButtonAt(CPoint point) const
{
    const CSize size = GetCaptionButtonSize();
    for (const auto& button : m_lstCaptionSysButtons) {
        if (!button->m_bHidden && CRect(button->m_ptOrg, size).PtInRect(point))
            return button.get();
    }
    return nullptr;
}

CPoint CFrameImpl::WindowPointFromScreen(CPoint point) const
{
    CRect window;
    GetWindowRect(m_pFrame->m_hWnd, &window);
    return {point.x - window.left, point.y - window.top};
}

void CFrameImpl::RedrawCaption() const
{
    if (HasWindow(m_pFrame))
        RedrawWindow(m_pFrame->m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

// Takes a screen point. Buttons are tested before the caption because they lie inside it; the
// other way round they would never be hit. Borders and the client area are left to the default
// procedure.
UINT CFrameImpl::OnNcHitTest(CPoint point)
{
    if (IsOwnerDrawCaption()) {
        const CPoint inWindow = WindowPointFromScreen(point);
        if (const CMFCCaptionButton* button = CaptionButtonAt(inWindow))
            return button->GetHit();
        CRect window;
        GetWindowRect(m_pFrame->m_hWnd, &window);
        const CSize frame = GetFrameSize();
        const CRect caption(frame.cx, frame.cy, window.Width() - frame.cx, frame.cy + GetCaptionHeight());
        if (caption.PtInRect(inWindow))
            return static_cast<UINT>(HTCAPTION);
    }
    return static_cast<UINT>(
        DefWindowProcW(m_pFrame->m_hWnd, WM_NCHITTEST, 0, static_cast<LPARAM>(MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y)))));
}

BOOL CFrameImpl::OnNcLButtonDown(UINT hit, CPoint)
{
    if (!IsOwnerDrawCaption())
        return FALSE;
    CMFCCaptionButton* button = FindCaptionButton(hit);
    if (button == nullptr || button->m_bHidden)
        return FALSE;
    // Clears any earlier press first. It also resets the hit codes, so it has to run before they
    // are set below.
    StopCaptionButtonsTracking();
    m_nHitSysButton = hit;
    m_nHotSysButton = hit;
    button->m_bPushed = TRUE;
    button->m_bFocused = TRUE;
    // With the capture the frame also gets a release that happens outside its window.
    SetCapture(m_pFrame->m_hWnd);
    RedrawCaption();
    return TRUE;
}

BOOL CFrameImpl::OnLButtonUp(CPoint point)
{
    if (m_nHitSysButton == kNoButton || !HasWindow(m_pFrame))
        return FALSE;
    // The release comes in client coordinates while the frame holds the mouse.
    POINT screen{point.x, point.y};
    ClientToScreen(m_pFrame->m_hWnd, &screen);
    return EndCaptionButtonClick(CPoint(screen.x, screen.y));
}

BOOL CFrameImpl::OnNcLButtonUp(CPoint point)
{
    if (m_nHitSysButton == kNoButton || !HasWindow(m_pFrame))
        return FALSE;
    return EndCaptionButtonClick(point);
}

// Button and hit code are read before the tracking stops, because stopping resets m_nHitSysButton.
// A release away from the pressed button does nothing, but still counts as handled, since it ended
// a press that began here.
BOOL CFrameImpl::EndCaptionButtonClick(CPoint screen)
{
    const CMFCCaptionButton* under = CaptionButtonAt(WindowPointFromScreen(screen));
    const UINT pressed = m_nHitSysButton;
    StopCaptionButtonsTracking();
    if (under == nullptr || under->GetHit() != pressed)
        return TRUE;
    WPARAM command = 0;
    switch (static_cast<LRESULT>(pressed)) {
    case HTCLOSE:
        command = SC_CLOSE;
        break;
    case HTMAXBUTTON:
        command = m_pFrame->IsZoomed() ? SC_RESTORE : SC_MAXIMIZE;
        break;
    case HTMINBUTTON:
        command = SC_MINIMIZE;
        break;
    default:
        return TRUE;
    }
    // Posted and not sent, so this handler has returned before the frame closes or changes its
    // size.
    PostMessageW(m_pFrame->m_hWnd, WM_SYSCOMMAND, command, 0);
    return TRUE;
}

// Expects a screen point, unlike OnLButtonUp. Returns TRUE while a button is hot or pressed, so
// the caller can tell that the move concerned the caption.
BOOL CFrameImpl::OnMouseMove(CPoint point)
{
    if (!IsOwnerDrawCaption() || m_lstCaptionSysButtons.empty())
        return FALSE;
    const CMFCCaptionButton* under = CaptionButtonAt(WindowPointFromScreen(point));
    const UINT hot = under != nullptr ? under->GetHit() : kNoButton;
    // Repainting on a change of button, not on every move, keeps the caption from flickering.
    if (hot != m_nHotSysButton) {
        m_nHotSysButton = hot;
        for (const auto& button : m_lstCaptionSysButtons) {
            button->m_bFocused = button->GetHit() == hot ? TRUE : FALSE;
            // A tracked button looks pressed only while the mouse is over it.
            button->m_bPushed = m_nHitSysButton != kNoButton && button->GetHit() == m_nHitSysButton &&
                                hot == m_nHitSysButton ? TRUE : FALSE;
        }
        RedrawCaption();
    }
    return hot != kNoButton || m_nHitSysButton != kNoButton ? TRUE : FALSE;
}

void CFrameImpl::UpdateShadows(BOOL) {}

// Safe to repeat: with nothing hot or pressed it neither releases the capture nor repaints. The
// fields are reset before ReleaseCapture because that call notifies the window at once, and a
// handler coming back here then finds no press left.
void CFrameImpl::StopCaptionButtonsTracking()
{
    const bool tracking = m_nHitSysButton != kNoButton;
    const bool changed = tracking || m_nHotSysButton != kNoButton;
    m_nHitSysButton = kNoButton;
    m_nHotSysButton = kNoButton;
    for (const auto& button : m_lstCaptionSysButtons) {
        button->m_bPushed = FALSE;
        button->m_bFocused = FALSE;
    }
    if (tracking && HasWindow(m_pFrame) && GetCapture() == m_pFrame->m_hWnd)
        ReleaseCapture();
    if (changed)
        RedrawCaption();
}

void CFrameImpl::OnWindowPosChanging(WINDOWPOS*) {}

CSize CFrameImpl::GetFrameSize() const
{
    return {GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME)};
}

int CFrameImpl::GetCaptionHeight() const
{
    return GetSystemMetrics(SM_CYCAPTION);
}

CRect CFrameImpl::GetWindowRectFromSize(CSize size) const
{
    return {0, 0, size.cx, size.cy};
}

CSize CFrameImpl::GetCaptionButtonSize() const
{
    // The look's button, no taller than the caption leaves room for.
    CSize size = CMFCVisualManager::GetInstance()->GetNcBtnSize(FALSE);
    // With a caption height of 23, a button 30 high is cut to 21, leaving a pixel above and below;
    // the width stays.
    size.cy = std::min<LONG>(size.cy, std::max(0, GetCaptionHeight() - 2));
    return size;
}

BOOL CFrameImpl::OnNcPaint()
{
    if (!IsOwnerDrawCaption())
        return FALSE;
    // The first paint can come before any call that laid out the buttons.
    if (m_lstCaptionSysButtons.empty())
        UpdateCaption();
    CRect window;
    GetWindowRect(m_pFrame->m_hWnd, &window);
    // The frame is painted in window coordinates, so the rectangle starts at (0, 0), matching the
    // positions UpdateCaption gave the buttons.
    return CMFCVisualManager::GetInstance()->OnNcPaint(m_pFrame, GetCaptionButtons(), CRect(0, 0, window.Width(), window.Height()));
}

BOOL CFrameImpl::OnNcActivate(BOOL active)
{
    if (!IsOwnerDrawCaption())
        return FALSE;
    const BOOL handled = CMFCVisualManager::GetInstance()->OnNcActivate(m_pFrame, active);
    // A look that handles the activation has repainted the frame already.
    if (!handled)
        RedrawCaption();
    return handled;
}

// The look shapes the window from its size alone, so this has to run again when the size or the
// look changes.
void CFrameImpl::OnSetWindowRegion()
{
    if (!IsOwnerDrawCaption())
        return;
    CRect window;
    GetWindowRect(m_pFrame->m_hWnd, &window);
    const CRect shape = GetWindowRectFromSize(window.Size());
    CMFCVisualManager::GetInstance()->OnSetWindowRegion(m_pFrame, shape.Size());
}
