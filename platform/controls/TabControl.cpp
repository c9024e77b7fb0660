#include "platform/controls/TabControl.h"

#include "platform/controls/ControlDrawing.h"
#include "platform/controls/DialogFunctions.h"
#include "platform/display/SystemInformation.h"
#include "platform/controls/ImageListFunctions.h"
#include "platform/controls/TooltipMessages.h"
#include "platform/controls/UpDownMessages.h"
#include "platform/gdi/ControlDrawingFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "platform/gdi/TextMetric.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/ScrollBarFunctions.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"

#include <algorithm>

namespace platform {

namespace {

// How far the selected tab stands out of its row.
constexpr int kTabRaise = 2;

}

LRESULT TabWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProcedure<TabControl>(window, message, wParam, lParam);
}

SIZE TabControl::ImageSize() const
{
    int width = 0;
    int height = 0;
    if (m_images == nullptr || ImageList_GetIconSize(m_images, &width, &height) == FALSE)
        return SIZE{0, 0};
    return SIZE{width, height};
}

int TabControl::TextHeight() const
{
    return LineHeightIn(Window(), Font());
}

int TabControl::TabLength(const Tab& tab) const
{
    if ((Style() & TCS_FIXEDWIDTH) != 0)
        return m_itemSize.cx > 0 ? m_itemSize.cx : kTabFixedWidth;
    const int image = tab.image >= 0 ? ImageSize().cx : 0;
    const int text = TextWidthIn(Window(), Font(), tab.text);
    return 2 * m_padding.cx + image + (image > 0 && text > 0 ? m_padding.cx : 0) + text;
}

TabControl::Placement TabControl::Place() const
{
    RECT client{};
    GetClientRect(Window(), &client);
    Placement placement;
    placement.rowHeight =
        m_itemSize.cy > 0 ? m_itemSize.cy : std::max<int>(TextHeight(), ImageSize().cy) + 2 * m_padding.cy;
    const int along = (Vertical() ? client.bottom : client.right) - 2 * kTabIndent;
    std::vector<int> starts;
    int x = 0;
    int row = 0;
    for (const Tab& tab : m_tabs) {
        const int length = TabLength(tab);
        if (Multiline() && x > 0 && x + length > along) {
            ++row;
            x = 0;
        }
        starts.push_back(x);
        // The rows keep the selected tab's raise inside the client area.
        placement.tabs.push_back(RECT{kTabIndent + x, kTabRaise + row * placement.rowHeight, kTabIndent + x + length,
                                      kTabRaise + (row + 1) * placement.rowHeight});
        x += length;
    }
    placement.rows = row + 1;
    // A strip without tabs has nothing to scroll, even when its client area is too small for
    // the indents.
    if (!Multiline() && x > along && !starts.empty()) {
        // The first tab a scrolled row may start with: the one from which the rest fits beside
        // the arrows.
        const int room = along - 2 * GetSystemMetrics(SM_CXVSCROLL);
        int first = 0;
        while (first + 1 < Count() && x - starts[static_cast<std::size_t>(first)] > room)
            ++first;
        placement.overflowFirst = first;
        const int shift = starts[static_cast<std::size_t>(std::clamp(m_firstShown, 0, first))];
        for (RECT& rect : placement.tabs) {
            rect.left -= shift;
            rect.right -= shift;
        }
    }
    return placement;
}

RECT TabControl::Shown(const RECT& horizontal, int /*rows*/, int /*rowHeight*/) const
{
    RECT client{};
    GetClientRect(Window(), &client);
    const bool far = (Style() & TCS_BOTTOM) != 0;   // TCS_RIGHT when vertical
    if (Vertical()) {
        return far ? RECT{client.right - horizontal.bottom, horizontal.left, client.right - horizontal.top, horizontal.right}
                   : RECT{horizontal.top, horizontal.left, horizontal.bottom, horizontal.right};
    }
    return far ? RECT{horizontal.left, client.bottom - horizontal.bottom, horizontal.right, client.bottom - horizontal.top}
               : horizontal;
}

