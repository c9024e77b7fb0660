// The tracking loop of the shutter tracker: the rectangle follows the mouse on the thread's own
// message loop while the view holds the capture.
#include "measurements/objects/CShutterRectTracker.h"

#include "core/geometry/Plane.h"
#include "measurements/objects/LabelViewQueries.h"
#include "objectmodel/Image.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "views/base/CBaseView.h"

#include <optional>

namespace {

// The edges a handle moves; the move area moves the rectangle by its top-left corner.
struct MovedEdges {
    LONG* x = nullptr;
    LONG* y = nullptr;
};

MovedEdges EdgesOf(int handle, RECT& rect)
{
    switch (handle) {
    case CShutterRectTracker::hitTopLeft:
        return {&rect.left, &rect.top};
    case CShutterRectTracker::hitTopRight:
        return {&rect.right, &rect.top};
    case CShutterRectTracker::hitBottomRight:
        return {&rect.right, &rect.bottom};
    case CShutterRectTracker::hitBottomLeft:
        return {&rect.left, &rect.bottom};
    case CShutterRectTracker::hitTop:
        return {nullptr, &rect.top};
    case CShutterRectTracker::hitRight:
        return {&rect.right, nullptr};
    case CShutterRectTracker::hitBottom:
        return {nullptr, &rect.bottom};
    case CShutterRectTracker::hitLeft:
        return {&rect.left, nullptr};
    default:
        return {&rect.left, &rect.top};
    }
}

// The DC the tracking draws on: the clip window's from the window cache, else the view's.
class TrackingDC {
public:
    TrackingDC(HWND view, HWND clipTo) : m_window(clipTo != nullptr ? clipTo : view)
    {
        const HDC dc = clipTo != nullptr ? ::GetDCEx(clipTo, nullptr, DCX_CACHE) : ::GetDC(view);
        if (dc != nullptr)
            m_dc.Attach(dc);
    }
    ~TrackingDC()
    {
        if (const HDC dc = m_dc.Detach(); dc != nullptr)
            ::ReleaseDC(m_window, dc);
    }
    TrackingDC(const TrackingDC&) = delete;
    TrackingDC& operator=(const TrackingDC&) = delete;
    CDC* Get() { return &m_dc; }

private:
    HWND m_window;
    CDC m_dc;
};

// What the view shows at the start, to tell afterwards whether it went on to something else.
struct ShownContent {
    LabelView::Context context = LabelView::Context::None;
    utility::intrusive_ptr<odm::Image> image;
    std::optional<zolib::Plane> plane;
};

ShownContent ContentOf(CBaseView* view)
{
    ShownContent shown;
    shown.context = LabelView::GetContext(view);
    if (shown.context == LabelView::Context::Image) {
        shown.image = LabelView::GetShownImage(view);
    } else if (shown.context == LabelView::Context::Section) {
        zolib::Plane plane;
        if (LabelView::GetSectionPlane(view, plane))
            shown.plane = plane;
    }
    return shown;
}

bool ContentChanged(const ShownContent& before, const ShownContent& after)
{
    if (before.context == LabelView::Context::Image)
        return before.image != after.image;
    if (before.context == LabelView::Context::Section)
        // Plane equality takes the plane with its normal reversed as the same plane.
        return before.plane.has_value() != after.plane.has_value() ||
               (before.plane.has_value() && !(*before.plane == *after.plane));
    return false;
}

bool IsInsideWindow(HWND window)
{
    POINT cursor{0, 0};
    RECT screen{0, 0, 0, 0};
    ::GetCursorPos(&cursor);
    ::GetWindowRect(window, &screen);
    return CRect(screen).PtInRect(cursor) != FALSE;
}

}

