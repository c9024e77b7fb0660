/*
 * Lets the user pick a colour from a hue and saturation field and a luminosity bar beside it. Hue,
 * saturation and luminosity are the working state: mouse and keys change them, the RGB colour is
 * computed from them, and the markers are redrawn straight away. A colour set by the program goes
 * the other way, from RGB to the three values and marker positions. The parent hears of changes
 * and double clicks through messages. The field is painted once into a cached bitmap, which later
 * serves to wipe the old markers.
 */
#include "ui/controls/CXColorPickerCtrl.h"

#include "platform/base/LastError.h"
#include "platform/controls/DialogFunctions.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PenFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "ui/controls/Hsl240Colour.h"

#include <algorithm>

namespace {

using platform::GdiHandle;

// The spectrum starts this far below the top and ends as far above the bottom; the bar's
// column and its arrow lie in the last 35 pixels.
constexpr int kSpectrumTop = 11;
constexpr int kMiddleLuminosity = 120;
constexpr int kMaximumHue = 239;
constexpr int kMaximumValue = 240;
constexpr int kColumnWidth = 14;
constexpr int kArrowWidth = 9;
constexpr int kArrowHeight = 17;
// Larger than any value range on purpose: after clamping, one page step always lands on the end of
// the range.
constexpr int kPageStep = 20000;

// One row of the luminosity column.
void FillPixelRow(HDC dc, int left, int y, int width, COLORREF colour)
{
    const GdiHandle<HBRUSH> brush(::CreateSolidBrush(colour));
    const RECT row{left, y, left + width, y + 1};
    ::FillRect(dc, &row, brush.Get());
}

bool IsKeyDown(int key)
{
    // The high bit tells that the key is down; the low bit is only the toggle state.
    return (::GetKeyState(key) & 0x8000) != 0;
}

}

CXColorSpectrumCtrl::CXColorSpectrumCtrl() = default;

CXColorSpectrumCtrl::~CXColorSpectrumCtrl()
{
    // The link to this object is cut first, so messages sent while the window is being destroyed
    // go to DefWindowProcW and not to an object that is ending.
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) {
        ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
        ::DestroyWindow(m_hWnd);
    }
    // The cache bitmap cannot be deleted while it is selected, so the earlier bitmap goes back in
    // and the DC goes before it.
    if (m_cacheDc != nullptr) {
        ::SelectObject(m_cacheDc, m_previousBitmap);
        ::DeleteDC(m_cacheDc);
    }
    if (m_cacheBitmap != nullptr)
        ::DeleteObject(m_cacheBitmap);
}

bool CXColorSpectrumCtrl::Create(HINSTANCE instance, DWORD style, const RECT& rect, HWND parent, UINT id,
                                 COLORREF colour)
{
    if (parent == nullptr || !::IsWindow(parent))
        return false;
    WNDCLASSW existing{};
    // The class is registered by the first control and shared by later ones. If it turns up
    // between the query and the registration, that counts as success.
    if (!::GetClassInfoW(instance, kClassName, &existing)) {
        WNDCLASSW windowClass{};
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = &Procedure;
        windowClass.hInstance = instance;
        windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        // Without a background brush the window is not erased, so what the parent painted beneath
        // is still there for MakeCache to copy.
        windowClass.hbrBackground = nullptr;
        windowClass.lpszClassName = kClassName;
        if (::RegisterClassW(&windowClass) == 0 && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            return false;
    }
    // Stored before the window is made, because messages already reach this object while
    // CreateWindowExW runs.
    m_parent = parent;
    m_createRect = rect;
    const HWND window =
        ::CreateWindowExW(0, kClassName, L"", style, rect.left, rect.top, rect.right - rect.left,
                          rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(UINT_PTR{id}), instance, this);
    if (window == nullptr)
        return false;
    m_hWnd = window;
    // The order matters: markers are placed from the rectangles, and drawing needs their places.
    ComputeRects();
    // Noting the starting colour as already sent keeps it from being reported to the parent as a
    // change.
    m_lastSent = colour;
    TakeColor(colour);
    DrawMarkers();
    return true;
}

LRESULT CXColorSpectrumCtrl::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The object arrives as the creation parameter and is tied to the window here. Messages that
    // come before WM_CREATE find no object and get the default handling.
    if (message == WM_CREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        auto* self = static_cast<CXColorSpectrumCtrl*>(create->lpCreateParams);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        if (self != nullptr)
            self->m_hWnd = window;
    }
    auto* self = reinterpret_cast<CXColorSpectrumCtrl*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr)
        return ::DefWindowProcW(window, message, wParam, lParam);
    // The last message a window receives. Clearing both links leaves the destructor nothing to
    // destroy if the parent took the window down first.
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->m_hWnd = nullptr;
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    return self->WindowProc(message, wParam, lParam);
}

