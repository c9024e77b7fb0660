#include "platform/controls/TooltipControl.h"

#include "platform/controls/TooltipAccessible.h"
#include "platform/display/Monitors.h"
#include "platform/display/SystemInformation.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/StringTable.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// The space between the frame and the text, inside the margins.
constexpr int kTextPadding = 2;
// The width of a balloon's stem at its base.
constexpr int kStemWidth = 8;
// Longest text a string id or a callback's szText gives.
constexpr int kStringLimit = 1024;

bool IsEmpty(const RECT& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

// The mouse messages a tooltip is relayed: the wheel's are not, as they go to the focus rather
// than to the window under the pointer.
bool IsRelayedMouseMessage(UINT message)
{
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && message != WM_MOUSEWHEEL) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK);
}

bool IsMoveMessage(UINT message)
{
    return message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE;
}

// "&x" shows as "x" and "&&" as "&".
std::wstring WithoutPrefixes(const std::wstring& text)
{
    std::wstring shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == L'&')
            continue;
        shown += text[i];
    }
    return shown;
}

std::wstring LoadString(HINSTANCE module, UINT id)
{
    std::wstring text(kStringLimit, L'\0');
    const int length = LoadStringW(module, id, text.data(), kStringLimit);
    text.resize(static_cast<std::size_t>(std::max(length, 0)));
    return text;
}

HWND TopLevelOf(HWND window)
{
    while (window != nullptr && (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) != 0)
        window = GetParent(window);
    return window;
}

// `size` placed with its top-left at `origin`, moved inside `area` (and cut to it when larger).
RECT KeptInside(POINT origin, SIZE size, const RECT& area)
{
    const int width = std::min<int>(size.cx, area.right - area.left);
    const int height = std::min<int>(size.cy, area.bottom - area.top);
    const int left = std::clamp<int>(origin.x, area.left, area.right - width);
    const int top = std::clamp<int>(origin.y, area.top, area.bottom - height);
    return RECT{left, top, left + width, top + height};
}

}

void DrawTipBox(HDC dc, const RECT& box, bool rounded)
{
    if (!rounded) {
        Rectangle(dc, box.left, box.top, box.right, box.bottom);
        return;
    }
    // The corners cut by three pixels: a rounded look in plain shapes.
    constexpr int cut = 3;
    const int right = box.right - 1;
    const int bottom = box.bottom - 1;
    const POINT corners[] = {{box.left + cut, box.top}, {right - cut, box.top}, {right, box.top + cut},
                             {right, bottom - cut}, {right - cut, bottom}, {box.left + cut, bottom},
                             {box.left, bottom - cut}, {box.left, box.top + cut}};
    Polygon(dc, corners, static_cast<int>(std::size(corners)));
}

RECT BalloonBox(const RECT& client)
{
    return RECT{client.left, client.top + kBalloonStemHeight, client.right, client.bottom};
}

std::array<POINT, 3> BalloonStem(const RECT& client)
{
    const int left = client.left + kBalloonStemOffset;
    const int base = client.top + kBalloonStemHeight;
    return {POINT{left, client.top}, POINT{left, base}, POINT{left + kStemWidth, base}};
}

RECT BalloonStemJoint(const RECT& client)
{
    const int left = client.left + kBalloonStemOffset;
    const int base = client.top + kBalloonStemHeight;
    return RECT{left + 1, base, left + kStemWidth, base + 1};
}

void DrawBalloonStem(HDC dc, const RECT& client, HBRUSH inside)
{
    const std::array<POINT, 3> stem = BalloonStem(client);
    Polygon(dc, stem.data(), static_cast<int>(stem.size()));
    const RECT joint = BalloonStemJoint(client);
    FillRect(dc, &joint, inside);
}

ControlAccessible* TooltipControl::CreateAccessible()
{
    return new TooltipAccessible(Window());
}

bool TooltipControl::ValidRecord(const TOOLINFOW* info)
{
    return info != nullptr && (info->cbSize == TTTOOLINFOW_V1_SIZE || info->cbSize == TTTOOLINFOW_V2_SIZE ||
                               info->cbSize == TTTOOLINFOW_V3_SIZE);
}

