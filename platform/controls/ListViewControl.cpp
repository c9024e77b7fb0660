#include "platform/controls/ListViewControl.h"

#include "platform/controls/DialogFunctions.h"
#include "platform/controls/FoldedText.h"
#include "platform/controls/ListViewAccessible.h"
#include "platform/gdi/SystemColors.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowGeometry.h"

#include <algorithm>
#include <numeric>

namespace platform {

namespace {

// Copies `text` into a caller's buffer of `size` characters: as much as fits with the
// terminator; nothing for no room. The characters copied.
int CopyListText(const std::wstring& text, LPWSTR buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return 0;
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(size) - 1);
    std::copy_n(text.begin(), length, buffer);
    buffer[length] = L'\0';
    return static_cast<int>(length);
}

}

LRESULT ListViewWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProcedure<ListViewControl>(window, message, wParam, lParam);
}

ControlAccessible* ListViewControl::CreateAccessible()
{
    return new ListViewAccessible(Window());
}

// ---------------------------------------------------------------- notifications

LRESULT ListViewControl::Notify(UINT code, NMHDR& header) const
{
    header.code = code;
    return SendNotifyToParent(Window(), header);
}

LRESULT ListViewControl::NotifyItem(UINT code, int item, int subItem, UINT newState, UINT oldState, UINT changed,
                                    LPARAM param) const
{
    NMLISTVIEW record{};
    record.iItem = item;
    record.iSubItem = subItem;
    record.uNewState = newState;
    record.uOldState = oldState;
    record.uChanged = changed;
    record.lParam = param;
    return Notify(code, record.hdr);
}

void ListViewControl::NotifyActivate(UINT code, int item, int subItem, POINT point) const
{
    NMITEMACTIVATE record{};
    record.iItem = item;
    record.iSubItem = subItem;
    record.ptAction = point;
    if (ValidItem(item) && !OwnerData())
        record.lParam = m_items[static_cast<std::size_t>(item)].param;
    if (KeyHeld(VK_SHIFT))
        record.uKeyFlags |= LVKF_SHIFT;
    if (KeyHeld(VK_CONTROL))
        record.uKeyFlags |= LVKF_CONTROL;
    if (KeyHeld(VK_MENU))
        record.uKeyFlags |= LVKF_ALT;
    Notify(code, record.hdr);
}

// ---------------------------------------------------------------- what items show

ListViewControl::Shown ListViewControl::Display(int index, int subItem, UINT mask) const
{
    Shown shown;
    if (!ValidItem(index))
        return shown;
    UINT asked = 0;
    if (OwnerData()) {
        asked = mask;
    } else {
        const Item& item = m_items[static_cast<std::size_t>(index)];
        const auto cell = static_cast<std::size_t>(subItem);
        if ((mask & LVIF_TEXT) != 0) {
            if (cell < item.cells.size() && item.cells[cell].callback)
                asked |= LVIF_TEXT;
            else if (cell < item.cells.size())
                shown.text = item.cells[cell].text;
        }
        if (subItem == 0) {
            shown.image = item.image;
            shown.indent = item.indent;
            shown.stateImage = (item.state & LVIS_STATEIMAGEMASK) >> 12;
            if ((mask & LVIF_IMAGE) != 0 && item.image == I_IMAGECALLBACK)
                asked |= LVIF_IMAGE;
            if ((mask & LVIF_STATE) != 0 && (m_callbackMask & LVIS_STATEIMAGEMASK) != 0)
                asked |= LVIF_STATE;
        }
    }
    if (subItem != 0)
        asked &= LVIF_TEXT;
    if (asked == 0)
        return shown;
    // Ask the parent; a null or unterminated answer reads as far as the buffer holds.
    wchar_t buffer[260] = {};
    NMLVDISPINFOW info{};
    info.item.mask = asked;
    info.item.iItem = index;
    info.item.iSubItem = subItem;
    info.item.pszText = buffer;
    info.item.cchTextMax = static_cast<int>(std::size(buffer));
    info.item.stateMask = (asked & LVIF_STATE) != 0 ? (m_callbackMask & LVIS_STATEIMAGEMASK) | LVIS_STATEIMAGEMASK : 0;
    if (!OwnerData() && (asked & LVIF_IMAGE) == 0)
        info.item.iImage = shown.image;
    Notify(LVN_GETDISPINFOW, info.hdr);
    if ((asked & LVIF_TEXT) != 0 && info.item.pszText != nullptr && info.item.pszText != LPSTR_TEXTCALLBACKW) {
        const LPCWSTR text = info.item.pszText;
        const std::size_t limit = text == buffer ? std::size(buffer) - 1 : 4096;
        std::size_t length = 0;
        while (length < limit && text[length] != L'\0')
            ++length;
        shown.text.assign(text, length);
    }
    if ((asked & LVIF_IMAGE) != 0)
        shown.image = info.item.iImage;
    if ((asked & LVIF_INDENT) != 0)
        shown.indent = std::max(info.item.iIndent, 0);
    if ((asked & LVIF_STATE) != 0)
        shown.stateImage = (info.item.state & LVIS_STATEIMAGEMASK) >> 12;
    return shown;
}