LRESULT CXColorSpectrumCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const CPoint point(lParam);
    switch (message) {
    case WM_PAINT:
        // A sender may supply its own DC in wParam; otherwise it is null and OnPaint begins its
        // own painting.
        OnPaint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(point);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(wParam, point);
        return 0;
    case WM_LBUTTONUP:
        // The mouse is not captured, so a release outside the window does not arrive here.
        // OnMouseMove ends such a drag when the button is no longer down.
        m_draggingBar = false;
        m_draggingSpectrum = false;
        return 0;
    case WM_LBUTTONDBLCLK:
        OnDoubleClick(point);
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_GETDLGCODE:
        return m_dialogCode;
    case WM_SETFOCUS:
        OnSetFocus();
        return 0;
    case WM_KILLFOCUS:
        OnKillFocus();
        return 0;
    default:
        return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
    }
}

int CXColorSpectrumCtrl::SpectrumHeight() const
{
    return m_spectrumRect.Height();
}

// The spectrum's last column index, W - 36: the hue divisor.
int CXColorSpectrumCtrl::SpectrumColumns() const
{
    return m_spectrumRect.right - 1;
}

bool CXColorSpectrumCtrl::HasArea() const
{
    // Guards the divisions by h - 1 and by the column count elsewhere. Code that converts between
    // points and values or draws the markers relies on this having been tested.
    return SpectrumHeight() > 1 && SpectrumColumns() > 0;
}

void CXColorSpectrumCtrl::ComputeRects()
{
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const int width = client.right;
    const int height = client.bottom;
    // A client area of 200 x 140 gives a spectrum from (0, 11) to (165, 129), so 118 rows and last
    // column 164, and a bar from (171, 3) to (198, 137).
    m_spectrumRect = CRect(0, kSpectrumTop, width - 35, height - kSpectrumTop);
    m_barRect = CRect(width - 29, 3, width - 2, height - 3);
}

void CXColorSpectrumCtrl::TakeColor(COLORREF colour)
{
    m_color = colour;
    // With no colour, the three values and so the markers keep their earlier places; only m_color
    // records that there is none.
    if (colour != kNoColor) {
        const Hsl240Colour hsl = RgbToHsl240(colour);
        m_hue = static_cast<BYTE>(hsl.hue);
        m_saturation = static_cast<BYTE>(hsl.saturation);
        m_luminosity = static_cast<BYTE>(hsl.luminosity);
    }
    PlaceMarkersFromValues();
}

void CXColorSpectrumCtrl::PlaceMarkersFromValues()
{
    if (!HasArea())
        return;
    const int h = SpectrumHeight();
    const int lastColumn = SpectrumColumns();
    const int bottomRow = m_spectrumRect.bottom - 1;
    // Hue runs left to right, saturation and luminosity bottom to top. With 118 rows and last
    // column 164, saturation 240 gives y = 11, the top row; saturation 0 gives 129, which the
    // limit pulls to the bottom row, 128. Hue 239 gives 165, limited to 164. Luminosity 120 puts
    // the arrow at offset 59.
    m_crosshair.x = std::min(m_spectrumRect.right * m_hue / kMaximumHue, lastColumn);
    m_crosshair.y = std::min(kSpectrumTop + h - m_saturation * h / kMaximumValue, bottomRow);
    m_arrowOffset = std::clamp(h - h * m_luminosity / kMaximumValue, 0, h - 1);
}

void CXColorSpectrumCtrl::ColorFromValues()
{
    // The three values are not recomputed from the result. The hue therefore survives while the
    // colour is grey or black, where RGB no longer holds it.
    m_color = Hsl240ToRgb(m_hue, m_saturation, m_luminosity);
}