TooltipControl::ToolIndex TooltipControl::Find(HWND window, UINT_PTR id) const
{
    for (std::size_t i = 0; i < m_tools.size(); ++i) {
        if (m_tools[i].window == window && m_tools[i].id == id)
            return i;
    }
    return std::nullopt;
}

TooltipControl::ToolIndex TooltipControl::Find(const TOOLINFOW* info) const
{
    if (!ValidRecord(info))
        return std::nullopt;
    return Find(info->hwnd, info->uId);
}

TooltipControl::Tool TooltipControl::ToolFrom(const TOOLINFOW& info)
{
    Tool tool;
    tool.flags = info.uFlags;
    tool.window = info.hwnd;
    tool.id = info.uId;
    tool.rect = info.rect;
    tool.module = info.hinst;
    if (info.lpszText == LPSTR_TEXTCALLBACKW) {
        tool.callback = true;
    } else if (info.lpszText != nullptr && IS_INTRESOURCE(info.lpszText)) {
        tool.stringId = static_cast<UINT>(reinterpret_cast<UINT_PTR>(info.lpszText));
        tool.text = LoadString(info.hinst, tool.stringId);
    } else if (info.lpszText != nullptr) {
        tool.text = info.lpszText;
    }
    if (info.cbSize >= TTTOOLINFOW_V2_SIZE)
        tool.lParam = info.lParam;
    return tool;
}

void TooltipControl::CopyText(std::size_t index, LPWSTR buffer, std::size_t capacity)
{
    if (capacity == 0)
        return;
    // The text of a callback tool is asked for, a string tool's loaded.
    const std::wstring text = FetchText(index);
    const std::size_t count = std::min<std::size_t>(text.size(), capacity - 1);
    std::memcpy(buffer, text.data(), count * sizeof(wchar_t));
    buffer[count] = L'\0';
}

void TooltipControl::FillRecord(const Tool& tool, TOOLINFOW& info)
{
    info.uFlags = tool.flags;
    info.hwnd = tool.window;
    info.uId = tool.id;
    info.rect = tool.rect;
    info.hinst = tool.module;
    // The text itself goes out through TTM_GETTEXTW, whose buffer the caller sizes; a callback
    // tool answers the callback mark, a string tool its id.
    if (tool.callback)
        info.lpszText = LPSTR_TEXTCALLBACKW;
    else if (tool.stringId != 0)
        info.lpszText = MAKEINTRESOURCEW(static_cast<WORD>(tool.stringId));
    if (info.cbSize >= TTTOOLINFOW_V2_SIZE)
        info.lParam = tool.lParam;
}

LRESULT TooltipControl::AddTool(const TOOLINFOW* info)
{
    if (!ValidRecord(info))
        return FALSE;
    Tool tool = ToolFrom(*info);
    if (const ToolIndex existing = Find(info)) {
        m_tools[*existing] = std::move(tool);
        return TRUE;
    }
    m_tools.push_back(std::move(tool));
    return TRUE;
}

LRESULT TooltipControl::DeleteTool(const TOOLINFOW* info)
{
    if (const ToolIndex index = Find(info))
        ForgetTool(*index);
    return 0;
}

void TooltipControl::ForgetTool(std::size_t index)
{
    if (m_shownTool == index)
        Hide();
    // Indices after the deleted tool move down by one.
    const auto shift = [index](ToolIndex& held) {
        if (!held)
            return;
        if (*held == index)
            held.reset();
        else if (*held > index)
            --*held;
    };
    shift(m_current);
    shift(m_shownTool);
    shift(m_trackedTool);
    m_tools.erase(m_tools.begin() + static_cast<std::ptrdiff_t>(index));
}

int TooltipControl::Delay(WPARAM which) const
{
    if (which < 4 && m_delays[which] >= 0)
        return m_delays[which];
    const int automatic = m_delays[TTDT_AUTOMATIC] >= 0 ? m_delays[TTDT_AUTOMATIC] : static_cast<int>(GetDoubleClickTime());
    switch (which) {
    case TTDT_RESHOW:
        return automatic / 5;
    case TTDT_AUTOPOP:
        return automatic * 10;
    default:
        return automatic;
    }
}

