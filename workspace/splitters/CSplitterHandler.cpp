// The splitter handler's states and its preview windows: four pop-ups above the lines they show,
// or one layered window over the whole working area with the lines drawn into its picture.
#include "workspace/splitters/CSplitterPreviewWnd.h"

#include "platform/base/BitmapInfo.h"
#include "platform/mfc/core/CRect.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "settings/CachedGetters.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

namespace {

// Guards the handlers of the process (for an analysis view's drag, which previews on all of
// them) and the window of that view while its drag runs.
std::mutex g_handlersLock;
// Plain pointers, not owned: the constructor adds each handler and the destructor takes it out
// again.
std::vector<CWorkingAreaWnd::CSplitterHandler*> g_handlers;
HWND g_analysisDragView = nullptr;

// 8 x 8 opaque pixels, black where x + y is even (so at the top left corner), else white.
HBRUSH MakeCheckerboardBrush()
{
    constexpr int kSide = 8;
    // The negative height puts row 0 at the top, and 32-bit rows need no padding, so y * kSide + x
    // finds the pixel: x = 1, y = 2 is element 17, an odd sum and therefore white.
    BITMAPINFO info = platform::DibInfo(kSide, -kSide, 32);
    void* bits = nullptr;
    const platform::GdiHandle<HBITMAP> bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap)
        return nullptr;
    auto* pixels = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x)
            pixels[y * kSide + x] = (x + y) % 2 == 0 ? 0xFF000000U : 0xFFFFFFFFU;
    }
    // The brush keeps a copy of the pattern.
    return CreatePatternBrush(bitmap.Get());
}

}

CWorkingAreaWnd::CSplitterHandler::CSplitterHandler(CWorkingAreaWnd& area)
    : m_workingArea(&area),
      m_layered(Settings::GetLayeredWindows()),
      m_patternBrush(platform::GdiHandle<HBRUSH>(MakeCheckerboardBrush()))
{
    const std::lock_guard lock(g_handlersLock);
    g_handlers.push_back(this);
}

CWorkingAreaWnd::CSplitterHandler::~CSplitterHandler()
{
    {
        // The handler leaves the list before its windows go, so a drag starting later no longer
        // finds it. The inner scope drops the lock before DestroyWindow sends its messages.
        const std::lock_guard lock(g_handlersLock);
        std::erase(g_handlers, this);
    }
    DestroyPreviewWindows();
    if (m_timerId != 0 && m_workingArea->GetSafeHwnd() != nullptr)
        ::KillTimer(m_workingArea->GetSafeHwnd(), m_timerId);
}

// Stores the new state first and then does the work of entering it. Idle undoes what the other two
// set up: capture, preview windows, rectangles and timer. A timer started in Preview keeps running
// through Dragging until Idle stops it.
void CWorkingAreaWnd::CSplitterHandler::SetState(State state)
{
    const State old = m_state;
    m_state = state;
    const HWND area = m_workingArea->GetSafeHwnd();
    switch (state) {
    case State::Idle:
        // Releasing the capture tells the area, which sets this state again: by then it is stored.
        if (old == State::Dragging && area != nullptr && ::GetCapture() == area)
            ::ReleaseCapture();
        // When releasing the capture has already set Idle from within, these steps run a second
        // time and find null windows and a timer id of 0.
        DestroyPreviewWindows();
        std::fill(std::begin(m_previewRects), std::end(m_previewRects), RECT{});
        if (m_timerId != 0) {
            if (area != nullptr)
                ::KillTimer(area, m_timerId);
            m_timerId = 0;
        }
        break;
    case State::Preview:
        CreatePreviewWindows();
        UpdatePreview();
        if (area != nullptr)
            m_timerId = ::SetTimer(area, kPreviewTimerId, kPreviewTimerMilliseconds, nullptr);
        break;
    case State::Dragging:
        // The capture is taken before the update because ComputePreviewRects leaves the rectangles
        // empty while a window other than the area or the dragging analysis view holds it.
        CreatePreviewWindows();
        if (area != nullptr) {
            if (::GetCapture() != area)
                ::SetCapture(area);
            ::SetFocus(area);
        }
        UpdatePreview();
        break;
    }
}

