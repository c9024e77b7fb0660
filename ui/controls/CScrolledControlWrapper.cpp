#include "ui/controls/CScrolledControlWrapper.h"

#include "platform/controls/HeaderMessages.h"
#include "platform/controls/TreeViewMessages.h"
#include "platform/display/SystemInformation.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowStyleBits.h"
#include "platform/window/WindowTree.h"
#include "ui/controls/ControlColorQueries.h"
#include "ui/controls/NonClientBorder.h"
#include "ui/controls/WrapperLayout.h"

const CRuntimeClass CScrolledControlWrapper::kRuntimeClass =
    RuntimeClassFor<CScrolledControlWrapper, CWnd>("CScrolledControlWrapper");
const CRuntimeClass CScrolledControlWrapper::CBottomRightRectWnd::kRuntimeClass =
    RuntimeClassFor<CScrolledControlWrapper::CBottomRightRectWnd, CWnd>("CScrolledControlWrapper::CBottomRightRectWnd");

namespace {

using platform::ExStyleOf;
using platform::StyleOf;

// The scroll state of one direction of `window`; zeros when it has none.
SCROLLINFO ScrollStateOf(HWND window, int bar)
{
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    if (!::GetScrollInfo(window, bar, &info))
        info = SCROLLINFO{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    return info;
}

// Whether the direction has the scroll-bar bit and its state says it needs scrolling.
bool NeedsScrolling(HWND window, int bar)
{
    const DWORD bit = bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
    if ((StyleOf(window) & bit) == 0)
        return false;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    return ::GetScrollInfo(window, bar, &info) && static_cast<int>(info.nPage) <= info.nMax - info.nMin;
}

void HideWhenShown(const CWnd& window)
{
    if (IsShownByLayout(window))
        ::ShowWindow(window.GetSafeHwnd(), SW_HIDE);
}

}

// ---------------------------------------------------------------- corner box

const MessageMap* CScrolledControlWrapper::CBottomRightRectWnd::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_PAINT, &CBottomRightRectWnd::OnPaint>(),
        WindowMessageEntry<WM_ERASEBKGND, &CBottomRightRectWnd::OnEraseBkgnd>(),
        WindowMessageEntry<WM_SETFOCUS, &CBottomRightRectWnd::OnSetFocus>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

void CScrolledControlWrapper::CBottomRightRectWnd::OnPaint()
{
    // Everything it shows is its background, which only BeginPaint has erased; a bare
    // validation would leave whatever was there before.
    PAINTSTRUCT painting{};
    BeginPaint(m_hWnd, &painting);
    EndPaint(m_hWnd, &painting);
}

BOOL CScrolledControlWrapper::CBottomRightRectWnd::OnEraseBkgnd(HDC dc)
{
    CRect client;
    GetClientRect(&client);
    if (m_fill == CornerFill::WindowBackground) {
        platform::GdiHandle<HBRUSH> brush(CreateSolidBrush(WindowBackgroundColor(this)));
        FillRect(dc, &client, brush.Get());
        return TRUE;
    }
    if (!client.IsRectEmpty())
        FillRect(dc, &client, static_cast<HBRUSH>(GetGlobalData().brBtnFace.GetSafeHandle()));
    return TRUE;
}

void CScrolledControlWrapper::CBottomRightRectWnd::OnSetFocus(HWND)
{
    if (const HWND parent = ::GetParent(m_hWnd); parent != nullptr)
        ::SetFocus(parent);
}

// ---------------------------------------------------------------- wrapper

const MessageMap* CScrolledControlWrapper::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CScrolledControlWrapper::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CScrolledControlWrapper::OnDestroy>(),
        WindowMessageEntry<WM_SIZE, &CScrolledControlWrapper::OnSize>(),
        MessageEntry<WM_SIZING, &CScrolledControlWrapper::OnSizing>(),
        WindowMessageEntry<WM_HSCROLL, &CScrolledControlWrapper::OnHScroll>(),
        WindowMessageEntry<WM_VSCROLL, &CScrolledControlWrapper::OnVScroll>(),
        WindowMessageEntry<WM_SETFOCUS, &CScrolledControlWrapper::OnSetFocus>(),
        WindowMessageEntry<WM_ERASEBKGND, &CScrolledControlWrapper::OnEraseBkgnd>(),
        WindowMessageEntry<WM_PAINT, &CScrolledControlWrapper::OnPaint>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

CScrolledControlWrapper::CScrolledControlWrapper(CWnd* hosted, const HostedKind& kind, bool* wrappedFlag)
    : m_hosted(hosted), m_kind(kind), m_wrappedFlag(wrappedFlag), m_cornerBox(kind.cornerFill)
{
}

CScrolledControlWrapper::~CScrolledControlWrapper() = default;

COLORREF CScrolledControlWrapper::WindowBackgroundColor(CWnd* window)
{
    return ::IsDarkLook(window) ? GetGlobalData().clrBarFace : GetSysColor(COLOR_WINDOW);
}

COLORREF CScrolledControlWrapper::BorderFrameColor(CWnd* window)
{
    return ::IsDarkLook(window) ? GetGlobalData().clrWindowFrame : kFrameColor;
}

void CScrolledControlWrapper::PaintBorder(HWND window, HRGN update, COLORREF frameColor, COLORREF innerColor,
                                          platform::GdiHandle<HRGN>& borderRegion)
{
    const int thickness = BorderThickness(window);
    borderRegion = InsideBorderRegion(window, thickness, update);
    if (thickness <= 0)
        return;
    CRect windowOnScreen;
    ::GetWindowRect(window, &windowOnScreen);
    const bool whole = update == nullptr || update == kWholeWindowUpdate;

    HDC dc = whole ? nullptr : GetDCEx(window, update, DCX_WINDOW | DCX_INTERSECTRGN | DCX_USESTYLE);
    if (dc == nullptr)
        dc = GetWindowDC(window);
    if (dc == nullptr)
        return;
    // The client area is the control's own, never the border's.
    ExcludeClipRect(dc, thickness, thickness, windowOnScreen.Width() - thickness, windowOnScreen.Height() - thickness);
    DrawPlainFrame(dc, CRect(0, 0, windowOnScreen.Width(), windowOnScreen.Height()), frameColor, innerColor,
                   thickness - 1);
    ReleaseDC(window, dc);
}

HWND CScrolledControlWrapper::HostedWindow() const
{
    return m_hosted != nullptr ? m_hosted->GetSafeHwnd() : nullptr;
}

bool CScrolledControlWrapper::WindowsExist() const
{
    return m_hWnd != nullptr && HostedWindow() != nullptr && m_cornerBox.GetSafeHwnd() != nullptr &&
           m_horizontalBar.GetSafeHwnd() != nullptr && m_verticalBar.GetSafeHwnd() != nullptr;
}

BOOL CScrolledControlWrapper::CreateHosted(DWORD style, const CRect& rect, UINT id)
{
    if (m_hosted == nullptr || m_kind.className == nullptr)
        return FALSE;
    return m_hosted->CreateEx(0, m_kind.className, L"", style, rect.left, rect.top, rect.Width(), rect.Height(), m_hWnd,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
}

HFONT CScrolledControlWrapper::GetFallbackFont() const
{
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

COLORREF CScrolledControlWrapper::GetBorderInnerColor()
{
    return WindowBackgroundColor(this);
}

void CScrolledControlWrapper::Wrap()
{
    if (m_hosted == nullptr)
        return;
    const HWND existing = HostedWindow();
    if (m_hWnd != nullptr && existing != nullptr)
        return;
    if (m_hWnd == nullptr && existing == nullptr)
        return;
    if (m_wrappedFlag != nullptr)
        *m_wrappedFlag = true;

    if (existing != nullptr) {
        const HWND parent = ::GetParent(existing);
        CRect rect;
        ::GetWindowRect(existing, &rect);
        if (parent != nullptr) {
            POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
            MapWindowPoints(nullptr, parent, corners, 2);
            rect.SetRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
        }
        const DWORD style = (StyleOf(existing) & ~(WS_HSCROLL | WS_VSCROLL)) | WS_CLIPCHILDREN;
        const DWORD exStyle = ExStyleOf(existing) & WS_EX_CLIENTEDGE;
        // Our own WM_CREATE runs Wrap again: the control still exists, so it returns at once.
        if (!CWnd::CreateEx(exStyle, nullptr, L"", style, rect.left, rect.top, rect.Width(), rect.Height(), parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(-1))))
            return;
        ::SetWindowPos(m_hWnd, existing, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE);
        ::ShowWindow(existing, SW_HIDE);
        ::SetParent(existing, m_hWnd);
    } else {
        ModifyStyle(0, WS_CLIPCHILDREN);
        CRect client;
        GetClientRect(&client);
        if (!CreateHosted(m_kind.childStyle, CreationRectInWrapper(client), static_cast<UINT>(GetDlgCtrlID())))
            return;
        HFONT font = nullptr;
        if (const HWND parent = ::GetParent(m_hWnd); parent != nullptr)
            font = reinterpret_cast<HFONT>(::SendMessageW(parent, WM_GETFONT, 0, 0));
        if (font == nullptr)
            font = GetFallbackFont();
        m_hosted->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        ::SetWindowPos(HostedWindow(), HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE);
    }

    ModifyStyle(0, WS_CLIPCHILDREN);
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);

    const CRect provisional(0, 0, 10, 10);
    if (m_cornerBox.CWnd::CreateEx(0, nullptr, L"", WS_CHILD, provisional, this, kCornerBoxId))
        ::SetWindowPos(m_cornerBox.GetSafeHwnd(), HWND_BOTTOM, 0, 0, 0, 0,
                       SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE);
    m_horizontalBar.Create(WS_CHILD | SBS_HORZ, provisional, this, kHorizontalBarId);
    m_verticalBar.Create(WS_CHILD | SBS_VERT, provisional, this, m_kind.verticalBarId);

    const HWND hosted = HostedWindow();
    m_hosted->ModifyStyle(WS_BORDER, WS_CLIPSIBLINGS);
    m_hosted->ModifyStyleEx(WS_EX_STATICEDGE | WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE, 0);
    // A placeholder place: the layout below gives the control its real one.
    ::SetWindowPos(hosted, HWND_BOTTOM, -1, -1, 1, 1, SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOREDRAW);
    ::RedrawWindow(hosted, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    ::ShowWindow(hosted, SW_SHOW);

    Layout();
    OnWrapLaidOut();
    m_timer = SetTimer(kSyncTimer, kSyncPeriod, nullptr);
}

void CScrolledControlWrapper::Layout()
{
    if (!WindowsExist())
        return;
    const HWND hosted = HostedWindow();
    const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
    const int barHeight = GetSystemMetrics(SM_CYHSCROLL);

    CRect client;
    GetClientRect(&client);
    // The control first tries the room it had last time, so that it measures its scroll
    // ranges for the size it will most likely get.
    CRect provisional = client;
    if (m_listRect.Width() != m_clientRect.Width())
        provisional.right -= barWidth;
    if (m_listRect.Height() != m_clientRect.Height())
        provisional.bottom -= barHeight;
    if (provisional != m_clientRect)
        ::SetWindowPos(hosted, nullptr, provisional.left, provisional.top, provisional.Width(), provisional.Height(),
                       SWP_SHOWWINDOW | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);

    CRect final = client;
    bool horizontal = NeedsScrolling(hosted, SB_HORZ);
    if (horizontal)
        final.bottom -= barHeight;
    const bool vertical = NeedsScrolling(hosted, SB_VERT);
    if (vertical) {
        final.right -= barWidth;
        if (!horizontal && NeedsScrolling(hosted, SB_HORZ)) {
            horizontal = true;
            final.bottom -= barHeight;
        }
    }
    ::SetWindowPos(hosted, nullptr, final.left, final.top, final.Width(), final.Height(),
                   SWP_SHOWWINDOW | SWP_NOZORDER | SWP_NOACTIVATE);

    if (final == m_listRect && client == m_clientRect)
        return;
    m_listRect = final;
    m_clientRect = client;

    if (vertical) {
        ::SetWindowPos(m_verticalBar.GetSafeHwnd(), nullptr, final.right, final.top, barWidth, final.Height(),
                       SWP_SHOWWINDOW | SWP_NOZORDER | SWP_NOACTIVATE);
        ::RedrawWindow(m_verticalBar.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    } else {
        HideWhenShown(m_verticalBar);
    }
    if (horizontal) {
        ::SetWindowPos(m_horizontalBar.GetSafeHwnd(), nullptr, final.left, final.bottom, final.Width(), barHeight,
                       SWP_SHOWWINDOW | SWP_NOZORDER | SWP_NOACTIVATE);
        ::RedrawWindow(m_horizontalBar.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    } else {
        HideWhenShown(m_horizontalBar);
    }
    if (vertical || horizontal) {
        SCROLLINFO verticalState = ScrollStateOf(hosted, SB_VERT);
        SCROLLINFO horizontalState = ScrollStateOf(hosted, SB_HORZ);
        m_verticalBar.SetScrollInfo(&verticalState, TRUE);
        m_horizontalBar.SetScrollInfo(&horizontalState, TRUE);
    }

    const CRect corner(final.right, final.bottom, client.right, client.bottom);
    if (!corner.IsRectEmpty())
        ::SetWindowPos(m_cornerBox.GetSafeHwnd(), nullptr, corner.left, corner.top, corner.Width(), corner.Height(),
                       SWP_SHOWWINDOW | SWP_NOZORDER | SWP_NOACTIVATE);
    else
        HideWhenShown(m_cornerBox);
    Invalidate(TRUE);
    m_hosted->Invalidate(TRUE);
}

void CScrolledControlWrapper::SyncScrollBars()
{
    if (!WindowsExist())
        return;
    const HWND hosted = HostedWindow();
    const DWORD style = StyleOf(hosted);
    if (IsShownByLayout(m_horizontalBar) != ((style & WS_HSCROLL) != 0) ||
        IsShownByLayout(m_verticalBar) != ((style & WS_VSCROLL) != 0)) {
        Layout();
        return;
    }
    SCROLLINFO verticalState = ScrollStateOf(hosted, SB_VERT);
    SCROLLINFO horizontalState = ScrollStateOf(hosted, SB_HORZ);
    m_verticalBar.SetScrollInfo(&verticalState, TRUE);
    m_horizontalBar.SetScrollInfo(&horizontalState, TRUE);
}

std::optional<LRESULT> CScrolledControlWrapper::HandleHostedMessage(
    UINT message, WPARAM wParam, LPARAM lParam, UINT countMessage, platform::GdiHandle<HRGN>& borderRegion,
    const std::function<LRESULT(UINT, WPARAM, LPARAM)>& callDefault)
{
    const bool wrapped = m_wrappedFlag != nullptr && *m_wrappedFlag;
    const HWND hosted = HostedWindow();
    switch (message) {
    case WM_NCCALCSIZE:
        // No non-client area while wrapped: neither the border nor the control's own bars show.
        if (wrapped)
            return LRESULT{0};
        return std::nullopt;
    case WM_NCPAINT: {
        if (wrapped)
            return LRESULT{0};
        if (hosted == nullptr || (ExStyleOf(hosted) & WS_EX_CLIENTEDGE) == 0)
            return std::nullopt;
        const auto update = reinterpret_cast<HRGN>(wParam);
        PaintBorder(hosted, update, BorderFrameColor(m_hosted), WindowBackgroundColor(m_hosted), borderRegion);
        const HRGN inner = borderRegion ? borderRegion.Get() : update;
        return callDefault(message, reinterpret_cast<WPARAM>(inner), lParam);
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_VSCROLL:
    case WM_MOUSEWHEEL: {
        const LRESULT answer = callDefault(message, wParam, lParam);
        SyncScrollBars();
        return answer;
    }
    case WM_HSCROLL: {
        const int before = hosted != nullptr ? ::GetScrollPos(hosted, SB_HORZ) : 0;
        const LRESULT answer = callDefault(message, wParam, lParam);
        // Without items the control moves no rows, so nothing repaints what scrolled.
        if (hosted != nullptr && ::IsWindow(hosted) && lParam == 0 && ::SendMessageW(hosted, countMessage, 0, 0) == 0 &&
            ::GetScrollPos(hosted, SB_HORZ) != before)
            ::InvalidateRect(hosted, nullptr, FALSE);
        SyncScrollBars();
        return answer;
    }
    default:
        return std::nullopt;
    }
}

void CScrolledControlWrapper::ScrollFromBar(bool horizontal, UINT code, UINT position)
{
    const HWND hosted = HostedWindow();
    if (hosted == nullptr)
        return;
    const UINT message = horizontal ? WM_HSCROLL : WM_VSCROLL;
    switch (code) {
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        // While the thumb is held, and when it is let go, the bar's track position is where the
        // thumb is; the control is put there before it hears of it.
        CScrollBarEx& skinned = horizontal ? m_horizontalBar : m_verticalBar;
        SCROLLINFO thumb{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        if (skinned.GetScrollInfo(&thumb, SIF_TRACKPOS)) {
            SCROLLINFO place{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, thumb.nTrackPos, 0};
            ::SetScrollInfo(hosted, horizontal ? SB_HORZ : SB_VERT, &place, FALSE);
        }
        ::SendMessageW(hosted, message, MAKELONG(static_cast<WORD>(SB_THUMBPOSITION), static_cast<WORD>(position)), 0);
        ::SendMessageW(hosted, message, MAKELONG(static_cast<WORD>(SB_ENDSCROLL), 0), 0);
        break;
    }
    case SB_ENDSCROLL:
        break;
    default:
        ::SendMessageW(hosted, message, MAKELONG(static_cast<WORD>(code), static_cast<WORD>(position)), 0);
        break;
    }
}

void CScrolledControlWrapper::OnHScroll(UINT code, UINT position, HWND bar)
{
    if (bar != nullptr && bar == m_horizontalBar.GetSafeHwnd())
        ScrollFromBar(true, code, position);
    else
        CWnd::OnHScroll(code, position, bar);
    if (const HWND hosted = HostedWindow(); hosted != nullptr)
        ::SetFocus(hosted);
}

void CScrolledControlWrapper::OnVScroll(UINT code, UINT position, HWND bar)
{
    if (bar != nullptr && bar == m_verticalBar.GetSafeHwnd())
        ScrollFromBar(false, code, position);
    else
        CWnd::OnVScroll(code, position, bar);
    if (const HWND hosted = HostedWindow(); hosted != nullptr)
        ::SetFocus(hosted);
}

void CScrolledControlWrapper::DrawBorder(HRGN update)
{
    if (m_hWnd == nullptr || ((GetExStyle() & WS_EX_CLIENTEDGE) == 0 && (GetStyle() & WS_BORDER) == 0))
        return;
    PaintBorder(m_hWnd, update, BorderFrameColor(this), GetBorderInnerColor(), m_borderRegion);
}

LRESULT CScrolledControlWrapper::ForwardNotify(WPARAM, LPARAM lParam)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr)
        return 0;
    // After these the hosted control's extent may have changed.
    if (header->code == HDN_ITEMCHANGEDW || header->code == TVN_ITEMEXPANDEDW)
        Layout();
    const HWND hosted = HostedWindow();
    if (hosted == nullptr || header->hwndFrom != hosted)
        return 0;
    // The record still names the control, so the parent's object offers it to the control's
    // object first; reflecting it here as well would run the control's handlers twice.
    const HWND parent = ::GetParent(m_hWnd);
    if (parent == nullptr)
        return 0;
    return ::SendMessageW(parent, WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), lParam);
}

LRESULT CScrolledControlWrapper::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_hWnd == nullptr)
        return 0;
    if (message == WM_COMMAND || (message > WM_USER && message <= WM_USER + 45)) {
        const HWND parent = ::GetParent(m_hWnd);
        return parent != nullptr ? ::SendMessageW(parent, message, wParam, lParam) : 0;
    }
    switch (message) {
    case WM_NOTIFY:
        return ForwardNotify(wParam, lParam);
    case WM_NCPAINT:
        DrawBorder(reinterpret_cast<HRGN>(wParam));
        return 0;
    case WM_TIMER:
        if (wParam == kSyncTimer && IsWindowVisible())
            SyncScrollBars();
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CScrolledControlWrapper::PreSubclassWindow() {}

BOOL CScrolledControlWrapper::PreTranslateMessage(MSG* message)
{
    return CWnd::PreTranslateMessage(message);
}

int CScrolledControlWrapper::OnCreate(CREATESTRUCTW*)
{
    if (Default() == -1)
        return -1;
    Wrap();
    return 0;
}

void CScrolledControlWrapper::OnDestroy()
{
    if (const HWND hosted = HostedWindow(); hosted != nullptr && ::IsChild(m_hWnd, hosted))
        ::DestroyWindow(hosted); // not the object's: it may destroy this wrapper too
    if (m_cornerBox.GetSafeHwnd() != nullptr)
        m_cornerBox.DestroyWindow();
    if (m_horizontalBar.GetSafeHwnd() != nullptr)
        m_horizontalBar.DestroyWindow();
    if (m_verticalBar.GetSafeHwnd() != nullptr)
        m_verticalBar.DestroyWindow();
    if (m_timer != 0) {
        KillTimer(kSyncTimer);
        m_timer = 0;
    }
    m_listRect.SetRectEmpty();
    m_clientRect.SetRectEmpty();
    Default();
}

void CScrolledControlWrapper::OnSize(UINT, int, int)
{
    Default();
    Layout();
}

LRESULT CScrolledControlWrapper::OnSizing(WPARAM, LPARAM)
{
    const LRESULT answer = Default();
    Layout();
    return answer;
}

void CScrolledControlWrapper::OnSetFocus(HWND)
{
    if (const HWND hosted = HostedWindow(); hosted != nullptr)
        ::SetFocus(hosted);
    else
        Default();
}

BOOL CScrolledControlWrapper::OnEraseBkgnd(HDC)
{
    return TRUE;
}

void CScrolledControlWrapper::OnPaint()
{
    const HWND hosted = HostedWindow();
    if (m_kind.colorMessage == 0 || hosted == nullptr) {
        ::ValidateRect(m_hWnd, nullptr);
        return;
    }
    // The children clip this; what is left is a strip a control keeping to whole rows gave up,
    // which shows the control's own background rather than whatever lay there before.
    PAINTSTRUCT painting{};
    const HDC dc = ::BeginPaint(m_hWnd, &painting);
    if (dc == nullptr)
        return;
    auto brush = reinterpret_cast<HBRUSH>(
        ::SendMessageW(m_hWnd, m_kind.colorMessage, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hosted)));
    if (brush == nullptr)
        brush = GetSysColorBrush(COLOR_WINDOW);
    FillRect(dc, &painting.rcPaint, brush);
    ::EndPaint(m_hWnd, &painting);
}