bool TooltipControl::OwnerActive() const
{
    if ((Style() & TTS_ALWAYSTIP) != 0)
        return true;
    const HWND owner = GetWindow(Window(), GW_OWNER);
    const HWND active = GetActiveWindow();
    return owner != nullptr && active != nullptr && TopLevelOf(owner) == active;
}

TooltipControl::ToolIndex TooltipControl::HitTest(HWND window, POINT screen) const
{
    for (std::size_t i = 0; i < m_tools.size(); ++i) {
        const Tool& tool = m_tools[i];
        if ((tool.flags & TTF_TRACK) != 0 || !IsWindow(tool.window))
            continue;
        if ((tool.flags & TTF_IDISHWND) != 0) {
            // The tool window itself, or its holder when the message went there (over a
            // transparent or disabled tool window).
            const HWND toolWindow = reinterpret_cast<HWND>(tool.id);
            if ((toolWindow != window && tool.window != window) || !IsWindowVisible(toolWindow))
                continue;
            RECT bounds{};
            GetWindowRect(toolWindow, &bounds);
            if (RectHolds(bounds, screen))
                return i;
            continue;
        }
        if (tool.window != window || IsEmpty(tool.rect))
            continue;
        POINT client = screen;
        ScreenToClient(tool.window, &client);
        if (RectHolds(tool.rect, client))
            return i;
    }
    return std::nullopt;
}

void TooltipControl::Relay(const MSG* message)
{
    if (message == nullptr || !IsRelayedMouseMessage(message->message) || !IsWindow(message->hwnd))
        return;
    POINT screen = PointFromLParam(message->lParam);
    // Client-area messages carry client coordinates, the non-client ones the screen point.
    if (message->message >= WM_MOUSEFIRST)
        ClientToScreen(message->hwnd, &screen);
    m_pointer = screen;
    if (!m_active || !OwnerActive()) {
        KillTimer(Window(), kInitialTimer);
        m_current.reset();
        if (Shown() && !m_trackedTool)
            Hide();
        return;
    }

    const ToolIndex hit = HitTest(message->hwnd, screen);
    if (!IsMoveMessage(message->message)) {
        // A press hides the tip; the same tool stays quiet until the pointer leaves it.
        KillTimer(Window(), kInitialTimer);
        if (Shown() && !m_trackedTool)
            Hide();
        m_current = hit;
        m_pressed = true;
        return;
    }
    if (hit == m_current)
        return;
    const bool wasShown = Shown() && !m_trackedTool;
    if (wasShown)
        Hide();
    m_current = hit;
    m_pressed = false;
    KillTimer(Window(), kInitialTimer);
    if (!hit) {
        if (wasShown) {
            m_reshowing = true;
            SetTimer(Window(), kReshowTimer, static_cast<UINT>(Delay(TTDT_RESHOW)), nullptr);
        }
        return;
    }
    if (wasShown || m_reshowing) {
        const POINT place{screen.x, screen.y + GetSystemMetrics(SM_CYCURSOR)};
        if (Show(*hit, place, false))
            SetTimer(Window(), kAutoPopTimer, static_cast<UINT>(Delay(TTDT_AUTOPOP)), nullptr);
        return;
    }
    SetTimer(Window(), kInitialTimer, static_cast<UINT>(Delay(TTDT_INITIAL)), nullptr);
}

void TooltipControl::OnTimer(UINT_PTR id)
{
    switch (id) {
    case kInitialTimer:
        KillTimer(Window(), kInitialTimer);
        if (m_current && !m_pressed && m_active && !m_trackedTool && OwnerActive()) {
            const POINT place{m_pointer.x, m_pointer.y + GetSystemMetrics(SM_CYCURSOR)};
            if (Show(*m_current, place, false))
                SetTimer(Window(), kAutoPopTimer, static_cast<UINT>(Delay(TTDT_AUTOPOP)), nullptr);
        }
        break;
    case kAutoPopTimer:
        KillTimer(Window(), kAutoPopTimer);
        if (Shown() && !m_trackedTool)
            Hide();
        break;
    case kReshowTimer:
        KillTimer(Window(), kReshowTimer);
        m_reshowing = false;
        break;
    default:
        break;
    }
}

