#include "ui/dialogs/CFlatWindowShadowOwner.h"

#include "platform/display/Monitors.h"
#include "platform/display/SystemInformation.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"
#include "settings/GeneralSwitchSettings.h"
#include "ui/dialogs/CFlatWindowShadow.h"
#include "ui/dialogs/CFlatWindowShadowMask.h"

#include <algorithm>

namespace {

bool MovesLeft(UINT code)
{
    return code == HTLEFT || code == HTTOPLEFT || code == HTBOTTOMLEFT;
}

bool MovesRight(UINT code)
{
    return code == HTRIGHT || code == HTTOPRIGHT || code == HTBOTTOMRIGHT;
}

bool MovesTop(UINT code)
{
    return code == HTTOP || code == HTTOPLEFT || code == HTTOPRIGHT;
}

bool MovesBottom(UINT code)
{
    return code == HTBOTTOM || code == HTBOTTOMLEFT || code == HTBOTTOMRIGHT;
}

// The recorded extent plus the mouse's travel, kept within the track sizes; the minimum wins
// when a window's answer puts it above the maximum.
int TrackedExtent(int recorded, int travel, LONG minimum, LONG maximum)
{
    return std::max<int>(minimum, std::min<int>(recorded + travel, maximum));
}

constexpr std::size_t kSideCount = 4;

}

CFlatWindowShadowOwner::CFlatWindowShadowOwner() = default;

CFlatWindowShadowOwner::~CFlatWindowShadowOwner()
{
    DestroyShadows();
}

bool CFlatWindowShadowOwner::IsSizable()
{
    const CWnd* window = GetWindow();
    return window != nullptr && window->m_hWnd != nullptr && (window->GetStyle() & WS_THICKFRAME) != 0;
}

void CFlatWindowShadowOwner::BeginResize(UINT hitCode, CPoint point)
{
    CWnd* window = GetWindow();
    if (hitCode < static_cast<UINT>(HTLEFT) || hitCode > static_cast<UINT>(HTBOTTOMRIGHT) || window == nullptr ||
        window->m_hWnd == nullptr)
        return;
    RECT rect{};
    if (!::GetWindowRect(window->m_hWnd, &rect))
        return;
    m_resizeHitCode = hitCode;
    m_resizeStartPoint = point;
    m_resizeStartRect = rect;
    m_resizeTracking = true;
    ::SetCapture(window->m_hWnd);
}

bool CFlatWindowShadowOwner::TrackResize(CPoint point)
{
    if (!m_resizeTracking)
        return false;
    CWnd* window = GetWindow();
    // A loop whose window lost the mouse to another ends there: a later move without the button
    // must not go on resizing.
    if (window == nullptr || window->m_hWnd == nullptr || ::GetCapture() != window->m_hWnd) {
        m_resizeTracking = false;
        m_resizeHitCode = 0;
        return false;
    }
    MINMAXINFO limits{};
    if (IsSizable())
        limits.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    else
        limits.ptMinTrackSize = {m_resizeStartRect.Width(), m_resizeStartRect.Height()};
    limits.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    RECT work{};
    if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) {
        limits.ptMaxSize = {work.right - work.left, work.bottom - work.top};
        limits.ptMaxPosition = {work.left, work.top};
    }
    ::SendMessageW(window->m_hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));

    const CRect& start = m_resizeStartRect;
    CRect rect = start;
    const int dx = point.x - m_resizeStartPoint.x;
    const int dy = point.y - m_resizeStartPoint.y;
    if (MovesLeft(m_resizeHitCode))
        rect.left = start.right - TrackedExtent(start.Width(), -dx, limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x);
    else if (MovesRight(m_resizeHitCode))
        rect.right = start.left + TrackedExtent(start.Width(), dx, limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x);
    if (MovesTop(m_resizeHitCode))
        rect.top = start.bottom - TrackedExtent(start.Height(), -dy, limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y);
    else if (MovesBottom(m_resizeHitCode))
        rect.bottom = start.top + TrackedExtent(start.Height(), dy, limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y);

    RECT current{};
    ::GetWindowRect(window->m_hWnd, &current);
    if (rect != CRect(current))
        MoveWindowTo(rect);
    return true;
}