void CXColorSpectrumCtrl::NotifyChanged()
{
    if (m_color == kNoColor || m_color == m_lastSent || !::IsWindow(m_parent))
        return;
    // Recorded before the message goes out, since the parent handles it before the call returns
    // and may act on this control meanwhile.
    m_lastSent = m_color;
    ::SendMessageW(m_parent, kColorChangedMessage, static_cast<WPARAM>(m_color), 0);
}

void CXColorSpectrumCtrl::NotifyChosen()
{
    // Unlike a change, a choice is reported even if the parent already knows the colour.
    if (m_color == kNoColor || !::IsWindow(m_parent))
        return;
    ::SendMessageW(m_parent, kColorChosenMessage, static_cast<WPARAM>(m_color), 0);
}

bool CXColorSpectrumCtrl::IsFocusedWindow() const
{
    return m_hWnd != nullptr && ::GetFocus() == m_hWnd;
}

void CXColorSpectrumCtrl::SetRGB(COLORREF colour)
{
    // A colour set by the program is not reported back to the parent.
    m_lastSent = colour;
    TakeColor(colour);
    DrawMarkers();
}

// --- Painting ------------------------------------------------------------------------------------

void CXColorSpectrumCtrl::OnPaint(HDC given)
{
    PAINTSTRUCT paint{};
    const HDC dc = given != nullptr ? given : ::BeginPaint(m_hWnd, &paint);
    // The cache is made at the first paint and from the DC being painted, because only then is
    // there a background to copy. Until then RestoreFromCache does nothing.
    if (m_cacheDc == nullptr)
        MakeCache(dc);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    if (m_cacheDc != nullptr)
        ::BitBlt(dc, 0, 0, client.right, client.bottom, m_cacheDc, 0, 0, SRCCOPY);
    if (HasArea()) {
        const bool focused = IsFocusedWindow();
        // A marker looks focused only if the window has the focus and that part is the active one.
        DrawCrosshair(dc, focused && m_spectrumFocus);
        DrawArrow(dc, focused && m_barFocus);
    }
    // Only a DC obtained by BeginPaint here is ended; a supplied one belongs to the sender.
    if (given == nullptr)
        ::EndPaint(m_hWnd, &paint);
}

// The window as it stands (its parent's background) with the spectrum drawn over it.
void CXColorSpectrumCtrl::MakeCache(HDC windowDc)
{
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    m_cacheDc = ::CreateCompatibleDC(windowDc);
    m_cacheBitmap =
        ::CreateCompatibleBitmap(windowDc, std::max<LONG>(client.right, 1), std::max<LONG>(client.bottom, 1));
    if (m_cacheDc == nullptr || m_cacheBitmap == nullptr)
        return;
    // The earlier bitmap is kept for the destructor, which needs it to free the cache bitmap.
    m_previousBitmap = ::SelectObject(m_cacheDc, m_cacheBitmap);
    ::BitBlt(m_cacheDc, 0, 0, client.right, client.bottom, windowDc, 0, 0, SRCCOPY);
    // A parent that paints only around its children left nothing of its own beneath this one:
    // the brush it gives its controls is what shows around the spectrum and the bar.
    const auto brush = reinterpret_cast<HBRUSH>(::SendMessageW(
        m_parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(m_cacheDc), reinterpret_cast<LPARAM>(m_hWnd)));
    if (brush != nullptr)
        ::FillRect(m_cacheDc, &client, brush);
    if (!HasArea())
        return;
    const int h = SpectrumHeight();
    const int columns = SpectrumColumns();
    const int bottomRow = m_spectrumRect.bottom - 1;
    // Row 0 is the bottom one. With 118 rows, i = 0 has saturation 0 and i = 117 has 240.
    // Luminosity stays at the middle so that the field depends on no chosen colour and can be
    // cached; the luminosity column does depend on it and is drawn afresh.
    for (int i = 0; i < h; ++i) {
        const int saturation = i * kMaximumValue / (h - 1);
        for (int j = 0; j <= columns; ++j)
            ::SetPixel(m_cacheDc, j, bottomRow - i,
                       Hsl240ToRgb(j * kMaximumValue / columns, saturation, kMiddleLuminosity));
    }
}

