/*
 * Draws, hit-tests and drags the rectangle held in m_rect. Drawing and hit testing work from the
 * same m_rect, style bits, handle size and handle mask, so the handles shown are the ones that can
 * be grabbed. Track and TrackRubberBand prepare m_rect and then run TrackHandle, a modal message
 * loop that turns mouse moves into new rectangles, offers them to AdjustRect, reports changes to
 * OnChangedRect and redraws the band through DrawTrackerRect. A cancelled loop leaves m_rect as
 * last dragged, so both callers keep a copy and put it back.
 */
#include "platform/mfc/core/CRectTracker.h"

#include "platform/base/SystemInfo.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/mfc/core/TrackerCursors.h"
#include "platform/mfc/core/TrackerGeometry.h"
#include "platform/mfc/core/TrackerResources.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"

#include <algorithm>
#include <cstdlib>

CRectTracker::CRectTracker() = default;

CRectTracker::CRectTracker(const RECT* rect, UINT style) : m_nStyle(style)
{
    // A null rectangle leaves m_rect all zero.
    if (rect != nullptr)
        m_rect = *rect;
}

int CRectTracker::GetHandleSize(const RECT* rect) const
{
    const CRect measured = NormalisedTrackerRect(rect != nullptr ? *rect : static_cast<const RECT&>(m_rect));
    int size = m_nHandleSize;
    // Handles inside the rectangle are cut to half its smaller side so that two fit next to each
    // other: a 10 by 30 rectangle with m_nHandleSize 8 gets min(8, 10 / 2) = 5. The inner max
    // keeps an empty rectangle from giving size 0.
    if ((m_nStyle & resizeOutside) == 0)
        size = std::min(size, std::max(1, std::min(measured.Width(), measured.Height()) / 2));
    return size;
}

void CRectTracker::GetTrueRect(RECT* trueRect) const
{
    if (trueRect != nullptr)
        *trueRect = TrackerTrueRect(m_rect, m_nStyle, GetHandleSize());
}

void CRectTracker::GetHandleRect(int handle, CRect* rect) const
{
    if (rect != nullptr)
        *rect = TrackerHandleRect(m_rect, m_nStyle, GetHandleSize(), handle);
}

int CRectTracker::HitTest(CPoint point) const
{
    // The mask comes from the virtual GetHandleMask, as in Draw, so a derived tracker that hides a
    // handle also stops it from being hit.
    return TrackerHitTest(m_rect, m_nStyle, GetHandleSize(), GetHandleMask(), point);
}

int CRectTracker::NormalizeHit(int handle) const
{
    // Only the eight handles index the tables below; hitMiddle and hitNothing lie outside them and
    // come back unchanged.
    if (handle < hitTopLeft || handle > hitLeft)
        return handle;
    // Across: the left and right handles change places; up and down: the top and bottom ones.
    static constexpr int kAcross[] = {hitTopRight, hitTopLeft, hitBottomLeft, hitBottomRight,
                                      hitTop,      hitLeft,    hitBottom,     hitRight};
    static constexpr int kUpDown[] = {hitBottomLeft, hitBottomRight, hitTopRight, hitTopLeft,
                                      hitBottom,     hitRight,       hitTop,      hitLeft};
    // Each swap undoes itself and the two do not affect each other, so a second call gives the
    // first number back. With both directions inverted, hitTopLeft (0) becomes hitTopRight (1) and
    // then hitBottomRight (2).
    if (m_rect.right < m_rect.left)
        handle = kAcross[handle];
    if (m_rect.bottom < m_rect.top)
        handle = kUpDown[handle];
    return handle;
}

