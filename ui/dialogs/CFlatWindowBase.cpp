/*
 * Gives a window a thin flat frame by taking over its non-client messages in WindowProc. OnCreate
 * decides whether the window becomes flat and sets m_flat, which gates the frame handlers until
 * WM_NCDESTROY clears it. Hit testing and painting use the same caption layout, so what is drawn
 * is also what is pressed. The mouse handlers share m_trackedHit, m_pressedButton and m_hotButton,
 * and losing the capture ends a press. After creation, a posted message and a short timer have the
 * frame calculated again several times.
 */
#include "ui/dialogs/CFlatWindowBase.h"

#include "platform/controls/MenuFunctions.h"
#include "platform/display/SystemInformation.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/gdi/Text.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/mfc/core/CWindowDC.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/MenuTemplate.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "settings/CachedGetters.h"
#include "ui/dialogs/CFlatCaptionPainter.h"
#include "ui/dialogs/CFlatWindowCaptionDrawer.h"
#include "ui/dialogs/CaptionTitleFont.h"
#include "ui/dialogs/CSkinnedDialog.h"
#include "ui/dialogs/FlatFrameMetrics.h"
#include "ui/dialogs/FlatMaximizedPlacement.h"

#include <algorithm>
#include <string>

namespace {

// The message that opens the system menu at a screen point.
constexpr UINT kOpenSystemMenuMessage = 0x0313;

// The words are read as signed, since a point left of or above the primary monitor is negative:
// 0xFFF6 means -10, not 65526.
POINT PointOf(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// x in the low word, y in the high word, as a mouse message carries it.
LPARAM ScreenPointParameter(POINT point)
{
    // The casts keep the low 16 bits, so -10 travels as 0xFFF6 and reads back as -10 when the word
    // is taken as signed.
    return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

// The eight border and corner codes are consecutive, from HTLEFT to HTBOTTOMRIGHT, so one range
// test covers them.
bool IsResizeCode(LRESULT hit)
{
    return hit >= HTLEFT && hit <= HTBOTTOMRIGHT;
}

bool IsCaptionCode(LRESULT hit)
{
    return hit == HTCAPTION || hit == HTSYSMENU;
}

// The system-menu command of a released caption button.
WPARAM CommandOf(int button, bool maximized)
{
    // Values other than 1 and 2 mean close, so a caller must rule out kNoButton first, as
    // OnLButtonUp does.
    switch (button) {
    case 1:
        return SC_MINIMIZE;
    case 2:
        return maximized ? SC_RESTORE : SC_MAXIMIZE;
    default:
        return SC_CLOSE;
    }
}

}

// The system gives the same number for the same text throughout a session. It is known only at run
// time, so WindowProc compares it with an if and not with a case label.
UINT FlatWindowInitialUpdateMessage()
{
    static const UINT message = RegisterWindowMessageW(L"WM_FLATWINDOWINITIALUPDATE");
    return message;
}

UINT ChangeVisualManagerMessage()
{
    static const UINT message = RegisterWindowMessageW(L"AFX_WM_CHANGEVISUALMANAGER");
    return message;
}

template <class T>
CFlatWindowBase<T>::CFlatWindowBase(CWnd* parentWnd)
{
    Construct(parentWnd);
}

// The two constructors that take a dialog template exist only for bases derived from CDialog.
template <class T>
CFlatWindowBase<T>::CFlatWindowBase(UINT templateId, CWnd* parentWnd) requires std::is_base_of_v<CDialog, T>
    : T(templateId, parentWnd)
{
    Construct(parentWnd);
}

template <class T>
CFlatWindowBase<T>::CFlatWindowBase(LPCWSTR templateName, CWnd* parentWnd) requires std::is_base_of_v<CDialog, T>
    : T(templateName, parentWnd)
{
    Construct(parentWnd);
}

// The setting is remembered here, when the object is made, and read again when its window is
// created.
template <class T>
void CFlatWindowBase<T>::Construct(CWnd* parentWnd)
{
    m_parentWindow = parentWnd;
    m_flatWanted = Settings::GetFlatWindow();
    m_painter = std::make_unique<CFlatCaptionPainter>();
}

template <class T>
CFlatWindowBase<T>::~CFlatWindowBase()
{
    // The window goes while this class still answers its WM_DESTROY, which ends the timer and
    // the shadows.
    if (this->m_hWnd != nullptr)
        this->DestroyWindow();
}

// Both the present setting and the remembered wish must hold. ApplyFlatSettings can only take the
// wish away, so an object made while the setting was off does not turn flat when the setting is
// switched on later.
template <class T>
bool CFlatWindowBase<T>::IsFlat()
{
    return Settings::GetFlatWindow() && m_flatWanted;
}

template <class T>
void CFlatWindowBase<T>::UpdateWindowRegion(SIZE windowSize)
{
    if (!m_flat || this->m_hWnd == nullptr)
        return;
    const DWORD style = this->GetStyle();
    const CRect region = IsMaximized() ? CRect(0, 0, windowSize.cx, windowSize.cy)
                                       : GetVisibleRect(windowSize, style, this->GetExStyle());
    HRGN shape = ::CreateRectRgn(region.left, region.top, region.right, region.bottom);
    // After a successful call the system owns the region and it must not be deleted here; only on
    // failure does it still belong to this code.
    if (::SetWindowRgn(this->m_hWnd, shape, TRUE) == 0)
        ::DeleteObject(shape);
}

template <class T>
void CFlatWindowBase<T>::ApplyFlatSettings()
{
    if (!Settings::GetFlatWindow())
        m_flatWanted = false;
}

template <class T>
bool CFlatWindowBase<T>::IsMaximized() const
{
    return (this->GetStyle() & WS_MAXIMIZE) != 0;
}

template <class T>
SIZE CFlatWindowBase<T>::WindowSize() const
{
    CRect window;
    this->GetWindowRect(&window);
    return SIZE{window.Width(), window.Height()};
}

// The client's top is measured on the live window, not calculated: with the window's top at 100
// and the client origin at 130 on the screen, the caption ends 30 pixels down.
template <class T>
FlatCaptionLayout CFlatWindowBase<T>::GetCurrentCaptionLayout()
{
    if (this->m_hWnd == nullptr)
        return {};
    CRect window;
    this->GetWindowRect(&window);
    POINT clientOrigin{0, 0};
    this->ClientToScreen(&clientOrigin);
    const DWORD style = this->GetStyle();
    SIZE iconSize{0, 0};
    const bool hasIcon = m_icon.Get(GetCaptionHeight(style), GetFlatInterfaceScale(), iconSize) != nullptr;
    return GetCaptionLayout(SIZE{window.Width(), window.Height()}, style, this->GetExStyle(),
                            clientOrigin.y - window.top, hasIcon);
}

// Adds up the width at which the caption shows its title uncut: what lies beside the caption, the
// buttons, the icon square and the measured text. It gives 0 without a window, a flat frame or a
// caption.
template <class T>
int CFlatWindowBase<T>::GetCaptionMinWidth()
{
    if (this->m_hWnd == nullptr || !m_flat || !m_hasCaption)
        return 0;
    const DWORD style = this->GetStyle();
    const CRect window = [this] {
        CRect rect;
        this->GetWindowRect(&rect);
        return rect;
    }();
    // What lies beside the caption: the frame outside the visible rectangle and the border strips.
    const SIZE windowSize{window.Width(), window.Height()};
    const CRect visible = GetVisibleRect(windowSize, style, this->GetExStyle());
    const FlatBorderSides sides = GetBorderSides(style, this->GetExStyle());
    int width = (windowSize.cx - visible.Width()) + sides.left + sides.right;

    // The icon square and the buttons are as GetCaptionLayout places them.
    const int side = GetCaptionHeight(style & ~static_cast<DWORD>(WS_MAXIMIZE));
    const int buttonWidth = static_cast<int>(side * kFlatCaptionButtonAspect);
    const int buttons = 1 + ((style & WS_MAXIMIZEBOX) != 0 ? 1 : 0) + ((style & WS_MINIMIZEBOX) != 0 ? 1 : 0);
    width += buttons * buttonWidth;
    SIZE iconSize{0, 0};
    if (m_icon.Get(GetCaptionHeight(style), GetFlatInterfaceScale(), iconSize) != nullptr)
        width += side;

    // The title is drawn inset by a sixth of the caption height on each side, in the title font.
    std::wstring text;
    this->GetWindowText(text);
    const int captionHeight = GetCaptionHeight(style);
    // The division drops the fraction: a caption height of 32 gives an inset of 5 and adds 10 in
    // total.
    width += 2 * (captionHeight / 6);
    LOGFONTW description{};
    if (!text.empty() && GetCaptionTitleFontDescription(captionHeight, description)) {
        CWindowDC dc(this);
        const platform::GdiHandle<HFONT> font(::CreateFontIndirectW(&description));
        const HGDIOBJ previous = font ? dc.SelectObject(static_cast<HGDIOBJ>(font.Get())) : nullptr;
        SIZE extent{0, 0};
        if (::GetTextExtentPoint32W(dc.GetSafeHdc(), text.c_str(), static_cast<int>(text.size()), &extent) != FALSE)
            width += extent.cx;
        // The font is declared after the device context and so is destroyed before it; the
        // previous font has to be back in place by then, as a selected font must not be deleted.
        if (previous != nullptr)
            dc.SelectObject(previous);
    }
    return width;
}

template <class T>
bool CFlatWindowBase<T>::IsCloseDisabled()
{
    // FALSE asks for the window's current system menu; TRUE would reset the menu to its default.
    HMENU menu = ::GetSystemMenu(this->m_hWnd, FALSE);
    if (menu == nullptr)
        return false;
    const UINT state = ::GetMenuState(menu, static_cast<UINT>(SC_CLOSE), MF_BYCOMMAND);
    // The result is -1 when the menu has no close item, and the button then counts as enabled.
    if (state == static_cast<UINT>(-1))
        return false;
    return (state & (MF_DISABLED | MF_GRAYED)) != 0;
}

// A disabled close button maps to kNoButton, so it can become neither hot nor pressed, although
// HitTest still reports kCloseHit over it.
template <class T>
int CFlatWindowBase<T>::ButtonOfHit(LRESULT hit)
{
    switch (hit) {
    case kMinimizeHit:
        return kMinimizeButton;
    case kMaximizeHit:
        return kMaximizeButton;
    case kCloseHit:
        return IsCloseDisabled() ? kNoButton : kCloseButton;
    default:
        return kNoButton;
    }
}

template <class T>
void CFlatWindowBase<T>::RedrawFrame()
{
    // The client area is painted again with the frame; children are painted again too when the
    // window does not clip them, since its own painting then covers them.
    if (m_flat && this->m_hWnd != nullptr)
        ::RedrawWindow(this->m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
}

// With the policy disabled the desktop window manager does not render the non-client area, which
// leaves it to this class.
template <class T>
void CFlatWindowBase<T>::SetRenderingPolicy(bool flat)
{
    const DWORD policy = flat ? DWMNCRP_DISABLED : DWMNCRP_ENABLED;
    static_cast<void>(::DwmSetWindowAttribute(this->m_hWnd, DWMWA_NCRENDERING_POLICY, &policy, sizeof(policy)));
}

// Messages pass through two stages. The first switch serves windows with or without the flat
// frame, since creation, timers and activation matter to both; the second is reached only while
// m_flat is set. A case that breaks there still gets the base handling afterwards, while one that
// returns suppresses it.
template <class T>
LRESULT CFlatWindowBase<T>::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (this->m_hWnd == nullptr)
        return T::WindowProc(message, wParam, lParam);
    if (message == FlatWindowInitialUpdateMessage()) {
        OnInitialUpdate();
        return 0;
    }
    if (message == ChangeVisualManagerMessage()) {
        OnChangeVisualManager();
        return T::WindowProc(message, wParam, lParam);
    }
    switch (message) {
    case WM_CREATE:
        return OnCreate(wParam, lParam);
    case WM_DESTROY:
        OnDestroy();
        return T::WindowProc(message, wParam, lParam);
    case WM_NCDESTROY:
        // The flat frame was this window's: one made again from the object measures its frame
        // first as a window without it, as this one did. Set before the default handling, after
        // which the object may be gone.
        m_flat = false;
        return T::WindowProc(message, wParam, lParam);
    case WM_SETICON:
        if (wParam == ICON_SMALL) {
            m_icon.SetSmallIcon(reinterpret_cast<HICON>(lParam));
            const LRESULT result = T::WindowProc(message, wParam, lParam);
            RedrawFrame();
            return result;
        }
        return T::WindowProc(message, wParam, lParam);
    case WM_TIMER:
        // Only this class's own timer is consumed; other timers go on to the base.
        if (wParam == kRefreshTimerId && m_refreshTimer != 0) {
            OnRefreshTimer();
            return 0;
        }
        return T::WindowProc(message, wParam, lParam);
    case WM_SHOWWINDOW: {
        const LRESULT result = T::WindowProc(message, wParam, lParam);
        UpdateShadows(wParam != 0);
        return result;
    }
    // The position is corrected before the base sees it, as the structure can still be changed at
    // this point.
    case WM_WINDOWPOSCHANGING:
        if (m_flat && IsMaximized())
            OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam));
        return T::WindowProc(message, wParam, lParam);
    case WM_WINDOWPOSCHANGED: {
        const LRESULT result = T::WindowProc(message, wParam, lParam);
        OnWindowPosChanged(reinterpret_cast<const WINDOWPOS*>(lParam));
        return result;
    }
    case WM_SIZE: {
        const LRESULT result = T::WindowProc(message, wParam, lParam);
        // While OnCreate is laying out the window the region is left alone; OnCreate sets it once
        // when it has finished.
        if (m_flat && !m_inLayout)
            UpdateWindowRegion(WindowSize());
        return result;
    }
    case WM_GETMINMAXINFO: {
        const LRESULT result = T::WindowProc(message, wParam, lParam);
        if (m_flat)
            OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        return result;
    }
    case WM_SETTEXT: {
        if (!m_flat)
            return T::WindowProc(message, wParam, lParam);
        // The title is read before and after the change, so setting the same text again does not
        // repaint the frame.
        std::wstring before;
        this->GetWindowText(before);
        const LRESULT result = T::WindowProc(message, wParam, lParam);
        std::wstring after;
        this->GetWindowText(after);
        if (after != before)
            RedrawFrame();
        return result;
    }
    case WM_NCACTIVATE:
        // The active state is kept with or without the flat frame: windows that act on keys
        // only while active ask for it either way.
        return OnNcActivate(wParam, lParam);
    default:
        break;
    }
    if (!m_flat)
        return T::WindowProc(message, wParam, lParam);

