/*
 * Wraps the combo-box messages one call to one message, so the control holds the items, selection
 * and list state and nothing is cached here. Failures come back as the control's negative codes,
 * and callers have to test for them before using a result as an index or a length. Owner drawing
 * runs the other way: the parent reflects its WM_DRAWITEM and WM_MEASUREITEM to OnChildNotify,
 * which calls the matching virtual.
 */
#include "platform/mfc/controls/CComboBox.h"

const CRuntimeClass CComboBox::kRuntimeClass = RuntimeClassFor<CComboBox, CWnd>("CComboBox");

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"ComboBox", nullptr, style, rect, parent, id);
}

int CComboBox::AddString(LPCWSTR text)
{
    // In a box with CBS_SORT the new item lands at its sorted place, so the index answered here is
    // the one to use for SetItemData, not the old count.
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

int CComboBox::InsertString(int index, LPCWSTR text)
{
    // Index -1 appends the item. The message does not sort, even in a CBS_SORT box.
    return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
}

int CComboBox::DeleteString(UINT index)
{
    // The answer is the number of items left, and the items after the deleted one move down by one
    // index.
    return static_cast<int>(SendMessage(CB_DELETESTRING, index));
}

void CComboBox::ResetContent()
{
    SendMessage(CB_RESETCONTENT);
}

int CComboBox::GetCount() const
{
    return static_cast<int>(SendMessage(CB_GETCOUNT));
}

int CComboBox::GetLBText(int index, LPWSTR buffer) const
{
    // The message takes no buffer size, so the buffer must already hold GetLBTextLen characters
    // and the terminating null.
    return static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}

void CComboBox::GetLBText(int index, std::wstring& text) const
{
    // The length is asked for first, because the failure code -1 would otherwise turn into a
    // buffer size of 0 in the sum below.
    const int length = GetLBTextLen(index);
    if (length < 0) {
        text.clear();
        return;
    }
    // One extra character makes room for the null the control writes. For "Blue" the length is 4,
    // the buffer 5 and the copied count 4, so the resize drops the null again; a failed copy gives
    // an empty text.
    text.assign(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetLBText(index, text.data());
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
}

int CComboBox::GetLBTextLen(int index) const
{
    return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index)));
}

int CComboBox::SetItemData(int index, DWORD_PTR data)
{
    return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}

DWORD_PTR CComboBox::GetItemData(int index) const
{
    // CB_ERR arrives as a value with all bits set, so an item whose own data is -1 looks the same
    // as a failure.
    return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
}

int CComboBox::SetItemDataPtr(int index, void* data)
{
    return SetItemData(index, reinterpret_cast<DWORD_PTR>(data));
}

void* CComboBox::GetItemDataPtr(int index) const
{
    // A failed lookup therefore gives a pointer with all bits set, not null.
    return reinterpret_cast<void*>(GetItemData(index));
}

int CComboBox::FindString(int startAfter, LPCWSTR text) const
{
    // Matches items that begin with the text, ignoring case. The search starts after startAfter
    // and wraps round to the top; -1 searches the whole list from its first item.
    return static_cast<int>(SendMessage(CB_FINDSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)));
}

int CComboBox::FindStringExact(int startAfter, LPCWSTR text) const
{
    return static_cast<int>(
        SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)));
}

int CComboBox::SelectString(int startAfter, LPCWSTR text)
{
    // Searches as FindString does and selects the match; without one the selection stays as it
    // was.
    return static_cast<int>(
        SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)));
}

int CComboBox::GetCurSel() const
{
    return static_cast<int>(SendMessage(CB_GETCURSEL));
}

int CComboBox::SetCurSel(int index)
{
    // Index -1 clears the selection, and the control answers CB_ERR for that too, so this answer
    // alone does not mean failure. The parent gets no CBN_SELCHANGE.
    return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index)));
}

void CComboBox::ShowDropDown(BOOL show)
{
    SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(show));
}

BOOL CComboBox::GetDroppedState() const
{
    return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE));
}

int CComboBox::SetItemHeight(int index, UINT height)
{
    // Without CBS_OWNERDRAWVARIABLE all list items share one height, set through index 0.
    return static_cast<int>(SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(index), static_cast<LPARAM>(height)));
}

int CComboBox::GetItemHeight(int index) const
{
    return static_cast<int>(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(index)));
}

BOOL CComboBox::SetMinVisibleItems(int count)
{
    return static_cast<BOOL>(SendMessage(CB_SETMINVISIBLE, static_cast<WPARAM>(count)));
}

int CComboBox::GetMinVisible() const
{
    return static_cast<int>(SendMessage(CB_GETMINVISIBLE));
}

void CComboBox::SetHorizontalExtent(UINT extent)
{
    SendMessage(CB_SETHORIZONTALEXTENT, extent);
}

UINT CComboBox::GetHorizontalExtent() const
{
    return static_cast<UINT>(SendMessage(CB_GETHORIZONTALEXTENT));
}

BOOL CComboBox::LimitText(int limit)
{
    return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(limit)));
}

DWORD CComboBox::GetEditSel() const
{
    return static_cast<DWORD>(SendMessage(CB_GETEDITSEL));
}

BOOL CComboBox::SetEditSel(int start, int end)
{
    // Both ends travel in one value: 2 and 5 become 0x00050002. A -1 becomes 0xFFFF in its half,
    // which the control reads as -1.
    return static_cast<BOOL>(
        SendMessage(CB_SETEDITSEL, 0, static_cast<LPARAM>(MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end)))));
}

void CComboBox::DrawItem(DRAWITEMSTRUCT*)
{
}

void CComboBox::MeasureItem(MEASUREITEMSTRUCT*)
{
}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Other messages, and a null record that could not be drawn or measured from, take the base
    // class's path.
    if ((message != WM_DRAWITEM && message != WM_MEASUREITEM) || lParam == 0)
        return CWnd::OnChildNotify(message, wParam, lParam, result);
    if (message == WM_DRAWITEM)
        DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    else
        MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    // The answer for the message goes into result, while the return value says that the
    // notification was handled here.
    if (result != nullptr)
        *result = TRUE;
    return TRUE;
}
