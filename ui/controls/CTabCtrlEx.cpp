#include "ui/controls/CTabCtrlEx.h"

#include "platform/controls/ImageListFunctions.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/controls/CImageList.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CMemDC.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/core/TrackMouseLeave.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CPaneDialog.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"
#include "ui/controls/ArgbColor.h"
#include "ui/controls/CSkinnedControlColors.h"
#include "ui/controls/CSkinnedControlRenderer.h"
#include "ui/controls/ControlColorQueries.h"
#include "ui/controls/SkinnedControlRendererCache.h"
#include "ui/controls/SurfaceAccent.h"
#include "ui/controls/WindowClassName.h"
#include "ui/dialogs/CSkinnedDialog.h"
#include "ui/neighbours/BarsPanes.h"

#include <algorithm>
#include <string>

const CRuntimeClass CTabCtrlEx::kRuntimeClass = RuntimeClassFor<CTabCtrlEx, CTabCtrl>("CTabCtrlEx");

namespace {

// The palette and entry of the pane style that hold the pane's colour.
constexpr WORD kPanePalette = 100;
constexpr std::size_t kPaneColorEntry = 255;
// Tab texts are read up to this many characters.
constexpr int kTabTextLength = 255;

// A window that lays the bar face under what stands on it.
bool IsTabBarSurface(CWnd* window)
{
    return IsFixedWidthPaneDialog(window) || window->IsKindOf(RuntimeClassOf<CPaneDialog>()) ||
           window->IsKindOf(RuntimeClassOf<CDockablePane>()) || window->IsKindOf(RuntimeClassOf<CFrameWnd>());
}

}

const MessageMap* CTabCtrlEx::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        MessageEntry<TCM_INSERTITEMW, &CTabCtrlEx::OnInsertItem>(),
        MessageEntry<TCM_DELETEITEM, &CTabCtrlEx::OnDeleteItem>(),
        MessageEntry<TCM_DELETEALLITEMS, &CTabCtrlEx::OnDeleteAllItems>(),
        MessageEntry<TCM_SETPADDING, &CTabCtrlEx::OnSetPadding>(),
        MessageEntry<TCM_SETCURSEL, &CTabCtrlEx::OnSetCurSel>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CTabCtrlEx::OnLButtonDown>(),
        WindowMessageEntry<WM_CTLCOLOR, &CTabCtrlEx::OnCtlColor>(),
        WindowMessageEntry<WM_CREATE, &CTabCtrlEx::OnCreate>(),
        WindowMessageEntry<WM_PAINT, &CTabCtrlEx::OnPaint>(),
        WindowMessageEntry<WM_ERASEBKGND, &CTabCtrlEx::OnEraseBkgnd>(),
        WindowMessageEntry<WM_SIZE, &CTabCtrlEx::OnSize>(),
        MessageEntry<WM_SIZING, &CTabCtrlEx::OnSizing>(),
        WindowMessageEntry<WM_WINDOWPOSCHANGED, &CTabCtrlEx::OnWindowPosChanged>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CTabCtrlEx::OnMouseMove>(),
        WindowMessageEntry<WM_MOUSELEAVE, &CTabCtrlEx::OnMouseLeave>(),
    };
    static constexpr MessageMap map{&CTabCtrl::GetThisMessageMap, entries};
    return &map;
}

CTabCtrlEx::CTabCtrlEx() = default;

CTabCtrlEx::~CTabCtrlEx() = default;

BOOL CTabCtrlEx::IsTabEnabled(int tab) const
{
    if (tab < 0 || static_cast<std::size_t>(tab) >= m_tabEnabled.size())
        return TRUE;
    return m_tabEnabled[static_cast<std::size_t>(tab)] ? TRUE : FALSE;
}

void CTabCtrlEx::EnableTab(int tab, BOOL enable)
{
    if (tab < 0)
        return;
    if (static_cast<std::size_t>(tab) >= m_tabEnabled.size())
        m_tabEnabled.resize(static_cast<std::size_t>(tab) + 1, true);
    m_tabEnabled[static_cast<std::size_t>(tab)] = enable != FALSE;
    InvalidateTab(tab);
}

int CTabCtrlEx::GetTabPosition() const
{
    const DWORD style = m_hWnd != nullptr ? GetStyle() : 0;
    if ((style & TCS_VERTICAL) != 0)
        return (style & TCS_RIGHT) != 0 ? kRight : kLeft;
    return (style & TCS_BOTTOM) != 0 ? kBottom : kTop;
}

