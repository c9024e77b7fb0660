#include "measurements/objects/CShutterRectTracker.h"

#include "frames/generic/ViewModes.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/PenFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/mfc/core/TrackerCursors.h"
#include "platform/registry/ProfileFunctions.h"
#include "platform/window/InputFunctions.h"
#include "views/bitmap/CBitmapView.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace {

CRect Normalised(const RECT& rect)
{
    CRect normalised(rect);
    normalised.NormalizeRect();
    return normalised;
}

int ShapeOf(CBitmapView* view)
{
    if (view == nullptr)
        return CShutterRectTracker::noShape;
    const int code = view->GetActionCode(0, POINT{0, 0});
    const int manual = view->GetManualShutterType();
    if (code == frames::VM_SHUTTER_RECTANGLE || code == frames::VM_ACTIVE_SHUTTER_RECTANGLE ||
        manual == CShutterRectTracker::rectangleShape)
        return CShutterRectTracker::rectangleShape;
    if (code == frames::VM_SHUTTER_ELLIPSE || code == frames::VM_ACTIVE_SHUTTER_ELLIPSE ||
        manual == CShutterRectTracker::ellipseShape)
        return CShutterRectTracker::ellipseShape;
    return CShutterRectTracker::noShape;
}

}

const CShutterRectTracker::SharedResources& CShutterRectTracker::Shared()
{
    static SharedResources shared;
    static std::once_flag made;
    std::call_once(made, [] {
        const WORD rows[] = {0x1111, 0x2222, 0x4444, 0x8888, 0x1111, 0x2222, 0x4444, 0x8888};
        BYTE bits[16];
        for (int i = 0; i < 8; ++i) {
            bits[2 * i] = static_cast<BYTE>(rows[i] & 0xFF);
            bits[2 * i + 1] = static_cast<BYTE>(rows[i] >> 8);
        }
        const HBITMAP pattern = ::CreateBitmap(8, 8, 1, 1, bits);
        if (pattern != nullptr) {
            shared.hatchBrush = ::CreatePatternBrush(pattern);
            // The brush keeps its own copy of the pattern.
            ::DeleteObject(pattern);
        }
        shared.dottedPen = ::CreatePen(PS_DOT, 0, RGB(0, 0, 0));
        shared.handleSize = static_cast<int>(::GetProfileIntW(L"windows", L"oleinplaceborderwidth", 4));
        for (int handle = 0; handle < 10; ++handle)
            shared.cursors[handle] = LoadTrackerCursor(handle);
    });
    return shared;
}

CShutterRectTracker::CShutterRectTracker(const RECT& rect, UINT style, CBitmapView* view)
    : m_nStyle(style), m_rect(rect), m_rectInitial(rect), m_view(view)
{
    m_nHandleSize = Shared().handleSize;
    m_sizeMin = CSize(2 * m_nHandleSize, 2 * m_nHandleSize);
    m_nShape = ShapeOf(view);
}

CShutterRectTracker::~CShutterRectTracker()
{
    if (m_captureWindow != nullptr && m_captureWindow->GetSafeHwnd() != nullptr &&
        ::GetCapture() == m_captureWindow->GetSafeHwnd())
        ::ReleaseCapture();
}

void CShutterRectTracker::DrawTrackerRect(const RECT*, CWnd*, CDC*, CWnd*) {}

void CShutterRectTracker::OnChangedRect(const RECT&) {}

UINT CShutterRectTracker::GetHandleMask() const
{
    UINT mask = 0xFF;
    const int room = 3 * m_nHandleSize;
    if (std::abs(m_rect.Width()) - room < 5)
        mask &= ~0x50u; // the top and bottom middles
    if (std::abs(m_rect.Height()) - room < 5)
        mask &= ~0xA0u; // the right and left middles
    return mask;
}

int CShutterRectTracker::GetHandleSize(const RECT* rect) const
{
    const CRect measured = Normalised(rect != nullptr ? *rect : static_cast<const RECT&>(m_rect));
    int size = m_nHandleSize;
    if ((m_nStyle & resizeOutside) == 0) {
        const int smaller = std::min(measured.Width(), measured.Height());
        if (2 * size > smaller)
            size = smaller / 2;
    }
    return size;
}

RECT CShutterRectTracker::GetTrueRect() const
{
    CRect rect = Normalised(m_rect);
    int grow = 0;
    if ((m_nStyle & (hatchedBorder | resizeOutside)) != 0)
        grow += GetHandleSize() - 1;
    if ((m_nStyle & (solidLine | dottedLine)) != 0)
        ++grow;
    rect.InflateRect(grow, grow);
    return rect;
}