// Source and target use the same coordinates, so the area gets back exactly what it showed without
// markers.
void CXColorSpectrumCtrl::RestoreFromCache(HDC dc, const CRect& area)
{
    if (m_cacheDc != nullptr)
        ::BitBlt(dc, area.left, area.top, area.Width(), area.Height(), m_cacheDc, area.left, area.top, SRCCOPY);
}

void CXColorSpectrumCtrl::DrawMarkers()
{
    if (m_hWnd == nullptr || !HasArea())
        return;
    // Draws directly and not through a paint message, so the markers follow mouse and keys without
    // delay.
    const HDC dc = ::GetDC(m_hWnd);
    if (dc == nullptr)
        return;
    const bool focused = IsFocusedWindow();
    DrawCrosshair(dc, focused && m_spectrumFocus);
    DrawArrow(dc, focused && m_barFocus);
    ::ReleaseDC(m_hWnd, dc);
}

// Four bars of 3 x 5 pixels around an empty 9 x 9 centre, clipped to the spectrum.
void CXColorSpectrumCtrl::DrawCrosshair(HDC dc, bool focused)
{
    // Restoring the whole field removes the old crosshair without having to know where it was.
    RestoreFromCache(dc, m_spectrumRect);
    const COLORREF colour = ::GetSysColor(focused ? COLOR_WINDOWTEXT : COLOR_WINDOW);
    const int x = m_crosshair.x;
    const int y = m_crosshair.y;
    const RECT bars[] = {
        {x - 9, y - 1, x - 4, y + 2},
        {x + 5, y - 1, x + 10, y + 2},
        {x - 1, y - 9, x + 2, y - 4},
        {x - 1, y + 5, x + 2, y + 10},
    };
    const GdiHandle<HBRUSH> brush(::CreateSolidBrush(colour));
    for (const RECT& bar : bars) {
        CRect clipped;
        // Near an edge a bar may be cut or vanish completely; the restore above covers only the
        // field, so pixels outside it would stay behind.
        if (clipped.IntersectRect(&bar, &m_spectrumRect))
            ::FillRect(dc, &clipped, brush.Get());
    }
    // Drawn along with the crosshair because its shades depend on the hue and saturation that the
    // crosshair stands for.
    DrawLuminosityColumn(dc);
}

void CXColorSpectrumCtrl::DrawLuminosityColumn(HDC dc)
{
    if (m_color == kNoColor)
        return;
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // Composed in a copy of the window so that the column appears at once.
    const HDC memory = ::CreateCompatibleDC(dc);
    const GdiHandle<HBITMAP> bitmap(::CreateCompatibleBitmap(dc, client.right, client.bottom));
    if (memory == nullptr || !bitmap) {
        if (memory != nullptr)
            ::DeleteDC(memory);
        return;
    }
    // The handle deletes the bitmap when the method ends, so it must be deselected by then.
    const HGDIOBJ previous = ::SelectObject(memory, bitmap.Get());
    const int left = client.right - 29;
    const int h = SpectrumHeight();
    const int bottomRow = m_spectrumRect.bottom - 1;
    const int hue = std::min<int>(m_hue, kMaximumValue);
    const int saturation = std::min<int>(m_saturation, kMaximumValue);
    // Runs from luminosity 0, black, in the bottom row to 240, white, in the top one, on the same
    // rows as the spectrum.
    for (int i = 0; i < h; ++i)
        FillPixelRow(memory, left, bottomRow - i, kColumnWidth,
                     Hsl240ToRgb(hue, saturation, i * kMaximumValue / (h - 1)));
    ::BitBlt(dc, left, m_spectrumRect.top, kColumnWidth, h, memory, left, m_spectrumRect.top, SRCCOPY);
    ::SelectObject(memory, previous);
    ::DeleteDC(memory);
}