void CTabCtrlEx::SetUp()
{
    m_hotTab = -1;
    const int whole = static_cast<int>(GetGlobalData().GetInterfaceScale());
    m_horizontalPadding = 3 * whole;
    m_verticalPadding = 3 * whole;
    ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(GetGlobalData().fontRegular.GetSafeHandle()), TRUE);
    ::SendMessageW(
        m_hWnd, TCM_SETPADDING, 0,
        static_cast<LPARAM>(MAKELONG(static_cast<WORD>(m_horizontalPadding), static_cast<WORD>(m_verticalPadding))));
}

void CTabCtrlEx::PreSubclassWindow()
{
    CTabCtrl::PreSubclassWindow();
    SetUp();
    TakeOverUpDown();
}

int CTabCtrlEx::OnCreate(CREATESTRUCTW*)
{
    if (Default() == -1)
        return -1;
    SetUp();
    return 0;
}

void CTabCtrlEx::TakeOverUpDown()
{
    if (m_spin.GetSafeHwnd() != nullptr || m_hWnd == nullptr)
        return;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowOfClass(child, L"msctls_updown32"))
            continue;
        if (m_spin.SubclassWindow(child))
            m_spin.Invalidate(FALSE);
        return;
    }
}

LRESULT CTabCtrlEx::OnInsertItem(WPARAM, LPARAM)
{
    const LRESULT inserted = Default();
    if (inserted >= 0 && static_cast<std::size_t>(inserted) < m_tabEnabled.size())
        m_tabEnabled.insert(m_tabEnabled.begin() + static_cast<std::ptrdiff_t>(inserted), true);
    TakeOverUpDown();
    return inserted;
}

LRESULT CTabCtrlEx::OnDeleteItem(WPARAM wParam, LPARAM)
{
    const auto tab = static_cast<int>(wParam);
    const LRESULT deleted = Default();
    if (deleted != FALSE && tab >= 0 && static_cast<std::size_t>(tab) < m_tabEnabled.size())
        m_tabEnabled.erase(m_tabEnabled.begin() + tab);
    TakeOverUpDown();
    return deleted;
}

LRESULT CTabCtrlEx::OnDeleteAllItems(WPARAM, LPARAM)
{
    m_tabEnabled.clear();
    const LRESULT result = Default();
    TakeOverUpDown();
    return result;
}

LRESULT CTabCtrlEx::OnSetPadding(WPARAM, LPARAM lParam)
{
    m_horizontalPadding = static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam)));
    m_verticalPadding = static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam)));
    return Default();
}

LRESULT CTabCtrlEx::OnSetCurSel(WPARAM wParam, LPARAM)
{
    if (!IsTabEnabled(static_cast<int>(wParam)))
        return -1;
    return Default();
}

void CTabCtrlEx::OnLButtonDown(UINT, CPoint point)
{
    TCHITTESTINFO test{};
    test.pt = point;
    const int tab = HitTest(&test);
    if (tab >= 0 && !IsTabEnabled(tab))
        return;
    Default();
}

HBRUSH CTabCtrlEx::OnCtlColor(HDC dc, HWND control, UINT type)
{
    if (type != CTLCOLOR_STATIC)
        return CTabCtrl::OnCtlColor(dc, control, type);
    ::SetBkColor(dc, GetPaneColor());
    return GetPaneBrush();
}

BOOL CTabCtrlEx::OnEraseBkgnd(HDC)
{
    return TRUE;
}

void CTabCtrlEx::OnSize(UINT, int, int)
{
    Default();
    TakeOverUpDown();
}

LRESULT CTabCtrlEx::OnSizing(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    TakeOverUpDown();
    return result;
}

void CTabCtrlEx::OnWindowPosChanged(WINDOWPOS*)
{
    Default();
    TakeOverUpDown();
}

void CTabCtrlEx::InvalidateTab(int tab)
{
    CRect rect;
    if (tab < 0 || m_hWnd == nullptr || !GetItemRect(tab, &rect))
        return;
    // The selected tab stands out of its rectangle by the raise it is drawn with.
    rect.InflateRect(2, 2);
    InvalidateRect(&rect, FALSE);
}

