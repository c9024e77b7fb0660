// The pointer over the skinned list: hot tracking with tips over cut cell texts, and clicks that
// open an editor over a cell of the focused item.
#include "ui/controls/CListCtrlEx.h"

#include "platform/controls/EditMessages.h"
#include "platform/controls/TooltipMessages.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "ui/controls/CInPlaceEdit.h"
#include "ui/controls/CLabelToolTipCtrl.h"
#include "ui/controls/LeaveTracking.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kMinimumEditWidth = 5;
constexpr UINT kLabelMeasureFormat = DT_CALCRECT | DT_EDITCONTROL | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;

LPARAM PointParameter(CPoint point)
{
    return static_cast<LPARAM>(static_cast<DWORD>(static_cast<WORD>(point.x)) |
                               (static_cast<DWORD>(static_cast<WORD>(point.y)) << 16));
}

}

void CListCtrlEx::RelayToLabelTip(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_labelTip == nullptr || m_labelTip->GetSafeHwnd() == nullptr)
        return;
    MSG relayed{.hwnd = m_hWnd, .message = message, .wParam = wParam, .lParam = lParam, .time = 0, .pt = {}};
    ::SendMessageW(m_labelTip->GetSafeHwnd(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

void CListCtrlEx::RemoveLabelTip()
{
    if (m_labelTip == nullptr)
        return;
    if (m_labelTip->GetSafeHwnd() != nullptr)
        m_labelTip->DestroyWindow();
    m_labelTip.reset();
}

void CListCtrlEx::OnMouseMove(UINT flags, CPoint point)
{
    RelayToLabelTip(WM_MOUSEMOVE, flags, PointParameter(point));
    Default();
    UpdateHotItem(point);
}

void CListCtrlEx::UpdateHotItem(CPoint point)
{
    LVHITTESTINFO test{};
    test.pt = point;
    const int hot = HitTest(&test);
    if (hot != m_hotItem) {
        const int previous = m_hotItem;
        m_hotItem = hot;
        if (previous >= 0)
            RedrawItems(previous, previous);
        if (hot >= 0)
            RedrawItems(hot, hot);
        if ((GetExtendedStyle() & LVS_EX_LABELTIP) != 0)
            UpdateLabelTip();
    }
    RenewLeaveTracking(m_hWnd);
}

void CListCtrlEx::UpdateLabelTip()
{
    RemoveLabelTip();
    if (m_hotItem < 0)
        return;
    const std::wstring text = GetItemText(m_hotItem, m_labelTipColumn);
    RECT label{};
    const bool found = m_labelTipColumn > 0 ? GetSubItemRect(m_hotItem, m_labelTipColumn, LVIR_LABEL, label)
                                            : GetItemRect(m_hotItem, &label, LVIR_LABEL);
    if (!found || text.empty())
        return;

    // The text is cut when its one line is wider than the label inset by a pixel each side:
    // where an ellipsis would shorten it.
    CRect inset(label);
    inset.DeflateRect(1, 1);
    const HDC dc = ::GetDC(m_hWnd);
    if (dc == nullptr)
        return;
    const HGDIOBJ previousFont =
        ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
    RECT measured = inset;
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, kLabelMeasureFormat);
    if (previousFont != nullptr)
        ::SelectObject(dc, previousFont);
    ::ReleaseDC(m_hWnd, dc);
    if (measured.right <= inset.right)
        return;

    m_labelTip = CreateLabelToolTip(this, label, kLabelToolTipId);
    if (m_labelTip == nullptr)
        return;
    std::wstring tipText = text.substr(0, static_cast<std::size_t>(kLabelTipMaxLength));
    RECT bounds{};
    GetItemRect(m_hotItem, &bounds, LVIR_BOUNDS);
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = m_hWnd;
    tool.uId = kLabelToolTipId;
    tool.rect = bounds;
    tool.lpszText = tipText.data();
    ::SendMessageW(m_labelTip->GetSafeHwnd(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    ::SendMessageW(m_labelTip->GetSafeHwnd(), TTM_ACTIVATE, TRUE, 0);
}

void CListCtrlEx::OnMouseLeave()
{
    if (m_hotItem >= 0)
        RedrawItems(m_hotItem, m_hotItem);
    m_hotItem = -1;
    // The tip belongs to the hot cell; left alone, its rest would still run out and show it
    // over a list the pointer has left.
    RemoveLabelTip();
    Default();
}

int CListCtrlEx::HitTestCell(POINT point, int* column) const
{
    if (column != nullptr)
        *column = -1;
    if ((GetStyle() & LVS_TYPEMASK) != LVS_REPORT)
        return -1;
    const int top = std::max(GetTopIndex(), 0);
    const int last = std::min(top + GetCountPerPage(), GetItemCount() - 1);
    for (int item = top; item <= last; ++item) {
        RECT bounds{};
        if (!GetItemRect(item, &bounds, LVIR_BOUNDS) || !CRect(bounds).PtInRect(point))
            continue;
        const int count = GetColumnCount();
        int x = bounds.left;
        for (int index = 0; index < count; ++index) {
            const int width = GetColumnWidth(index);
            if (point.x >= x && point.x <= x + width) {
                if (column != nullptr)
                    *column = index;
                return item;
            }
            x += width;
        }
        return -1;
    }
    return -1;
}

bool CListCtrlEx::MayEdit(int column) const
{
    const auto count = static_cast<int>(m_editableColumns.size());
    const bool inSet = column >= 0 && column < count;
    const bool allowed = inSet && m_editableColumns[static_cast<std::size_t>(column)];
    if ((GetStyle() & LVS_EDITLABELS) != 0)
        return !m_restrictedEditing || allowed;
    const bool firstClear = count == 0 || !m_editableColumns[0];
    return m_restrictedEditing && allowed && firstClear;
}

void CListCtrlEx::OnLButtonDown(UINT flags, CPoint point)
{
    RelayToLabelTip(WM_LBUTTONDOWN, flags, PointParameter(point));
    SetFocus();
    // The list view's own click handling may end an editor, which clears the flag.
    const bool suppressed = m_suppressEdit;
    Default();
    if (suppressed)
        m_suppressEdit = true;

    int column = -1;
    const int item = HitTestCell(point, &column);
    if (item < 0) {
        m_suppressEdit = true;
        return;
    }
    if (column == 0) {
        m_suppressEdit = true;
        s_lastClickedItem = item;
        return;
    }
    // A click that only focuses or selects ends like one that edits: the next click on the same
    // cell edits it.
    const bool focused = (GetItemState(item, LVIS_FOCUSED) & LVIS_FOCUSED) != 0;
    const bool fullRow = (GetExtendedStyle() & LVS_EX_FULLROWSELECT) != 0;
    const bool selectOnly = fullRow && item != s_lastClickedItem && (flags & MK_CONTROL) == 0;
    if (focused && selectOnly)
        SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    else if (focused && !m_suppressEdit && MayEdit(column))
        EditSubItem(item, column);
    m_suppressEdit = false;
    s_lastClickedItem = item;
}

CInPlaceEdit* CListCtrlEx::EditSubItem(int item, int column)
{
    m_suppressEdit = true;
    if (!EnsureVisible(item, TRUE) || column < 0 || column >= GetColumnCount() ||
        GetColumnWidth(column) < kMinimumEditWidth)
        return nullptr;

    RECT client{};
    GetClientRect(&client);
    // The list view answers success at the end of its range without moving, so the loop also
    // stops once the cell's left edge stays where it was.
    for (;;) {
        RECT cell{};
        if (!GetSubItemRect(item, column, LVIR_BOUNDS, cell))
            return nullptr;
        const int width = GetColumnWidth(column);
        if (cell.left >= 0 && cell.left + width - 3 <= client.right)
            break;
        if (!Scroll(SIZE{cell.left, 0}))
            break;
        RECT moved{};
        if (!GetSubItemRect(item, column, LVIR_BOUNDS, moved) || moved.left == cell.left)
            break;
    }

    RECT cell{};
    if (!GetSubItemRect(item, column, LVIR_BOUNDS, cell))
        return nullptr;
    if (column == 0)
        cell.right = cell.left + GetColumnWidth(0);
    cell.right = std::min(cell.right, client.right);
    LVCOLUMNW format{};
    format.mask = LVCF_FMT;
    GetColumn(column, &format);
    DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;
    if ((format.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT)
        style |= ES_RIGHT;
    else if ((format.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER)
        style |= ES_CENTER;

    // The editor deletes itself once its window is gone: a window that fails at its creation
    // has taken the object with it.
    auto* edit = new CInPlaceEdit(item, column, GetItemText(item, column));
    if (!edit->Create(style, cell, this, 1))
        return nullptr;
    return edit;
}
