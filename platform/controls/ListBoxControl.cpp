#include "platform/controls/ListBoxControl.h"

#include "platform/controls/DialogFunctions.h"
#include "platform/controls/FoldedText.h"
#include "platform/controls/ListBoxAccessible.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/Text.h"
#include "platform/gdi/TextMetric.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/ScrollBarFunctions.h"
#include "platform/window/WindowGeometry.h"

#include <algorithm>
#include <new>

namespace platform {

namespace {

// Lines a wheel notch scrolls.
constexpr int kWheelItems = 3;

}

LRESULT ListBoxWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProcedure<ListBoxControl>(window, message, wParam, lParam);
}

ControlAccessible* ListBoxControl::CreateAccessible()
{
    return new ListBoxAccessible(Window());
}

bool ListBoxControl::HasStrings() const
{
    return !OwnerDrawn() || (Style() & LBS_HASSTRINGS) != 0;
}

bool ListBoxControl::OwnerDrawn() const
{
    return (Style() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

bool ListBoxControl::Variable() const
{
    return (Style() & LBS_OWNERDRAWVARIABLE) != 0;
}

bool ListBoxControl::MultipleSelection() const
{
    return (Style() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

bool ListBoxControl::Extended() const
{
    return (Style() & LBS_EXTENDEDSEL) != 0;
}

bool ListBoxControl::IsSelected(int index) const
{
    if (index < 0 || index >= Count())
        return false;
    return MultipleSelection() ? m_items[static_cast<std::size_t>(index)].selected : index == m_current;
}

std::wstring ListBoxControl::ItemText(int index) const
{
    return index >= 0 && index < Count() ? m_items[static_cast<std::size_t>(index)].text : std::wstring();
}

int ListBoxControl::HeightOf(int index) const
{
    if (Variable() && index >= 0 && index < Count())
        return m_items[static_cast<std::size_t>(index)].height;
    return m_itemHeight;
}

RECT ListBoxControl::ClientArea() const
{
    RECT client{};
    GetClientRect(Window(), &client);
    return client;
}

int ListBoxControl::PageItemsFrom(int top) const
{
    const int height = ClientArea().bottom;
    int shown = 0;
    int used = 0;
    for (int index = std::max(top, 0); index < Count(); ++index) {
        used += HeightOf(index);
        if (used > height)
            break;
        ++shown;
    }
    // Past the last item the page goes on in items of the fixed height.
    if (!Variable() && m_itemHeight > 0 && used <= height)
        shown += (height - used) / m_itemHeight;
    return std::max(shown, 1);
}

int ListBoxControl::PageItems() const
{
    return PageItemsFrom(m_top);
}

int ListBoxControl::LargestTop() const
{
    const int height = ClientArea().bottom;
    int used = 0;
    int top = Count();
    while (top > 0 && used + HeightOf(top - 1) <= height) {
        used += HeightOf(top - 1);
        --top;
    }
    return std::min(top, std::max(Count() - 1, 0));
}

RECT ListBoxControl::ItemRect(int index) const
{
    const RECT client = ClientArea();
    int y = 0;
    if (index >= m_top) {
        for (int i = m_top; i < index; ++i)
            y += HeightOf(i);
    } else {
        for (int i = index; i < m_top; ++i)
            y -= HeightOf(i);
    }
    const int width = std::max<int>(client.right, m_horizontalExtent);
    return RECT{-m_horizontalOffset, y, width - m_horizontalOffset, y + HeightOf(index)};
}

int ListBoxControl::ItemAt(POINT client, bool* outside) const
{
    const RECT area = ClientArea();
    bool out = client.x < 0 || client.x >= area.right || client.y < 0 || client.y >= area.bottom;
    int found = -1;
    if (client.y < 0) {
        found = m_top;
    } else {
        int y = 0;
        for (int index = m_top; index < Count(); ++index) {
            y += HeightOf(index);
            if (client.y < y) {
                found = index;
                break;
            }
        }
        if (found < 0) {
            found = Count() - 1;
            out = true;
        }
    }
    if (outside != nullptr)
        *outside = out;
    return found;
}

void ListBoxControl::Invalidate() const
{
    if (m_redraw)
        InvalidateRect(Window(), nullptr, TRUE);
}

void ListBoxControl::InvalidateItem(int index) const
{
    if (!m_redraw || index < 0 || index >= Count())
        return;
    const RECT rect = ItemRect(index);
    InvalidateRect(Window(), &rect, TRUE);
}

// The owner sets the height of every item of a fixed owner-drawn box once, of each item of a
// variable one as it comes.
void ListBoxControl::Measure(int index)
{
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_LISTBOX;
    measure.CtlID = static_cast<UINT>(GetWindowLongPtrW(Window(), GWLP_ID));
    measure.itemID = static_cast<UINT>(index);
    measure.itemWidth = static_cast<UINT>(ClientArea().right);
    measure.itemHeight = static_cast<UINT>(m_itemHeight);
    measure.itemData = index >= 0 && index < Count() ? m_items[static_cast<std::size_t>(index)].data : 0;
    if (const HWND parent = NotifiedWindow(Window()))
        SendMessageW(parent, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
    const int height = std::clamp(static_cast<int>(measure.itemHeight), 1, 255);
    if (Variable() && index >= 0 && index < Count())
        m_items[static_cast<std::size_t>(index)].height = height;
    else
        m_itemHeight = height;
}

// The height of a line of the font, for boxes that draw their own strings.
void ListBoxControl::MeasureFixed()
{
    HDC dc = GetDC(Window());
    if (dc == nullptr)
        return;
    const HGDIOBJ old = SelectFont(dc);
    TEXTMETRICW metrics{};
    if (GetTextMetricsW(dc, &metrics) != FALSE) {
        m_itemHeight = std::clamp(static_cast<int>(metrics.tmHeight), 1, 255);
        m_averageCharWidth = static_cast<int>(metrics.tmAveCharWidth);
    }
    if (old != nullptr)
        SelectObject(dc, old);
    ReleaseDC(Window(), dc);
}

void ListBoxControl::SendDeleteItem(int index)
{
    if (!OwnerDrawn())
        return;
    DELETEITEMSTRUCT record{};
    record.CtlType = ODT_LISTBOX;
    record.CtlID = static_cast<UINT>(GetWindowLongPtrW(Window(), GWLP_ID));
    record.itemID = static_cast<UINT>(index);
    record.hwndItem = Window();
    record.itemData = m_items[static_cast<std::size_t>(index)].data;
    if (const HWND parent = NotifiedWindow(Window()))
        SendMessageW(parent, WM_DELETEITEM, record.CtlID, reinterpret_cast<LPARAM>(&record));
}

int ListBoxControl::Compare(const Item& a, int indexA, const Item& b) const
{
    if (HasStrings())
        return CompareFolded(a.text, b.text);
    // Items that are only data are ordered by the owner.
    COMPAREITEMSTRUCT record{};
    record.CtlType = ODT_LISTBOX;
    record.CtlID = static_cast<UINT>(GetWindowLongPtrW(Window(), GWLP_ID));
    record.hwndItem = Window();
    record.itemID1 = static_cast<UINT>(-1);
    record.itemData1 = a.data;
    record.itemID2 = static_cast<UINT>(indexA);
    record.itemData2 = b.data;
    const HWND parent = NotifiedWindow(Window());
    if (parent == nullptr)
        return 1;
    return static_cast<int>(SendMessageW(parent, WM_COMPAREITEM, record.CtlID, reinterpret_cast<LPARAM>(&record)));
}

// After the items that sort equal, so that equal strings keep the order they came in.
int ListBoxControl::SortedPlace(const Item& item) const
{
    int low = 0;
    int high = Count();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (Compare(item, middle, m_items[static_cast<std::size_t>(middle)]) < 0)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

LRESULT ListBoxControl::Insert(int index, LPARAM value, bool sorted)
{
    if (index < -1 || index > Count())
        return LB_ERR;
    Item item;
    if (HasStrings()) {
        if (value == 0)
            return LB_ERR;
        item.text = reinterpret_cast<LPCWSTR>(value);
    } else {
        item.data = static_cast<ULONG_PTR>(value);
    }
    if (sorted)
        index = SortedPlace(item);
    else if (index == -1)
        index = Count();
    try {
        m_items.insert(m_items.begin() + index, std::move(item));
    } catch (const std::bad_alloc&) {
        SendCommandToParent(Window(), LBN_ERRSPACE);
        return LB_ERRSPACE;
    }
    if (m_current >= index)
        ++m_current;
    if (m_caret >= index)
        ++m_caret;
    if (m_anchor >= index)
        ++m_anchor;
    if (Variable()) {
        m_items[static_cast<std::size_t>(index)].height = m_itemHeight;
        Measure(index);
    }
    UpdateScrollBars();
    Invalidate();
    return index;
}

LRESULT ListBoxControl::Delete(int index)
{
    if (index < 0 || index >= Count())
        return LB_ERR;
    SendDeleteItem(index);
    m_items.erase(m_items.begin() + index);
    const auto shift = [index](int& at) {
        if (at == index)
            at = -1;
        else if (at > index)
            --at;
    };
    shift(m_current);
    shift(m_anchor);
    if (m_caret > index || (m_caret == index && m_caret >= Count()))
        --m_caret;
    m_top = std::min(m_top, LargestTop());
    UpdateScrollBars();
    Invalidate();
    return Count();
}

void ListBoxControl::Reset()
{
    for (int index = 0; index < Count(); ++index)
        SendDeleteItem(index);
    m_items.clear();
    m_current = m_caret = m_anchor = -1;
    m_top = 0;
    UpdateScrollBars();
    Invalidate();
}

int ListBoxControl::Find(int start, LPARAM value, bool exact) const
{
    const int count = Count();
    if (count == 0 || (HasStrings() && value == 0))
        return static_cast<int>(LB_ERR);
    if (start < -1 || start >= count)
        start = -1;
    const std::wstring wanted = HasStrings() ? std::wstring(reinterpret_cast<LPCWSTR>(value)) : std::wstring();
    // The search starts after `start` and wraps round to it.
    for (int step = 1; step <= count; ++step) {
        const int index = (start + step) % count;
        const Item& item = m_items[static_cast<std::size_t>(index)];
        const bool matches = HasStrings() ? (exact ? CompareFolded(item.text, wanted) == 0 : StartsWithFolded(item.text, wanted))
                                          : item.data == static_cast<ULONG_PTR>(value);
        if (matches)
            return index;
    }
    return static_cast<int>(LB_ERR);
}

int ListBoxControl::SelectedCount() const
{
    return static_cast<int>(std::count_if(m_items.begin(), m_items.end(), [](const Item& item) { return item.selected; }));
}

LRESULT ListBoxControl::SetCurrent(int index)
{
    if (MultipleSelection())
        return LB_ERR;
    if (index < -1 || index >= Count())
        return LB_ERR;
    const int before = m_current;
    m_current = index;
    if (before != index) {
        RedrawItem(before, ODA_SELECT);
        RedrawItem(index, ODA_SELECT);
    }
    if (index < 0)
        return LB_ERR;
    SetCaret(index);
    EnsureVisible(index);
    return index;
}

LRESULT ListBoxControl::SetSelection(bool select, int index)
{
    if (!MultipleSelection() || index < -1 || index >= Count())
        return LB_ERR;
    if (index == -1) {
        for (Item& item : m_items)
            item.selected = select;
        Invalidate();
        return LB_OKAY;
    }
    m_items[static_cast<std::size_t>(index)].selected = select;
    RedrawItem(index, ODA_SELECT);
    return LB_OKAY;
}

void ListBoxControl::SetCaret(int index)
{
    if (index == m_caret)
        return;
    RedrawItem(m_caret, ODA_FOCUS);
    m_caret = index;
    RedrawItem(m_caret, ODA_FOCUS);
}

void ListBoxControl::Choose(int index, Pick pick)
{
    if (index < 0 || index >= Count())
        return;
    const bool notifies = (Style() & LBS_NOTIFY) != 0;
    bool changed = false;
    bool emptied = false;
    if ((Style() & LBS_NOSEL) != 0) {
        pick = Pick::Caret;
    } else if (!MultipleSelection()) {
        changed = m_current != index;
        const int before = m_current;
        m_current = index;
        if (changed) {
            RedrawItem(before, ODA_SELECT);
            RedrawItem(index, ODA_SELECT);
        }
    } else if (pick != Pick::Caret) {
        const bool hadSelection = SelectedCount() > 0;
        if (pick == Pick::Toggle) {
            Item& item = m_items[static_cast<std::size_t>(index)];
            item.selected = !item.selected;
            changed = true;
            RedrawItem(index, ODA_SELECT);
        } else {
            const int anchor = pick == Pick::Only || m_anchor < 0 ? index : m_anchor;
            const int low = std::min(anchor, index);
            const int high = std::max(anchor, index);
            for (int i = 0; i < Count(); ++i) {
                Item& item = m_items[static_cast<std::size_t>(i)];
                const bool inside = i >= low && i <= high;
                const bool wanted = inside || (pick == Pick::AddRange && item.selected);
                if (item.selected != wanted) {
                    item.selected = wanted;
                    changed = true;
                    RedrawItem(i, ODA_SELECT);
                }
            }
        }
        emptied = hadSelection && SelectedCount() == 0;
        if (pick == Pick::Only || pick == Pick::Toggle)
            m_anchor = index;
    }
    SetCaret(index);
    EnsureVisible(index);
    // A user's action that leaves nothing selected cancels the selection.
    if (changed && notifies)
        SendCommandToParent(Window(), emptied ? LBN_SELCANCEL : LBN_SELCHANGE);
}

void ListBoxControl::EnsureVisible(int index)
{
    if (index < 0 || index >= Count())
        return;
    if (index < m_top) {
        SetTop(index);
        return;
    }
    // The smallest top that shows the whole item.
    const int height = ClientArea().bottom;
    int top = m_top;
    auto bottomOf = [&](int from) {
        int y = 0;
        for (int i = from; i <= index; ++i)
            y += HeightOf(i);
        return y;
    };
    while (top < index && bottomOf(top) > height)
        ++top;
    if (top != m_top)
        SetTop(top);
}

void ListBoxControl::SetTop(int top)
{
    top = std::clamp(top, 0, LargestTop());
    if (top == m_top)
        return;
    m_top = top;
    UpdateScrollBars();
    Invalidate();
}

void ListBoxControl::ScrollHorizontally(int offset)
{
    const int largest = std::max(0, m_horizontalExtent - static_cast<int>(ClientArea().right));
    offset = std::clamp(offset, 0, largest);
    if (offset == m_horizontalOffset)
        return;
    m_horizontalOffset = offset;
    UpdateScrollBars();
    Invalidate();
}

void ListBoxControl::UpdateScrollBars()
{
    if (m_updatingBars)
        return;
    m_updatingBars = true;
    const UINT keep = (Style() & LBS_DISABLENOSCROLL) != 0 ? SIF_DISABLENOSCROLL : 0;
    // Showing or hiding one bar changes the client area, and so what the other must show.
    for (int pass = 0; pass < 3; ++pass) {
        const RECT before = ClientArea();
        m_top = std::clamp(m_top, 0, LargestTop());
        if (m_wantsVertical) {
            SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS | keep, 0, std::max(Count() - 1, 0),
                            static_cast<UINT>(PageItems()), m_top, 0};
            SetScrollInfo(Window(), SB_VERT, &info, TRUE);
        }
        const int width = ClientArea().right;
        m_horizontalOffset = std::clamp(m_horizontalOffset, 0, std::max(0, m_horizontalExtent - width));
        if (m_wantsHorizontal) {
            SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS | keep, 0,
                            std::max(m_horizontalExtent - 1, 0), static_cast<UINT>(std::max(width, 0)),
                            m_horizontalOffset, 0};
            SetScrollInfo(Window(), SB_HORZ, &info, TRUE);
        }
        const RECT after = ClientArea();
        if (after.right == before.right && after.bottom == before.bottom)
            break;
    }
    m_updatingBars = false;
}

// Without LBS_NOINTEGRALHEIGHT a box sized by its owner shows whole items only: it gives up the
// part of a row at the bottom.
void ListBoxControl::FitIntegralHeight()
{
    if (m_fitting || m_updatingBars || (Style() & LBS_NOINTEGRALHEIGHT) != 0 || Variable() || m_itemHeight <= 0)
        return;
    const int height = ClientArea().bottom;
    const int spare = height % m_itemHeight;
    if (spare == 0 || height <= m_itemHeight)
        return;
    RECT outer{};
    GetWindowRect(Window(), &outer);
    m_fitting = true;
    SetWindowPos(Window(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top - spare,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_fitting = false;
}

void ListBoxControl::OnButtonDown(WPARAM keys, POINT client, bool doubleClick)
{
    if (!m_focused)
        SetFocus(Window());
    if (!IsWindow(Window()))
        return;
    bool outside = false;
    const int index = ItemAt(client, &outside);
    SetCapture(Window());
    m_tracking = true;
    if (index < 0)
        return;
    Pick pick = Pick::Only;
    if (Extended()) {
        const bool shift = (keys & MK_SHIFT) != 0;
        const bool control = (keys & MK_CONTROL) != 0;
        pick = shift ? (control ? Pick::AddRange : Pick::Range) : (control ? Pick::Toggle : Pick::Only);
        m_dragPick = pick == Pick::Toggle || pick == Pick::AddRange ? Pick::AddRange : Pick::Range;
    } else if (MultipleSelection()) {
        pick = Pick::Toggle;
        m_dragPick = Pick::Caret;
    } else {
        m_dragPick = Pick::Only;
    }
    Choose(index, pick);
    if (doubleClick && (Style() & LBS_NOTIFY) != 0 && IsWindow(Window()))
        SendCommandToParent(Window(), LBN_DBLCLK);
}

void ListBoxControl::OnMouseMove(POINT client)
{
    if (!m_tracking || Count() == 0)
        return;
    const RECT area = ClientArea();
    int index;
    // Dragged past an edge the list scrolls one item toward the pointer.
    if (client.y < 0)
        index = std::max(m_top - 1, 0);
    else if (client.y >= area.bottom)
        index = std::min(m_top + PageItems(), Count() - 1);
    else
        index = ItemAt(client, nullptr);
    if (index != m_caret)
        Choose(index, m_dragPick);
}

void ListBoxControl::OnKeyDown(UINT key)
{
    if ((Style() & LBS_WANTKEYBOARDINPUT) != 0) {
        if (const HWND parent = NotifiedWindow(Window())) {
            const LRESULT answer = SendMessageW(parent, WM_VKEYTOITEM,
                                                MAKELONG(static_cast<WORD>(key), static_cast<WORD>(m_caret)),
                                                reinterpret_cast<LPARAM>(Window()));
            if (answer == -2 || !IsWindow(Window()))
                return;
            if (answer >= 0) {
                Choose(static_cast<int>(std::min<LRESULT>(answer, Count() - 1)), MultipleSelection() && !Extended() ? Pick::Caret : Pick::Only);
                return;
            }
        }
    }
    if (Count() == 0)
        return;
    const int caret = m_caret < 0 ? 0 : m_caret;
    const int page = std::max(PageItems() - 1, 1);
    int target;
    switch (key) {
    case VK_UP:
    case VK_LEFT:
        target = m_caret < 0 ? 0 : caret - 1;
        break;
    case VK_DOWN:
    case VK_RIGHT:
        target = m_caret < 0 ? 0 : caret + 1;
        break;
    case VK_PRIOR:
        target = caret - page;
        break;
    case VK_NEXT:
        target = caret + page;
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = Count() - 1;
        break;
    case VK_SPACE:
        if (Extended())
            Choose(caret, KeyHeld(VK_CONTROL) ? Pick::Toggle : KeyHeld(VK_SHIFT) ? Pick::Range : Pick::Only);
        else if (MultipleSelection())
            Choose(caret, Pick::Toggle);
        return;
    default:
        return;
    }
    target = std::clamp(target, 0, Count() - 1);
    Pick pick = Pick::Only;
    if (Extended()) {
        const bool shift = KeyHeld(VK_SHIFT);
        const bool control = KeyHeld(VK_CONTROL);
        pick = shift ? (control ? Pick::AddRange : Pick::Range) : (control ? Pick::Caret : Pick::Only);
    } else if (MultipleSelection()) {
        pick = Pick::Caret;
    }
    Choose(target, pick);
}

void ListBoxControl::OnChar(wchar_t character)
{
    if (Count() == 0 || character < L' ')
        return;
    if ((Style() & LBS_WANTKEYBOARDINPUT) != 0 && !HasStrings()) {
        const HWND parent = NotifiedWindow(Window());
        const LRESULT answer = parent == nullptr ? -1
                                                 : SendMessageW(parent, WM_CHARTOITEM,
                                                                MAKELONG(static_cast<WORD>(character), static_cast<WORD>(m_caret)),
                                                                reinterpret_cast<LPARAM>(Window()));
        if (answer >= 0 && IsWindow(Window()))
            Choose(static_cast<int>(std::min<LRESULT>(answer, Count() - 1)), MultipleSelection() && !Extended() ? Pick::Caret : Pick::Only);
        return;
    }
    if (!HasStrings() || character == L' ')
        return;
    // The next item after the caret whose text starts with the letter.
    const std::wstring letter(1, character);
    const int found = Find(m_caret, reinterpret_cast<LPARAM>(letter.c_str()), false);
    if (found >= 0)
        Choose(found, MultipleSelection() && !Extended() ? Pick::Caret : Pick::Only);
}

void ListBoxControl::OnVerticalScroll(WORD code, int position)
{
    switch (code) {
    case SB_LINEUP:
        SetTop(m_top - 1);
        break;
    case SB_LINEDOWN:
        SetTop(m_top + 1);
        break;
    case SB_PAGEUP:
        SetTop(m_top - std::max(PageItems() - 1, 1));
        break;
    case SB_PAGEDOWN:
        SetTop(m_top + std::max(PageItems() - 1, 1));
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        SetTop(position);
        break;
    case SB_TOP:
        SetTop(0);
        break;
    case SB_BOTTOM:
        SetTop(LargestTop());
        break;
    default:
        break;
    }
}

void ListBoxControl::OnHorizontalScroll(WORD code, int position)
{
    const int line = std::max(m_averageCharWidth, 1);
    const int page = std::max<int>(ClientArea().right, 1);
    switch (code) {
    case SB_LINEUP:
        ScrollHorizontally(m_horizontalOffset - line);
        break;
    case SB_LINEDOWN:
        ScrollHorizontally(m_horizontalOffset + line);
        break;
    case SB_PAGEUP:
        ScrollHorizontally(m_horizontalOffset - page);
        break;
    case SB_PAGEDOWN:
        ScrollHorizontally(m_horizontalOffset + page);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        ScrollHorizontally(position);
        break;
    case SB_TOP:
        ScrollHorizontally(0);
        break;
    case SB_BOTTOM:
        ScrollHorizontally(m_horizontalExtent);
        break;
    default:
        break;
    }
}

void ListBoxControl::OnWheel(short delta)
{
    const int notches = TakeWheelNotches(m_wheelRemainder, delta);
    if (notches != 0)
        SetTop(m_top - notches * kWheelItems);
}

LRESULT ListBoxControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto index = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (message) {
    case WM_CREATE: {
        const DWORD style = Style();
        m_wantsVertical = (style & WS_VSCROLL) != 0;
        m_wantsHorizontal = (style & WS_HSCROLL) != 0;
        m_redraw = (style & LBS_NOREDRAW) == 0;
        MeasureFixed();
        if ((style & LBS_OWNERDRAWFIXED) != 0 && !Variable())
            Measure(0);
        UpdateScrollBars();
        return 0;
    }
    case WM_SIZE:
        FitIntegralHeight();
        UpdateScrollBars();
        return 0;
    case WM_SETFONT: {
        const LRESULT result = Default(message, wParam, lParam);
        if (!OwnerDrawn()) {
            MeasureFixed();
            FitIntegralHeight();
            UpdateScrollBars();
        }
        return result;
    }
    case WM_DESTROY:
        for (int i = 0; i < Count(); ++i)
            SendDeleteItem(i);
        m_items.clear();
        return Default(message, wParam, lParam);
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
        m_focused = true;
        if (m_caret < 0 && Count() > 0)
            m_caret = m_current >= 0 ? m_current : 0;
        RedrawItem(m_caret, ODA_FOCUS);
        if ((Style() & LBS_NOTIFY) != 0)
            SendCommandToParent(Window(), LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        m_focused = false;
        RedrawItem(m_caret, ODA_FOCUS);
        if ((Style() & LBS_NOTIFY) != 0)
            SendCommandToParent(Window(), LBN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnButtonDown(wParam, PointFromLParam(lParam), message == WM_LBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(PointFromLParam(lParam));
        return 0;
    case WM_LBUTTONUP:
        if (m_tracking) {
            m_tracking = false;
            ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        m_tracking = false;
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_CHAR:
        OnChar(static_cast<wchar_t>(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        OnWheel(static_cast<short>(HIWORD(static_cast<DWORD_PTR>(wParam))));
        return 0;
    case WM_VSCROLL:
        OnVerticalScroll(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_HSCROLL:
        OnHorizontalScroll(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_ENABLE:
        Invalidate();
        return 0;
    case WM_ERASEBKGND:
        return TRUE;   // painting fills the whole control
    case WM_PAINT:
    case WM_PRINTCLIENT:
        return PaintClient(wParam, [this](HDC dc) { Paint(dc); });
    case LB_ADDSTRING:
        return Insert(-1, lParam, (Style() & LBS_SORT) != 0);
    case LB_INSERTSTRING:
        return Insert(index, lParam, false);
    case LB_DELETESTRING:
        return Delete(index);
    case LB_RESETCONTENT:
        Reset();
        return LB_OKAY;
    case LB_INITSTORAGE:
        return Count();
    case LB_GETCOUNT:
        return Count();
    case LB_GETTEXT:
        if (index < 0 || index >= Count() || lParam == 0)
            return LB_ERR;
        if (!HasStrings()) {
            *reinterpret_cast<ULONG_PTR*>(lParam) = m_items[static_cast<std::size_t>(index)].data;
            return sizeof(ULONG_PTR);
        } else {
            const std::wstring& text = m_items[static_cast<std::size_t>(index)].text;
            std::copy(text.begin(), text.end(), reinterpret_cast<LPWSTR>(lParam));
            reinterpret_cast<LPWSTR>(lParam)[text.size()] = L'\0';
            return static_cast<LRESULT>(text.size());
        }
    case LB_GETTEXTLEN:
        if (index < 0 || index >= Count())
            return LB_ERR;
        return HasStrings() ? static_cast<LRESULT>(m_items[static_cast<std::size_t>(index)].text.size())
                            : static_cast<LRESULT>(sizeof(ULONG_PTR));
    case LB_SETITEMDATA:
        if (index < 0 || index >= Count())
            return LB_ERR;
        m_items[static_cast<std::size_t>(index)].data = static_cast<ULONG_PTR>(lParam);
        return TRUE;
    case LB_GETITEMDATA:
        if (index < 0 || index >= Count())
            return LB_ERR;
        return static_cast<LRESULT>(m_items[static_cast<std::size_t>(index)].data);
    case LB_SETCURSEL:
        return SetCurrent(index);
    case LB_GETCURSEL:
        if (MultipleSelection())
            return m_caret >= 0 ? m_caret : LB_ERR;
        return m_current >= 0 ? m_current : LB_ERR;
    case LB_SETSEL:
        return SetSelection(wParam != 0, static_cast<int>(lParam));
    case LB_GETSEL:
        if (static_cast<int>(wParam) < 0 || static_cast<int>(wParam) >= Count())
            return LB_ERR;
        return IsSelected(static_cast<int>(wParam)) ? 1 : 0;
    case LB_GETSELCOUNT:
        return MultipleSelection() ? SelectedCount() : LB_ERR;
    case LB_GETSELITEMS: {
        if (!MultipleSelection() || lParam == 0)
            return LB_ERR;
        auto* out = reinterpret_cast<int*>(lParam);
        int written = 0;
        for (int i = 0; i < Count() && written < static_cast<int>(wParam); ++i) {
            if (m_items[static_cast<std::size_t>(i)].selected)
                out[written++] = i;
        }
        return written;
    }
    case LB_SELITEMRANGE:
    case LB_SELITEMRANGEEX: {
        if (!MultipleSelection())
            return LB_ERR;
        int first = message == LB_SELITEMRANGE ? LOWORD(lParam) : static_cast<int>(wParam);
        int last = message == LB_SELITEMRANGE ? HIWORD(lParam) : static_cast<int>(lParam);
        bool select = message == LB_SELITEMRANGE ? wParam != 0 : first <= last;
        if (first > last)
            std::swap(first, last);
        if (first < 0 || first >= Count())
            return LB_ERR;
        last = std::min(last, Count() - 1);
        for (int i = first; i <= last; ++i)
            m_items[static_cast<std::size_t>(i)].selected = select;
        Invalidate();
        return LB_OKAY;
    }
    case LB_SETCARETINDEX:
        if (index < 0 || index >= Count())
            return LB_ERR;
        SetCaret(index);
        if (LOWORD(lParam) == 0)
            EnsureVisible(index);
        return LB_OKAY;
    case LB_GETCARETINDEX:
        return m_caret >= 0 ? m_caret : 0;
    case LB_SETANCHORINDEX:
        if (index < 0 || index >= Count())
            return LB_ERR;
        m_anchor = index;
        return LB_OKAY;
    case LB_GETANCHORINDEX:
        return m_anchor;
    case LB_SETTOPINDEX:
        if (index < 0 || (index >= Count() && Count() > 0) || (Count() == 0 && index != 0))
            return LB_ERR;
        SetTop(index);
        return LB_OKAY;
    case LB_GETTOPINDEX:
        return m_top;
    case LB_GETITEMRECT: {
        if (lParam == 0 || index < 0 || (index >= Count() && !(index == 0 && Count() == 0)))
            return LB_ERR;
        *reinterpret_cast<RECT*>(lParam) = ItemRect(index);
        return 1;
    }
    case LB_SETITEMHEIGHT: {
        const int height = static_cast<int>(LOWORD(lParam));
        if (height < 1 || height > 255)
            return LB_ERR;
        if (Variable()) {
            if (index < 0 || index >= Count())
                return LB_ERR;
            m_items[static_cast<std::size_t>(index)].height = height;
        } else {
            m_itemHeight = height;
            FitIntegralHeight();
        }
        UpdateScrollBars();
        Invalidate();
        return LB_OKAY;
    }
    case LB_GETITEMHEIGHT:
        if (Variable()) {
            if (index < 0 || index >= Count())
                return LB_ERR;
            return m_items[static_cast<std::size_t>(index)].height;
        }
        return m_itemHeight;
    case LB_ITEMFROMPOINT: {
        bool outside = false;
        const int found = ItemAt(PointFromLParam(lParam), &outside);
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(std::max(found, 0)), static_cast<WORD>(outside || found < 0 ? 1 : 0)));
    }
    case LB_FINDSTRING:
        return Find(index, lParam, false);
    case LB_FINDSTRINGEXACT:
        return Find(index, lParam, true);
    case LB_SELECTSTRING: {
        if (MultipleSelection())
            return LB_ERR;
        const int found = Find(index, lParam, false);
        return found >= 0 ? SetCurrent(found) : LB_ERR;
    }
    case LB_SETHORIZONTALEXTENT:
        m_horizontalExtent = std::max(0, static_cast<int>(wParam));
        UpdateScrollBars();
        Invalidate();
        return 0;
    case LB_GETHORIZONTALEXTENT:
        return m_horizontalExtent;
    default:
        return Default(message, wParam, lParam);
    }
}

}