void CRectTracker::Draw(CDC* dc) const
{
    if (dc == nullptr || dc->GetSafeHdc() == nullptr)
        return;
    const HDC hdc = dc->GetSafeHdc();
    // Both origins are set to zero for the drawing and put back at the end, along with the pen,
    // brush and background mode. A return added in between would have to restore them too.
    POINT windowOrigin{0, 0};
    POINT viewportOrigin{0, 0};
    ::SetWindowOrgEx(hdc, 0, 0, &windowOrigin);
    ::SetViewportOrgEx(hdc, 0, 0, &viewportOrigin);
    const CRect rect = NormalisedTrackerRect(m_rect);
    const HGDIOBJ oldPen = ::SelectObject(hdc, ::GetStockObject(BLACK_PEN));
    const HGDIOBJ oldBrush = ::SelectObject(hdc, ::GetStockObject(NULL_BRUSH));
    const int oldMode = ::GetBkMode(hdc);
    const int oldMix = ::GetROP2(hdc);
    if ((m_nStyle & (solidLine | dottedLine)) != 0) {
        // The line runs just outside the rectangle, where GetTrueRect counts it.
        ::SelectObject(hdc, (m_nStyle & dottedLine) != 0 ? TrackerDottedPen() : ::GetStockObject(BLACK_PEN));
        ::SetBkMode(hdc, TRANSPARENT);
        ::Rectangle(hdc, rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1);
    }
    if ((m_nStyle & (hatchInside | hatchedBorder)) != 0)
        ::UnrealizeObject(TrackerHatchBrush());
    if ((m_nStyle & hatchInside) != 0) {
        ::SelectObject(hdc, ::GetStockObject(NULL_PEN));
        ::SelectObject(hdc, TrackerHatchBrush());
        ::SetBkMode(hdc, TRANSPARENT);
        ::SetROP2(hdc, R2_MASKNOTPEN);
        ::Rectangle(hdc, rect.left + 1, rect.top + 1, rect.right, rect.bottom);
        ::SetROP2(hdc, oldMix);
    }
    if ((m_nStyle & hatchedBorder) != 0) {
        ::SelectObject(hdc, TrackerHatchBrush());
        ::SetBkMode(hdc, OPAQUE);
        // The border is four strips between the true rectangle and the inner one. The top and
        // bottom strips span the full outer width and the side strips only the inner height, so
        // the corners are painted once.
        CRect outer;
        GetTrueRect(&outer);
        constexpr DWORD kNotPattern = 0x000F0001;
        ::PatBlt(hdc, outer.left, outer.top, outer.Width(), rect.top - outer.top, kNotPattern);
        ::PatBlt(hdc, outer.left, rect.bottom, outer.Width(), outer.bottom - rect.bottom, kNotPattern);
        ::PatBlt(hdc, outer.left, rect.top, rect.left - outer.left, rect.Height(), kNotPattern);
        ::PatBlt(hdc, rect.right, rect.top, outer.right - rect.right, rect.Height(), kNotPattern);
    }
    if ((m_nStyle & (resizeInside | resizeOutside)) != 0) {
        const UINT mask = GetHandleMask();
        for (int handle = hitTopLeft; handle <= hitLeft; ++handle) {
            // Bit n of the mask stands for handle n.
            if ((mask & (1u << handle)) == 0)
                continue;
            CRect square;
            GetHandleRect(handle, &square);
            ::PatBlt(hdc, square.left, square.top, square.Width(), square.Height(), BLACKNESS);
        }
    }
    ::SetBkMode(hdc, oldMode);
    ::SelectObject(hdc, oldPen);
    ::SelectObject(hdc, oldBrush);
    ::SetWindowOrgEx(hdc, windowOrigin.x, windowOrigin.y, nullptr);
    ::SetViewportOrgEx(hdc, viewportOrigin.x, viewportOrigin.y, nullptr);
}

BOOL CRectTracker::SetCursor(CWnd* window, UINT hitTest) const
{
    if (hitTest != HTCLIENT || window == nullptr || window->GetSafeHwnd() == nullptr)
        return FALSE;
    // The position is read from the system and converted to client coordinates, so m_rect must be
    // in client coordinates of this window.
    POINT point{};
    ::GetCursorPos(&point);
    ::ScreenToClient(window->GetSafeHwnd(), &point);
    int hit = HitTest(point);
    if (hit == hitNothing)
        return FALSE;
    // HitTest answers hitMiddle on a hatched border as well; a point there, outside the rectangle
    // proper, gets an index of its own past hitMiddle.
    if (hit == hitMiddle && (m_nStyle & hatchedBorder) != 0 && !NormalisedTrackerRect(m_rect).PtInRect(point))
        hit = 9;
    HCURSOR cursor = LoadTrackerCursor(hit);
    ::SetCursor(cursor);
    return TRUE;
}

UINT CRectTracker::GetHandleMask() const
{
    UINT mask = 0x0F;   // the corners
    // With the default handle size of 8 the room is 24, so a middle handle appears from a side
    // length of 29: 28 - 24 is 4, which is not enough. The absolute values let an inverted
    // rectangle count by its real extent.
    const int room = m_nHandleSize * 3;
    if (std::abs(m_rect.Width()) - room > 4)
        mask |= 0x50;   // the top and bottom sides' middles
    if (std::abs(m_rect.Height()) - room > 4)
        mask |= 0xA0;   // the left and right sides' middles
    return mask;
}

// Does nothing by default. TrackHandle calls it after the minimum size has been applied, so an
// override has the last word on the rectangle.
void CRectTracker::AdjustRect(int, RECT*)
{
}

