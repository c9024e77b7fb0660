// The probe's state: its size, activation on a view and the tracking of the mouse with the Shift
// resizing and the tip's place beside the cursor.
#include "measurements/objects/CProbeToolTip.h"

#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/LabelViewQueries.h"
#include "platform/display/Monitors.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "settings/MeasurementToolSettings.h"
#include "views/base/CBaseView.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr COLORREF kProbeCircleColour = 0xFFFFFF;

bool IsProbeKeyDown(int key)
{
    // GetKeyState returns a SHORT whose high bit marks a pressed key, so a negative value means
    // down.
    return ::GetKeyState(key) < 0;
}

}

CProbeToolTip::CProbeToolTip()
    : m_size(ReadStoredSize()), m_cursorMaker(measurements::GetCircleCursorServices().CreateCircleCursorMaker())
{
    m_tool.cbSize = sizeof m_tool;
    m_tool.uFlags = kToolFlags;
    m_tool.hwnd = nullptr;
    m_tool.uId = 0;
    // The tool points into this object's own text buffer, so the buffer must stay at its address;
    // copying is deleted in the class.
    m_tool.lpszText = m_text.data();
}

CProbeToolTip::~CProbeToolTip()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

std::int32_t CProbeToolTip::ReadStoredSize()
{
    const int stored = Settings::GetProbeTool();
    const int size = std::clamp(stored, kMinimumSize, kMaximumSize);
    // The probe works on with the clamped size whether or not the store takes it.
    if (size != stored)
        static_cast<void>(Settings::SetProbeTool(size));
    return size;
}

bool CProbeToolTip::IsProbedView(CBaseView& view)
{
    if (LabelView::AsBitmapView(&view) == nullptr)
        return false;
    switch (LabelView::GetContext(&view)) {
    case LabelView::Context::NumberedBitmap:
    case LabelView::Context::Section:
        return true;
    case LabelView::Context::Image:
        return LabelView::GetShownImage(&view) != nullptr;
    default:
        return false;
    }
}

std::int32_t CProbeToolTip::GetDiameter(CBaseView& view)
{
    const RECT client = LabelView::GetClientRect(&view);
    const long side = std::min(client.right - client.left, client.bottom - client.top);
    // A view being laid out or minimised has no area to probe.
    if (side <= 0)
        return 0;
    // With size 100 and a smaller side of 800, 1000 / 800 is 1.25 and 100 / 1.25 gives 80 pixels.
    // A tiny view can still truncate to 0.
    return static_cast<std::int32_t>(std::trunc(m_size / (1000.0 / static_cast<double>(side))));
}

void CProbeToolTip::SetCircleCursor(std::int32_t diameter)
{
    if (!m_cursorMaker)
        return;
    HCURSOR circle = m_cursorMaker->MakeCircleCursor(diameter, kProbeCircleColour);
    if (circle == nullptr)
        return;
    ::SetCursor(circle);
    // The new circle is already the current cursor when the old one is released, since a cursor in
    // use must not be destroyed. If making the circle fails, the old one stays.
    m_cursor.Reset(circle);
}

void CProbeToolTip::Hide()
{
    if (GetSafeHwnd() != nullptr)
        SendMessage(TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&m_tool));
}

void CProbeToolTip::SetActive(bool active, POINT point, CBaseView& view)
{
    if (!m_cursorMaker || !IsProbedView(view) || active == m_active)
        return;
    if (!active) {
        m_active = false;
        Hide();
        return;
    }
    m_active = true;
    // The setting is shared by the probes of all views, so another one may have changed it since
    // this probe was last active.
    m_size = ReadStoredSize();
    SetCircleCursor(GetDiameter(view));
    UpdateText(view, point);
    Show(m_text.data(), point, view);
}

void CProbeToolTip::Track(POINT point, CBaseView& view)
{
    POINT screen = point;
    ::ClientToScreen(view.GetSafeHwnd(), &screen);
    const HWND under = ::WindowFromPoint(screen);
    // The tip can lie under the cursor, so its own window counts as the view; otherwise the probe
    // would end whenever the two met.
    const bool overView = under == view.GetSafeHwnd() || (under != nullptr && under == GetSafeHwnd());
    if (!overView || !LabelView::IsInsideClient(&view, point)) {
        Hide();
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        m_cursor.Reset();
        m_active = false;
        return;
    }

    if (IsProbeKeyDown(VK_SHIFT)) {
        // Client y grows downwards: moving from y 200 to y 190 at size 100 gives 110.
        const std::int32_t size = m_size + (m_lastPoint.y - point.y);
        // Both limits are exclusive, and a step that reaches or passes one is dropped whole, not
        // clamped: at 595, moving up 10 pixels leaves 595.
        if (size > kMinimumSize && size < kMaximumSize) {
            // The cursor shows the circle of the size before the step; the next move catches up.
            const std::int32_t diameter = GetDiameter(view);
            m_size = size;
            SetCircleCursor(diameter);
            static_cast<void>(Settings::SetProbeTool(m_size));
        }
    }

    UpdateText(view, point);
    // Activation comes before placing because Show makes the window on first use, and Place does
    // nothing without one.
    if (!m_active)
        SetActive(true, point, view);
    UpdateToolText();
    Place(point, view);
    // Stored last, because the Shift step above needs the previous point.
    m_lastPoint = point;
}

void CProbeToolTip::TrackIfActive(CBaseView& view)
{
    // Repeating the last point makes the Shift step zero, so this refreshes the text and place
    // without resizing.
    if (m_active)
        Track(m_lastPoint, view);
}

void CProbeToolTip::Place(POINT point, CBaseView& view)
{
    if (GetSafeHwnd() == nullptr)
        return;
    POINT screen = point;
    ::ClientToScreen(view.GetSafeHwnd(), &screen);
    RECT tip{0, 0, 0, 0};
    ::GetWindowRect(GetSafeHwnd(), &tip);
    const long width = tip.right - tip.left;
    const long height = tip.bottom - tip.top;
    const std::int32_t diameter = GetDiameter(view);
    long gap = kTipGap / 2;
    // A large circle would hide the tip under it: the tip goes beyond the circle's edge along
    // the diagonal.
    const double tipDiagonal = std::hypot(static_cast<double>(width + gap + 2), static_cast<double>(height + gap + 2));
    // The half diameter is a whole number of pixels.
    const std::int32_t halfDiameter = diameter / 2;
    // Dividing by twice the square root of 2 gives the circle edge's offset along each axis at 45
    // degrees: diameter 100 gives 35, plus 2 makes 37. When the tip's diagonal fits within the
    // radius, or the diameter is at most 20, the gap stays 10.
    if (tipDiagonal > halfDiameter && kTipGap < diameter)
        gap = 2 + static_cast<long>(std::trunc(diameter / 2.828427));
    long x = screen.x + gap;
    long y = screen.y + gap;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (::GetMonitorInfoW(::MonitorFromPoint(screen, MONITOR_DEFAULTTONEAREST), &monitor) != FALSE) {
        // Each axis flips on its own to the other side of the cursor: at screen x 1900 with gap
        // 37, width 80 and a right edge of 1920, 2017 is too far, so x becomes 1783.
        if (x + width > monitor.rcWork.right)
            x = screen.x - gap - width;
        if (y + height > monitor.rcWork.bottom)
            y = screen.y - gap - height;
    }
    // The message takes both coordinates as 16-bit halves; the casts keep the low bits, so
    // negative positions on a monitor left of or above the primary one survive.
    SendMessage(TTM_TRACKPOSITION, 0, static_cast<LPARAM>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y))));
}