std::wstring ListViewControl::TextOf(int index, int subItem) const
{
    return Display(index, subItem, LVIF_TEXT).text;
}

// ---------------------------------------------------------------- items

LRESULT ListViewControl::InsertItem(const LVITEMW* record)
{
    if (record == nullptr || OwnerData() || record->iSubItem != 0 || record->iItem < 0)
        return -1;
    Item item;
    if ((record->mask & LVIF_TEXT) != 0) {
        Cell cell;
        if (record->pszText == LPSTR_TEXTCALLBACKW)
            cell.callback = true;
        else if (record->pszText != nullptr)
            cell.text = record->pszText;
        item.cells.push_back(std::move(cell));
    }
    if ((record->mask & LVIF_IMAGE) != 0)
        item.image = record->iImage;
    if ((record->mask & LVIF_PARAM) != 0)
        item.param = record->lParam;
    if ((record->mask & LVIF_INDENT) != 0)
        item.indent = std::max(record->iIndent, 0);
    UINT selection = 0;
    if ((record->mask & LVIF_STATE) != 0) {
        item.state = record->state & record->stateMask & ~(LVIS_SELECTED | LVIS_FOCUSED);
        selection = record->state & record->stateMask & (LVIS_SELECTED | LVIS_FOCUSED);
    }
    if ((m_exStyle & LVS_EX_CHECKBOXES) != 0 && (item.state & LVIS_STATEIMAGEMASK) == 0)
        item.state |= INDEXTOSTATEIMAGEMASK(1);
    int index = std::min(record->iItem, m_count);
    if ((Style() & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) != 0 && !item.cells.empty() && !item.cells[0].callback) {
        // A sorted list keeps its items in the order of their texts.
        const bool descending = (Style() & LVS_SORTDESCENDING) != 0;
        const std::wstring& text = item.cells[0].text;
        index = 0;
        while (index < m_count) {
            const std::wstring other = TextOf(index, 0);
            const int order = CompareFolded(text, other);
            if (descending ? order > 0 : order < 0)
                break;
            ++index;
        }
    }
    m_items.insert(m_items.begin() + index, std::move(item));
    ++m_count;
    m_selected.Insert(index);
    if (m_focus >= index)
        ++m_focus;
    if (m_anchor >= index)
        ++m_anchor;
    if (m_hot >= index)
        ++m_hot;
    NotifyItem(LVN_INSERTITEM, index, 0, 0, 0, 0, 0);
    if (ValidItem(index) && selection != 0)
        ChangeState(index, selection, selection);
    UpdateScrollBars();
    InvalidateRect(Window(), nullptr, TRUE);
    return index;
}

LRESULT ListViewControl::DeleteItem(int index)
{
    if (!ValidItem(index))
        return FALSE;
    if (!OwnerData())
        NotifyItem(LVN_DELETEITEM, index, 0, 0, 0, 0, m_items[static_cast<std::size_t>(index)].param);
    // The parent may have changed the list while it was told.
    if (!ValidItem(index))
        return FALSE;
    if (!OwnerData())
        m_items.erase(m_items.begin() + index);
    --m_count;
    m_selected.Erase(index);
    if (m_focus == index)
        m_focus = -1;
    else if (m_focus > index)
        --m_focus;
    if (m_anchor >= index)
        m_anchor = m_anchor == index ? -1 : m_anchor - 1;
    if (m_hot >= index)
        m_hot = m_hot == index ? -1 : m_hot - 1;
    UpdateScrollBars();
    InvalidateRect(Window(), nullptr, TRUE);
    return TRUE;
}