void CRectTracker::OnChangedRect(const CRect&)
{
}

// Draws the frame as up to four lines that share no pixel, because a pixel inverted twice would
// vanish. For a 5 by 4 band these are two rows of 5 and two columns of 2, 14 pixels in all. An
// override that does not invert must look at m_bErase to tell erasing from drawing.
void CRectTracker::DrawTrackerRect(const RECT* rect, CWnd*, CDC* dc, CWnd*)
{
    if (rect == nullptr || dc == nullptr || dc->GetSafeHdc() == nullptr)
        return;
    // Inverting is its own undo: the erase draws the same frame again.
    const CRect band = NormalisedTrackerRect(*rect);
    const HDC hdc = dc->GetSafeHdc();
    const HGDIOBJ previous = SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    // A band without extent still shows as one pixel.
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
    const CRect saved = m_rect;
    m_bAllowInvert = allowInvert;
    // The band starts with no extent at the press point, and its bottom right corner is dragged
    // from there.
    m_rect = CRect(point.x, point.y, point.x, point.y);
    // TrackHandle also answers TRUE for a plain click, which leaves the rectangle empty; the
    // second test turns that into a cancelled drag.
    if (TrackHandle(hitBottomRight, window, point, nullptr) && !m_rect.IsRectEmpty())
        return TRUE;
    m_rect = saved;
    return FALSE;
}

BOOL CRectTracker::Track(CWnd* window, CPoint point, BOOL allowInvert, CWnd* clipTo)
{
    const int hit = HitTest(point);
    if (hit == hitNothing)
        return FALSE;
    m_bAllowInvert = allowInvert;
    const CRect saved = m_rect;
    // The hit is numbered on the normalised rectangle, the one tracking works on.
    m_rect = NormalisedTrackerRect(m_rect);
    // A release without a change counts as no tracking. The comparison uses the normalised copy,
    // as normalising alone is not a change by the user; the original, possibly inverted, is then
    // put back.
    if (TrackHandle(hit, window, point, clipTo) && m_rect != NormalisedTrackerRect(saved))
        return TRUE;
    m_rect = saved;
    return FALSE;
}

namespace {

// The edges a handle moves.
struct MovedEdges {
    LONG* x = nullptr;   // the left or right edge, or null
    LONG* y = nullptr;   // the top or bottom edge, or null
};

// The pointers lead into the rectangle passed in, so they are valid only as long as it lives, and
// each new rectangle needs a call of its own.
MovedEdges EdgesOf(int handle, CRect& rect)
{
    switch (handle) {
    case CRectTracker::hitTopLeft: return {&rect.left, &rect.top};
    case CRectTracker::hitTopRight: return {&rect.right, &rect.top};
    case CRectTracker::hitBottomRight: return {&rect.right, &rect.bottom};
    case CRectTracker::hitBottomLeft: return {&rect.left, &rect.bottom};
    case CRectTracker::hitTop: return {nullptr, &rect.top};
    case CRectTracker::hitRight: return {&rect.right, nullptr};
    case CRectTracker::hitBottom: return {nullptr, &rect.bottom};
    case CRectTracker::hitLeft: return {&rect.left, nullptr};
    default: return {&rect.left, &rect.top};   // the whole rectangle, by its top-left corner
    }
}

// Keeps the moved edge at least `minimum` from the opposite one: on its own side without
// inversion, else on whichever side it lies.
void KeepApart(LONG& moved, LONG opposite, bool movedIsFar, LONG minimum, bool allowInvert)
{
    // The extent is positive while the moved edge is on its own side. With opposite 100, minimum
    // 10 and a right edge dragged to 95, it is -5: without inversion the edge goes to 110, with
    // inversion to 90.
    const LONG extent = movedIsFar ? moved - opposite : opposite - moved;
    const LONG measured = allowInvert ? std::abs(extent) : extent;
    if (measured >= minimum)
        return;
    const bool normalSide = !allowInvert || extent >= 0;
    const LONG sign = (movedIsFar == normalSide) ? 1 : -1;
    moved = opposite + sign * minimum;
}

}

