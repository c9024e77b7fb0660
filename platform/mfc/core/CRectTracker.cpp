#include "platform/mfc/core/CRectTracker.h"

#include "platform/base/SystemInfo.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"

#include <algorithm>
#include <cstdlib>

namespace {

CRect NormalisedTrackerRect(const RECT& rect)
{
    return CRect(std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
                 std::max(rect.top, rect.bottom));
}

}

CRectTracker::CRectTracker() = default;

CRectTracker::CRectTracker(const RECT* rect, UINT style) : m_nStyle(style)
{
    if (rect != nullptr)
        m_rect = *rect;
}

int CRectTracker::GetHandleSize(const RECT* rect) const
{
    const CRect measured = NormalisedTrackerRect(rect != nullptr ? *rect : static_cast<const RECT&>(m_rect));
    int size = m_nHandleSize;
    if ((m_nStyle & resizeOutside) == 0)
        size = std::min(size, std::max(1, std::min(measured.Width(), measured.Height()) / 2));
    return size;
}

void CRectTracker::GetTrueRect(RECT* trueRect) const
{
    if (trueRect == nullptr)
        return;
    CRect rect = NormalisedTrackerRect(m_rect);
    int inflate = 0;
    if ((m_nStyle & (resizeOutside | hatchedBorder)) != 0)
        inflate += GetHandleSize() - 1;
    if ((m_nStyle & (solidLine | dottedLine)) != 0)
        ++inflate;
    rect.InflateRect(inflate, inflate);
    *trueRect = rect;
}

UINT CRectTracker::GetHandleMask() const
{
    UINT mask = 0x0F;   // the corners
    const int room = m_nHandleSize * 3;
    if (std::abs(m_rect.Width()) - room > 4)
        mask |= 0x50;   // the top and bottom sides' middles
    if (std::abs(m_rect.Height()) - room > 4)
        mask |= 0xA0;   // the left and right sides' middles
    return mask;
}

void CRectTracker::AdjustRect(int, RECT*)
{
}

void CRectTracker::OnChangedRect(const CRect&)
{
}

void CRectTracker::DrawTrackerRect(const RECT* rect, CWnd*, CDC* dc, CWnd*)
{
    if (rect == nullptr || dc == nullptr || dc->GetSafeHdc() == nullptr)
        return;
    // Inverting is its own undo: the erase draws the same frame again.
    const CRect band = NormalisedTrackerRect(*rect);
    const HDC hdc = dc->GetSafeHdc();
    const HGDIOBJ previous = SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    const int width = std::max(1, band.Width());
    const int height = std::max(1, band.Height());
    PatBlt(hdc, band.left, band.top, width, 1, PATINVERT);
    if (height > 1)
        PatBlt(hdc, band.left, band.top + height - 1, width, 1, PATINVERT);
    if (height > 2) {
        PatBlt(hdc, band.left, band.top + 1, 1, height - 2, PATINVERT);
        if (width > 1)
            PatBlt(hdc, band.left + width - 1, band.top + 1, 1, height - 2, PATINVERT);
    }
    SelectObject(hdc, previous);
    m_rectLast = band;
    m_sizeLast = CSize(1, 1);
}

BOOL CRectTracker::TrackRubberBand(CWnd* window, CPoint point, BOOL allowInvert)
{
    if (window == nullptr || !::IsWindow(window->GetSafeHwnd()) ||
        ::GetWindowThreadProcessId(window->GetSafeHwnd(), nullptr) != GetCurrentThreadId() || ::GetCapture() != nullptr)
        return FALSE;
    const HWND handle = window->GetSafeHwnd();
    const CRect saved = m_rect;
    m_rect = CRect(point.x, point.y, point.x, point.y);
    m_bErase = FALSE;
    m_bFinalErase = FALSE;
    window->UpdateWindow();
    ::SetCapture(handle);
    CClientDC dc(window);
    bool drawn = false;
    CRect drawnRect;
    bool released = false;

    // The rectangle from the press point to the cursor, as the tracker and its style allow.
    const auto follow = [&](const MSG& message) {
        const CRect previous = m_rect;
        CRect next(point.x, point.y, static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(message.lParam))),
                   static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(message.lParam))));
        if (!allowInvert) {
            next.right = std::max(next.right, next.left + static_cast<int>(m_sizeMin.cx));
            next.bottom = std::max(next.bottom, next.top + static_cast<int>(m_sizeMin.cy));
        }
        AdjustRect(hitBottomRight, &next);
        m_rect = next;
        if (m_rect == previous)
            return false;
        OnChangedRect(previous);
        return true;
    };

    for (;;) {
        if (::GetCapture() != handle)
            break;
        MSG message{};
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            // The quit message belongs to the thread's own loop.
            if (got == 0)
                ::PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (message.message == WM_MOUSEMOVE && message.hwnd == handle) {
            if (follow(message)) {
                if (drawn) {
                    m_bErase = TRUE;
                    DrawTrackerRect(&drawnRect, nullptr, &dc, window);
                }
                m_bErase = FALSE;
                DrawTrackerRect(&m_rect, nullptr, &dc, window);
                drawn = true;
                drawnRect = m_rect;
            }
            continue;
        }
        if (message.message == WM_LBUTTONUP && message.hwnd == handle) {
            follow(message);
            released = true;
            break;
        }
        if ((message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) || message.message == WM_RBUTTONDOWN)
            break;
        if (message.message == WM_KEYDOWN || message.message == WM_KEYUP || message.message == WM_CHAR)
            continue;   // keys belong to the band while it is dragged
        ::DispatchMessageW(&message);
    }
    if (drawn) {
        m_bErase = TRUE;
        m_bFinalErase = TRUE;
        DrawTrackerRect(&drawnRect, nullptr, &dc, window);
    }
    if (::GetCapture() == handle)
        ::ReleaseCapture();
    if (released) {
        m_rect = NormalisedTrackerRect(m_rect);
        if (!m_rect.IsRectEmpty())
            return TRUE;
    }
    m_rect = saved;
    return FALSE;
}
