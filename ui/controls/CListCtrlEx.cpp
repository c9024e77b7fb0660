#include "ui/controls/CListCtrlEx.h"

#include "platform/mfc/core/WindowMessageEntries.h"

#include <utility>

const CRuntimeClass CListCtrlEx::kRuntimeClass = RuntimeClassFor<CListCtrlEx, CListCtrl>("CListCtrlEx");

std::atomic<int> CListCtrlEx::s_lastClickedItem{-1};

const MessageMap* CListCtrlEx::GetThisMessageMap()
{
    static constexpr MessageMap map{&CListCtrl::GetThisMessageMap, {}};
    return &map;
}

CListCtrlEx::CListCtrlEx() = default;

CListCtrlEx::~CListCtrlEx() = default;

void CListCtrlEx::ClearSelection()
{
    for (int item = GetNextItem(-1, LVNI_SELECTED); item >= 0; item = GetNextItem(item, LVNI_SELECTED))
        SetItemState(item, 0, LVIS_SELECTED);
}

void CListCtrlEx::DrawSubItem(HDC, int, int, const RECT&, NMLVCUSTOMDRAW&, LRESULT) {}

void CListCtrlEx::AutoSizeColumns(bool, int) {}

CInPlaceEdit* CListCtrlEx::EditSubItem(int, int)
{
    m_suppressEdit = true;
    return nullptr;
}

void CListCtrlEx::SetSortArrow(int key, int offset)
{
    m_sortKey = key;
    m_sortKeyOffset = offset;
}

void CListCtrlEx::SetColumnsResizable(bool resizable)
{
    m_columnsResizable = resizable;
}

void CListCtrlEx::SetSortedColumnHighlight(bool highlight)
{
    m_sortedColumnTint = highlight;
}

BOOL CListCtrlEx::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    return CListCtrl::ModifyStyle(remove, add, flags);
}

int CListCtrlEx::HitTestCell(POINT, int* column) const
{
    if (column != nullptr)
        *column = -1;
    return -1;
}

int CListCtrlEx::GetColumnCount() const
{
    CHeaderCtrl* header = GetHeaderCtrl();
    return header != nullptr && header->GetSafeHwnd() != nullptr ? header->GetItemCount() : 0;
}

BOOL CListCtrlEx::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                           int width, int height, HWND parent, HMENU idOrMenu, LPVOID parameter)
{
    m_wrapOnTakeover = false;
    return CListCtrl::CreateEx(exStyle, className, windowName, style, x, y, width, height, parent, idOrMenu,
                               parameter);
}

BOOL CListCtrlEx::DestroyWindow()
{
    return CListCtrl::DestroyWindow();
}

void CListCtrlEx::SetEditableColumns(std::vector<bool> columns, bool restricted)
{
    m_editableColumns = std::move(columns);
    m_restrictedEditing = restricted;
}

void CListCtrlEx::SetColumnWidthLimits(int minimum, int maximum)
{
    m_minColumnWidth = minimum;
    m_maxColumnWidth = maximum;
}

void CListCtrlEx::SetEmptyText(std::wstring text, bool show)
{
    m_emptyText = std::move(text);
    m_showEmptyText = show;
}

void CListCtrlEx::SetCheckedItemColors(COLORREF textBackground, COLORREF text)
{
    m_checkedTextBackground = textBackground;
    m_checkedText = text;
}

void CListCtrlEx::SetUncheckedItemColors(COLORREF textBackground, COLORREF text)
{
    m_uncheckedTextBackground = textBackground;
    m_uncheckedText = text;
}

void CListCtrlEx::SetHighlightedItemColors(COLORREF textBackground, COLORREF text)
{
    m_highlightedTextBackground = textBackground;
    m_highlightedText = text;
}

CImageList* CListCtrlEx::GetCheckBoxImages()
{
    return m_checkBoxImages.GetSafeHandle() != nullptr ? &m_checkBoxImages : nullptr;
}

HRESULT CListCtrlEx::get_accChildCount(LONG* count)
{
    return CListCtrl::get_accChildCount(count);
}

HRESULT CListCtrlEx::get_accChild(VARIANT child, IDispatch** object)
{
    return CListCtrl::get_accChild(child, object);
}

BOOL CListCtrlEx::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return CListCtrl::OnNotify(wParam, lParam, result);
}

LRESULT CListCtrlEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CListCtrl::WindowProc(message, wParam, lParam);
}

BOOL CListCtrlEx::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return CListCtrl::OnChildNotify(message, wParam, lParam, result);
}

void CListCtrlEx::PreSubclassWindow()
{
    CListCtrl::PreSubclassWindow();
    m_wrapOnTakeover = false;
}