std::wstring TooltipControl::FetchText(std::size_t index)
{
    Tool& tool = m_tools[index];
    if (!tool.callback)
        return tool.text;
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = Window();
    info.hdr.idFrom = tool.id;
    info.hdr.code = TTN_GETDISPINFOW;
    info.uFlags = tool.flags;
    info.lParam = tool.lParam;
    const HWND asked = tool.window;
    SendMessageW(asked, WM_NOTIFY, static_cast<WPARAM>(tool.id), reinterpret_cast<LPARAM>(&info));
    // The handler may have destroyed the tool, or this control.
    if (!IsWindow(Window()) || index >= m_tools.size() || m_tools[index].window != asked)
        return {};
    std::wstring text;
    if (info.lpszText != nullptr && info.lpszText != LPSTR_TEXTCALLBACKW) {
        if (IS_INTRESOURCE(info.lpszText))
            text = LoadString(info.hinst, static_cast<UINT>(reinterpret_cast<UINT_PTR>(info.lpszText)));
        else
            text = info.lpszText;
    } else {
        info.szText[std::size(info.szText) - 1] = L'\0';
        text = info.szText;
    }
    // The window may keep its answer for the next show.
    if ((info.uFlags & TTF_DI_SETITEM) != 0) {
        m_tools[index].callback = false;
        m_tools[index].text = text;
    }
    return text;
}

UINT TooltipControl::TextFormat() const
{
    UINT format = DT_NOPREFIX | DT_EXPANDTABS;
    format |= m_maxWidth < 0 ? DT_SINGLELINE : DT_WORDBREAK;
    return format;
}

SIZE TooltipControl::Measure(const std::wstring& text) const
{
    const HDC dc = GetDC(Window());
    const HGDIOBJ previous = SelectFont(dc);
    RECT bounds{0, 0, m_maxWidth < 0 ? 0 : m_maxWidth, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds, TextFormat() | DT_CALCRECT);
    if (previous != nullptr)
        SelectObject(dc, previous);
    ReleaseDC(Window(), dc);
    const int frame = 1 + kTextPadding;
    const int stem = (Style() & TTS_BALLOON) != 0 ? kBalloonStemHeight : 0;
    return SIZE{bounds.right - bounds.left + m_margin.left + m_margin.right + 2 * frame,
                bounds.bottom - bounds.top + m_margin.top + m_margin.bottom + 2 * frame + stem};
}

RECT TooltipControl::WorkAreaAt(POINT point) const
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &info))
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &info.rcWork, 0);
    return info.rcWork;
}

bool TooltipControl::Show(std::size_t index, POINT place, bool absolute)
{
    const HWND window = Window();
    const HWND toolWindow = m_tools[index].window;
    const UINT_PTR toolId = m_tools[index].id;
    std::wstring text = FetchText(index);
    if (!IsWindow(window) || index >= m_tools.size() || m_tools[index].window != toolWindow)
        return false;
    if ((Style() & TTS_NOPREFIX) == 0)
        text = WithoutPrefixes(text);
    if (text.empty()) {
        if (Shown())
            Hide();
        return false;
    }
    SetWindowTextW(window, text.c_str());
    const SIZE size = Measure(text);
    // A balloon's stem points at the place.
    if ((Style() & TTS_BALLOON) != 0 && !absolute)
        place.x -= kBalloonStemOffset;
    const RECT area = WorkAreaAt(place);
    const RECT bounds = absolute ? RECT{place.x, place.y, place.x + size.cx, place.y + size.cy}
                                 : KeptInside(place, size, area);
    // Sized before TTN_SHOW, so that a handler placing the tip knows its size.
    SetWindowPos(window, HWND_TOPMOST, bounds.left, bounds.top, bounds.right - bounds.left,
                 bounds.bottom - bounds.top, SWP_NOACTIVATE);
    m_shownTool = index;
    NMHDR header{window, toolId, TTN_SHOW};
    const LRESULT placed = SendMessageW(toolWindow, WM_NOTIFY, static_cast<WPARAM>(toolId), reinterpret_cast<LPARAM>(&header));
    if (!IsWindow(window) || m_shownTool != index)
        return false;
    UINT flags = SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOSIZE;
    if (placed != 0)
        flags |= SWP_NOMOVE;
    SetWindowPos(window, HWND_TOPMOST, bounds.left, bounds.top, 0, 0, flags);
    InvalidateRect(window, nullptr, TRUE);
    return true;
}

