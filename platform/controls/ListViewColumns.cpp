// A report list's columns, kept in step with the items of its header child, and what the list
// does with the header's notifications.
#include "platform/controls/ListViewControl.h"

#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"

#include <algorithm>

namespace platform {

namespace {

// Space either side of a measured text in an automatically sized column.
constexpr int kAutoSizePadding = 12;

int HeaderFormatOf(int columnFormat)
{
    int format = HDF_STRING | (columnFormat & LVCFMT_JUSTIFYMASK);
    if ((columnFormat & LVCFMT_SPLITBUTTON) != 0)
        format |= HDF_SPLITBUTTON;
    return format;
}

}

void ListViewControl::MakeHeader()
{
    if (m_header != nullptr || !Report() || (Style() & LVS_NOCOLUMNHEADER) != 0)
        return;
    m_header = CreateWindowExW(0, L"SysHeader32", L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, Window(), nullptr, nullptr,
                               nullptr);
    UpdateHeaderStyle();
    if (Font() != nullptr)
        SendMessageW(m_header, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
}

void ListViewControl::UpdateHeaderStyle()
{
    if (m_header == nullptr)
        return;
    DWORD style = static_cast<DWORD>(GetWindowLongPtrW(m_header, GWL_STYLE)) & ~(HDS_BUTTONS | HDS_DRAGDROP);
    if ((Style() & LVS_NOSORTHEADER) == 0)
        style |= HDS_BUTTONS;
    if ((m_exStyle & LVS_EX_HEADERDRAGDROP) != 0)
        style |= HDS_DRAGDROP;
    SetWindowLongPtrW(m_header, GWL_STYLE, static_cast<LONG_PTR>(style));
}

LRESULT ListViewControl::InsertColumn(int index, const LVCOLUMNW* record)
{
    if (record == nullptr || index < 0)
        return -1;
    index = std::min(index, ColumnCount());
    Column column;
    if ((record->mask & LVCF_FMT) != 0)
        column.format = record->fmt;
    if ((record->mask & LVCF_WIDTH) != 0)
        column.width = std::max(record->cx, 0);
    if ((record->mask & LVCF_TEXT) != 0 && record->pszText != nullptr)
        column.text = record->pszText;
    column.subItem = (record->mask & LVCF_SUBITEM) != 0 ? record->iSubItem : index;
    // The first column always shows its text on the left, with the item's images.
    if (index == 0)
        column.format &= ~LVCFMT_JUSTIFYMASK;
    m_columns.insert(m_columns.begin() + index, column);
    if (m_header != nullptr) {
        HDITEMW item{};
        item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
        item.cxy = column.width;
        item.pszText = column.text.data();
        item.fmt = HeaderFormatOf(column.format);
        if ((record->mask & LVCF_ORDER) != 0) {
            item.mask |= HDI_ORDER;
            item.iOrder = record->iOrder;
        }
        SendMessageW(m_header, HDM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    }
    UpdateScrollBars();
    InvalidateRect(Window(), nullptr, TRUE);
    return index;
}

LRESULT ListViewControl::DeleteColumn(int index)
{
    if (index < 0 || index >= ColumnCount())
        return FALSE;
    m_columns.erase(m_columns.begin() + index);
    if (m_header != nullptr)
        SendMessageW(m_header, HDM_DELETEITEM, static_cast<WPARAM>(index), 0);
    UpdateScrollBars();
    InvalidateRect(Window(), nullptr, TRUE);
    return TRUE;
}

LRESULT ListViewControl::GetColumn(int index, LVCOLUMNW* record) const
{
    if (record == nullptr || index < 0 || index >= ColumnCount())
        return FALSE;
    const Column& column = m_columns[static_cast<std::size_t>(index)];
    if ((record->mask & LVCF_FMT) != 0)
        record->fmt = column.format;
    if ((record->mask & LVCF_WIDTH) != 0)
        record->cx = column.width;
    if ((record->mask & LVCF_TEXT) != 0 && record->pszText != nullptr && record->cchTextMax > 0) {
        const std::size_t length = std::min(column.text.size(), static_cast<std::size_t>(record->cchTextMax) - 1);
        std::copy_n(column.text.begin(), length, record->pszText);
        record->pszText[length] = L'\0';
    }
    if ((record->mask & LVCF_SUBITEM) != 0)
        record->iSubItem = column.subItem;
    if ((record->mask & LVCF_ORDER) != 0) {
        const std::vector<int> order = ColumnOrder();
        record->iOrder = static_cast<int>(std::find(order.begin(), order.end(), index) - order.begin());
    }
    return TRUE;
}

LRESULT ListViewControl::SetColumn(int index, const LVCOLUMNW* record)
{
    if (record == nullptr || index < 0 || index >= ColumnCount())
        return FALSE;
    Column& column = m_columns[static_cast<std::size_t>(index)];
    HDITEMW item{};
    if ((record->mask & LVCF_FMT) != 0) {
        column.format = index == 0 ? record->fmt & ~LVCFMT_JUSTIFYMASK : record->fmt;
        item.mask |= HDI_FORMAT;
        item.fmt = HeaderFormatOf(column.format);
    }
    if ((record->mask & LVCF_WIDTH) != 0) {
        column.width = std::max(record->cx, 0);
        item.mask |= HDI_WIDTH;
        item.cxy = column.width;
    }
    if ((record->mask & LVCF_TEXT) != 0) {
        column.text = record->pszText != nullptr ? record->pszText : L"";
        item.mask |= HDI_TEXT;
        item.pszText = column.text.data();
    }
    if ((record->mask & LVCF_SUBITEM) != 0)
        column.subItem = record->iSubItem;
    if ((record->mask & LVCF_ORDER) != 0) {
        item.mask |= HDI_ORDER;
        item.iOrder = record->iOrder;
    }
    if (m_header != nullptr && item.mask != 0)
        SendMessageW(m_header, HDM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    UpdateScrollBars();
    InvalidateRect(Window(), nullptr, TRUE);
    return TRUE;
}

int ListViewControl::MeasureColumn(int index, bool withHeader) const
{
    const Column& column = m_columns[static_cast<std::size_t>(index)];
    int widest = 0;
    // An owner-data list may hold millions of rows: only those shown are measured.
    const int first = OwnerData() ? m_top : 0;
    const int last = OwnerData() ? std::min(m_count, m_top + PageRows() + 1) : m_count;
    for (int item = first; item < last; ++item) {
        int width = StringWidth(TextOf(item, column.subItem));
        if (column.subItem == 0) {
            // The first column holds the item's images too.
            const RowParts parts = PartsOf(item);
            width += parts.label.left - parts.firstCell.left;
        }
        widest = std::max(widest, width);
    }
    widest += kAutoSizePadding;
    if (withHeader) {
        // The header's title keeps its margins either side.
        const int margin = m_header != nullptr ? static_cast<int>(SendMessageW(m_header, HDM_GETBITMAPMARGIN, 0, 0)) : 0;
        widest = std::max(widest, StringWidth(column.text) + 2 * margin);
    }
    return widest;
}

LRESULT ListViewControl::SetColumnWidth(int index, int width)
{
    if (index < 0 || index >= ColumnCount())
        return FALSE;
    if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER)
        width = MeasureColumn(index, width == LVSCW_AUTOSIZE_USEHEADER);
    LVCOLUMNW record{};
    record.mask = LVCF_WIDTH;
    record.cx = width;
    return SetColumn(index, &record);
}

std::vector<int> ListViewControl::ColumnOrder() const
{
    std::vector<int> order(m_columns.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    if (m_header != nullptr && !order.empty())
        SendMessageW(m_header, HDM_GETORDERARRAY, order.size(), reinterpret_cast<LPARAM>(order.data()));
    return order;
}

LRESULT ListViewControl::SetColumnOrder(int count, const int* order)
{
    if (m_header == nullptr || order == nullptr || count != ColumnCount())
        return FALSE;
    const LRESULT done = SendMessageW(m_header, HDM_SETORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(order));
    InvalidateRect(Window(), nullptr, TRUE);
    return done;
}

LRESULT ListViewControl::OnHeaderNotify(NMHDR* header)
{
    // The list's parent hears the header first, in the header's own name.
    LRESULT answer = 0;
    if (const HWND parent = NotifiedWindow(Window()))
        answer = SendMessageW(parent, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
    const auto* record = reinterpret_cast<NMHEADERW*>(header);
    switch (header->code) {
    case HDN_ITEMCHANGEDW:
        if (record->iItem >= 0 && record->iItem < ColumnCount() && record->pitem != nullptr &&
            (record->pitem->mask & HDI_WIDTH) != 0) {
            m_columns[static_cast<std::size_t>(record->iItem)].width = record->pitem->cxy;
            UpdateScrollBars();
            InvalidateRect(Window(), nullptr, TRUE);
        }
        return answer;
    case HDN_ITEMCLICKW:
        if (record->iItem >= 0 && record->iItem < ColumnCount())
            NotifyItem(LVN_COLUMNCLICK, -1, record->iItem, 0, 0, 0, 0);
        return answer;
    case HDN_ENDDRAG:
        // The list moves the column itself, so that it repaints in the new order at once.
        if (answer == 0 && record->pitem != nullptr && record->iItem >= 0 && record->iItem < ColumnCount()) {
            std::vector<int> order = ColumnOrder();
            const auto from = std::find(order.begin(), order.end(), record->iItem);
            const int to = std::clamp(record->pitem->iOrder, 0, ColumnCount() - 1);
            if (from != order.end()) {
                order.erase(from);
                order.insert(order.begin() + to, record->iItem);
                SetColumnOrder(ColumnCount(), order.data());
            }
        }
        return TRUE;
    case HDN_DIVIDERDBLCLICKW:
        if (answer == 0 && record->iItem >= 0 && record->iItem < ColumnCount())
            SetColumnWidth(record->iItem, LVSCW_AUTOSIZE);
        return answer;
    default:
        return answer;
    }
}

}
