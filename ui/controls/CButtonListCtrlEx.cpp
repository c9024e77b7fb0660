#include "ui/controls/CButtonListCtrlEx.h"

#include "platform/controls/ListViewMessages.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CRect.h"
#include "platform/window/WindowGeometry.h"
#include "ui/controls/CChoicePopupMenu.h"
#include "ui/controls/CSkinnedControlRenderer.h"
#include "ui/controls/SkinnedControlRendererCache.h"

#include <algorithm>

const CRuntimeClass CButtonListCtrlEx::kRuntimeClass =
    RuntimeClassFor<CButtonListCtrlEx, CListCtrlEx>("CButtonListCtrlEx");

const MessageMap* CButtonListCtrlEx::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_LBUTTONDOWN, &CButtonListCtrlEx::OnLButtonDown>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CButtonListCtrlEx::OnMouseMove>(),
        WindowMessageEntry<WM_MOUSELEAVE, &CButtonListCtrlEx::OnMouseLeave>(),
    };
    static constexpr MessageMap map{&CListCtrlEx::GetThisMessageMap, entries};
    return &map;
}

namespace {

// Room left beside the widest choice text for the button.
constexpr int kButtonColumnPadding = 5;
constexpr UINT kButtonHotState = 2;

CSkinnedControlRenderer* ButtonListRenderer(LPCWSTR name)
{
    CSkinnedControlRenderer* renderer = GetSkinnedControlRenderer(name, {});
    return renderer != nullptr && renderer->IsValid() && renderer->GetImageCount() > 0 ? renderer : nullptr;
}

}

CButtonListCtrlEx::CButtonListCtrlEx(ValueCallback value, ChangeCallback change)
    : m_valueCallback(std::move(value)), m_changeCallback(std::move(change))
{
}

CButtonListCtrlEx::~CButtonListCtrlEx() = default;

int CButtonListCtrlEx::AddButtonColumn(int column, ButtonAlignment alignment, int buttonSize, LPCWSTR headerText,
                                       std::vector<Choice> choices)
{
    int width = 0;
    for (const Choice& choice : choices)
        width = std::max(width, GetStringWidth(choice.text.c_str()));
    if (FindButtonColumn(column) != nullptr)
        return width;
    auto record = std::make_unique<ButtonColumn>();
    record->column = column;
    record->buttonSize = buttonSize <= 0 ? kDefaultButtonSize : buttonSize;
    record->alignment = alignment;
    record->choices = std::move(choices);
    width += record->buttonSize + kButtonColumnPadding;
    InsertColumn(column, headerText != nullptr ? headerText : L"", LVCFMT_LEFT, width, -1);
    m_buttonColumns.push_back(std::move(record));
    return width;
}

const CButtonListCtrlEx::ButtonColumn* CButtonListCtrlEx::FindButtonColumn(int column) const
{
    for (const auto& record : m_buttonColumns)
        if (record->column == column)
            return record.get();
    return nullptr;
}

RECT CButtonListCtrlEx::ButtonRect(const RECT& cell, ButtonAlignment alignment)
{
    RECT button = cell;
    switch (alignment) {
    case ButtonAlignment::Left:
        button.right = cell.left + kButtonWidth;
        break;
    case ButtonAlignment::Right:
        button.left = cell.right - kButtonWidth;
        break;
    case ButtonAlignment::Centre:
        // Centred on the cell; an odd spare pixel goes to the right.
        button.left = cell.left + (cell.right - cell.left - kButtonWidth) / 2;
        button.right = button.left + kButtonWidth;
        break;
    }
    return button;
}

void CButtonListCtrlEx::DrawSubItem(HDC dc, int item, int column, const RECT& cell, NMLVCUSTOMDRAW& itemRecord,
                                    LRESULT controlResult)
{
    CListCtrlEx::DrawSubItem(dc, item, column, cell, itemRecord, controlResult);
    // The column first: the selection is a message to the list, and most cells hold no button.
    const ButtonColumn* record = FindButtonColumn(column);
    if (record == nullptr)
        return;
    const int firstSelected = GetNextItem(-1, LVNI_SELECTED);
    // The first selected row shows the arrow; the list's hot row too, with the face, while the
    // pointer is over its button cell.
    if (item != firstSelected && (item != GetHotItem() || item != m_buttonHotRow))
        return;
    CSkinnedControlRenderer* background = ButtonListRenderer(L"LIST_ITEM_BACKGROUND_VISTA");
    CSkinnedControlRenderer* arrow = ButtonListRenderer(L"HEADER_SPLIT_VISTA");
    const CRect button(ButtonRect(cell, record->alignment));
    CDC target;
    target.Attach(dc);
    if (item == m_buttonHotRow && background != nullptr)
        background->Draw(&target, button, kButtonHotState, 255);
    if (arrow != nullptr) {
        const CSize size = arrow->GetImageSize();
        const int left = (button.left + button.right - size.cx) / 2;
        const int top = (button.top + button.bottom - size.cy) / 2;
        if (left > 1)
            arrow->Draw(&target, CRect(left, top, left + size.cx, top + size.cy), 0, 255);
    }
    target.Detach();
}