void TooltipControl::Hide()
{
    KillTimer(Window(), kAutoPopTimer);
    if (!m_shownTool)
        return;
    const Tool tool = m_tools[*m_shownTool];
    m_shownTool.reset();
    ShowWindow(Window(), SW_HIDE);
    NMHDR header{Window(), tool.id, TTN_POP};
    if (IsWindow(tool.window))
        SendMessageW(tool.window, WM_NOTIFY, static_cast<WPARAM>(tool.id), reinterpret_cast<LPARAM>(&header));
}

void TooltipControl::PlaceTracked()
{
    if (!m_trackedTool)
        return;
    const bool absolute = (m_tools[*m_trackedTool].flags & TTF_ABSOLUTE) != 0;
    // Without TTF_ABSOLUTE the tip hangs just below the point, on the work area.
    const POINT place = absolute ? m_trackPoint : POINT{m_trackPoint.x, m_trackPoint.y + 1};
    if (!Show(*m_trackedTool, place, absolute))
        m_trackedTool.reset();
}

void TooltipControl::Paint(HDC dc) const
{
    RECT client{};
    GetClientRect(Window(), &client);
    const bool balloon = (Style() & TTS_BALLOON) != 0;
    const HBRUSH background = GetSysColorBrush(COLOR_INFOBK);
    FillRect(dc, &client, balloon ? GetSysColorBrush(COLOR_WINDOW) : background);
    const HPEN frame = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_INFOTEXT));
    const HGDIOBJ oldPen = SelectObject(dc, frame);
    const HGDIOBJ oldBrush = SelectObject(dc, background);
    if (balloon) {
        const RECT window = client;
        client = BalloonBox(window);
        DrawTipBox(dc, client, true);
        DrawBalloonStem(dc, window, background);
    } else {
        DrawTipBox(dc, client, false);
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(frame);

    const std::wstring text = Text();
    RECT textRect{client.left + 1 + kTextPadding + m_margin.left, client.top + 1 + kTextPadding + m_margin.top,
                  client.right - 1 - kTextPadding - m_margin.right, client.bottom - 1 - kTextPadding - m_margin.bottom};
    const HGDIOBJ oldFont = SelectFont(dc);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect, TextFormat());
    if (oldFont != nullptr)
        SelectObject(dc, oldFont);
}