bool CShutterRectTracker::TrackHandle(int handle, CWnd* view, POINT point, CWnd* clipTo)
{
    m_rectSaved = m_rect;
    m_captureWindow = view;
    m_clipWindow = clipTo;
    if (::GetCapture() != nullptr || view == nullptr || ::IsWindow(view->GetSafeHwnd()) == FALSE)
        return false;
    const HWND window = view->GetSafeHwnd();
    CBaseView* baseView = dynamic_cast<CBaseView*>(view);
    const ShownContent start = ContentOf(baseView);
    // Only a view that was there can be cleared while the loop runs.
    const bool hadView = m_view != nullptr;

    m_rect.NormalizeRect();
    const LONG width = m_rect.Width();
    const LONG height = m_rect.Height();
    view->SetCapture();
    view->UpdateWindow();
    if (clipTo != nullptr)
        clipTo->UpdateWindow();
    const MovedEdges startEdges = EdgesOf(handle, m_rect);
    const POINT offset{startEdges.x != nullptr ? point.x - *startEdges.x : 0,
                       startEdges.y != nullptr ? point.y - *startEdges.y : 0};
    std::optional<TrackingDC> dc(std::in_place, window, clipTo != nullptr ? clipTo->GetSafeHwnd() : nullptr);

    bool moved = false;
    bool cancelled = false;
    bool captureLost = false;
    bool viewCleared = false;
    std::optional<WPARAM> quitCode;
    for (;;) {
        if (hadView && m_view == nullptr) {
            // The view let its tracker go (it shows something else, or it is going away): from
            // here on only its window handle is used.
            viewCleared = true;
            break;
        }
        if (::GetCapture() != window) {
            m_view = nullptr;
            captureLost = true;
            break;
        }
        MSG message{};
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // The thread is shutting down while the user drags: the drag ends as cancelled and
            // the thread's own loop still gets its quit.
            quitCode = message.wParam;
            cancelled = true;
            break;
        }
        if (got < 0) {
            cancelled = true;
            break;
        }
        const bool mouseMove = message.message == WM_MOUSEMOVE;
        const bool released = message.message == WM_LBUTTONUP;
        if ((mouseMove || released) && !IsInsideWindow(window)) {
            // Outside the view the shutter stays where it was; the view shows it there again.
            m_rect = m_rectSaved;
            m_rect.NormalizeRect();
            if (baseView != nullptr)
                baseView->Invalidate(FALSE);
            else
                view->Invalidate(FALSE);
            if (released)
                break;
            continue;
        }
        if (message.message == WM_KEYDOWN) {
            if (message.wParam == VK_ESCAPE) {
                cancelled = true;
                break;
            }
            continue;
        }
        if (mouseMove || released) {
            const CRect old = m_rect;
            const POINT at{static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(message.lParam))),
                           static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(message.lParam)))};
            const MovedEdges edges = EdgesOf(handle, m_rect);
            if (edges.x != nullptr)
                *edges.x = at.x - offset.x;
            if (edges.y != nullptr)
                *edges.y = at.y - offset.y;
            if (handle == hitMiddle) {
                m_rect.right = m_rect.left + width;
                m_rect.bottom = m_rect.top + height;
            } else {
                m_bResized = true;
            }
            AdjustRect(handle, &m_rect);
            m_bFinalErase = released;
            const bool changed = m_rect != old;
            if (changed || released) {
                if (moved) {
                    m_bErase = true;
                    DrawTrackerRect(&old, clipTo, dc->Get(), view);
                }
                OnChangedRect(old);
                if (!released)
                    moved = true;
            }
            if (released)
                break;
            if (changed) {
                m_bErase = false;
                DrawTrackerRect(&m_rect, clipTo, dc->Get(), view);
            }
            continue;
        }
        if (message.message == WM_RBUTTONDOWN) {
            cancelled = true;
            break;
        }
        ::DispatchMessageW(&message);
    }

    if (cancelled) {
        if (moved) {
            m_bFinished = true;
            m_bErase = true;
            m_bFinalErase = true;
            DrawTrackerRect(&m_rect, clipTo, dc->Get(), view);
        }
        m_rect = m_rectSaved;
    }
    dc.reset();
    if (::GetCapture() == window)
        ::ReleaseCapture();
    if (!moved)
        m_rect = m_rectSaved;
    m_bErase = false;
    m_bFinalErase = false;
    if (quitCode.has_value())
        ::PostQuitMessage(static_cast<int>(*quitCode));
    if (viewCleared) {
        // The view may be gone; the capture it held is released already.
        m_captureWindow = nullptr;
        m_clipWindow = nullptr;
        return false;
    }
    if (captureLost)
        return false;
    if (ContentChanged(start, ContentOf(baseView)))
        return true;
    return m_rect != m_rectSaved;
}