    switch (message) {
    case WM_NCCALCSIZE:
        return OnNcCalcSize(wParam, lParam);
    case WM_NCHITTEST: {
        const LRESULT hit = HitTest(PointOf(lParam));
        // The system is told of a caption there, so that it draws no buttons of its own.
        return hit == kMinimizeHit || hit == kMaximizeHit || hit == kCloseHit ? HTCAPTION : hit;
    }
    case WM_SETCURSOR:
        if (OnSetCursor(lParam))
            return TRUE;
        break;
    case WM_NCMOUSEMOVE:
        // The hit is worked out again from the point, because WM_NCHITTEST told the system
        // HTCAPTION for the buttons and wParam therefore cannot tell them apart.
        OnNcMouseMove(HitTest(PointOf(lParam)), PointOf(lParam));
        break;
    case WM_MOUSEMOVE: {
        POINT screen = PointOf(lParam);
        // WM_MOUSEMOVE carries client coordinates, while resizing and hit testing work with screen
        // points. The message also arrives here while the mouse is captured.
        this->ClientToScreen(&screen);
        if (IsResizing() && TrackResize(CPoint(screen)))
            return 0;
        OnNcMouseMove(HitTest(screen), screen);
        break;
    }
    case WM_NCMOUSELEAVE:
        // During a press the capture governs the hot state, so leaving the frame clears it only
        // when no button is held.
        if (m_pressedButton == kNoButton && m_hotButton != kNoButton) {
            m_hotButton = kNoButton;
            RedrawFrame();
        }
        break;
    case WM_NCLBUTTONDOWN:
        if (OnNcLButtonDown(wParam, lParam))
            return 0;
        break;
    case WM_LBUTTONUP:
        if (OnLButtonUp(lParam))
            return 0;
        break;
    case WM_NCLBUTTONDBLCLK:
        if (OnNcLButtonDblClk(static_cast<WPARAM>(HitTest(PointOf(lParam)))))
            return 0;
        break;
    case WM_NCRBUTTONDOWN:
        OnNcRButtonDown(static_cast<WPARAM>(HitTest(PointOf(lParam))));
        break;
    case WM_RBUTTONUP:
        if (OnRButtonUp(lParam))
            return 0;
        break;
    case WM_CAPTURECHANGED:
        OnCaptureChanged();
        break;
    case WM_NCPAINT:
        OnNcPaint();
        // Returning without the base handling keeps the system from drawing its own frame over the
        // flat one.
        return 0;
    case WM_STYLECHANGING:
        OnStyleChanging(wParam, reinterpret_cast<STYLESTRUCT*>(lParam));
        break;
    default:
        break;
    }
    return T::WindowProc(message, wParam, lParam);
}