LRESULT ListViewControl::DeleteAllItems()
{
    if (m_count == 0)
        return TRUE;
    const bool eachTold = !OwnerData() && NotifyItem(LVN_DELETEALLITEMS, -1, 0, 0, 0, 0, 0) == 0;
    if (eachTold) {
        // Each item is told as it goes; the parent may change the list meanwhile, so the
        // last item is taken afresh every time.
        while (m_count > 0) {
            const int last = m_count - 1;
            NotifyItem(LVN_DELETEITEM, last, 0, 0, 0, 0, m_items[static_cast<std::size_t>(last)].param);
            if (last < m_count) {
                m_items.erase(m_items.begin() + last);
                --m_count;
            }
        }
    }
    m_items.clear();
    m_count = 0;
    m_selected.Clear();
    m_focus = -1;
    m_anchor = -1;
    m_hot = -1;
    m_top = 0;
    UpdateScrollBars();
    InvalidateRect(Window(), nullptr, TRUE);
    return TRUE;
}

LRESULT ListViewControl::SetItemCount(int count)
{
    if (count < 0)
        return FALSE;
    if (!OwnerData()) {
        m_items.reserve(static_cast<std::size_t>(count));
        return TRUE;
    }
    m_count = count;
    m_selected.Truncate(count);
    // The focus moves into what is left.
    if (m_focus >= count)
        m_focus = count > 0 ? count - 1 : -1;
    if (m_anchor >= count)
        m_anchor = m_focus;
    if (m_hot >= count)
        m_hot = -1;
    UpdateScrollBars();
    InvalidateRect(Window(), nullptr, TRUE);
    return TRUE;
}

UINT ListViewControl::StateOf(int index) const
{
    if (!ValidItem(index))
        return 0;
    UINT state = OwnerData() ? 0 : m_items[static_cast<std::size_t>(index)].state;
    if (m_selected.Contains(index))
        state |= LVIS_SELECTED;
    if (index == m_focus)
        state |= LVIS_FOCUSED;
    return state;
}

bool ListViewControl::ChangeState(int index, UINT state, UINT mask)
{
    if (!ValidItem(index))
        return false;
    if (OwnerData())
        mask &= LVIS_SELECTED | LVIS_FOCUSED;
    const UINT old = StateOf(index);
    const UINT wanted = (old & ~mask) | (state & mask);
    if (wanted == old)
        return false;
    const LPARAM param = OwnerData() ? 0 : m_items[static_cast<std::size_t>(index)].param;
    if (NotifyItem(LVN_ITEMCHANGING, index, 0, wanted, old, LVIF_STATE, param) != 0)
        return false;
    // The parent may have changed the list while it was asked.
    if (!ValidItem(index))
        return false;
    const UINT changed = old ^ wanted;
    if ((changed & LVIS_FOCUSED) != 0 && (wanted & LVIS_FOCUSED) != 0 && ValidItem(m_focus) && m_focus != index) {
        const int previous = m_focus;
        ChangeState(previous, 0, LVIS_FOCUSED);
        if (!ValidItem(index))
            return false;
    }
    const UINT before = StateOf(index);
    if ((changed & LVIS_SELECTED) != 0) {
        if ((wanted & LVIS_SELECTED) != 0)
            m_selected.Add(index, index);
        else
            m_selected.Remove(index, index);
    }
    if ((changed & LVIS_FOCUSED) != 0) {
        if ((wanted & LVIS_FOCUSED) != 0)
            m_focus = index;
        else if (m_focus == index)
            m_focus = -1;
    }
    if (!OwnerData()) {
        UINT& kept = m_items[static_cast<std::size_t>(index)].state;
        kept = (kept & ~(mask & ~(LVIS_SELECTED | LVIS_FOCUSED))) | (wanted & mask & ~(LVIS_SELECTED | LVIS_FOCUSED));
    }
    InvalidateItem(index);
    NotifyItem(LVN_ITEMCHANGED, index, 0, StateOf(index), before, LVIF_STATE, param);
    return true;
}

