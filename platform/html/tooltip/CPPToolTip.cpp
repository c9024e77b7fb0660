/*
 * Shows an HTML fragment as a tracking tooltip at a point the caller chooses. Create registers one
 * tool that stands for the owner window, and ShowAt and Hide then drive that tool by messages.
 * ShowAt stores the markup and the point in members; the drawing and placing callbacks take their
 * input from there while the control is being activated. OnDrawLabel measures and paints the
 * fragment, and OnShowTip moves the finished tip onto the monitor's work area.
 */
#include "platform/html/tooltip/CPPToolTip.h"

#include "platform/base/Utf8.h"
#include "platform/controls/TooltipControl.h"
#include "platform/controls/TooltipMessages.h"
#include "platform/display/Monitors.h"
#include "platform/html/HtmlFragment.h"
#include "platform/mfc/core/CDC.h"
#include "platform/window/WindowGeometry.h"

#include <algorithm>

const CRuntimeClass CPPToolTip::kRuntimeClass = CreatableRuntimeClassFor<CPPToolTip, CMFCToolTipCtrl>("CPPToolTip");

namespace {

// Registers the class during static initialisation. The runtime class is defined above it in the
// same file, so it is ready by then.
const bool g_ppToolTipListed = AfxClassInit(&CPPToolTip::kRuntimeClass);

// The tool's text while nothing is shown: the control shows no tip for an empty text.
constexpr wchar_t kNoText[] = L"";

}

const MessageMap* CPPToolTip::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        NotifyReflectEntry<static_cast<int>(TTN_SHOW), &CPPToolTip::OnShowTip>(),
    };
    static constexpr MessageMap map{&CMFCToolTipCtrl::GetThisMessageMap, entries};
    return &map;
}

// The owner is tested as well as the tip, since the tool is identified by the owner's handle and
// means nothing once that window is gone.
bool CPPToolTip::HasWindow() const
{
    return m_hWnd != nullptr && ::IsWindow(m_hWnd) && m_owner != nullptr && ::IsWindow(m_owner);
}

// Each message must describe the same tool, which the control finds by `hwnd` and `uId`; building
// it in one place keeps them equal. The tracking flag leaves showing and moving to explicit
// messages, and the absolute flag makes the control use the given coordinates as they are.
TOOLINFOW CPPToolTip::Tool() const
{
    TOOLINFOW info{};
    info.cbSize = sizeof info;
    info.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
    info.hwnd = m_owner;
    info.uId = reinterpret_cast<UINT_PTR>(m_owner);
    return info;
}

BOOL CPPToolTip::Create(CWnd* owner, BOOL balloon)
{
    if (owner == nullptr || owner->GetSafeHwnd() == nullptr)
        return FALSE;
    CMFCToolTipInfo params = GetParams();
    params.m_bBalloonTooltip = balloon;
    params.m_bDrawDescription = FALSE;
    params.m_bDrawIcon = FALSE;
    SetParams(&params);
    SetDefaultSizes(balloon);
    if (!CToolTipCtrl::Create(owner, TTS_ALWAYSTIP | TTS_NOPREFIX | (balloon ? TTS_BALLOON : 0)))
        return FALSE;
    // Set before Tool() is called, which reads it. If the tool cannot be added, both the window
    // and this handle are dropped again, so HasWindow stays false.
    m_owner = owner->GetSafeHwnd();
    TOOLINFOW tool = Tool();
    tool.lpszText = const_cast<LPWSTR>(kNoText);
    if (SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) == 0) {
        DestroyWindow();
        m_owner = nullptr;
        return FALSE;
    }
    return TRUE;
}

void CPPToolTip::SetDefaultSizes(BOOL balloon)
{
    m_margin = balloon ? kBalloonMargin : kRectangleMargin;
    m_corner = balloon ? kBalloonCorner : kRectangleCorner;
    CMFCToolTipInfo params = GetParams();
    params.m_bRoundedCorners = m_corner > 0;
    SetParams(&params);
}

