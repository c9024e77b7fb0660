/*
 * Gives frame windows flat measurements, caption buttons, resize bands and shadows while the
 * flat-window setting is on; the measuring overrides fall back to CFrameImpl when it is off.
 * OnNcCalcSize takes the client area from the border size and GetCaptionHeight, and UpdateCaption
 * places the buttons by the same border and GetCaptionButtonSize, so these values have to agree.
 * Being maximised changes them: the border goes and another caption height applies. Mouse moves
 * and releases are offered to the shadow owner's resize first and reach the base class only when
 * it does not take them.
 */
#include "ui/dialogs/CFlatFrameImpl.h"

#include "platform/controls/MenuFunctions.h"
#include "platform/display/SystemInformation.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowGeometry.h"
#include "settings/CachedGetters.h"
#include "ui/dialogs/FlatFrameMetrics.h"
#include "ui/dialogs/FlatMaximizedPlacement.h"

#include <algorithm>

const CRuntimeClass CFlatFrameImpl::kRuntimeClass =
    CreatableRuntimeClassFor<CFlatFrameImpl, CFrameImpl>("CFlatFrameImpl");

namespace {

// The frame object can exist before its window is created and after it is destroyed; IsWindow
// covers a handle that is no longer valid.
bool HasWindow(const CFrameWnd* frame)
{
    return frame != nullptr && frame->m_hWnd != nullptr && ::IsWindow(frame->m_hWnd);
}

}

CFlatFrameImpl::CFlatFrameImpl() = default;

CFlatFrameImpl::~CFlatFrameImpl() = default;

CWnd* CFlatFrameImpl::GetWindow()
{
    return GetFrame();
}

bool CFlatFrameImpl::IsFrameZoomed() const
{
    return HasWindow(GetFrame()) && GetFrame()->IsZoomed();
}

void CFlatFrameImpl::OnChangeVisualManager()
{
    // With flat windows on the frame draws its own border under every look, the dark one
    // included, so the system's rendering stays off.
    if (Settings::GetFlatWindow() && HasWindow(GetFrame())) {
        const DWORD policy = DWMNCRP_DISABLED;
        DwmSetWindowAttribute(GetFrame()->m_hWnd, DWMWA_NCRENDERING_POLICY, &policy, sizeof(policy));
    }
    CFrameImpl::OnChangeVisualManager();
}

LRESULT CFlatFrameImpl::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params)
{
    if (!Settings::GetFlatWindow() || params == nullptr || !IsOwnerDrawCaption())
        return CFrameImpl::OnNcCalcSize(calcValidRects, params);
    // The first rectangle arrives as the proposed window rectangle and must leave as the client
    // rectangle.
    RECT& rect = params->rgrc[0];
    if (!IsFrameZoomed()) {
        const int border = GetFlatBorderSize();
        rect.left += border;
        rect.top += border;
        // The limits keep a tiny window from getting an inverted rectangle: at width 1 and border
        // 1, left becomes 1 and right stays at 1 instead of 0.
        rect.right = std::max(rect.left, rect.right - border);
        rect.bottom = std::max(rect.top, rect.bottom - border);
    }
    // A window lower than its caption ends with an empty client area, not a negative one.
    rect.top = std::min(rect.bottom, rect.top + GetCaptionHeight());
    return 0;
}

CSize CFlatFrameImpl::GetFrameSize() const
{
    if (!Settings::GetFlatWindow())
        return CFrameImpl::GetFrameSize();
    const int border = GetFlatBorderSize();
    return {border, border};
}

int CFlatFrameImpl::GetCaptionHeight() const
{
    if (!Settings::GetFlatWindow())
        return CFrameImpl::GetCaptionHeight();
    const double scale = GetFlatInterfaceScale();
    if (IsFrameZoomed())
        return static_cast<int>(scale * kFlatMaximizedCaptionHeight);
    return static_cast<int>(scale * kFlatCaptionHeight) + GetFlatBorderSize();
}

CRect CFlatFrameImpl::GetWindowRectFromSize(CSize size) const
{
    return CFrameImpl::GetWindowRectFromSize(size);
}

CSize CFlatFrameImpl::GetCaptionButtonSize() const
{
    if (!Settings::GetFlatWindow())
        return CFrameImpl::GetCaptionButtonSize();
    const double scale = GetFlatInterfaceScale();
    const int height = static_cast<int>(scale * (IsFrameZoomed() ? kFlatMaximizedCaptionHeight : kFlatCaptionHeight));
    // The width comes from the normal caption height in both states, so maximising changes only
    // the height of the buttons.
    return {static_cast<int>(scale * kFlatCaptionHeight * kFlatCaptionButtonAspect), height};
}