void CTabCtrlEx::OnMouseMove(UINT, CPoint point)
{
    if (!m_leaveRequested)
        m_leaveRequested = platform::TrackMouseLeave(m_hWnd) != FALSE;
    TCHITTESTINFO test{};
    test.pt = point;
    const int hot = HitTest(&test);
    if (hot != m_hotTab) {
        InvalidateTab(m_hotTab);
        m_hotTab = hot;
        InvalidateTab(m_hotTab);
    }
    Default();
}

void CTabCtrlEx::OnMouseLeave()
{
    m_leaveRequested = false;
    InvalidateTab(m_hotTab);
    m_hotTab = -1;
    Default();
}

HBRUSH CTabCtrlEx::GetSurfaceBrush(bool* onBarSurface)
{
    CGlobalData& global = GetGlobalData();
    auto brush = static_cast<HBRUSH>(global.brBtnFace.GetSafeHandle());
    bool onBar = false;
    for (HWND ancestor = ::GetParent(m_hWnd); ancestor != nullptr; ancestor = ::GetParent(ancestor)) {
        if (CWnd* object = CWnd::FromHandlePermanent(ancestor)) {
            if (auto* dialog = dynamic_cast<CSkinnedDialog*>(object)) {
                // A dialog without a brush for the control leaves it on the button face.
                if (HBRUSH control = dialog->GetControlBrush(this))
                    brush = control;
                onBar = SolidBrushColor(brush, CLR_INVALID) == BarFaceBrushColor();
                break;
            }
            if (IsTabBarSurface(object)) {
                brush = static_cast<HBRUSH>(global.brBarFace.GetSafeHandle());
                onBar = true;
                break;
            }
        }
        if ((::GetWindowLongPtrW(ancestor, GWL_STYLE) & WS_CHILD) == 0)
            break;
    }
    if (onBarSurface != nullptr)
        *onBarSurface = onBar;
    return brush;
}

CSkinnedControlRenderer* CTabCtrlEx::GetTabRenderer(int kind)
{
    bool onBar = false;
    static_cast<void>(GetSurfaceBrush(&onBar));
    const bool orange = onBar && IsOwnLookActive();
    SkinnedParameterSet parameters;
    parameters[WORD{0}] = onBar ? BarFaceBrushColor() : GetGlobalData().clrBtnFace;
    static constexpr const wchar_t* kKinds[] = {L"TOP", L"BOTTOM", L"LEFT", L"RIGHT", L"PANE"};
    const std::wstring name =
        std::wstring(L"TAB_CONTROL_METRO_") + kKinds[std::clamp(kind, kTop, kPane)] + (orange ? L"_ORANGE" : L"_BLUE");
    return GetSkinnedControlRenderer(name.c_str(), parameters);
}

COLORREF CTabCtrlEx::GetPaneColor()
{
    CSkinnedControlRenderer* pane = GetTabRenderer(kPane);
    if (pane == nullptr)
        return GetGlobalData().clrBtnFace;
    return ColorOfArgb(pane->GetPalette(kPanePalette)[kPaneColorEntry]);
}

HBRUSH CTabCtrlEx::GetPaneBrush()
{
    const COLORREF color = GetPaneColor();
    if (!m_paneBrush || m_paneBrushColor != color) {
        m_paneBrush.Reset(::CreateSolidBrush(color));
        m_paneBrushColor = color;
    }
    return m_paneBrush.Get();
}

BOOL CTabCtrlEx::PreTranslateMessage(MSG* message)
{
    if (message->message == WM_KEYDOWN && message->hwnd == m_hWnd && (GetStyle() & TCS_BUTTONS) == 0 &&
        !m_tabEnabled.empty()) {
        int tab = -1;
        if (TabForKey(static_cast<UINT>(message->wParam), tab)) {
            if (tab >= 0 && tab != GetCurSel())
                SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(tab));
            return TRUE;
        }
    }
    return CTabCtrl::PreTranslateMessage(message);
}

int CTabCtrlEx::NextEnabledAfter(int tab) const
{
    const int count = GetItemCount();
    for (int next = std::max(tab + 1, 0); next < count; ++next) {
        if (IsTabEnabled(next))
            return next;
    }
    for (int last = count - 1; last >= 0; --last) {
        if (IsTabEnabled(last))
            return last;
    }
    return -1;
}