void ListViewControl::ChangeAllStates(UINT state, UINT mask)
{
    if (OwnerData() && (mask & LVIS_SELECTED) != 0) {
        const bool select = (state & LVIS_SELECTED) != 0 && m_count > 0;
        if (select && (Style() & LVS_SINGLESEL) == 0) {
            m_selected.Add(0, m_count - 1);
            NMLVODSTATECHANGE record{};
            record.iFrom = 0;
            record.iTo = m_count - 1;
            record.uNewState = LVIS_SELECTED;
            record.uOldState = 0;
            Notify(LVN_ODSTATECHANGED, record.hdr);
        } else if (!select && !m_selected.Empty()) {
            m_selected.Clear();
            NotifyItem(LVN_ITEMCHANGED, -1, 0, 0, LVIS_SELECTED, LVIF_STATE, 0);
        }
        InvalidateRect(Window(), nullptr, TRUE);
        mask &= ~LVIS_SELECTED;
        if (mask == 0)
            return;
    }
    if ((Style() & LVS_SINGLESEL) != 0 && (state & mask & LVIS_SELECTED) != 0)
        mask &= ~LVIS_SELECTED;
    if ((state & mask & LVIS_FOCUSED) != 0)
        mask &= ~LVIS_FOCUSED;   // one item holds the focus
    if (mask == 0)
        return;
    // Each index is checked again after every notification: the parent may shrink the list.
    for (int index = 0; index < m_count; ++index)
        ChangeState(index, state, mask);
}

void ListViewControl::SelectRange(int first, int last, bool keepOthers)
{
    if (first > last)
        std::swap(first, last);
    first = std::max(first, 0);
    last = std::min(last, m_count - 1);
    if (first > last)
        return;
    if (OwnerData()) {
        if (!keepOthers) {
            IndexRanges outside;
            bool others = false;
            for (int at = m_selected.NextFrom(0); at >= 0 && !others; at = m_selected.NextFrom(at + 1)) {
                others = at < first || at > last;
                if (at >= first && at <= last)
                    at = last;
            }
            if (others) {
                m_selected.Clear();
                NotifyItem(LVN_ITEMCHANGED, -1, 0, 0, LVIS_SELECTED, LVIF_STATE, 0);
                if (!ValidItem(first) || !ValidItem(last))
                    return;
            }
        }
        m_selected.Add(first, last);
        NMLVODSTATECHANGE record{};
        record.iFrom = first;
        record.iTo = last;
        record.uNewState = LVIS_SELECTED;
        record.uOldState = 0;
        Notify(LVN_ODSTATECHANGED, record.hdr);
        InvalidateRect(Window(), nullptr, TRUE);
        return;
    }
    if (!keepOthers) {
        for (int at = m_selected.NextFrom(0); at >= 0; at = m_selected.NextFrom(at + 1)) {
            if (at >= first && at <= last) {
                at = last;
                continue;
            }
            ChangeState(at, 0, LVIS_SELECTED);
        }
    }
    for (int index = first; index <= last && index < m_count; ++index)
        ChangeState(index, LVIS_SELECTED, LVIS_SELECTED);
}

void ListViewControl::SetFocusItem(int index)
{
    if (ValidItem(index))
        ChangeState(index, LVIS_FOCUSED, LVIS_FOCUSED);
}

LRESULT ListViewControl::GetNextItem(int start, UINT flags) const
{
    const UINT wanted = flags & (LVNI_FOCUSED | LVNI_SELECTED);
    if ((wanted & LVNI_FOCUSED) != 0) {
        if (ValidItem(m_focus) && m_focus > start && ((wanted & LVNI_SELECTED) == 0 || m_selected.Contains(m_focus)))
            return m_focus;
        return -1;
    }
    const int from = std::max(start + 1, 0);
    if (from >= m_count)
        return -1;
    if ((wanted & LVNI_SELECTED) != 0) {
        const int next = m_selected.NextFrom(from);
        return next >= 0 && next < m_count ? next : -1;
    }
    return from;
}

