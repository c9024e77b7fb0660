#include "ui/dialogs/CLayeredTracker.h"

#include "platform/mfc/core/CBrush.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/window/LayeredWindows.h"

#include <algorithm>
#include <utility>

const MessageMap* CLayeredTracker::CLayeredWnd::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_PAINT, &CLayeredWnd::OnPaint>(),
        WindowMessageEntry<WM_ERASEBKGND, &CLayeredWnd::OnEraseBkgnd>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

BOOL CLayeredTracker::CLayeredWnd::Create(std::function<CSize()> borderSize)
{
    m_borderSize = std::move(borderSize);
    const LPCWSTR className = AfxRegisterWndClass(0);
    if (className == nullptr)
        return FALSE;
    if (!CreateEx(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT | WS_EX_TOPMOST, className, L"",
                  WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 0, 0, nullptr, nullptr))
        return FALSE;
    ModifyStyleEx(0, WS_EX_LAYERED);
    return ::SetLayeredWindowAttributes(m_hWnd, kColorKey, 0, LWA_COLORKEY);
}

BOOL CLayeredTracker::CLayeredWnd::OnEraseBkgnd(HDC)
{
    return TRUE;
}

void CLayeredTracker::CLayeredWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CSize border = m_borderSize ? m_borderSize() : CSize(0, 0);
    const CSize thickness = border;
    CRect inside = client;
    CBrush black(RGB(0, 0, 0));
    while (border.cx > 0 || border.cy > 0) {
        dc.FrameRect(&inside, &black);
        inside.DeflateRect(border.cx > 0 ? 1 : 0, border.cy > 0 ? 1 : 0);
        if (border.cx > 0)
            --border.cx;
        if (border.cy > 0)
            --border.cy;
    }
    dc.FillSolidRect(&inside, kColorKey);
    // The halftone over the black frame makes the band checkered.
    dc.DrawDragRect(&client, thickness, nullptr, CSize(0, 0));
}

CLayeredTracker::CLayeredTracker(CWnd* view) : m_view(view)
{
    m_nStyle = hatchedBorder;
    m_sizeMin = CSize(0, 0);
    m_rectLast.SetRectEmpty();
    m_sizeLast = CSize(0, 0);
    m_band.Create([this] { return GetBorderSize(); });
}

CLayeredTracker::~CLayeredTracker()
{
    if (m_band.GetSafeHwnd() != nullptr)
        m_band.DestroyWindow();
}

CSize CLayeredTracker::GetBorderSize() const
{
    if (m_bFinalErase)
        return {0, 0};
    if ((m_nStyle & hatchedBorder) != 0) {
        const int thickness = std::max(GetHandleSize(&m_rect) - 1, 1);
        return {thickness, thickness};
    }
    return {1, 1};
}

CRect CLayeredTracker::BandRect() const
{
    CRect band = m_rect;
    band.NormalizeRect();
    if (!m_bFinalErase && (m_nStyle & hatchedBorder) != 0) {
        const int grow = std::max(m_nHandleSize - 1, 1);
        band.InflateRect(grow, grow);
    }
    if (m_view != nullptr && m_view->GetSafeHwnd() != nullptr)
        m_view->ClientToScreen(&band);
    return band;
}

void CLayeredTracker::DrawTrackerRect(const RECT*, CWnd*, CDC*, CWnd*)
{
    if (m_bFinalErase && m_band.GetSafeHwnd() != nullptr) {
        m_band.Invalidate(FALSE);
        m_band.UpdateWindow();
    }
}

void CLayeredTracker::OnChangedRect(const CRect&)
{
    if (m_band.GetSafeHwnd() == nullptr)
        return;
    const CRect band = BandRect();
    m_band.SetWindowPos(nullptr, band.left, band.top, band.Width(), band.Height(),
                        SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOREDRAW);
    m_band.Invalidate(FALSE);
}