RECT TabControl::TabRect(int index) const
{
    const Placement placement = Place();
    return Shown(placement.tabs[static_cast<std::size_t>(index)], placement.rows, placement.rowHeight);
}

void TabControl::ContentRects(int index, const RECT& tab, RECT& image, RECT& label) const
{
    const Tab& item = m_tabs[static_cast<std::size_t>(index)];
    const SIZE imageSize = item.image >= 0 ? ImageSize() : SIZE{0, 0};
    if (Vertical()) {
        // Standing tabs show their image only: the text would have to be turned.
        const int x = (tab.left + tab.right - imageSize.cx) / 2;
        const int y = (tab.top + tab.bottom - imageSize.cy) / 2;
        image = RECT{x, y, x + imageSize.cx, y + imageSize.cy};
        label = RECT{};
        return;
    }
    const int textWidth = TextWidthIn(Window(), Font(), item.text);
    const int gap = imageSize.cx > 0 && textWidth > 0 ? m_padding.cx : 0;
    const DWORD style = Style();
    const bool iconLeft = (style & TCS_FIXEDWIDTH) != 0 && (style & (TCS_FORCEICONLEFT | TCS_FORCELABELLEFT)) != 0;
    int x = tab.left + std::max((tab.right - tab.left - imageSize.cx - gap - textWidth) / 2, 0);
    if (iconLeft)
        x = tab.left + m_padding.cx;
    const int imageTop = (tab.top + tab.bottom - imageSize.cy) / 2;
    image = RECT{x, imageTop, x + imageSize.cx, imageTop + imageSize.cy};
    int textLeft = image.right + gap;
    if (iconLeft && (style & TCS_FORCELABELLEFT) == 0)
        textLeft = image.right + std::max((tab.right - image.right - textWidth) / 2, gap);
    label = RECT{textLeft, tab.top, std::min<LONG>(textLeft + textWidth, tab.right), tab.bottom};
}

int TabControl::HitTest(POINT point, UINT* flags) const
{
    if (flags != nullptr)
        *flags = TCHT_NOWHERE;
    const Placement placement = Place();
    for (int index = 0; index < Count(); ++index) {
        if (!Multiline() && index < m_firstShown)
            continue;
        const RECT tab = Shown(placement.tabs[static_cast<std::size_t>(index)], placement.rows, placement.rowHeight);
        if (!RectHolds(tab, point))
            continue;
        if (flags != nullptr) {
            RECT image{};
            RECT label{};
            ContentRects(index, tab, image, label);
            if ((Style() & TCS_OWNERDRAWFIXED) != 0)
                *flags = TCHT_ONITEM;
            else if (RectHolds(image, point))
                *flags = TCHT_ONITEMICON;
            else if (RectHolds(label, point))
                *flags = TCHT_ONITEMLABEL;
            else
                *flags = TCHT_ONITEM;
        }
        return index;
    }
    return -1;
}

void TabControl::AdjustRect(bool larger, RECT& rect) const
{
    const Placement placement = Place();
    const int band = kTabRaise + placement.rows * placement.rowHeight;
    const bool far = (Style() & TCS_BOTTOM) != 0;
    LONG* side = Vertical() ? (far ? &rect.right : &rect.left) : (far ? &rect.bottom : &rect.top);
    const int outward = side == &rect.left || side == &rect.top ? -1 : 1;
    if (larger) {
        rect = RECT{rect.left - kTabFrame, rect.top - kTabFrame, rect.right + kTabFrame, rect.bottom + kTabFrame};
        *side += outward * band;
    } else {
        *side -= outward * band;
        rect = RECT{rect.left + kTabFrame, rect.top + kTabFrame, rect.right - kTabFrame, rect.bottom - kTabFrame};
    }
}

LRESULT TabControl::Insert(int index, const TCITEMW* item)
{
    if (item == nullptr || index < 0)
        return -1;
    index = std::min(index, Count());
    Tab tab;
    if ((item->mask & TCIF_TEXT) != 0 && item->pszText != nullptr)
        tab.text = item->pszText;
    if ((item->mask & TCIF_IMAGE) != 0)
        tab.image = item->iImage;
    if ((item->mask & TCIF_PARAM) != 0)
        tab.param = item->lParam;
    if ((item->mask & TCIF_STATE) != 0)
        tab.state = item->dwState & item->dwStateMask;
    m_tabs.insert(m_tabs.begin() + index, std::move(tab));
    if (m_selected >= index)
        ++m_selected;
    if (m_focused >= index)
        ++m_focused;
    Changed();
    return index;
}