LRESULT ListViewControl::SortItems(PFNLVCOMPARE compare, LPARAM value)
{
    if (compare == nullptr || OwnerData())
        return FALSE;
    // A merge sort by hand: stable, and a comparison that is no strict weak order still gives
    // some order without any read outside the items.
    std::vector<int> order(static_cast<std::size_t>(m_count));
    std::iota(order.begin(), order.end(), 0);
    std::vector<LPARAM> params;
    params.reserve(m_items.size());
    for (const Item& item : m_items)
        params.push_back(item.param);
    std::vector<int> spare(order.size());
    for (std::size_t width = 1; width < order.size(); width *= 2) {
        for (std::size_t left = 0; left < order.size(); left += 2 * width) {
            const std::size_t middle = std::min(left + width, order.size());
            const std::size_t right = std::min(left + 2 * width, order.size());
            std::size_t a = left;
            std::size_t b = middle;
            std::size_t out = left;
            while (a < middle && b < right) {
                const auto first = static_cast<std::size_t>(order[a]);
                const auto second = static_cast<std::size_t>(order[b]);
                if (compare(params[second], params[first], value) < 0)
                    spare[out++] = order[b++];
                else
                    spare[out++] = order[a++];
            }
            while (a < middle)
                spare[out++] = order[a++];
            while (b < right)
                spare[out++] = order[b++];
        }
        order.swap(spare);
    }
    // The comparison may have changed the list: then the order found no longer fits it.
    if (m_items.size() != params.size())
        return FALSE;
    // Items keep their selection and focus as they move.
    std::vector<Item> sorted;
    sorted.reserve(m_items.size());
    IndexRanges selected;
    int focus = -1;
    for (std::size_t place = 0; place < order.size(); ++place) {
        const int from = order[place];
        sorted.push_back(std::move(m_items[static_cast<std::size_t>(from)]));
        if (m_selected.Contains(from))
            selected.Add(static_cast<int>(place), static_cast<int>(place));
        if (from == m_focus)
            focus = static_cast<int>(place);
    }
    m_items.swap(sorted);
    m_selected = selected;
    m_focus = focus;
    m_anchor = focus;
    InvalidateRect(Window(), nullptr, TRUE);
    return TRUE;
}

LRESULT ListViewControl::GetItem(LVITEMW* record)
{
    if (record == nullptr || !ValidItem(record->iItem) || record->iSubItem < 0 ||
        (!OwnerData() && record->iSubItem > 0 && record->iSubItem >= std::max(ColumnCount(), 1)))
        return FALSE;
    const int index = record->iItem;
    if ((record->mask & LVIF_STATE) != 0) {
        const UINT kept = StateOf(index);
        UINT state = kept;
        if ((m_callbackMask & LVIS_STATEIMAGEMASK) != 0 || OwnerData())
            state = (state & ~LVIS_STATEIMAGEMASK) | (Display(index, 0, LVIF_STATE).stateImage << 12);
        record->state = (record->state & ~record->stateMask) | (state & record->stateMask);
    }
    if (OwnerData()) {
        // The parent holds everything but the state.
        const UINT asked = record->mask & (LVIF_TEXT | LVIF_IMAGE | LVIF_INDENT | LVIF_PARAM);
        if (asked != 0) {
            const Shown shown = Display(index, record->iSubItem, asked);
            if ((asked & LVIF_TEXT) != 0)
                CopyListText(shown.text, record->pszText, record->cchTextMax);
            if ((asked & LVIF_IMAGE) != 0)
                record->iImage = shown.image;
            if ((asked & LVIF_INDENT) != 0)
                record->iIndent = shown.indent;
        }
        return TRUE;
    }
    const Item& item = m_items[static_cast<std::size_t>(index)];
    if ((record->mask & LVIF_TEXT) != 0)
        CopyListText(TextOf(index, record->iSubItem), record->pszText, record->cchTextMax);
    if (record->iSubItem == 0) {
        if ((record->mask & LVIF_IMAGE) != 0)
            record->iImage = item.image == I_IMAGECALLBACK ? Display(index, 0, LVIF_IMAGE).image : item.image;
        if ((record->mask & LVIF_PARAM) != 0)
            record->lParam = item.param;
        if ((record->mask & LVIF_INDENT) != 0)
            record->iIndent = item.indent;
    }
    return TRUE;
}