RECT CShutterRectTracker::GetHandleRect(int handle) const
{
    CRect box = Normalised(m_rect);
    if ((m_nStyle & (solidLine | dottedLine)) != 0)
        box.InflateRect(1, 1);
    const int size = GetHandleSize();
    if ((m_nStyle & resizeOutside) != 0)
        box.InflateRect(size - 1, size - 1);
    const int width = box.Width();
    const int height = box.Height();
    POINT corner{};
    switch (handle) {
    case hitTopLeft:
        corner = POINT{box.left, box.top};
        break;
    case hitTopRight:
        corner = POINT{box.right - size, box.top};
        break;
    case hitBottomRight:
        corner = POINT{box.right - size, box.bottom - size};
        break;
    case hitBottomLeft:
        corner = POINT{box.left, box.bottom - size};
        break;
    case hitTop:
        corner = POINT{box.left + (width - size) / 2, box.top};
        break;
    case hitRight:
        corner = POINT{box.right - size, box.top + (height - size) / 2};
        break;
    case hitBottom:
        corner = POINT{box.left + (width - size) / 2, box.bottom - size};
        break;
    case hitLeft:
        corner = POINT{box.left, box.top + (height - size) / 2};
        break;
    default:
        return RECT{0, 0, 0, 0};
    }
    return RECT{corner.x, corner.y, corner.x + size, corner.y + size};
}

int CShutterRectTracker::HitTestHandles(POINT point) const
{
    if (!CRect(GetTrueRect()).PtInRect(point))
        return hitNothing;
    const UINT mask = GetHandleMask();
    for (int handle = hitTopLeft; handle <= hitLeft; ++handle)
        if ((mask & (1u << handle)) != 0 && CRect(GetHandleRect(handle)).PtInRect(point))
            return handle;
    if ((m_nStyle & hatchedBorder) != 0)
        return hitMiddle;
    CRect inside = Normalised(m_rect);
    if ((m_nStyle & (solidLine | dottedLine)) != 0)
        inside.InflateRect(1, 1);
    return inside.PtInRect(point) ? hitMiddle : hitNothing;
}

bool CShutterRectTracker::SetHandleCursor(CWnd* view, UINT hitTest)
{
    if (hitTest != HTCLIENT || view == nullptr || view->GetSafeHwnd() == nullptr)
        return false;
    POINT point{0, 0};
    ::GetCursorPos(&point);
    view->ScreenToClient(&point);
    int handle = HitTestHandles(point);
    if (handle == hitNothing)
        return false;
    if (handle == hitMiddle && (m_nStyle & hatchedBorder) != 0 && !Normalised(m_rect).PtInRect(point))
        handle = hitBetweenHandles;
    ::SetCursor(Shared().cursors[handle]);
    return true;
}

void CShutterRectTracker::AdjustRect(int handle, RECT* rect)
{
    if (rect == nullptr || handle == hitMiddle)
        return;
    // Puts the moved edge at the minimum from the opposite one when the extent is short of it: on
    // the side where it lies when the rectangle may turn inside out, else on its own side.
    const bool invert = m_bAllowInvert != FALSE;
    const auto keep = [invert](LONG& moved, LONG opposite, bool movedIsFar, LONG minimum) {
        const LONG extent = movedIsFar ? moved - opposite : opposite - moved;
        const LONG measured = invert ? std::abs(extent) : extent;
        if (measured >= minimum)
            return;
        const bool ownSide = !invert || extent >= 0;
        moved = (movedIsFar == ownSide) ? opposite + minimum : opposite - minimum;
    };
    switch (handle) {
    case hitTopLeft:
    case hitBottomLeft:
    case hitLeft:
        keep(rect->left, rect->right, false, m_sizeMin.cx);
        break;
    case hitTopRight:
    case hitBottomRight:
    case hitRight:
        keep(rect->right, rect->left, true, m_sizeMin.cx);
        break;
    default:
        break;
    }
    switch (handle) {
    case hitTopLeft:
    case hitTopRight:
    case hitTop:
        keep(rect->top, rect->bottom, false, m_sizeMin.cy);
        break;
    case hitBottomLeft:
    case hitBottomRight:
    case hitBottom:
        keep(rect->bottom, rect->top, true, m_sizeMin.cy);
        break;
    default:
        break;
    }
}

bool CShutterRectTracker::Track(CWnd* view, POINT point, bool allowInvert, CWnd* clipTo)
{
    const int handle = HitTestHandles(point);
    if (handle == hitNothing)
        return false;
    m_bAllowInvert = allowInvert ? TRUE : FALSE;
    return TrackHandle(handle, view, point, clipTo);
}

bool CShutterRectTracker::TrackRubberBand(CWnd* view, POINT point, bool allowInvert)
{
    m_captureWindow = view;
    m_bAllowInvert = allowInvert ? TRUE : FALSE;
    m_rect = CRect(point.x, point.y, point.x, point.y);
    return TrackHandle(hitBottomRight, view, point, nullptr);
}