void CFlatFrameImpl::UpdateCaption()
{
    if (!Settings::GetFlatWindow()) {
        CFrameImpl::UpdateCaption();
        return;
    }
    CFrameWnd* frame = GetFrame();
    if (!HasWindow(frame))
        return;
    const DWORD style = frame->GetStyle();
    if ((style & WS_SYSMENU) == 0 || ::GetSystemMenu(frame->m_hWnd, FALSE) == nullptr)
        return;
    // The buttons are made once and later calls only move them. They are laid out from the right
    // edge in list order, so close has to be added first, then maximise, then minimise.
    if (m_lstCaptionSysButtons.empty()) {
        m_lstCaptionSysButtons.push_back(std::make_unique<CMFCCaptionButton>(static_cast<UINT>(HTCLOSE)));
        if ((style & WS_MAXIMIZEBOX) != 0)
            m_lstCaptionSysButtons.push_back(std::make_unique<CMFCCaptionButton>(static_cast<UINT>(HTMAXBUTTON)));
        if ((style & WS_MINIMIZEBOX) != 0)
            m_lstCaptionSysButtons.push_back(std::make_unique<CMFCCaptionButton>(static_cast<UINT>(HTMINBUTTON)));
    }
    RECT window{};
    ::GetWindowRect(frame->m_hWnd, &window);
    const bool zoomed = IsFrameZoomed();
    const int border = zoomed ? 0 : GetFlatBorderSize();
    const CSize button = GetCaptionButtonSize();
    // Positions are relative to the window, not the screen. At width 1000, border 1 and 45 pixels
    // a button, the left edges are 954, 909 and 864.
    int right = (window.right - window.left) - border;
    for (const auto& captionButton : m_lstCaptionSysButtons) {
        right -= button.cx;
        captionButton->Move(CPoint(right, border));
    }
    ::RedrawWindow(frame->m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

UINT CFlatFrameImpl::OnNcHitTest(CPoint point)
{
    const UINT hit = CFrameImpl::OnNcHitTest(point);
    // Only the caption and the system-menu area are reinterpreted, so the caption buttons keep the
    // base class's answer up to the top edge. A maximised frame gets no resize band.
    if ((hit != static_cast<UINT>(HTCAPTION) && hit != static_cast<UINT>(HTSYSMENU)) || !HasWindow(GetFrame()) ||
        IsFrameZoomed())
        return hit;
    // The flat border is too thin to grab: the top of the caption resizes as a frame would.
    RECT window{};
    ::GetWindowRect(GetFrame()->m_hWnd, &window);
    const double scale = GetFlatInterfaceScale();
    // Point and window rectangle are both in screen coordinates. A system frame height of 4 at
    // scale 1.5 gives a band of 6 pixels, and the corners are looked for only inside that band.
    const int band = static_cast<int>(GetSystemMetrics(SM_CYFRAME) * scale);
    if (point.y >= window.top + band)
        return hit;
    const int corner = static_cast<int>(GetSystemMetrics(SM_CXFRAME) * scale);
    if (point.x < window.left + corner)
        return static_cast<UINT>(HTTOPLEFT);
    if (point.x >= window.right - corner)
        return static_cast<UINT>(HTTOPRIGHT);
    return static_cast<UINT>(HTTOP);
}

BOOL CFlatFrameImpl::OnMouseMove(CPoint point)
{
    if (TrackResize(point))
        return TRUE;
    return CFrameImpl::OnMouseMove(point);
}

BOOL CFlatFrameImpl::OnLButtonUp(CPoint point)
{
    if (EndResize())
        return TRUE;
    return CFrameImpl::OnLButtonUp(point);
}

void CFlatFrameImpl::StopCaptionButtonsTracking()
{
    // The resize is given up before the base class stops its button tracking, so neither outlasts
    // this call.
    CancelResize();
    CFrameImpl::StopCaptionButtonsTracking();
}

// The reposition flag is ignored: the window rectangle is read afresh on each call.
void CFlatFrameImpl::UpdateShadows(BOOL)
{
    CFrameWnd* frame = GetFrame();
    if (!Settings::GetFlatWindow() || !HasWindow(frame))
        return;
    const bool show = ::IsWindowVisible(frame->m_hWnd) && !frame->IsZoomed() &&
                      (frame->GetStyle() & (WS_THICKFRAME | WS_BORDER)) != 0;
    RECT window{};
    ::GetWindowRect(frame->m_hWnd, &window);
    // Called with false as well, so the shadow owner also hears when the frame is hidden,
    // maximised or without a border.
    ShowShadows(show, window);
}

void CFlatFrameImpl::OnWindowPosChanging(WINDOWPOS* position)
{
    CFrameWnd* frame = GetFrame();
    if (position == nullptr || !HasWindow(frame) || !frame->IsZoomed())
        return;
    // The structure is passed on by reference because changes made to it now still decide where
    // the system puts the window.
    PlaceMaximizedInWorkArea(frame->m_hWnd, *position);
}