BOOL CButtonListCtrlEx::DeleteAllItems()
{
    // The hot row names a row that is gone; a new row in its place is not under the pointer.
    m_buttonHotRow = -1;
    return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS));
}

void CButtonListCtrlEx::OnMouseMove(UINT flags, CPoint point)
{
    // The list's own handling has renewed the leave tracking.
    CListCtrlEx::OnMouseMove(flags, point);
    LVHITTESTINFO test{};
    test.pt = point;
    const int row = HitTest(&test);
    // Judged over all button columns at once: column by column, the columns the pointer is not
    // in would take the button away again from the one it is in.
    bool inCell = false;
    for (const auto& record : m_buttonColumns) {
        RECT cell{};
        if (row >= 0 && GetSubItemRect(row, record->column, LVIR_BOUNDS, cell) && CRect(cell).PtInRect(point))
            inCell = true;
    }
    if (inCell && row != m_buttonHotRow) {
        const int previous = m_buttonHotRow;
        m_buttonHotRow = row;
        if (previous >= 0)
            RedrawItems(previous, previous);
        RedrawItems(row, row);
    } else if (!inCell && m_buttonHotRow >= 0) {
        // The row that was hot loses its button too, not only the one under the pointer.
        const int previous = m_buttonHotRow;
        m_buttonHotRow = -1;
        RedrawItems(previous, previous);
        if (row >= 0 && row != previous)
            RedrawItems(row, row);
    }
}

void CButtonListCtrlEx::OnMouseLeave()
{
    CListCtrlEx::OnMouseLeave();
    m_buttonHotRow = -1;
    Invalidate(TRUE);
}

void CButtonListCtrlEx::OnLButtonDown(UINT flags, CPoint point)
{
    // Whether the row was focused before this click: the list's own handling focuses it, and
    // only a second click on a focused row opens the menu.
    int column = -1;
    const int row = HitTestCell(point, &column);
    const bool wasFocused = row >= 0 && (GetItemState(row, LVIS_FOCUSED) & LVIS_FOCUSED) != 0;
    CListCtrlEx::OnLButtonDown(flags, point);
    if (row < 0 || column == 0 || !wasFocused || !::IsWindow(m_hWnd))
        return;
    for (const auto& record : m_buttonColumns) {
        RECT cell{};
        if (!GetSubItemRect(row, record->column, LVIR_BOUNDS, cell))
            continue;
        if (CRect(ButtonRect(cell, record->alignment)).PtInRect(point))
            ChooseInCell(row, *record, cell);
    }
}

void CButtonListCtrlEx::ChooseInCell(int row, const ButtonColumn& column, const RECT& cell)
{
    const int current = m_valueCallback ? m_valueCallback(row, column.column) : -1;
    CChoicePopupMenu menu(CChoicePopupMenu::kChoiceMenuName);
    for (const Choice& choice : column.choices) {
        const int index = menu.AddItem(choice.text, reinterpret_cast<DWORD_PTR>(&choice), -1);
        if (choice.value == current)
            menu.SetCurSel(index);
    }
    const RECT button = ButtonRect(cell, column.alignment);
    POINT anchor{cell.left, button.bottom};
    ::ClientToScreen(m_hWnd, &anchor);
    const int chosen = menu.Show(anchor.x, anchor.y, this, cell.right - cell.left, false, CRect());
    const auto* picked = reinterpret_cast<const Choice*>(menu.GetItemData(chosen));
    if (picked == nullptr || picked->value == current || !::IsWindow(m_hWnd))
        return;
    SetItemText(row, column.column, picked->text.c_str());
    if (m_changeCallback)
        m_changeCallback(row, column.column, picked->value);
}