void CFlatWindowShadowOwner::MoveWindowTo(const CRect& rect)
{
    CWnd* window = GetWindow();
    if (window == nullptr || window->m_hWnd == nullptr)
        return;
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    if ((window->GetStyle() & WS_CHILD) != 0)
        ::MapWindowPoints(nullptr, ::GetParent(window->m_hWnd), corners, 2);
    ::SetWindowPos(window->m_hWnd, nullptr, corners[0].x, corners[0].y, corners[1].x - corners[0].x,
                   corners[1].y - corners[0].y, SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
}

bool CFlatWindowShadowOwner::EndResize()
{
    if (!m_resizeTracking)
        return false;
    // Cleared first: releasing the capture sends WM_CAPTURECHANGED, which cancels the loop again.
    m_resizeTracking = false;
    m_resizeHitCode = 0;
    const CWnd* window = GetWindow();
    if (window != nullptr && window->m_hWnd != nullptr && ::GetCapture() == window->m_hWnd)
        ::ReleaseCapture();
    return true;
}

bool CFlatWindowShadowOwner::CancelResize()
{
    return EndResize();
}

UINT CFlatWindowShadowOwner::GetResizeHitCode(UINT hitCode)
{
    return IsSizable() ? hitCode : 0;
}

void CFlatWindowShadowOwner::CreateShadows()
{
    if (m_shadowMask == nullptr)
        m_shadowMask =
            std::make_unique<CFlatWindowShadowMask>(GetFlatShadowSize(), Settings::GetFlatWindowShadowOpacity() & 0xFF);
    for (std::size_t side = 0; side < kSideCount; ++side) {
        if (m_shadows[side] == nullptr)
            m_shadows[side] = std::make_unique<CFlatWindowShadow>(*this, static_cast<ShadowSide>(side), *m_shadowMask);
        if (m_shadows[side]->m_hWnd == nullptr)
            m_shadows[side]->Create();
    }
}

void CFlatWindowShadowOwner::ShowShadows(bool show, const RECT& ownerRect)
{
    const CWnd* window = GetWindow();
    if (window == nullptr || window->m_hWnd == nullptr)
        return;
    // Hiding shadows that were never shown needs no windows.
    if (show)
        CreateShadows();
    PlaceShadows(ownerRect);
    for (const auto& shadow : m_shadows) {
        if (shadow == nullptr || shadow->m_hWnd == nullptr)
            continue;
        const bool visible = ::IsWindowVisible(shadow->m_hWnd) != FALSE;
        if (visible != show)
            ::ShowWindow(shadow->m_hWnd, show ? SW_SHOWNOACTIVATE : SW_HIDE);
    }
}

void CFlatWindowShadowOwner::PlaceShadows(const RECT& ownerRect)
{
    const CWnd* window = GetWindow();
    if (window == nullptr || window->m_hWnd == nullptr || m_shadowMask == nullptr)
        return;
    HDWP positions = BeginDeferWindowPos(static_cast<int>(kSideCount));
    for (const auto& shadow : m_shadows) {
        if (positions == nullptr)
            return;
        if (shadow == nullptr || shadow->m_hWnd == nullptr)
            continue;
        const RECT place = CFlatWindowShadow::GetPlacement(shadow->GetSide(), ownerRect, m_shadowMask->GetShadowSize());
        positions = DeferWindowPos(positions, shadow->m_hWnd, window->m_hWnd, place.left, place.top,
                                   place.right - place.left, place.bottom - place.top, SWP_NOACTIVATE);
    }
    if (positions == nullptr || !EndDeferWindowPos(positions))
        return;
    for (const auto& shadow : m_shadows) {
        if (shadow != nullptr && shadow->m_hWnd != nullptr && ::IsWindowVisible(shadow->m_hWnd))
            ::RedrawWindow(shadow->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
}

void CFlatWindowShadowOwner::DestroyShadows()
{
    for (const auto& shadow : m_shadows) {
        if (shadow != nullptr && shadow->m_hWnd != nullptr)
            shadow->DestroyWindow();
    }
}

CFlatWindowShadow* CFlatWindowShadowOwner::GetShadow(ShadowSide side) const
{
    return m_shadows[static_cast<std::size_t>(side)].get();
}