void CWorkingAreaWnd::CSplitterHandler::CreatePreviewWindows()
{
    // Old windows go and the stored rectangles are emptied together: UpdatePreview draws only on a
    // change, so rectangles kept from before would leave the new windows undrawn.
    DestroyPreviewWindows();
    std::fill(std::begin(m_previewRects), std::end(m_previewRects), RECT{});
    if (m_workingArea->GetSafeHwnd() == nullptr)
        return;
    CFrameWnd* frame = m_workingArea->GetParentFrame();
    if (frame == nullptr)
        return;
    const std::size_t count = m_layered ? 1 : kPreviewCount;
    const DWORD exStyle = m_layered ? WS_EX_LAYERED : 0;
    for (std::size_t i = 0; i < count; ++i) {
        auto window = std::make_unique<CSplitterPreviewWnd>(*this);
        // The windows start hidden at a placeholder size and get their real place when the preview
        // is shown. A failed creation leaves its slot null, which GetPreviewWindow reports and the
        // drawing code skips.
        if (window->CreateEx(exStyle, AfxRegisterWndClass(0), L"", WS_POPUP, RECT{0, 0, 10, 10}, frame, 0) == FALSE)
            continue;
        m_previewWindows[i] = std::move(window);
    }
}

void CWorkingAreaWnd::CSplitterHandler::DestroyPreviewWindows()
{
    for (std::unique_ptr<CSplitterPreviewWnd>& window : m_previewWindows) {
        // The window is destroyed while its object still exists to receive the messages; only then
        // is the object freed.
        if (window != nullptr && window->GetSafeHwnd() != nullptr)
            window->DestroyWindow();
        window.reset();
    }
}

void CWorkingAreaWnd::CSplitterHandler::HidePreviewWindows()
{
    for (const std::unique_ptr<CSplitterPreviewWnd>& window : m_previewWindows) {
        if (window != nullptr && window->GetSafeHwnd() != nullptr)
            ::ShowWindow(window->GetSafeHwnd(), SW_HIDE);
    }
}

// Null for an index out of range, an empty slot or an object whose window is gone, so callers need
// a single test.
CWnd* CWorkingAreaWnd::CSplitterHandler::GetPreviewWindow(std::size_t index) const
{
    if (index >= kPreviewCount || m_previewWindows[index] == nullptr ||
        m_previewWindows[index]->GetSafeHwnd() == nullptr)
        return nullptr;
    return m_previewWindows[index].get();
}

bool CWorkingAreaWnd::CSplitterHandler::IsPreviewWindow(HWND window) const
{
    if (window == nullptr)
        return false;
    return std::any_of(std::begin(m_previewWindows), std::end(m_previewWindows), [window](const auto& preview) {
        return preview != nullptr && preview->GetSafeHwnd() == window;
    });
}

void CWorkingAreaWnd::CSplitterHandler::UpdatePreview()
{
    // The state is tested first, so in Idle the rectangles are not recomputed. Otherwise unchanged
    // rectangles end the update here, which spares a redraw on each call with a resting cursor.
    if (m_state == State::Idle || !ComputePreviewRects())
        return;
    if (m_layered)
        ShowLayeredPreview();
    else
        ShowPopupPreviews();
}