LRESULT TabControl::Delete(int index)
{
    if (!Valid(index))
        return FALSE;
    m_tabs.erase(m_tabs.begin() + index);
    // The selected tab's page is gone with it: nothing stays selected.
    if (m_selected == index)
        m_selected = -1;
    else if (m_selected > index)
        --m_selected;
    if (m_focused == index)
        m_focused = -1;
    else if (m_focused > index)
        --m_focused;
    m_firstShown = std::min(m_firstShown, std::max(Count() - 1, 0));
    Changed();
    return TRUE;
}

LRESULT TabControl::Get(int index, TCITEMW* item) const
{
    if (item == nullptr || !Valid(index))
        return FALSE;
    const Tab& tab = m_tabs[static_cast<std::size_t>(index)];
    if ((item->mask & TCIF_TEXT) != 0 && item->pszText != nullptr && item->cchTextMax > 0) {
        const std::size_t count = std::min<std::size_t>(tab.text.size(), static_cast<std::size_t>(item->cchTextMax) - 1);
        std::copy_n(tab.text.data(), count, item->pszText);
        item->pszText[count] = L'\0';
    }
    if ((item->mask & TCIF_IMAGE) != 0)
        item->iImage = tab.image;
    if ((item->mask & TCIF_PARAM) != 0)
        item->lParam = tab.param;
    if ((item->mask & TCIF_STATE) != 0)
        item->dwState = tab.state & item->dwStateMask;
    return TRUE;
}

LRESULT TabControl::Set(int index, const TCITEMW* item)
{
    if (item == nullptr || !Valid(index))
        return FALSE;
    Tab& tab = m_tabs[static_cast<std::size_t>(index)];
    if ((item->mask & TCIF_TEXT) != 0)
        tab.text = item->pszText != nullptr ? item->pszText : L"";
    if ((item->mask & TCIF_IMAGE) != 0)
        tab.image = item->iImage;
    if ((item->mask & TCIF_PARAM) != 0)
        tab.param = item->lParam;
    if ((item->mask & TCIF_STATE) != 0)
        tab.state = (tab.state & ~item->dwStateMask) | (item->dwState & item->dwStateMask);
    Changed();
    return TRUE;
}

LRESULT TabControl::Notify(UINT code) const
{
    NMHDR header{};
    header.code = code;
    return SendNotifyToParent(Window(), header);
}

bool TabControl::SelectByUser(int index)
{
    if (!Valid(index) || index == m_selected)
        return false;
    if (Notify(TCN_SELCHANGING) != 0)
        return false;
    // The parent's handler may have changed the tabs.
    if (!IsWindow(Window()) || !Valid(index))
        return false;
    m_selected = index;
    m_focused = index;
    Redraw();
    Notify(TCN_SELCHANGE);
    return true;
}

void TabControl::Changed()
{
    UpdateScroller(Place());
    UpdateTips();
    Redraw();
}

void TabControl::UpdateScroller(const Placement& placement)
{
    if (placement.overflowFirst == 0) {
        m_firstShown = 0;
        if (m_scroller != nullptr) {
            const HWND scroller = m_scroller;
            m_scroller = nullptr;
            DestroyWindow(scroller);
        }
        return;
    }
    m_firstShown = std::min(m_firstShown, placement.overflowFirst);
    RECT client{};
    GetClientRect(Window(), &client);
    const int width = 2 * GetSystemMetrics(SM_CXVSCROLL);
    // From the control's edge, over the selected tab's raise, to the page frame: nothing of the
    // row's band shows beside the arrows.
    const RECT row = Shown(RECT{client.right - width, 0, client.right, kTabRaise + placement.rowHeight}, placement.rows,
                           placement.rowHeight);
    if (m_scroller == nullptr) {
        m_scroller = CreateWindowExW(0, L"msctls_updown32", L"", WS_CHILD | WS_VISIBLE | UDS_HORZ, row.left, row.top,
                                     row.right - row.left, row.bottom - row.top, Window(), nullptr, nullptr, nullptr);
    } else {
        MoveWindow(m_scroller, row.left, row.top, row.right - row.left, row.bottom - row.top, TRUE);
    }
    if (m_scroller != nullptr) {
        SendMessageW(m_scroller, UDM_SETRANGE32, 0, placement.overflowFirst);
        SendMessageW(m_scroller, UDM_SETPOS32, 0, m_firstShown);
    }
}