int CTabCtrlEx::PreviousEnabledBefore(int tab) const
{
    const int count = GetItemCount();
    for (int previous = std::min(tab, count) - 1; previous >= 0; --previous) {
        if (IsTabEnabled(previous))
            return previous;
    }
    for (int first = 0; first < count; ++first) {
        if (IsTabEnabled(first))
            return first;
    }
    return -1;
}

bool CTabCtrlEx::TabForKey(UINT key, int& tab) const
{
    const int count = GetItemCount();
    const int current = GetCurSel();
    switch (key) {
    case VK_HOME:
        tab = IsTabEnabled(0) ? 0 : NextEnabledAfter(0);
        break;
    case VK_END:
        tab = IsTabEnabled(count - 1) ? count - 1 : PreviousEnabledBefore(count - 1);
        break;
    case VK_LEFT:
        tab = PreviousEnabledBefore(current);
        break;
    case VK_RIGHT:
        tab = NextEnabledAfter(current);
        break;
    case VK_UP:
    case VK_DOWN: {
        tab = current;
        if ((GetStyle() & TCS_MULTILINE) == 0 || GetRowCount() < 1 || current < 0)
            break;
        CRect from;
        if (!GetItemRect(current, &from) || from.Height() <= 0)
            break;
        const int height = from.Height();
        const int row = from.CenterPoint().y / height + (key == VK_DOWN ? 1 : -1);
        tab = -1;
        // The tab of that row standing at or left of this one's centre, nearest to it.
        for (int other = count - 1; other >= 0; --other) {
            CRect rect;
            if (!GetItemRect(other, &rect) || rect.CenterPoint().y / height != row)
                continue;
            if (rect.CenterPoint().x <= from.CenterPoint().x) {
                tab = other;
                break;
            }
        }
        if (tab >= 0 && !IsTabEnabled(tab))
            tab = key == VK_DOWN ? NextEnabledAfter(tab) : PreviousEnabledBefore(tab);
        break;
    }
    default:
        return false;
    }
    if (tab < 0 && count > 0)
        tab = IsTabEnabled(0) ? 0 : NextEnabledAfter(0);
    return true;
}

void CTabCtrlEx::OnPaint()
{
    m_tabPosition = GetTabPosition();
    if (m_tabPosition != kTop) {
        Default();
        return;
    }
    CPaintDC paint(this);
    // The arrows paint themselves: the buffer's copy must not cover them with the surface, as
    // the control does not clip its children.
    CRect arrows;
    if (ArrowsRect(arrows))
        paint.ExcludeClipRect(&arrows);
    CRect clip;
    paint.GetClipBox(&clip);
    CMemDC buffer(paint, clip);
    PaintTop(buffer.GetDC(), clip);
}