LRESULT TooltipControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* const info = reinterpret_cast<TOOLINFOW*>(lParam);
    switch (message) {
    case WM_NCCREATE: {
        // The status font of the non-client metrics, unless the program sets another.
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
            m_ownFont.Reset(CreateFontIndirectW(&metrics.lfStatusFont));
            Default(WM_SETFONT, reinterpret_cast<WPARAM>(m_ownFont.Get()), FALSE);
        }
        return Default(message, wParam, lParam);
    }
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        const HDC dc = BeginPaint(Window(), &paint);
        Paint(dc);
        EndPaint(Window(), &paint);
        return 0;
    }
    case WM_TIMER:
        OnTimer(static_cast<UINT_PTR>(wParam));
        return 0;
    case WM_DESTROY:
        KillTimer(Window(), kInitialTimer);
        KillTimer(Window(), kAutoPopTimer);
        KillTimer(Window(), kReshowTimer);
        return Default(message, wParam, lParam);

    case TTM_ADDTOOLW:
        return AddTool(info);
    case TTM_DELTOOLW:
        return DeleteTool(info);
    case TTM_NEWTOOLRECTW:
        if (const ToolIndex index = Find(info))
            m_tools[*index].rect = info->rect;
        return 0;
    case TTM_GETTOOLINFOW:
        if (const ToolIndex index = Find(info)) {
            FillRecord(m_tools[*index], *info);
            return TRUE;
        }
        return FALSE;
    case TTM_SETTOOLINFOW:
        if (const ToolIndex index = Find(info))
            m_tools[*index] = ToolFrom(*info);
        return 0;
    case TTM_UPDATETIPTEXTW:
        if (const ToolIndex index = Find(info)) {
            const Tool replaced = ToolFrom(*info);
            Tool& tool = m_tools[*index];
            tool.callback = replaced.callback;
            tool.stringId = replaced.stringId;
            tool.module = replaced.module;
            tool.text = replaced.text;
            if (m_shownTool == index) {
                if (m_trackedTool == index)
                    PlaceTracked();
                else
                    Show(*index, POINT{m_pointer.x, m_pointer.y + GetSystemMetrics(SM_CYCURSOR)}, false);
            }
        }
        return 0;
    case TTM_GETTEXTW:
        // wParam: the buffer's length in characters.
        if (const ToolIndex index = Find(info); index && info->lpszText != nullptr)
            CopyText(*index, info->lpszText, static_cast<std::size_t>(wParam));
        return 0;
    case TTM_GETTOOLCOUNT:
        return static_cast<LRESULT>(m_tools.size());
    case TTM_GETCURRENTTOOLW: {
        const ToolIndex current = m_shownTool ? m_shownTool : m_current;
        if (!current)
            return FALSE;
        if (ValidRecord(info)) {
            // A buffer of the caller's receives the text as TTM_GETTEXTW gives it, sized as the
            // classic tip buffer since this message has no length.
            const LPWSTR buffer = info->lpszText;
            FillRecord(m_tools[*current], *info);
            if (buffer != nullptr && buffer != LPSTR_TEXTCALLBACKW && !IS_INTRESOURCE(buffer)) {
                info->lpszText = buffer;
                CopyText(*current, buffer, kTipTextBuffer);
            }
        }
        return TRUE;
    }
    case TTM_ACTIVATE:
        m_active = wParam != 0;
        if (!m_active) {
            KillTimer(Window(), kInitialTimer);
            m_current.reset();
            if (Shown() && !m_trackedTool)
                Hide();
        }
        return 0;
    case TTM_RELAYEVENT:
        Relay(reinterpret_cast<const MSG*>(lParam));
        return 0;
    case TTM_POP:
        KillTimer(Window(), kInitialTimer);
        if (Shown() && !m_trackedTool)
            Hide();
        return 0;
    case TTM_SETMAXTIPWIDTH: {
        const int previous = m_maxWidth;
        m_maxWidth = static_cast<int>(lParam) < 0 ? -1 : static_cast<int>(lParam);
        return previous;
    }
    case TTM_GETMAXTIPWIDTH:
        return m_maxWidth;
    case TTM_SETDELAYTIME: {
        const int value = static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lParam)));
        if (wParam == TTDT_AUTOMATIC) {
            // Sets all three from one value; a negative value returns them to the defaults.
            for (int& delay : m_delays)
                delay = -1;
            m_delays[TTDT_AUTOMATIC] = value < 0 ? -1 : value;
        } else if (wParam < 4) {
            m_delays[wParam] = value < 0 ? -1 : value;
        }
        return 0;
    }
    case TTM_GETDELAYTIME:
        return wParam < 4 ? Delay(wParam == TTDT_AUTOMATIC ? TTDT_INITIAL : wParam) : 0;
    case TTM_SETMARGIN:
        if (lParam != 0)
            m_margin = *reinterpret_cast<const RECT*>(lParam);
        return 0;
    case TTM_GETMARGIN:
        if (lParam != 0)
            *reinterpret_cast<RECT*>(lParam) = m_margin;
        return 0;
    case TTM_TRACKACTIVATE:
        if (wParam != 0) {
            const ToolIndex index = Find(info);
            if (!index)
                return 0;
            if (Shown() && m_shownTool != index)
                Hide();
            m_trackedTool = index;
            PlaceTracked();
        } else if (m_trackedTool) {
            m_trackedTool.reset();
            Hide();
        }
        return 0;
    case TTM_TRACKPOSITION:
        m_trackPoint = PointFromLParam(lParam);
        if (m_trackedTool)
            PlaceTracked();
        return 0;
    case TTM_UPDATE:
        if (Shown())
            InvalidateRect(Window(), nullptr, TRUE);
        return 0;
    default:
        return Default(message, wParam, lParam);
    }
}

LRESULT TooltipWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProcedure<TooltipControl>(window, message, wParam, lParam);
}

}