BOOL CRectTracker::TrackHandle(int handle, CWnd* window, CPoint point, CWnd* clipTo)
{
    // Capture and message queue both belong to a thread, so the loop can serve only a window of
    // the calling thread. A capture already held is left with its owner.
    if (window == nullptr || !::IsWindow(window->GetSafeHwnd()) ||
        ::GetWindowThreadProcessId(window->GetSafeHwnd(), nullptr) != GetCurrentThreadId() || ::GetCapture() != nullptr)
        return FALSE;
    const HWND handleWindow = window->GetSafeHwnd();
    m_bErase = FALSE;
    m_bFinalErase = FALSE;
    // Pending painting is done before the band appears; painting over an inverted frame would make
    // the later erase leave traces.
    window->UpdateWindow();
    if (clipTo != nullptr)
        clipTo->UpdateWindow();
    // Where the point lies from the edges it moves, and the rectangle's sides for a move.
    const MovedEdges start = EdgesOf(handle, m_rect);
    // Keeps the grabbed edge from jumping to the cursor: with the right edge at 200 and the press
    // at 203 the offset is 3, so a cursor at 250 puts the edge at 247. A direction that the handle
    // does not move gets 0.
    const CPoint offset(start.x != nullptr ? point.x - *start.x : 0, start.y != nullptr ? point.y - *start.y : 0);
    const CSize size(m_rect.Width(), m_rect.Height());
    ::SetCapture(handleWindow);
    CClientDC dc(clipTo != nullptr ? clipTo : window);
    bool drawn = false;
    CRect drawnRect;
    bool released = false;

    // The rectangle the message's point gives, as the tracker and its style allow.
    const auto follow = [&](const MSG& message) {
        const CRect previous = m_rect;
        // The words are taken as signed because the captured mouse can be left of or above the
        // client area: 0xFFF6 means -10, not 65526.
        const CPoint at(static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(message.lParam))),
                        static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(message.lParam))));
        CRect next = m_rect;
        // Taken from next, not from m_rect, so that m_rect stays untouched until AdjustRect has
        // run.
        const MovedEdges edges = EdgesOf(handle, next);
        if (edges.x != nullptr)
            *edges.x = at.x - offset.x;
        if (edges.y != nullptr)
            *edges.y = at.y - offset.y;
        if (handle == hitMiddle) {
            // Only the top left corner followed the cursor; the size kept from the start carries
            // the other two sides along.
            next.right = next.left + size.cx;
            next.bottom = next.top + size.cy;
        } else {
            const bool allowInvert = m_bAllowInvert != FALSE;
            if (edges.x == &next.right)
                KeepApart(next.right, next.left, true, m_sizeMin.cx, allowInvert);
            else if (edges.x == &next.left)
                KeepApart(next.left, next.right, false, m_sizeMin.cx, allowInvert);
            if (edges.y == &next.bottom)
                KeepApart(next.bottom, next.top, true, m_sizeMin.cy, allowInvert);
            else if (edges.y == &next.top)
                KeepApart(next.top, next.bottom, false, m_sizeMin.cy, allowInvert);
        }
        AdjustRect(handle, &next);
        m_rect = next;
        // Without a change there is neither a notification nor a redraw, which avoids flicker.
        // Otherwise OnChangedRect gets the old rectangle while m_rect already holds the new one,
        // which may still be inverted.
        if (m_rect == previous)
            return false;
        OnChangedRect(previous);
        return true;
    };

    for (;;) {
        // Checked before each wait, since a message dispatched below can make the window lose the
        // capture. Leaving here counts as cancelled.
        if (::GetCapture() != handleWindow)
            break;
        MSG message{};
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            // The quit message belongs to the thread's own loop.
            if (got == 0)
                ::PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (message.message == WM_MOUSEMOVE && message.hwnd == handleWindow) {
            if (follow(message)) {
                // The old band must be erased at the place where it was drawn, kept in drawnRect,
                // as m_rect has already moved on. The first move has nothing to erase.
                if (drawn) {
                    m_bErase = TRUE;
                    DrawTrackerRect(&drawnRect, clipTo, &dc, window);
                }
                m_bErase = FALSE;
                DrawTrackerRect(&m_rect, clipTo, &dc, window);
                drawn = true;
                drawnRect = m_rect;
            }
            continue;
        }
        if (message.message == WM_LBUTTONUP && message.hwnd == handleWindow) {
            // The release point counts as a last move, but its band is not drawn; drawnRect still
            // describes the one on the screen.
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
    // Runs for a release and a cancel alike, so no band stays behind.
    if (drawn) {
        m_bErase = TRUE;
        m_bFinalErase = TRUE;
        DrawTrackerRect(&drawnRect, clipTo, &dc, window);
    }
    // After a lost capture another window may hold it, and that one is left alone.
    if (::GetCapture() == handleWindow)
        ::ReleaseCapture();
    m_bErase = FALSE;
    m_bFinalErase = FALSE;
    if (released) {
        m_rect = NormalisedTrackerRect(m_rect);
        return TRUE;
    }
    return FALSE;
}