// A left-pointing triangle whose tip points at row offset + 11.
void CXColorSpectrumCtrl::DrawArrow(HDC dc, bool focused)
{
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const CRect column(client.right - 12, 0, client.right, client.bottom);
    RestoreFromCache(dc, column);
    // The tip lies 8 rows below the top of the triangle, so adding 3 puts it at offset + 11, level
    // with the spectrum row of that offset. Offset 59 gives top 62 and tip 70.
    const int top = std::min(m_arrowOffset, SpectrumHeight() - 1) + 3;
    const int left = column.left;
    const POINT points[] = {
        {left, top + kArrowHeight / 2},
        {left + kArrowWidth - 1, top},
        {left + kArrowWidth - 1, top + kArrowHeight - 1},
    };
    const GdiHandle<HPEN> pen(::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_WINDOWTEXT)));
    const GdiHandle<HBRUSH> brush(::CreateSolidBrush(::GetSysColor(focused ? COLOR_WINDOWTEXT : COLOR_BTNSHADOW)));
    // Pen and brush are deselected again before their handles delete them at the end of the
    // method.
    const HGDIOBJ previousPen = ::SelectObject(dc, pen.Get());
    const HGDIOBJ previousBrush = ::SelectObject(dc, brush.Get());
    ::Polygon(dc, points, 3);
    ::SelectObject(dc, previousBrush);
    ::SelectObject(dc, previousPen);
}

// --- Positions -----------------------------------------------------------------------------------

void CXColorSpectrumCtrl::SetValuesFromSpectrumPoint(POINT point)
{
    const int h = SpectrumHeight();
    m_hue = static_cast<BYTE>(std::clamp(point.x * kMaximumHue / SpectrumColumns(), 0, kMaximumHue));
    // The inverse of the placing by values. With 118 rows, y = 11 gives 117 * 240 / 117 = 240 and
    // y = 128 gives 0.
    m_saturation = static_cast<BYTE>(std::clamp((h - point.y + 10) * kMaximumValue / (h - 1), 0, kMaximumValue));
    // The crosshair takes the point itself; computing it back from the rounded values could shift
    // it away from the pointer.
    m_crosshair = point;
    ColorFromValues();
}

void CXColorSpectrumCtrl::SetLuminosityFromBarPoint(POINT point)
{
    const int h = SpectrumHeight();
    // The bar reaches beyond the spectrum's rows at both ends; points there count as the first or
    // last row. Offset 0 gives luminosity 240, offset 117 of 118 rows gives 0.
    m_arrowOffset = std::clamp(static_cast<int>(point.y) - kSpectrumTop, 0, h - 1);
    m_luminosity = static_cast<BYTE>(std::min((h - m_arrowOffset - 1) * kMaximumValue / (h - 1), kMaximumValue));
    ColorFromValues();
}

// --- Mouse -----------------------------------------------------------------------------------------

void CXColorSpectrumCtrl::OnLButtonDown(POINT point)
{
    if (!HasArea())
        return;
    const bool inSpectrum = m_spectrumRect.PtInRect(point);
    if (!inSpectrum && !m_barRect.PtInRect(point))
        return;
    if (inSpectrum)
        SetValuesFromSpectrumPoint(point);
    else
        SetLuminosityFromBarPoint(point);
    // Focus first: gaining it picks a part by the Shift key, which the click overrides.
    if (!IsFocusedWindow())
        ::SetFocus(m_hWnd);
    // Set after the focus change, whose handler would otherwise have the last word, and before
    // drawing, which shows the active part.
    m_spectrumFocus = inSpectrum;
    m_barFocus = !inSpectrum;
    DrawMarkers();
    NotifyChanged();
    m_draggingSpectrum = inSpectrum;
    m_draggingBar = !inSpectrum;
}

void CXColorSpectrumCtrl::OnMouseMove(WPARAM flags, POINT point)
{
    // The flags carry the logical left button, which is the physical right one when the
    // buttons are swapped.
    if ((flags & MK_LBUTTON) == 0) {
        // Also ends a drag whose button was released outside the window.
        m_draggingBar = false;
        m_draggingSpectrum = false;
        return;
    }
    if (!HasArea())
        return;
    // A drag works only inside the part where it began. Leaving that part pauses it, and it goes
    // on when the pointer returns with the button still down.
    if (m_draggingBar && m_barRect.PtInRect(point)) {
        SetLuminosityFromBarPoint(point);
        DrawMarkers();
        NotifyChanged();
    } else if (m_draggingSpectrum && m_spectrumRect.PtInRect(point)) {
        // Repeats the press at the new point, which also keeps the spectrum drag switched on.
        OnLButtonDown(point);
    }
}

