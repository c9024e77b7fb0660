/*
 * Runs one strip of a drop shadow as a layered pop-up of its own. Create makes it hidden with zero
 * size; once it is given a size, OnSize calls Paint, which assembles the strip from the owner's
 * mask bitmap and hands it to the system as the window's picture. The whole strip reports itself
 * as client area, so the cursor and the left press both work in client points and ask
 * GetResizeCode which border a point stands for. The left press then passes that code to the
 * owner's BeginResize, while the other presses only activate the owner.
 */
#include "ui/dialogs/CFlatWindowShadow.h"

#include "platform/base/LastError.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"
#include "ui/dialogs/CFlatWindowShadowMask.h"

#include <algorithm>

const CRuntimeClass CFlatWindowShadow::kRuntimeClass = RuntimeClassFor<CFlatWindowShadow, CWnd>("CFlatWindowShadow");

namespace {

constexpr const wchar_t* kShadowClassName = L"FlatWindowShadow";

// The shadows' window class, registered once. The arrow is its cursor, so that a shadow of an
// owner that cannot be resized shows the arrow rather than what the pointer last crossed.
LPCWSTR ShadowClass()
{
    // The result is kept for the life of the process: after a failed registration each later
    // Create returns FALSE. A class of this name that already exists counts as success, and
    // GetLastError is read only when RegisterClassW has just failed.
    static const bool registered = [] {
        WNDCLASSW windowClass{};
        windowClass.style = CS_SAVEBITS;
        windowClass.lpfnWndProc = &DefWindowProcW;
        windowClass.hInstance = AfxGetInstanceHandle();
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kShadowClassName;
        return RegisterClassW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    return registered ? kShadowClassName : nullptr;
}

// One stretch of a side along its length: `length` destination pixels from `destination` on,
// taken from the mask from `source` on, pixel for pixel, or stretched from the one mask line at
// `source` when `stretched`.
struct Stretch {
    int destination;
    int length;
    int source;
    bool stretched;
};

// The stretch cut to the side's `size`: for a side shorter than the mask's end parts the ranges
// reach outside the window, and a negative length would draw nothing sensible.
bool ClipStretch(Stretch& stretch, int size)
{
    const int first = std::max(stretch.destination, 0);
    const int last = std::min(stretch.destination + stretch.length, size);
    if (last <= first)
        return false;
    // Pixels cut off at the front must be skipped in the mask too, or the picture would shift. A
    // stretched part repeats a single mask line, so its source stays.
    if (!stretch.stretched)
        stretch.source += first - stretch.destination;
    stretch.destination = first;
    stretch.length = last - first;
    return true;
}

}

const MessageMap* CFlatWindowShadow::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_NCHITTEST, &CFlatWindowShadow::OnNcHitTest>(),
        WindowMessageEntry<WM_MOUSEACTIVATE, &CFlatWindowShadow::OnMouseActivate>(),
        WindowMessageEntry<WM_ERASEBKGND, &CFlatWindowShadow::OnEraseBkgnd>(),
        WindowMessageEntry<WM_NCACTIVATE, &CFlatWindowShadow::OnNcActivate>(),
        WindowMessageEntry<WM_SETCURSOR, &CFlatWindowShadow::OnSetCursor>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CFlatWindowShadow::OnLButtonDown>(),
        MessageEntry<WM_LBUTTONDBLCLK, &CFlatWindowShadow::OnOtherPress>(),
        MessageEntry<WM_RBUTTONDOWN, &CFlatWindowShadow::OnOtherPress>(),
        MessageEntry<WM_RBUTTONDBLCLK, &CFlatWindowShadow::OnOtherPress>(),
        MessageEntry<WM_MBUTTONDOWN, &CFlatWindowShadow::OnOtherPress>(),
        MessageEntry<WM_MBUTTONDBLCLK, &CFlatWindowShadow::OnOtherPress>(),
        MessageEntry<WM_XBUTTONDOWN, &CFlatWindowShadow::OnOtherPress>(),
        MessageEntry<WM_XBUTTONDBLCLK, &CFlatWindowShadow::OnOtherPress>(),
        WindowMessageEntry<WM_SIZE, &CFlatWindowShadow::OnSize>(),
        WindowMessageEntry<WM_ACTIVATE, &CFlatWindowShadow::OnActivate>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

// The owner and the mask are kept by reference and must outlive the shadow. The shadow size is
// copied once, so the mask has to keep the size it has here.
CFlatWindowShadow::CFlatWindowShadow(CFlatWindowShadowOwner& owner, Side side, const CFlatWindowShadowMask& mask)
    : m_owner(owner), m_side(side), m_shadowSize(mask.GetShadowSize()), m_mask(mask)
{
}

// A shadow owned by the dialog's owner is not destroyed along with the dialog, so the window is
// ended here. Handlers that run during DestroyWindow can still reach the owner object.
CFlatWindowShadow::~CFlatWindowShadow()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

// Asked anew at each use, since the owner's window may not exist yet or may be gone; null then.
HWND CFlatWindowShadow::OwnerWindow() const
{
    const CWnd* window = m_owner.GetWindow();
    return window != nullptr ? window->m_hWnd : nullptr;
}

BOOL CFlatWindowShadow::Create()
{
    const CWnd* ownerWindow = m_owner.GetWindow();
    const LPCWSTR className = ShadowClass();
    if (ownerWindow == nullptr || ownerWindow->m_hWnd == nullptr || className == nullptr)
        return FALSE;
    // A dialog's shadow belongs to the dialog's own owner while the main window is up, so that
    // the shadow stays with the dialog in the owner's group of windows.
    HWND parent = ownerWindow->m_hWnd;
    const CWnd* mainWindow = AfxGetMainWnd();
    // A frame window, or the main window itself, owns its shadow directly. The other windows do so
    // only while there is no visible main window.
    if (!ownerWindow->IsKindOf(&CFrameWnd::kRuntimeClass) && mainWindow != nullptr && mainWindow->m_hWnd != nullptr &&
        ::IsWindowVisible(mainWindow->m_hWnd) && mainWindow->m_hWnd != ownerWindow->m_hWnd)
        parent = ::GetWindow(ownerWindow->m_hWnd, GW_OWNER);
    // UpdateLayeredWindow in Paint needs WS_EX_LAYERED, and without a border style the client area
    // equals the window, so Paint can use the client size as the picture size.
    return CreateEx(WS_EX_LAYERED, className, L"", WS_POPUP, 0, 0, 0, 0, parent, nullptr);
}

// The top and bottom strips take the corners, so the four sides meet without overlapping. For an
// owner of {100, 100, 500, 400} and a size of 10, Left is {90, 100, 100, 400} and Top is {90, 90,
// 510, 100}.
RECT CFlatWindowShadow::GetPlacement(Side side, const RECT& ownerRect, int shadowSize)
{
    const RECT& r = ownerRect;
    const int s = shadowSize;
    switch (side) {
    case Side::Left:
        return {r.left - s, r.top, r.left, r.bottom};
    case Side::Top:
        return {r.left - s, r.top - s, r.right + s, r.top};
    case Side::Right:
        return {r.right, r.top, r.right + s, r.bottom};
    case Side::Bottom:
        break;
    }
    return {r.left - s, r.bottom, r.right + s, r.bottom + s};
}

UINT CFlatWindowShadow::GetResizeCode(CPoint point) const
{
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    const int s = m_shadowSize;
    const int width = client.Width();
    const int height = client.Height();
    // A corner only when the owner takes it, else the side it lies on.
    const auto corner = [this](LRESULT cornerCode, LRESULT sideCode) {
        // A refused corner falls back to the side, and the side is put to the owner again at the
        // end, so a 0 there means no resizing at this point.
        const UINT accepted = m_owner.GetResizeHitCode(static_cast<UINT>(cornerCode));
        return accepted != 0 ? accepted : static_cast<UINT>(sideCode);
    };
    UINT code = 0;
    switch (m_side) {
    case Side::Left:
        code = point.y < s             ? corner(HTTOPLEFT, HTLEFT)
               : point.y >= height - s ? corner(HTBOTTOMLEFT, HTLEFT)
                                       : static_cast<UINT>(HTLEFT);
        break;
    case Side::Right:
        code = point.y < s             ? corner(HTTOPRIGHT, HTRIGHT)
               : point.y >= height - s ? corner(HTBOTTOMRIGHT, HTRIGHT)
                                       : static_cast<UINT>(HTRIGHT);
        break;
    // The strip starts s pixels outside the owner's edge, hence 2 * s here against s on the left
    // and right: either way the corner reaches s pixels along the owner's border. With s = 10, x
    // from 0 to 19 is the top left corner.
    case Side::Top:
        code = point.x < 2 * s            ? corner(HTTOPLEFT, HTTOP)
               : point.x >= width - 2 * s ? corner(HTTOPRIGHT, HTTOP)
                                          : static_cast<UINT>(HTTOP);
        break;
    case Side::Bottom:
        code = point.x < 2 * s            ? corner(HTBOTTOMLEFT, HTBOTTOM)
               : point.x >= width - 2 * s ? corner(HTBOTTOMRIGHT, HTBOTTOM)
                                          : static_cast<UINT>(HTBOTTOM);
        break;
    }
    return m_owner.GetResizeHitCode(code);
}

void CFlatWindowShadow::Paint()
{
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    const int width = client.Width();
    const int height = client.Height();
    const int s = m_shadowSize;
    // Leaves the window's present picture as it is when there is nothing to compose.
    if (width <= 0 || height <= 0 || s <= 0 || m_mask.GetSafeHandle() == nullptr)
        return;

    std::uint32_t* pixels = nullptr;
    const platform::GdiHandle<HBITMAP> picture(CreateShadowSection(width, height, &pixels));
    const platform::GdiHandle<HDC> target(CreateCompatibleDC(nullptr));
    const platform::GdiHandle<HDC> source(CreateCompatibleDC(nullptr));
    if (!picture || !target || !source)
        return;
    const HGDIOBJ oldTarget = SelectObject(target.Get(), picture.Get());
    const HGDIOBJ oldSource = SelectObject(source.Get(), m_mask.GetSafeHandle());

    // AC_SRC_ALPHA takes the colours as already multiplied by their alpha, in the mask as well as
    // in the composed picture.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, kOpacity, AC_SRC_ALPHA};
    const bool vertical = m_side == Side::Left || m_side == Side::Right;
    // The mask line across the side: its outer strip of s pixels.
    const int across = m_side == Side::Left || m_side == Side::Top ? 0 : 3 * s;
    const int length = vertical ? height : width;
    Stretch stretches[3];
    if (vertical) {
        // Starts at mask row s, as the rows before it belong to the top strip's corners. With s =
        // 10 and a height of 200, a is 20: rows 0 to 9 come from mask rows 10 to 19, rows 10 to
        // 189 repeat row 20, and rows 190 to 199 come from rows 20 to 29.
        const int a = std::min(2 * s, height / 2);
        stretches[0] = {0, a - s, s, false};
        stretches[1] = {a - s, height - a, a, true};
        stretches[2] = {height - (3 * s - a), 3 * s - a, a, false};
    } else {
        // The horizontal strips include the corners and so use the mask's full length of 4 * s.
        // With s = 10 and a width of 200, columns 0 to 19 are copied from 0, columns 20 to 179
        // repeat column 20, and the last 20 come from columns 20 to 39.
        const int a = std::min(2 * s, width / 2);
        stretches[0] = {0, a, 0, false};
        stretches[1] = {a, width - 4 * s, a, true};
        stretches[2] = {width - (4 * s - a), 4 * s - a, a, false};
    }
    for (Stretch stretch : stretches) {
        if (!ClipStretch(stretch, length))
            continue;
        const int sourceLength = stretch.stretched ? 1 : stretch.length;
        if (vertical)
            AlphaBlend(target.Get(), 0, stretch.destination, s, stretch.length, source.Get(), across, stretch.source, s,
                       sourceLength, blend);
        else
            AlphaBlend(target.Get(), stretch.destination, 0, stretch.length, s, source.Get(), stretch.source, across,
                       sourceLength, s, blend);
    }

    SIZE size{width, height};
    POINT origin{0, 0};
    // The null position keeps the window where it is; only its size and picture are set.
    UpdateLayeredWindow(m_hWnd, nullptr, nullptr, &size, target.Get(), &origin, 0, &blend, ULW_ALPHA);
    // A bitmap can be selected into only one device context at a time, so the mask is released for
    // the next Paint that uses it.
    SelectObject(source.Get(), oldSource);
    SelectObject(target.Get(), oldTarget);
}

void CFlatWindowShadow::ActivateOwner() const
{
    if (const HWND owner = OwnerWindow(); owner != nullptr)
        ::SetActiveWindow(owner);
}

// Client hits make presses arrive as the client mouse messages handled below, with client
// coordinates.
LRESULT CFlatWindowShadow::OnNcHitTest(CPoint)
{
    return HTCLIENT;
}

// The press is still delivered after MA_NOACTIVATE, so OnLButtonDown and OnOtherPress get to run.
int CFlatWindowShadow::OnMouseActivate(CWnd*, UINT, UINT)
{
    return static_cast<int>(MA_NOACTIVATE);
}

BOOL CFlatWindowShadow::OnEraseBkgnd(HDC)
{
    return TRUE;
}

BOOL CFlatWindowShadow::OnNcActivate(BOOL)
{
    return TRUE;
}

BOOL CFlatWindowShadow::OnSetCursor(CWnd*, UINT, UINT)
{
    const HWND owner = OwnerWindow();
    if (owner != nullptr && ::IsWindowEnabled(owner)) {
        // WM_SETCURSOR carries no position, so the pointer is read and converted to the client
        // point GetResizeCode expects.
        POINT point{};
        ::GetCursorPos(&point);
        ::ScreenToClient(m_hWnd, &point);
        if (const HCURSOR cursor = platform::SizingCursor(GetResizeCode(CPoint(point.x, point.y)))) {
            ::SetCursor(cursor);
            return TRUE;
        }
    }
    // Reached for a disabled owner or a point without a sizing cursor; the default handling then
    // shows the arrow of the window class.
    return static_cast<BOOL>(Default());
}

void CFlatWindowShadow::OnLButtonDown(UINT, CPoint point)
{
    ActivateOwner();
    // Read after the activation, which runs message handlers that may disable or close the owner's
    // window. A disabled owner, such as one behind a modal dialog, is not resized.
    const HWND owner = OwnerWindow();
    if (owner == nullptr || !::IsWindowEnabled(owner))
        return;
    if (const UINT code = GetResizeCode(point); code != 0) {
        POINT screen{point.x, point.y};
        ::ClientToScreen(m_hWnd, &screen);
        // The owner gets screen coordinates, since this window's client points mean nothing to it.
        m_owner.BeginResize(code, CPoint(screen.x, screen.y));
    }
}

LRESULT CFlatWindowShadow::OnOtherPress(WPARAM, LPARAM)
{
    ActivateOwner();
    return 0;
}

void CFlatWindowShadow::OnSize(UINT, int cx, int cy)
{
    Default();
    // The zero size given by Create has nothing to paint. A plain move needs no painting either,
    // because a layered window keeps its picture.
    if (cx > 0 && cy > 0)
        Paint();
}

void CFlatWindowShadow::OnActivate(UINT state, CWnd*, BOOL)
{
    // Activation that reaches the shadow by other means than a click is passed on to the owner.
    if (state == WA_ACTIVE)
        ActivateOwner();
    else
        Default();
}