void CPPToolTip::RelayEvent(MSG* message)
{
    if (message != nullptr && HasWindow())
        CToolTipCtrl::RelayEvent(message);
}

// The monitor is the one nearest to the last point shown. If it cannot be queried the rectangle is
// empty, and the limits in OnDrawLabel then fall to 1.
RECT CPPToolTip::WorkArea() const
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromPoint(m_point, MONITOR_DEFAULTTONEAREST), &info))
        return RECT{0, 0, 0, 0};
    return info.rcWork;
}

BOOL CPPToolTip::ShowAt(POINT point, const std::wstring& html)
{
    if (!HasWindow())
        return FALSE;
    // Both members are set before any message is sent, because activating the tip calls back into
    // the code that measures, draws and places it.
    m_point = point;
    m_html = html;
    TOOLINFOW tool = Tool();
    // The text the control fetches is the markup itself; the tip draws it as HTML.
    tool.lpszText = const_cast<LPWSTR>(m_html.empty() ? L" " : m_html.c_str());
    SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessage(TTM_TRACKPOSITION, 0, static_cast<LPARAM>(MAKELONG(point.x, point.y)));
    SendMessage(TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    // Handlers run during the messages above and may have destroyed either window, so the handles
    // are checked again before use.
    if (!HasWindow())
        return FALSE;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return IsWindowVisible();
}

void CPPToolTip::Hide()
{
    // The markup is dropped even when the window is already gone. Otherwise the tip is deactivated
    // first and only then loses its text.
    m_html.clear();
    if (!HasWindow())
        return;
    TOOLINFOW tool = Tool();
    SendMessage(TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    tool.lpszText = const_cast<LPWSTR>(kNoText);
    SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

SIZE CPPToolTip::OnDrawLabel(CDC* dc, RECT rect, BOOL calcOnly)
{
    // The control's own margin is kept around the label; the shape's margin adds the rest.
    const int extra = std::max(m_margin - kMargin, 0);
    const RECT area = WorkArea();
    // A balloon's stem takes up height outside the label, so it reduces only the tallest size
    // allowed.
    const int stem = IsBalloon() ? platform::kBalloonStemHeight : 0;
    const int widest = std::max<int>(area.right - area.left - 2 * m_margin, 1);
    const int tallest = std::max<int>(area.bottom - area.top - 2 * m_margin - stem, 1);
    const std::string markup = platform::WideToUtf8(m_html);
    SIZE size = platform::html::MeasureFragment(markup, widest, dc->GetSafeHdc());
    // The width limit was given to the layout, which can wrap to it; excess height can only be cut
    // off.
    size.cy = std::min<LONG>(size.cy, tallest);
    if (!calcOnly && size.cx > 0 && size.cy > 0) {
        const RECT into{rect.left + extra, rect.top + extra, rect.left + extra + size.cx, rect.top + extra + size.cy};
        platform::html::DrawFragment(dc->GetSafeHdc(), into, markup);
    }
    // The size includes the extra margin on both sides: a fragment 200 wide with an extra of 6
    // gives 212. It is returned for the measuring call and the painting call alike.
    return SIZE{size.cx + 2 * extra, size.cy + 2 * extra};
}

void CPPToolTip::OnShowTip(NMHDR*, LRESULT* result)
{
    const SIZE size = CalculateSize();
    const RECT area = WorkArea();
    // The top-left at the point, moved as little as keeps the whole tip on the work area.
    POINT place = m_point;
    // On a work area from 0 to 1920, a tip 200 wide asked for at 1900 goes to 1720. The outer
    // maximum wins when the tip is larger than the area, so its left and top edges stay visible.
    // The TRUE result tells the control that the tip has been positioned here.
    place.x = std::max<LONG>(area.left, std::min<LONG>(place.x, area.right - size.cx));
    place.y = std::max<LONG>(area.top, std::min<LONG>(place.y, area.bottom - size.cy));
    ::SetWindowPos(m_hWnd, nullptr, place.x, place.y, size.cx, size.cy, SWP_NOACTIVATE | SWP_NOZORDER);
    *result = TRUE;
}