void CXColorSpectrumCtrl::OnDoubleClick(POINT point)
{
    // The point only decides whether the click counts; the colour sent is the current one, already
    // taken from the first press.
    if (HasArea() && (m_spectrumRect.PtInRect(point) || m_barRect.PtInRect(point)))
        NotifyChosen();
}

// --- Keyboard and focus ------------------------------------------------------------------------------

void CXColorSpectrumCtrl::ChangeByKey(int& value, int delta, int limit)
{
    value = std::clamp(value + delta, 0, limit);
}

void CXColorSpectrumCtrl::OnKeyDown(UINT key)
{
    if (!HasArea())
        return;
    const bool shift = IsKeyDown(VK_SHIFT);
    // Ctrl wins over Shift: steps are 1 with Ctrl, 10 with Shift alone and 5 otherwise.
    const int step = IsKeyDown(VK_CONTROL) ? 1 : shift ? 10 : 5;
    if (key == VK_TAB) {
        // Tab visits the spectrum, then the bar, then the parent's next control, and Shift+Tab
        // takes the reverse way. OnSetFocus completes this by starting at the bar when Shift is
        // down.
        if (m_spectrumFocus && !shift) {
            m_spectrumFocus = false;
            m_barFocus = true;
            DrawMarkers();
        } else if (m_barFocus && shift) {
            m_barFocus = false;
            m_spectrumFocus = true;
            DrawMarkers();
        } else if (::IsWindow(m_parent)) {
            ::SendMessageW(m_parent, WM_NEXTDLGCTL, shift ? 1 : 0, 0);
        }
        return;
    }
    // Worked on as int, since a step may pass the ends of a byte before it is clamped: 3 - 5
    // becomes 0 and does not wrap round to 254.
    int hue = m_hue;
    int saturation = m_saturation;
    int luminosity = m_luminosity;
    // Up, Down, Page Up and Page Down work on saturation in the spectrum, luminosity in the bar.
    int* vertical = m_spectrumFocus ? &saturation : m_barFocus ? &luminosity : nullptr;
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
        if (!m_spectrumFocus)
            return;
        ChangeByKey(hue, key == VK_LEFT ? -step : step, kMaximumHue);
        break;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: {
        if (vertical == nullptr)
            return;
        const int amount = (key == VK_UP || key == VK_DOWN) ? step : kPageStep;
        ChangeByKey(*vertical, (key == VK_UP || key == VK_PRIOR) ? amount : -amount, kMaximumValue);
        break;
    }
    case VK_HOME:
    case VK_END:
        // Home and End move the hue to its ends in the spectrum. In the bar Home means the top,
        // which is the highest luminosity.
        if (m_spectrumFocus)
            hue = key == VK_HOME ? 0 : kMaximumHue;
        else if (m_barFocus)
            ChangeByKey(luminosity, key == VK_HOME ? kPageStep : -kPageStep, kMaximumValue);
        else
            return;
        break;
    default:
        return;
    }
    m_hue = static_cast<BYTE>(hue);
    m_saturation = static_cast<BYTE>(saturation);
    m_luminosity = static_cast<BYTE>(luminosity);
    // The colour and the marker places both follow from the values, so both are renewed before
    // drawing. A key pressed at the end of a range leaves the colour as it was, and NotifyChanged
    // then sends nothing.
    ColorFromValues();
    PlaceMarkersFromValues();
    DrawMarkers();
    NotifyChanged();
}

void CXColorSpectrumCtrl::OnSetFocus()
{
    const bool shift = IsKeyDown(VK_SHIFT);
    // Shift suggests that the focus came by Shift+Tab, so the last part is entered first.
    // OnLButtonDown replaces this choice for a click.
    m_barFocus = shift;
    m_spectrumFocus = !shift;
    DrawMarkers();
}

void CXColorSpectrumCtrl::OnKillFocus()
{
    // With neither part active, both markers are redrawn in their unfocused colours.
    m_spectrumFocus = false;
    m_barFocus = false;
    DrawMarkers();
}