// The frame is converted before the base handles WM_CREATE, so the base's own creation code
// already finds the flat geometry. A window becomes flat only if it is not a child and has a
// border, a sizing frame or a flag that says so.
template <class T>
LRESULT CFlatWindowBase<T>::OnCreate(WPARAM wParam, LPARAM lParam)
{
    ApplyFlatSettings();
    m_captionDrawer = dynamic_cast<CFlatWindowCaptionDrawer*>(this);
    const DWORD style = this->GetStyle();
    const bool framed = (style & (WS_THICKFRAME | WS_BORDER)) != 0 || m_sizable || m_bordered;
    if (IsFlat() && (style & WS_CHILD) == 0 && framed) {
        // The client area is measured while the old frame is still in place; once the style
        // changes, this reference would be lost.
        CRect client;
        this->GetClientRect(&client);
        this->ClientToScreen(&client);
        m_sizable = (style & WS_THICKFRAME) != 0;
        m_hasCaption = (style & WS_CAPTION) == WS_CAPTION;
        m_bordered = (style & WS_BORDER) != 0;
        m_toolWindow = (this->GetExStyle() & WS_EX_TOOLWINDOW) != 0;
        // The flags above must be taken from the style first, because removing WS_BORDER also
        // breaks up the WS_CAPTION pair.
        this->ModifyStyle(WS_BORDER, 0);
        SetRenderingPolicy(true);
        // This has to be set before the SetWindowPos calls below, or the WM_NCCALCSIZE they cause
        // would bypass OnNcCalcSize.
        m_flat = true;

        m_inLayout = true;
        const DWORD flatStyle = this->GetStyle();
        if ((flatStyle & WS_MAXIMIZE) != 0) {
            ::SetWindowPos(this->m_hWnd, nullptr, 0, 0, 0, 0,
                           SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        } else {
            // The frame grows around the client area the window was made for.
            const SIZE frame = GetFrameSize(flatStyle);
            const int caption = GetCaptionHeight(flatStyle);
            // A client area from 100,100 to 500,400 with a frame of 1 and a caption of 31 gives a
            // window from 99,69 to 501,401. OnNcCalcSize takes the same amounts off again, so the
            // client area stays where it was.
            const CRect window(client.left - frame.cx, client.top - caption, client.right + frame.cx,
                               client.bottom + frame.cy);
            ::SetWindowPos(this->m_hWnd, nullptr, window.left, window.top, window.Width(), window.Height(),
                           SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        m_inLayout = false;
        UpdateWindowRegion(WindowSize());
        UpdateShadows(this->IsWindowVisible() != FALSE);
    }
    const LRESULT result = T::WindowProc(WM_CREATE, wParam, lParam);
    // A result of -1 makes the creation fail, so nothing is posted then. A window created hidden
    // gets its first refresh from UpdateShadows once it is shown.
    if (result != -1 && m_flat && this->IsWindowVisible()) {
        this->PostMessage(FlatWindowInitialUpdateMessage());
        m_updatePosted = true;
    }
    m_created = true;
    return result;
}

template <class T>
void CFlatWindowBase<T>::OnDestroy()
{
    if (m_refreshTimer != 0) {
        this->KillTimer(m_refreshTimer);
        m_refreshTimer = 0;
    }
    DestroyShadows();
    // A held caption button or resizing loop has ended already: the window layer takes the
    // capture back before WM_DESTROY. A window made again from this object refreshes its frame
    // anew.
    m_hotButton = kNoButton;
    m_refreshCount = 0;
    m_updatePosted = false;
    m_created = false;
}

// The rectangle comes in as the window and goes out as the client area. A maximized window loses
// only the caption height, a restored one also the frame at the left, right and bottom.
template <class T>
LRESULT CFlatWindowBase<T>::OnNcCalcSize(WPARAM wParam, LPARAM lParam)
{
    // With a nonzero wParam the parameter is a larger structure whose first rectangle is the one
    // to change; otherwise it is the rectangle itself.
    RECT* rect = wParam != 0 ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
    if (rect == nullptr)
        return 0;
    const DWORD style = this->GetStyle();
    if ((style & WS_MAXIMIZE) == 0) {
        const SIZE frame = GetFrameSize(style);
        rect->left += frame.cx;
        rect->right -= frame.cx;
        rect->bottom -= frame.cy;
    }
    rect->top += GetCaptionHeight(style);
    // A window smaller than its frame keeps an empty client area inside it.
    rect->right = std::max(rect->right, rect->left);
    rect->bottom = std::max(rect->bottom, rect->top);
    return 0;
}

// The point is turned into window coordinates, and the order of the tests decides where parts
// overlap. Buttons and icon come before the resize bands, so a click on a button near the top edge
// presses it and does not start a resize.
template <class T>
LRESULT CFlatWindowBase<T>::HitTest(POINT screen)
{
    CRect window;
    this->GetWindowRect(&window);
    const CPoint point(screen.x - window.left, screen.y - window.top);
    const DWORD style = this->GetStyle();
    const FlatCaptionLayout layout = GetCurrentCaptionLayout();
    if (!layout.visible.PtInRect(point))
        return HTNOWHERE;
    CRect client;
    this->GetClientRect(&client);
    this->ClientToScreen(&client);
    client.OffsetRect(-window.left, -window.top);
    if (client.PtInRect(point))
        return HTCLIENT;
    if (layout.minimize.PtInRect(point))
        return kMinimizeHit;
    if (layout.maximize.PtInRect(point))
        return kMaximizeHit;
    if (layout.close.PtInRect(point))
        return kCloseHit;
    if (layout.icon.PtInRect(point))
        return (style & WS_SYSMENU) != 0 ? HTSYSMENU : HTCAPTION;

    const CRect& visible = layout.visible;
    const FlatBorderSides& sides = layout.sides;
    const bool left = point.x < visible.left + sides.left;
    const bool right = point.x >= visible.right - sides.right;
    const bool bottom = point.y >= visible.bottom - sides.bottom;
    if ((style & WS_MAXIMIZE) == 0 && m_sizable) {
        // A one-pixel border is hard to catch at the top, where the caption leaves room for more.
        const int frameHalf = m_hasCaption ? ::GetSystemMetrics(SM_CYFRAME) / 2 : 0;
        // With a caption height of 31, a system frame of 8 and a top strip of 1, the band is the
        // smaller of 10 and 4, so 4 pixels. Without a caption frameHalf is 0 and the strip's own
        // width remains.
        const int topBand = std::max(sides.top, std::min(GetCaptionHeight(style) / 3, frameHalf));
        const bool top = point.y < visible.top + topBand;
        if (left)
            return top ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
        if (right)
            return top ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
        if (top)
            return HTTOP;
        if (bottom)
            return HTBOTTOM;
    } else if (left || right || bottom || point.y < visible.top + sides.top) {
        return HTBORDER;
    }
    if (layout.caption.PtInRect(point))
        return HTCAPTION;
    return HTNOWHERE;
}

template <class T>
bool CFlatWindowBase<T>::OnSetCursor(LPARAM lParam)
{
    // The low word holds the hit code and is read as signed, because codes such as HTERROR are
    // negative.
    const auto hit = static_cast<LRESULT>(static_cast<short>(LOWORD(lParam)));
    HCURSOR cursor = platform::SizingCursor(hit);
    if (cursor == nullptr && (IsCaptionCode(hit) || hit == kMinimizeHit || hit == kMaximizeHit || hit == kCloseHit))
        cursor = ::LoadCursorW(nullptr, IDC_ARROW);
    if (cursor == nullptr)
        return false;
    ::SetCursor(cursor);
    return true;
}

template <class T>
void CFlatWindowBase<T>::OnNcMouseMove(LRESULT hit, POINT)
{
    // A tracked hit without a pressed button means that the right button is held on the caption;
    // the hot button stays as it is until that ends.
    if (m_trackedHit != 0 && m_pressedButton == kNoButton)
        return;
    const int hot = ButtonOfHit(hit);
    if (hot != m_hotButton) {
        m_hotButton = hot;
        RedrawFrame();
    }
    if (m_pressedButton == kNoButton) {
        // WM_NCMOUSELEAVE comes only after it has been requested, and a request ends once the
        // message is delivered, so it is renewed with each move.
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_NONCLIENT, this->m_hWnd, 0};
        ::TrackMouseEvent(&track);
    }
}

// Returns true when the click was used for a button or a resize. A false result leaves it to the
// base, which lets the system start its usual window move from the caption.
template <class T>
bool CFlatWindowBase<T>::OnNcLButtonDown(WPARAM, LPARAM lParam)
{
    const POINT screen = PointOf(lParam);
    const LRESULT hit = HitTest(screen);
    ::SetActiveWindow(this->m_hWnd);
    const int button = ButtonOfHit(hit);
    bool changed = button != m_hotButton;
    m_hotButton = button;
    // A press is taken up only when no other hit is being tracked, so a left click during a
    // right-button hold on the caption does not press a button.
    if (m_trackedHit == 0) {
        changed = changed || button != m_pressedButton;
        m_pressedButton = button;
        if (m_pressedButton != kNoButton) {
            // The capture brings the release to this window as WM_LBUTTONUP even when the pointer
            // has left the frame.
            this->SetCapture();
            m_trackedHit = hit;
        }
    }
    if (changed)
        RedrawFrame();
    if (m_pressedButton != kNoButton)
        return true;
    if (IsResizeCode(hit)) {
        BeginResize(static_cast<UINT>(hit), CPoint(screen));
        return true;
    }
    return false;
}

template <class T>
bool CFlatWindowBase<T>::OnLButtonUp(LPARAM lParam)
{
    bool consumed = EndResize();
    if (m_pressedButton == kNoButton)
        return consumed;
    const int pressed = m_pressedButton;
    // The state is cleared before the capture is released, because ReleaseCapture sends
    // WM_CAPTURECHANGED and OnCaptureChanged would otherwise treat the press as broken off.
    m_pressedButton = kNoButton;
    m_trackedHit = 0;
    if (::GetCapture() == this->m_hWnd)
        ::ReleaseCapture();
    POINT screen = PointOf(lParam);
    this->ClientToScreen(&screen);
    const LRESULT hit = HitTest(screen);
    const bool overButton = hit == kMinimizeHit || hit == kMaximizeHit || hit == kCloseHit;
    // The command runs only if the release is over the button that was pressed: pressing maximize
    // and letting go over close does nothing. It is posted, so this handler has finished before
    // the window may close.
    if (overButton && ButtonOfHit(hit) == pressed)
        this->PostMessage(WM_SYSCOMMAND, CommandOf(pressed, IsMaximized()), 0);
    m_hotButton = kNoButton;
    RedrawFrame();
    return consumed || overButton;
}

// The caller passes the result of HitTest, so a double click on a caption button does not count as
// one on the caption. Windows without a maximize box are left to the base.
template <class T>
bool CFlatWindowBase<T>::OnNcLButtonDblClk(WPARAM hit)
{
    const auto code = static_cast<LRESULT>(hit);
    if (!IsCaptionCode(code) || (this->GetStyle() & WS_MAXIMIZEBOX) == 0 || m_trackedHit != 0 || IsResizing())
        return false;
    this->PostMessage(WM_SYSCOMMAND, IsMaximized() ? SC_RESTORE : SC_MAXIMIZE, 0);
    return true;
}

// Only begins the tracking; the menu waits for the release. A left-button press or a resize in
// progress keeps it from starting.
template <class T>
void CFlatWindowBase<T>::OnNcRButtonDown(WPARAM hit)
{
    const auto code = static_cast<LRESULT>(hit);
    if (!IsCaptionCode(code) || m_trackedHit != 0 || IsResizing())
        return;
    m_trackedHit = code;
    this->SetCapture();
    m_rightButtonTracking = true;
}

template <class T>
bool CFlatWindowBase<T>::OnRButtonUp(LPARAM lParam)
{
    if (!m_rightButtonTracking)
        return false;
    // Both fields are cleared before the capture is released, so the WM_CAPTURECHANGED that
    // follows finds nothing left to end.
    m_rightButtonTracking = false;
    m_trackedHit = 0;
    if (::GetCapture() == this->m_hWnd)
        ::ReleaseCapture();
    POINT screen = PointOf(lParam);
    this->ClientToScreen(&screen);
    // The menu opens only if the pointer is still on the caption at release, which lets the user
    // drag away to call it off.
    if (IsCaptionCode(HitTest(screen)))
        this->SendMessage(kOpenSystemMenuMessage, 0, ScreenPointParameter(screen));
    return true;
}

template <class T>
void CFlatWindowBase<T>::OnCaptureChanged()
{
    // Remembered before the fields are cleared: only a press that was really interrupted needs a
    // repaint. After a normal release the button is already cleared, and OnLButtonUp repaints by
    // itself.
    const bool repaint = m_pressedButton != kNoButton;
    m_trackedHit = 0;
    m_rightButtonTracking = false;
    m_pressedButton = kNoButton;
    static_cast<void>(CancelResize());
    if (repaint)
        RedrawFrame();
}

template <class T>
void CFlatWindowBase<T>::OnGetMinMaxInfo(MINMAXINFO* info)
{
    if (info == nullptr || !m_sizable)
        return;
    // A sizable window may be stretched over every monitor.
    const int width = ::GetSystemMetrics(SM_CXVIRTUALSCREEN) + 2 * ::GetSystemMetrics(SM_CXFRAME);
    const int height = ::GetSystemMetrics(SM_CYVIRTUALSCREEN) + 2 * ::GetSystemMetrics(SM_CYFRAME);
    // The limit is only raised: a virtual screen 3840 wide with a frame of 4 asks for 3848, and a
    // larger limit set by the base stays.
    info->ptMaxTrackSize.x = std::max(info->ptMaxTrackSize.x, static_cast<LONG>(width));
    info->ptMaxTrackSize.y = std::max(info->ptMaxTrackSize.y, static_cast<LONG>(height));
}

template <class T>
void CFlatWindowBase<T>::OnWindowPosChanging(WINDOWPOS* position)
{
    if (position != nullptr)
        PlaceMaximizedInWorkArea(this->m_hWnd, *position);
}

// A pure move keeps the region, which is relative to the window, so it is set again only after a
// change of size or frame. The shadows follow the window on the screen and are updated each time.
template <class T>
void CFlatWindowBase<T>::OnWindowPosChanged(const WINDOWPOS* position)
{
    if (m_flat && position != nullptr && !m_inLayout &&
        ((position->flags & SWP_NOSIZE) == 0 || (position->flags & SWP_FRAMECHANGED) != 0))
        UpdateWindowRegion(WindowSize());
    UpdateShadows(this->IsWindowVisible() != FALSE);
}

template <class T>
LRESULT CFlatWindowBase<T>::OnNcActivate(WPARAM wParam, LPARAM lParam)
{
    // A disabled window does not count as active, even when the system reports an activation.
    const bool active = wParam != 0 && this->IsWindowEnabled();
    const bool changed = active != m_activeCaption;
    m_activeCaption = active;
    if (!m_flat)
        return T::WindowProc(WM_NCACTIVATE, wParam, lParam);
    if (changed && this->IsWindowVisible())
        RedrawFrame();
    // The base is skipped because the default handling would draw the system caption. TRUE lets
    // the change of activation go ahead.
    return TRUE;
}

template <class T>
void CFlatWindowBase<T>::OnNcPaint()
{
    CWindowDC dc(this);
    if (dc.GetSafeHdc() == nullptr)
        return;
    CRect window;
    this->GetWindowRect(&window);
    CRect client;
    this->GetClientRect(&client);
    this->ClientToScreen(&client);
    client.OffsetRect(-window.left, -window.top);
    // The window's device context covers the client area too; excluding it keeps the frame
    // painting from overwriting the contents.
    dc.ExcludeClipRect(client.left, client.top, client.right, client.bottom);

    const DWORD style = this->GetStyle();
    const FlatCaptionLayout layout = GetCurrentCaptionLayout();
    std::wstring text;
    this->GetWindowText(text);

    FlatCaptionPaintInput input;
    input.dc = &dc;
    input.visible = layout.visible;
    input.borderLeft = layout.sides.left;
    input.borderTop = layout.sides.top;
    input.borderRight = layout.sides.right;
    input.borderBottom = layout.sides.bottom;
    input.captionHeight = GetCaptionHeight(style);
    input.caption = layout.caption;
    input.icon = layout.icon;
    input.title = layout.title;
    input.minimizeButton = layout.minimize;
    input.maximizeButton = layout.maximize;
    input.closeButton = layout.close;
    input.hasMinimizeBox = layout.hasMinimize;
    input.hasMaximizeBox = layout.hasMaximize;
    input.maximized = (style & WS_MAXIMIZE) != 0;
    input.activeCaption = m_activeCaption;
    input.enabled = this->IsWindowEnabled() != FALSE;
    input.closeDisabled = IsCloseDisabled();
    input.hotButton = static_cast<FlatCaptionButton>(m_hotButton);
    input.pressedButton = static_cast<FlatCaptionButton>(m_pressedButton);
    // A held button looks pressed only while the pointer is over it, and returns to that look when
    // the pointer comes back.
    input.overPressedButton = m_pressedButton != kNoButton && m_hotButton == m_pressedButton;
    input.captionColor = m_captionColor;
    input.darkCaption = IsDarkCaption();
    input.text = text;
    if (m_captionDrawer != nullptr) {
        CFlatWindowCaptionDrawer* drawer = m_captionDrawer;
        // Lets the window paint caption parts itself when it also implements the drawer interface,
        // which OnCreate found out with a dynamic_cast.
        input.drawPart = [drawer](int part, CDC& partDc, const CRect& rect) {
            return drawer->DrawCaptionPart(part, partDc.GetSafeHdc(), rect);
        };
    }
    if (!layout.icon.IsRectEmpty())
        input.iconHandle = m_icon.Get(input.captionHeight, GetFlatInterfaceScale(), input.iconSize);
    m_painter->Paint(input);
}

// SWP_FRAMECHANGED makes the system calculate the frame again without moving or resizing the
// window. The timer starts only on the first call; the messages the timer posts later find the
// count above zero.
template <class T>
void CFlatWindowBase<T>::OnInitialUpdate()
{
    ::SetWindowPos(this->m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
    if (m_refreshCount == 0) {
        m_refreshTimer = this->SetTimer(kRefreshTimerId, kRefreshInterval, nullptr);
        m_refreshCount = 1;
    }
}

template <class T>
void CFlatWindowBase<T>::OnRefreshTimer()
{
    this->PostMessage(FlatWindowInitialUpdateMessage());
    // The count is 1 at the first tick, so if kRefreshTicks were 3 the timer would end on the
    // third. The count is not set back here, which keeps OnInitialUpdate from starting the timer
    // again.
    if (m_refreshCount >= kRefreshTicks) {
        this->KillTimer(m_refreshTimer);
        m_refreshTimer = 0;
    }
    ++m_refreshCount;
}

// Runs before the system stores the new style, so the flags follow the change and the style itself
// can still be altered.
template <class T>
void CFlatWindowBase<T>::OnStyleChanging(WPARAM which, STYLESTRUCT* styles)
{
    if (styles == nullptr)
        return;
    if (static_cast<int>(which) == GWL_EXSTYLE) {
        m_toolWindow = (styles->styleNew & WS_EX_TOOLWINDOW) != 0;
        return;
    }
    if (static_cast<int>(which) != GWL_STYLE)
        return;
    // The window keeps no WS_BORDER of its own, so a caption shows as WS_DLGFRAME alone: both
    // bits in the new style add it, neither bit takes it away.
    if ((styles->styleNew & WS_CAPTION) == WS_CAPTION)
        m_hasCaption = true;
    else if ((styles->styleNew & WS_CAPTION) == 0 && (styles->styleOld & WS_CAPTION) != 0)
        m_hasCaption = false;
    // Only bits that change move the sizable flag; a style set again with the same WS_THICKFRAME
    // bit leaves it alone.
    const DWORD added = styles->styleNew & ~styles->styleOld;
    const DWORD removed = styles->styleOld & ~styles->styleNew;
    if ((added & WS_THICKFRAME) != 0)
        m_sizable = true;
    if ((removed & WS_THICKFRAME) != 0)
        m_sizable = false;
    // WS_BORDER is kept out of the stored style here just as OnCreate removed it, since the flat
    // frame draws its own border.
    styles->styleNew &= ~static_cast<DWORD>(WS_BORDER);
}

// Applies the rendering policy and the region again. For a window without the flat frame the
// policy is enabled and the region call does nothing.
template <class T>
void CFlatWindowBase<T>::OnChangeVisualManager()
{
    SetRenderingPolicy(m_flat);
    UpdateWindowRegion(WindowSize());
}

template <class T>
void CFlatWindowBase<T>::UpdateShadows(bool visible)
{
    if (!m_flat)
        return;
    // A maximized window has no shadows.
    const bool show = visible && !IsMaximized() && (m_sizable || m_hasCaption || m_bordered);
    CRect window;
    this->GetWindowRect(&window);
    // The visible rectangle starts at the window's corner, so it is shifted to screen coordinates:
    // a left edge of 1 in a window at 100 becomes 101.
    CRect placed = GetVisibleRect(SIZE{window.Width(), window.Height()}, this->GetStyle(), this->GetExStyle());
    placed.OffsetRect(window.left, window.top);
    ShowShadows(show, placed);
    // Posts the first refresh for a window that was created hidden. m_created holds it back during
    // OnCreate, which posts its own, and m_updatePosted keeps it to one for each window.
    if (show && m_created && !m_updatePosted) {
        this->PostMessage(FlatWindowInitialUpdateMessage());
        m_updatePosted = true;
    }
}

// The member definitions are in a source file, so only the bases instantiated here can be linked;
// a further base needs its own line.
template class CFlatWindowBase<CSkinnedDialog>;
template class CFlatWindowBase<CWnd>;