CRect CTabCtrlEx::PageRect() const
{
    CRect client;
    GetClientRect(&client);
    CRect display = client;
    ::SendMessageW(m_hWnd, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    client.top = display.top - 2;
    return client;
}

bool CTabCtrlEx::ArrowsRect(CRect& rect) const
{
    if (m_spin.GetSafeHwnd() == nullptr || !m_spin.IsWindowVisible())
        return false;
    m_spin.GetWindowRect(&rect);
    ScreenToClient(&rect);
    rect.top = 0;
    rect.bottom = PageRect().top;
    return true;
}

void CTabCtrlEx::PaintTop(CDC& dc, const CRect& clip)
{
    ::FillRect(dc.GetSafeHdc(), &clip, GetSurfaceBrush(nullptr));
    const CRect page = PageRect();
    const int saved = ::SaveDC(dc.GetSafeHdc());
    CRect arrows;
    const bool arrowsShown = ArrowsRect(arrows);
    if (arrowsShown)
        dc.ExcludeClipRect(&arrows);
    const int count = GetItemCount();
    const int selected = GetCurSel();
    for (int index = 0; index < count; ++index) {
        CRect tab;
        if (index != selected && GetItemRect(index, &tab))
            DrawTab(dc, index, tab, clip, false, index == m_hotTab);
    }
    if (CSkinnedControlRenderer* pane = GetTabRenderer(kPane)) {
        CRect meets;
        if (meets.IntersectRect(&page, &clip))
            pane->Draw(&dc, page, 0);
    }
    // The selected tab stands over the pane's edge, which the arrows keep too.
    if (arrowsShown)
        dc.ExcludeClipRect(arrows.left, arrows.top, arrows.right, arrows.bottom + 1);
    CRect tab;
    if (selected >= 0 && GetItemRect(selected, &tab))
        DrawTab(dc, selected, tab, clip, true, selected == m_hotTab);
    ::RestoreDC(dc.GetSafeHdc(), saved);
}

void CTabCtrlEx::DrawTab(CDC& dc, int index, CRect tab, const CRect& clip, bool selected, bool hot)
{
    CRect client;
    GetClientRect(&client);
    CRect adjusted(tab.left - 2, tab.top - 2, std::min(tab.right + 2, client.right - 2), tab.bottom + 1);
    tab.right = std::min(tab.right, client.right - 2);
    CRect drawn = selected ? adjusted : tab;
    CRect meets;
    if (drawn.IsRectEmpty() || !meets.IntersectRect(&drawn, &clip))
        return;

    const bool disabled = (GetStyle() & WS_DISABLED) != 0 || !IsTabEnabled(index);
    int state = kTabNormal;
    if (disabled)
        state = kTabDisabled;
    else if (selected)
        state = kTabSelected;
    else if (hot)
        state = kTabHot;
    if (CSkinnedControlRenderer* renderer = GetTabRenderer(m_tabPosition))
        renderer->Draw(&dc, drawn, static_cast<UINT>(state), 255);

    CRect content = drawn;
    if (selected)
        content.bottom -= 3;
    const HDC hdc = dc.GetSafeHdc();
    const int saved = ::SaveDC(hdc);
    ::IntersectClipRect(hdc, content.left, content.top, content.right, content.bottom);

    const DWORD style = GetStyle();
    if (::GetFocus() == m_hWnd && index == GetCurFocus() && (style & TCS_FOCUSNEVER) == 0 &&
        (SendMessage(WM_QUERYUISTATE) & UISF_HIDEFOCUS) == 0) {
        CRect focus = content;
        focus.DeflateRect(3, 3);
        focus.bottom += 4;
        dc.DrawFocusRect(&focus);
    }

    COLORREF text = GetControlFrameColor(this, disabled ? 4 : 0);
    if (text == kNoControlColor)
        text = ::GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    ::SetTextColor(hdc, text);
    ::SetBkMode(hdc, TRANSPARENT);
    ::SelectObject(hdc, GetGlobalData().fontRegular.GetSafeHandle());

    wchar_t buffer[kTabTextLength + 1] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_STATE;
    item.pszText = buffer;
    item.cchTextMax = kTabTextLength + 1;
    if (!GetItem(index, &item)) {
        ::RestoreDC(hdc, saved);
        return;
    }
    const int length = static_cast<int>(std::wcslen(buffer));
    SIZE textSize{};
    ::GetTextExtentPoint32W(hdc, buffer, length, &textSize);
    const bool fixed = (style & TCS_FIXEDWIDTH) != 0;
    const int width = content.Width();
    const int height = content.Height();

    int textLeft = content.left;
    CImageList* images = GetImageList();
    HIMAGELIST list = images != nullptr ? images->GetSafeHandle() : nullptr;
    int imageWidth = 0;
    int imageHeight = 0;
    if (list != nullptr && item.iImage >= 0 && ImageList_GetIconSize(list, &imageWidth, &imageHeight)) {
        int offset = (width - imageWidth - textSize.cx - m_horizontalPadding) / 2;
        if (fixed && (style & (TCS_FORCEICONLEFT | TCS_FORCELABELLEFT)) != 0)
            offset = m_horizontalPadding;
        offset = std::max(offset, 2);
        const int y = content.top + std::max(2, (height - imageHeight) / 2);
        ImageList_Draw(list, item.iImage, hdc, content.left + offset, y, ILD_TRANSPARENT);
        textLeft = content.left + m_horizontalPadding + imageWidth;
    }

    const int textWidth = std::min<int>(textSize.cx, width - 4);
    int x = textLeft + (content.right - textLeft - textWidth) / 2;
    if (fixed && (style & TCS_FORCELABELLEFT) != 0)
        x = content.left + m_horizontalPadding;
    const int y = content.top + std::max<int>(0, (height - textSize.cy) / 2) + m_verticalPadding / 2;
    CRect label(x, y, x + std::max(textWidth, 0), y + textSize.cy);
    ::DrawTextW(hdc, buffer, length, &label, DT_NOPREFIX | DT_SINGLELINE);
    ::RestoreDC(hdc, saved);
}