// Draws the lines into a picture as large as the area's window and hands it to the layered window.
// The rectangles are read here as positions within that picture, whereas ShowPopupPreviews reads
// them as screen positions.
void CWorkingAreaWnd::CSplitterHandler::ShowLayeredPreview()
{
    CWnd* window = GetPreviewWindow(0);
    if (window == nullptr || m_workingArea->GetSafeHwnd() == nullptr)
        return;
    RECT frame{};
    m_workingArea->GetWindowRect(&frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    if (width <= 0 || height <= 0)
        return;
    BITMAPINFO info = platform::DibInfo(width, -height, 32);
    void* bits = nullptr;
    const platform::GdiHandle<HBITMAP> picture(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const platform::GdiHandle<HDC, &DeleteDC> dc(CreateCompatibleDC(nullptr));
    if (!picture || !dc)
        return;
    // Zero means alpha 0, so everything outside the lines stays see-through.
    std::fill_n(static_cast<std::uint32_t*>(bits), static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                0U);
    const HGDIOBJ oldPicture = SelectObject(dc.Get(), picture.Get());
    for (const RECT& rect : m_previewRects) {
        if (!CRect(rect).IsRectEmpty())
            FillRect(dc.Get(), &rect, m_patternBrush.Get());
    }
    const POINT position{frame.left, frame.top};
    const SIZE size{width, height};
    const POINT source{0, 0};
    // The constant 192 of 255 scales the alpha of the pixels: an opaque one ends at about 75
    // percent, and one with alpha 0 stays invisible.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 192, AC_SRC_ALPHA};
    ::UpdateLayeredWindow(window->GetSafeHwnd(), nullptr, &position, &size, dc.Get(), &source, 0, &blend, ULW_ALPHA);
    // The old bitmap goes back in because a bitmap cannot be deleted while it is selected into a
    // device context.
    SelectObject(dc.Get(), oldPicture);
    ::SetWindowPos(window->GetSafeHwnd(), nullptr, frame.left, frame.top, width, height,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CWorkingAreaWnd::CSplitterHandler::ShowPopupPreviews()
{
    for (std::size_t i = 0; i < kPreviewCount; ++i) {
        CWnd* window = GetPreviewWindow(i);
        if (window == nullptr)
            continue;
        const RECT& rect = m_previewRects[i];
        // An empty rectangle means there is no line to show, so a pop-up left from an earlier
        // position is hidden.
        if (CRect(rect).IsRectEmpty()) {
            ::ShowWindow(window->GetSafeHwnd(), SW_HIDE);
            continue;
        }
        ::MoveWindow(window->GetSafeHwnd(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
        ::ShowWindow(window->GetSafeHwnd(), SW_SHOWNOACTIVATE);
    }
}

// Recomputes the rectangles from the cursor, stores them and tells whether one differs from
// before. They stay empty when the cursor is off the area or a foreign window holds the capture,
// which is how a shown preview disappears.
bool CWorkingAreaWnd::CSplitterHandler::ComputePreviewRects()
{
    RECT rects[kPreviewCount]{};
    POINT cursor{};
    if (::GetCursorPos(&cursor) != FALSE && IsCursorOverArea(cursor)) {
        const HWND capture = ::GetCapture();
        if (capture == nullptr || capture == m_workingArea->GetSafeHwnd() || AnalysisViewHoldsCapture())
            ComputeNewRects(cursor, rects);
    }
    bool changed = false;
    // The loop runs on after the first difference, since each rectangle must still be stored.
    for (std::size_t i = 0; i < kPreviewCount; ++i) {
        if (CRect(rects[i]) != m_previewRects[i])
            changed = true;
        m_previewRects[i] = rects[i];
    }
    return changed;
}

bool CWorkingAreaWnd::CSplitterHandler::IsCursorOverArea(POINT cursor) const
{
    const HWND area = m_workingArea->GetSafeHwnd();
    if (area == nullptr)
        return false;
    // Climbs from the window under the cursor through its parents. Preview windows count as the
    // area because they lie on top of it: without that test, a preview appearing under the cursor
    // would make the next update hide it again.
    for (HWND window = ::WindowFromPoint(cursor); window != nullptr; window = ::GetParent(window)) {
        if (window == area || IsPreviewWindow(window))
            return true;
    }
    return false;
}

// Starts a preview on the registered handlers for a non-null view and returns them to Idle for
// null.
void CWorkingAreaWnd::CSplitterHandler::SetAnalysisDrag(HWND analysisView)
{
    std::vector<CSplitterHandler*> handlers;
    {
        const std::lock_guard lock(g_handlersLock);
        g_analysisDragView = analysisView;
        // The list is copied so that SetState runs without the lock. Its update can reach
        // GetAnalysisDragView, which takes the same non-recursive mutex and would deadlock. The
        // view is stored beforehand because that update already asks for it.
        handlers = g_handlers;
    }
    for (CSplitterHandler* handler : handlers)
        handler->SetState(analysisView != nullptr ? State::Preview : State::Idle);
}

HWND CWorkingAreaWnd::CSplitterHandler::GetAnalysisDragView()
{
    const std::lock_guard lock(g_handlersLock);
    return g_analysisDragView;
}

// Lets the preview follow the cursor although the capture belongs to the analysis view and not to
// the working area; false while no such drag runs.
bool CWorkingAreaWnd::CSplitterHandler::AnalysisViewHoldsCapture()
{
    const HWND view = GetAnalysisDragView();
    return view != nullptr && ::GetCapture() == view;
}