void TabControl::UpdateTips()
{
    if (m_tooltip == nullptr || IsWindow(m_tooltip) == FALSE)
        return;
    TOOLINFOW tool{};
    tool.cbSize = sizeof(TOOLINFOW);
    tool.hwnd = Window();
    for (int index = 0; index < m_tipCount; ++index) {
        tool.uId = static_cast<UINT_PTR>(index);
        SendMessageW(m_tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    const Placement placement = Place();
    for (int index = 0; index < Count(); ++index) {
        tool.uId = static_cast<UINT_PTR>(index);
        tool.rect = Shown(placement.tabs[static_cast<std::size_t>(index)], placement.rows, placement.rowHeight);
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        SendMessageW(m_tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    m_tipCount = Count();
}

void TabControl::Relay(UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (m_tooltip == nullptr || IsWindow(m_tooltip) == FALSE)
        return;
    MSG relayed{};
    relayed.hwnd = Window();
    relayed.message = message;
    relayed.wParam = wParam;
    relayed.lParam = lParam;
    SendMessageW(m_tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

bool TabControl::Key(WPARAM key)
{
    if (Count() == 0)
        return false;
    const int from = m_focused >= 0 ? m_focused : std::max(m_selected, 0);
    int to = from;
    switch (key) {
    case VK_LEFT:
    case VK_UP: to = std::max(from - 1, 0); break;
    case VK_RIGHT:
    case VK_DOWN: to = std::min(from + 1, Count() - 1); break;
    case VK_HOME: to = 0; break;
    case VK_END: to = Count() - 1; break;
    default: return false;
    }
    SelectByUser(to);
    return true;
}

void TabControl::PaintTab(HDC dc, int index, RECT rect) const
{
    const Tab& tab = m_tabs[static_cast<std::size_t>(index)];
    const DWORD style = Style();
    const bool selected = index == m_selected;
    if ((style & TCS_BUTTONS) != 0) {
        DrawEdge(dc, &rect, selected ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
    } else {
        // Every side but the one towards the pages; the selected tab stands out and covers the
        // frame line under it.
        const bool far = (style & TCS_BOTTOM) != 0;
        UINT sides = BF_RECT;
        if (Vertical())
            sides &= far ? ~BF_LEFT : ~BF_RIGHT;
        else
            sides &= far ? ~BF_TOP : ~BF_BOTTOM;
        if (selected) {
            rect = RECT{rect.left - kTabRaise, rect.top - kTabRaise, rect.right + kTabRaise, rect.bottom + kTabRaise};
            if (Vertical())
                (far ? rect.left : rect.right) += far ? kTabRaise - kTabFrame : kTabFrame - kTabRaise;
            else
                (far ? rect.top : rect.bottom) += far ? kTabRaise - kTabFrame : kTabFrame - kTabRaise;
        }
        DrawEdge(dc, &rect, EDGE_RAISED, sides | BF_MIDDLE);
    }
    const RECT plain = TabRect(index);
    if ((style & TCS_OWNERDRAWFIXED) != 0) {
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_TAB;
        draw.CtlID = static_cast<UINT>(GetWindowLongPtrW(Window(), GWLP_ID));
        draw.itemID = static_cast<UINT>(index);
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = selected ? ODS_SELECTED : 0;
        draw.hwndItem = Window();
        draw.hDC = dc;
        draw.rcItem = plain;
        draw.itemData = static_cast<ULONG_PTR>(tab.param);
        if (const HWND parent = NotifiedWindow(Window()))
            SendMessageW(parent, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
        return;
    }
    RECT image{};
    RECT label{};
    ContentRects(index, plain, image, label);
    if (tab.image >= 0 && m_images != nullptr)
        ImageList_Draw(m_images, tab.image, dc, image.left, image.top, ILD_TRANSPARENT);
    if (label.right > label.left) {
        SetBkMode(dc, TRANSPARENT);
        const bool hot = (style & TCS_HOTTRACK) != 0 && index == m_hot;
        SetTextColor(dc, GetSysColor(hot ? COLOR_HIGHLIGHT : COLOR_BTNTEXT));
        DrawTextW(dc, tab.text.c_str(), static_cast<int>(tab.text.size()), &label,
                  DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    }
    if (index == m_focused && GetFocus() == Window()) {
        RECT focus{plain.left + 2, plain.top + 2, plain.right - 2, plain.bottom - 2};
        DrawFocusRect(dc, &focus);
    }
}

void TabControl::Paint(HDC dc) const
{
    RECT client{};
    GetClientRect(Window(), &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    if ((Style() & TCS_BUTTONS) == 0) {
        RECT page = client;
        AdjustRect(false, page);
        page = RECT{page.left - kTabFrame, page.top - kTabFrame, page.right + kTabFrame, page.bottom + kTabFrame};
        DrawEdge(dc, &page, EDGE_RAISED, BF_RECT);
    }
    const HGDIOBJ previous = SelectFont(dc);
    const Placement placement = Place();
    for (int index = 0; index < Count(); ++index) {
        if (index != m_selected && (Multiline() || index >= m_firstShown))
            PaintTab(dc, index, Shown(placement.tabs[static_cast<std::size_t>(index)], placement.rows, placement.rowHeight));
    }
    if (Valid(m_selected) && (Multiline() || m_selected >= m_firstShown))
        PaintTab(dc, m_selected, Shown(placement.tabs[static_cast<std::size_t>(m_selected)], placement.rows, placement.rowHeight));
    if (previous != nullptr)
        SelectObject(dc, previous);
}

LRESULT TabControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if ((Style() & TCS_TOOLTIPS) != 0) {
            m_tooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, L"", WS_POPUP, 0, 0, 0, 0, Window(), nullptr, nullptr, nullptr);
            m_ownsTooltip = m_tooltip != nullptr;
        }
        return 0;
    case WM_DESTROY:
        if (m_ownsTooltip && m_tooltip != nullptr && IsWindow(m_tooltip) != FALSE)
            DestroyWindow(m_tooltip);
        m_tooltip = nullptr;
        return Default(message, wParam, lParam);
    case TCM_INSERTITEMW:
        return Insert(static_cast<int>(wParam), reinterpret_cast<const TCITEMW*>(lParam));
    case TCM_DELETEITEM:
        return Delete(static_cast<int>(wParam));
    case TCM_DELETEALLITEMS:
        m_tabs.clear();
        m_selected = -1;
        m_focused = -1;
        Changed();
        return TRUE;
    case TCM_GETITEMW:
        return Get(static_cast<int>(wParam), reinterpret_cast<TCITEMW*>(lParam));
    case TCM_SETITEMW:
        return Set(static_cast<int>(wParam), reinterpret_cast<const TCITEMW*>(lParam));
    case TCM_GETITEMCOUNT:
        return Count();
    case TCM_GETCURSEL:
        return m_selected;
    case TCM_SETCURSEL: {
        const int index = static_cast<int>(wParam);
        if (!Valid(index))
            return -1;
        const int previous = m_selected;
        m_selected = index;
        m_focused = index;
        Redraw();
        return previous;
    }
    case TCM_GETCURFOCUS:
        return m_focused;
    case TCM_SETCURFOCUS: {
        const int index = static_cast<int>(wParam);
        if (!Valid(index))
            return 0;
        // Tabs select what they focus; buttons only move the focus.
        if ((Style() & TCS_BUTTONS) == 0)
            SelectByUser(index);
        m_focused = index;
        Redraw();
        return 0;
    }
    case TCM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (rect == nullptr || !Valid(static_cast<int>(wParam)))
            return FALSE;
        *rect = TabRect(static_cast<int>(wParam));
        return TRUE;
    }
    case TCM_HITTEST: {
        auto* test = reinterpret_cast<TCHITTESTINFO*>(lParam);
        return test != nullptr ? HitTest(test->pt, &test->flags) : -1;
    }
    case TCM_ADJUSTRECT:
        if (auto* rect = reinterpret_cast<RECT*>(lParam))
            AdjustRect(wParam != FALSE, *rect);
        return 0;
    case TCM_SETITEMSIZE: {
        const LRESULT previous = MAKELONG(static_cast<WORD>(m_itemSize.cx), static_cast<WORD>(m_itemSize.cy));
        m_itemSize = SIZE{static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam))),
                          static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam)))};
        Changed();
        return previous;
    }
    case TCM_SETPADDING:
        m_padding = SIZE{std::max<int>(static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam))), 0),
                         std::max<int>(static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam))), 0)};
        Changed();
        return 0;
    case TCM_GETROWCOUNT:
        return Place().rows;
    case TCM_SETIMAGELIST: {
        const HIMAGELIST previous = m_images;
        m_images = reinterpret_cast<HIMAGELIST>(lParam);
        Changed();
        return reinterpret_cast<LRESULT>(previous);
    }
    case TCM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(m_images);
    case TCM_GETTOOLTIPS:
        return reinterpret_cast<LRESULT>(m_tooltip);
    case TCM_SETTOOLTIPS:
        // A tooltip given by the program stays the program's.
        if (m_ownsTooltip && m_tooltip != nullptr && IsWindow(m_tooltip) != FALSE)
            DestroyWindow(m_tooltip);
        m_tooltip = reinterpret_cast<HWND>(wParam);
        m_ownsTooltip = false;
        m_tipCount = 0;
        UpdateTips();
        return 0;
    case WM_NOTIFY: {
        // A tip's text is the parent's to give, asked with the tab's index.
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header != nullptr && header->hwndFrom == m_tooltip && header->code == TTN_GETDISPINFOW) {
            const HWND parent = NotifiedWindow(Window());
            return parent != nullptr ? SendMessageW(parent, WM_NOTIFY, wParam, lParam) : 0;
        }
        return Default(message, wParam, lParam);
    }
    case WM_HSCROLL:
        if (reinterpret_cast<HWND>(lParam) == m_scroller && m_scroller != nullptr &&
            LOWORD(static_cast<DWORD_PTR>(wParam)) == SB_THUMBPOSITION) {
            m_firstShown = static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(wParam)));
            UpdateTips();
            Redraw();
        }
        return 0;
    case WM_SIZE:
    case WM_SETFONT: {
        const LRESULT result = message == WM_SETFONT ? Default(message, wParam, lParam) : 0;
        Changed();
        return result;
    }
    case WM_STYLECHANGED:
        Changed();
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_KEYDOWN:
        if ((Style() & TCS_FOCUSNEVER) == 0 && Key(wParam))
            return 0;
        return Default(message, wParam, lParam);
    case WM_LBUTTONDOWN: {
        Relay(message, wParam, lParam);
        const int index = HitTest(PointFromLParam(lParam), nullptr);
        if ((Style() & TCS_FOCUSNEVER) == 0)
            SetFocus(Window());
        if (index >= 0)
            SelectByUser(index);
        return 0;
    }
    case WM_LBUTTONUP:
        Relay(message, wParam, lParam);
        return 0;
    case WM_MOUSEMOVE: {
        Relay(message, wParam, lParam);
        if ((Style() & TCS_HOTTRACK) != 0) {
            const int hot = HitTest(PointFromLParam(lParam), nullptr);
            if (hot != m_hot) {
                m_hot = hot;
                TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, Window(), 0};
                TrackMouseEvent(&track);
                Redraw();
            }
        }
        return 0;
    }
    case WM_MOUSELEAVE:
        if (m_hot >= 0) {
            m_hot = -1;
            Redraw();
        }
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Redraw();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        return PaintClient(wParam, [this](HDC dc) { Paint(dc); });
    default:
        return Default(message, wParam, lParam);
    }
}

}