LRESULT ListViewControl::SetItem(const LVITEMW* record)
{
    if (record == nullptr || !ValidItem(record->iItem) || record->iSubItem < 0)
        return FALSE;
    if (record->iSubItem > 0 && record->iSubItem >= ColumnCount())
        return FALSE;
    const int index = record->iItem;
    if (!OwnerData()) {
        Item& item = m_items[static_cast<std::size_t>(index)];
        if ((record->mask & LVIF_TEXT) != 0) {
            const auto cell = static_cast<std::size_t>(record->iSubItem);
            if (item.cells.size() <= cell)
                item.cells.resize(cell + 1);
            item.cells[cell].callback = record->pszText == LPSTR_TEXTCALLBACKW;
            item.cells[cell].text = item.cells[cell].callback || record->pszText == nullptr ? L"" : record->pszText;
        }
        if (record->iSubItem == 0) {
            if ((record->mask & LVIF_IMAGE) != 0)
                item.image = record->iImage;
            if ((record->mask & LVIF_PARAM) != 0)
                item.param = record->lParam;
            if ((record->mask & LVIF_INDENT) != 0)
                item.indent = std::max(record->iIndent, 0);
        }
    }
    if ((record->mask & LVIF_STATE) != 0 && record->iSubItem == 0)
        ChangeState(index, record->state, record->stateMask);
    InvalidateItem(index);
    return TRUE;
}

LRESULT ListViewControl::GetItemText(int index, LVITEMW* record)
{
    if (record == nullptr || !ValidItem(index) || record->iSubItem < 0)
        return 0;
    return CopyListText(TextOf(index, record->iSubItem), record->pszText, record->cchTextMax);
}

LRESULT ListViewControl::SetItemText(int index, const LVITEMW* record)
{
    if (record == nullptr || OwnerData())
        return FALSE;
    LVITEMW change = *record;
    change.iItem = index;
    change.mask = LVIF_TEXT;
    return SetItem(&change);
}

}

namespace platform {

namespace {

constexpr int kListWheelRows = 3;

}

LRESULT ListViewControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto index = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (message) {
    case WM_CREATE:
        m_background = GetSysColor(COLOR_WINDOW);
        m_text = GetSysColor(COLOR_WINDOWTEXT);
        m_textBackground = GetSysColor(COLOR_WINDOW);
        Measure();
        MakeHeader();
        UpdateScrollBars();
        return 0;
    case WM_DESTROY:
        DisarmLabelEdit();
        m_editor = nullptr;   // it goes with the list, unheard
        DeleteAllItems();
        UseCheckBoxes(false);
        if (m_ownTooltip && m_tooltip != nullptr)
            DestroyWindow(m_tooltip);
        m_tooltip = nullptr;
        return Default(message, wParam, lParam);
    case WM_SIZE:
        UpdateScrollBars();
        return 0;
    case WM_SETFONT: {
        const LRESULT result = Default(message, wParam, lParam);
        if (m_header != nullptr)
            SendMessageW(m_header, WM_SETFONT, wParam, lParam);
        Measure();
        UpdateScrollBars();
        return result;
    }
    case WM_STYLECHANGED:
        UpdateHeaderStyle();
        if (m_header != nullptr)
            ShowWindow(m_header, Report() && (Style() & LVS_NOCOLUMNHEADER) == 0 ? SW_SHOWNA : SW_HIDE);
        UpdateScrollBars();
        InvalidateRect(Window(), nullptr, TRUE);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        m_focused = message == WM_SETFOCUS;
        InvalidateRect(Window(), nullptr, TRUE);
        NMHDR header{};
        Notify(m_focused ? NM_SETFOCUS : NM_KILLFOCUS, header);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
        OnButtonDown(wParam, PointFromLParam(lParam), message == WM_RBUTTONDOWN, message == WM_LBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(PointFromLParam(lParam));
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_CHAR:
        OnChar(static_cast<wchar_t>(wParam));
        return 0;
    case WM_MOUSEWHEEL: {
        m_wheelRemainder += static_cast<short>(HIWORD(static_cast<DWORD_PTR>(wParam)));
        const int notches = m_wheelRemainder / WHEEL_DELTA;
        m_wheelRemainder -= notches * WHEEL_DELTA;
        if (notches != 0 && Report())
            SetTop(m_top - notches * kListWheelRows);
        else if (notches != 0)
            SetScrollY(m_scrollY - notches * kListWheelRows * std::max(m_fontHeight, 1));
        return 0;
    }
    case WM_VSCROLL:
        OnVerticalScroll(LOWORD(wParam));
        return 0;
    case WM_HSCROLL:
        OnHorizontalScroll(LOWORD(wParam));
        return 0;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header != nullptr && header->hwndFrom == m_header && m_header != nullptr)
            return OnHeaderNotify(header);
        return Default(message, wParam, lParam);
    }
    case WM_ERASEBKGND:
        return TRUE;   // painting fills the whole list
    case WM_PAINT:
    case WM_PRINTCLIENT:
        return PaintClient(wParam, [this](HDC dc) { Paint(dc); });

    case LVM_GETITEMCOUNT:
        return m_count;
    case LVM_INSERTITEMW:
        return InsertItem(reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_DELETEITEM:
        return DeleteItem(index);
    case LVM_DELETEALLITEMS:
        return DeleteAllItems();
    case LVM_GETITEMW:
        return GetItem(reinterpret_cast<LVITEMW*>(lParam));
    case LVM_SETITEMW:
        return SetItem(reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_GETITEMTEXTW:
        return GetItemText(index, reinterpret_cast<LVITEMW*>(lParam));
    case LVM_SETITEMTEXTW:
        return SetItemText(index, reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_SETITEMSTATE: {
        const auto* record = reinterpret_cast<const LVITEMW*>(lParam);
        if (record == nullptr)
            return FALSE;
        if (index == -1) {
            ChangeAllStates(record->state, record->stateMask);
            return TRUE;
        }
        if (!ValidItem(index))
            return FALSE;
        ChangeState(index, record->state, record->stateMask);
        return TRUE;
    }
    case LVM_GETITEMSTATE: {
        if (!ValidItem(index))
            return 0;
        UINT state = StateOf(index);
        if ((static_cast<UINT>(lParam) & LVIS_STATEIMAGEMASK) != 0 &&
            (OwnerData() || (m_callbackMask & LVIS_STATEIMAGEMASK) != 0))
            state = (state & ~LVIS_STATEIMAGEMASK) | (Display(index, 0, LVIF_STATE).stateImage << 12);
        return state & static_cast<UINT>(lParam);
    }
    case LVM_SETITEMCOUNT:
        return SetItemCount(index);
    case LVM_GETNEXTITEM:
        return GetNextItem(index, static_cast<UINT>(LOWORD(static_cast<DWORD_PTR>(lParam))));
    case LVM_GETSELECTEDCOUNT:
        return static_cast<LRESULT>(std::min<std::int64_t>(m_selected.Count(), m_count));
    case LVM_SETCALLBACKMASK:
        m_callbackMask = static_cast<UINT>(wParam);
        InvalidateRect(Window(), nullptr, TRUE);
        return TRUE;
    case LVM_GETCALLBACKMASK:
        return m_callbackMask;
    case LVM_SORTITEMS:
        return SortItems(reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam));

    case LVM_INSERTCOLUMNW:
        return InsertColumn(index, reinterpret_cast<const LVCOLUMNW*>(lParam));
    case LVM_DELETECOLUMN:
        return DeleteColumn(index);
    case LVM_GETCOLUMNW:
        return GetColumn(index, reinterpret_cast<LVCOLUMNW*>(lParam));
    case LVM_SETCOLUMNW:
        return SetColumn(index, reinterpret_cast<const LVCOLUMNW*>(lParam));
    case LVM_GETCOLUMNWIDTH:
        return index >= 0 && index < ColumnCount() ? m_columns[static_cast<std::size_t>(index)].width : 0;
    case LVM_SETCOLUMNWIDTH:
        return SetColumnWidth(index, static_cast<int>(static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lParam)))));
    case LVM_GETCOLUMNORDERARRAY: {
        auto* order = reinterpret_cast<int*>(lParam);
        if (order == nullptr || index != ColumnCount())
            return FALSE;
        const std::vector<int> shown = ColumnOrder();
        std::copy(shown.begin(), shown.end(), order);
        return TRUE;
    }
    case LVM_SETCOLUMNORDERARRAY:
        return SetColumnOrder(index, reinterpret_cast<const int*>(lParam));
    case LVM_GETHEADER:
        return reinterpret_cast<LRESULT>(m_header);

    case LVM_GETITEMRECT:
        return GetItemRect(index, reinterpret_cast<RECT*>(lParam));
    case LVM_GETSUBITEMRECT:
        return GetSubItemRect(index, reinterpret_cast<RECT*>(lParam));
    case LVM_HITTEST:
        return HitTest(reinterpret_cast<LVHITTESTINFO*>(lParam), false);
    case LVM_SUBITEMHITTEST:
        return HitTest(reinterpret_cast<LVHITTESTINFO*>(lParam), true);
    case LVM_GETTOPINDEX:
        return m_top;
    case LVM_GETCOUNTPERPAGE:
        return Report() ? PageRows() : m_count;
    case LVM_GETSTRINGWIDTHW:
        return lParam != 0 ? StringWidth(reinterpret_cast<LPCWSTR>(lParam)) : 0;
    case LVM_SCROLL: {
        const int dx = index;
        const auto dy = static_cast<int>(lParam);
        // Vertical scrolling goes by whole rows, the nearest to the pixels asked.
        const int rows = dy >= 0 ? (dy + m_rowHeight / 2) / m_rowHeight : -((-dy + m_rowHeight / 2) / m_rowHeight);
        SetScrollX(m_scrollX + dx);
        if (Report())
            SetTop(m_top + rows);
        else
            SetScrollY(m_scrollY + dy);
        return TRUE;
    }
    case LVM_ENSUREVISIBLE:
        return EnsureVisible(index, lParam != 0);
    case LVM_GETHOTITEM:
        return m_hot;

    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        const DWORD old = m_exStyle;
        const DWORD mask = wParam == 0 ? 0xFFFFFFFFu : static_cast<DWORD>(wParam);
        m_exStyle = (m_exStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
        if (((old ^ m_exStyle) & LVS_EX_CHECKBOXES) != 0)
            UseCheckBoxes((m_exStyle & LVS_EX_CHECKBOXES) != 0);
        UpdateHeaderStyle();
        InvalidateRect(Window(), nullptr, TRUE);
        return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return m_exStyle;
    case LVM_SETIMAGELIST: {
        HIMAGELIST* slot = wParam == LVSIL_NORMAL  ? &m_normalImages
                           : wParam == LVSIL_SMALL ? &m_smallImages
                           : wParam == LVSIL_STATE ? &m_stateImages
                                                   : nullptr;
        if (slot == nullptr)
            return 0;
        const HIMAGELIST old = *slot;
        *slot = reinterpret_cast<HIMAGELIST>(lParam);
        Measure();
        UpdateScrollBars();
        InvalidateRect(Window(), nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case LVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(wParam == LVSIL_NORMAL  ? m_normalImages
                                         : wParam == LVSIL_SMALL ? m_smallImages
                                         : wParam == LVSIL_STATE ? m_stateImages
                                                                 : nullptr);
    case LVM_SETBKCOLOR:
    case LVM_SETTEXTCOLOR:
    case LVM_SETTEXTBKCOLOR: {
        COLORREF& slot = message == LVM_SETBKCOLOR ? m_background : message == LVM_SETTEXTCOLOR ? m_text : m_textBackground;
        slot = static_cast<COLORREF>(lParam);
        InvalidateRect(Window(), nullptr, TRUE);
        return TRUE;
    }
    case LVM_GETBKCOLOR:
        return m_background;
    case LVM_GETTEXTCOLOR:
        return m_text;
    case LVM_GETTEXTBKCOLOR:
        return m_textBackground;
    case LVM_SETTOOLTIPS: {
        // The old tooltip is the caller's now, whoever made it.
        HideLabelTip();
        const HWND old = m_tooltip;
        m_tooltip = reinterpret_cast<HWND>(wParam);
        m_tooltipGiven = true;
        m_ownTooltip = false;
        m_labelTool = false;
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_MOUSELEAVE:
        HideLabelTip();
        if (m_hot >= 0) {
            InvalidateItem(m_hot);
            m_hot = -1;
        }
        return 0;
    case LVM_GETTOOLTIPS:
        return reinterpret_cast<LRESULT>(m_tooltip);
    case LVM_REDRAWITEMS:
        for (int item = std::max(index, 0); item <= static_cast<int>(lParam) && item < m_count; ++item)
            InvalidateItem(item);
        return TRUE;
    case LVM_UPDATE:
        InvalidateItem(index);
        return TRUE;
    case LVM_ARRANGE:
        InvalidateRect(Window(), nullptr, TRUE);
        return TRUE;
    case LVM_GETEDITCONTROL:
        return reinterpret_cast<LRESULT>(m_editor);
    case LVM_EDITLABELW:
        return reinterpret_cast<LRESULT>(EditLabel(index));
    case WM_TIMER:
        OnTimer(static_cast<UINT_PTR>(wParam));
        return 0;
    default:
        return Default(message, wParam, lParam);
    }
}

}
