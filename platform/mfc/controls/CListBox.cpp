/*
 * Drives the system list box through LB_* messages and answers the messages its parent reflects.
 * Calls go one way: a method packs its arguments, sends the message and narrows the answer to an
 * int, so LB_ERR arrives as -1. Reflected messages come the other way: OnChildNotify unpacks them,
 * calls the matching overridable and stores its answer for the parent. Items, selection and scroll
 * position stay in the control; nothing is cached here.
 */
#include "platform/mfc/controls/CListBox.h"

const CRuntimeClass CListBox::kRuntimeClass = RuntimeClassFor<CListBox, CWnd>("CListBox");

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"ListBox", nullptr, style, rect, parent, id);
}

int CListBox::AddString(LPCWSTR text)
{
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

// Index -1 appends. Unlike AddString, this does not sort, even in a box with LBS_SORT.
int CListBox::InsertString(int index, LPCWSTR text)
{
    return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
}

int CListBox::DeleteString(UINT index)
{
    return static_cast<int>(SendMessage(LB_DELETESTRING, index));
}

void CListBox::ResetContent()
{
    SendMessage(LB_RESETCONTENT);
}

int CListBox::GetCount() const
{
    return static_cast<int>(SendMessage(LB_GETCOUNT));
}

// The buffer must hold the text and its terminator; GetTextLen tells the length without the
// terminator.
int CListBox::GetText(int index, LPWSTR buffer) const
{
    return static_cast<int>(SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}

void CListBox::GetText(int index, std::wstring& text) const
{
    const int length = GetTextLen(index);
    // LB_ERR for a bad index gives an empty string, the same result as an item with empty text.
    if (length < 0) {
        text.clear();
        return;
    }
    // One extra place takes the terminator the control writes: a 5-character item gets 6 places,
    // and the resize below cuts the string back to 5.
    text.assign(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetText(index, text.data());
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
}

int CListBox::GetTextLen(int index) const
{
    return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index)));
}

int CListBox::SetItemData(int index, DWORD_PTR data)
{
    return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}

// A bad index answers LB_ERR, here a value with all bits set, which cannot be told from an item
// holding that same data.
DWORD_PTR CListBox::GetItemData(int index) const
{
    return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
}

int CListBox::SetItemDataPtr(int index, void* data)
{
    return SetItemData(index, reinterpret_cast<DWORD_PTR>(data));
}

// A failed lookup therefore gives a pointer with all bits set, not null.
void* CListBox::GetItemDataPtr(int index) const
{
    return reinterpret_cast<void*>(GetItemData(index));
}

// The search starts after `startAfter` and wraps round to the top; -1 searches from the first
// item. It matches prefixes, while FindStringExact needs the whole text; neither regards case.
int CListBox::FindString(int startAfter, LPCWSTR text) const
{
    return static_cast<int>(SendMessage(LB_FINDSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)));
}

int CListBox::FindStringExact(int startAfter, LPCWSTR text) const
{
    return static_cast<int>(
        SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)));
}

int CListBox::SelectString(int startAfter, LPCWSTR text)
{
    return static_cast<int>(
        SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)));
}

// Index -1 clears the selection, and the message then answers LB_ERR although nothing failed.
int CListBox::SetCurSel(int index)
{
    return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index)));
}

int CListBox::GetCurSel() const
{
    return static_cast<int>(SendMessage(LB_GETCURSEL));
}

int CListBox::SetSel(int index, BOOL select)
{
    // The flag goes in the first parameter and the index in the second, the reverse of most
    // messages here. Index -1 applies the flag to every item of a multiple-selection box.
    return static_cast<int>(SendMessage(LB_SETSEL, static_cast<WPARAM>(select), index));
}

int CListBox::GetSel(int index) const
{
    return static_cast<int>(SendMessage(LB_GETSEL, static_cast<WPARAM>(index)));
}

int CListBox::GetSelCount() const
{
    return static_cast<int>(SendMessage(LB_GETSELCOUNT));
}

// Fills at most `maximum` indices and answers how many were stored; GetSelCount gives the size to
// provide.
int CListBox::GetSelItems(int maximum, int* items) const
{
    return static_cast<int>(SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(maximum), reinterpret_cast<LPARAM>(items)));
}

int CListBox::SelItemRange(BOOL select, int first, int last)
{
    // Both ends share one 32-bit parameter, so indices above 65535 do not fit.
    return static_cast<int>(SendMessage(LB_SELITEMRANGE, static_cast<WPARAM>(select),
                                        static_cast<LPARAM>(MAKELONG(static_cast<WORD>(first), static_cast<WORD>(last)))));
}

int CListBox::SetCaretIndex(int index, BOOL scroll)
{
    // The message's flag says the opposite: nonzero keeps the item from being scrolled into view.
    return static_cast<int>(SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(index), scroll ? 0 : 1));
}

int CListBox::GetCaretIndex() const
{
    return static_cast<int>(SendMessage(LB_GETCARETINDEX));
}

void CListBox::SetAnchorIndex(int index)
{
    SendMessage(LB_SETANCHORINDEX, static_cast<WPARAM>(index));
}

int CListBox::GetAnchorIndex() const
{
    return static_cast<int>(SendMessage(LB_GETANCHORINDEX));
}

int CListBox::SetTopIndex(int index)
{
    return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(index)));
}

int CListBox::GetTopIndex() const
{
    return static_cast<int>(SendMessage(LB_GETTOPINDEX));
}

int CListBox::GetItemRect(int index, RECT* rect) const
{
    return static_cast<int>(SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}

// Only boxes with LBS_OWNERDRAWVARIABLE keep a height per item; for others the index must be 0 and
// the height applies to all items.
int CListBox::SetItemHeight(int index, UINT height)
{
    return static_cast<int>(SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(index),
                                        static_cast<LPARAM>(MAKELONG(static_cast<WORD>(height), 0))));
}

int CListBox::GetItemHeight(int index) const
{
    return static_cast<int>(SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(index)));
}

UINT CListBox::ItemFromPoint(POINT point, BOOL& outside) const
{
    const auto answer = static_cast<DWORD>(SendMessage(
        LB_ITEMFROMPOINT, 0, static_cast<LPARAM>(MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y)))));
    // The high word is the flag and the low word the index: 0x00010007 means item 7 is nearest but
    // the point lies outside.
    outside = HIWORD(answer) != 0 ? TRUE : FALSE;
    return LOWORD(answer);
}

// The width in pixels that can be scrolled to; the control does not work it out from its items, so
// it has to be set when longer text is added.
void CListBox::SetHorizontalExtent(int extent)
{
    SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent));
}

int CListBox::GetHorizontalExtent() const
{
    return static_cast<int>(SendMessage(LB_GETHORIZONTALEXTENT));
}

void CListBox::DrawItem(DRAWITEMSTRUCT*)
{
}

void CListBox::MeasureItem(MEASUREITEMSTRUCT*)
{
}

int CListBox::CompareItem(COMPAREITEMSTRUCT*)
{
    return 0;
}

void CListBox::DeleteItem(DELETEITEMSTRUCT*)
{
}

int CListBox::VKeyToItem(UINT, UINT)
{
    return -1;
}

int CListBox::CharToItem(UINT, UINT)
{
    return -1;
}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const bool record = message == WM_DRAWITEM || message == WM_MEASUREITEM || message == WM_COMPAREITEM ||
                        message == WM_DELETEITEM;
    // The overridables below take the record without a test for null, so a message without one
    // goes to the base class.
    if (record && lParam == 0)
        return CWnd::OnChildNotify(message, wParam, lParam, result);
    // Stands as the answer for drawing, measuring and deleting, whose overridables return nothing.
    LRESULT answer = TRUE;
    switch (message) {
    case WM_DRAWITEM:
        DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        break;
    case WM_MEASUREITEM:
        MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        break;
    case WM_COMPAREITEM:
        answer = CompareItem(reinterpret_cast<COMPAREITEMSTRUCT*>(lParam));
        break;
    case WM_DELETEITEM:
        DeleteItem(reinterpret_cast<DELETEITEMSTRUCT*>(lParam));
        break;
    case WM_VKEYTOITEM:
        // The low word is the key and the high word the caret index; WM_CHARTOITEM is packed
        // alike.
        answer = VKeyToItem(LOWORD(wParam), HIWORD(wParam));
        break;
    case WM_CHARTOITEM:
        answer = CharToItem(LOWORD(wParam), HIWORD(wParam));
        break;
    default:
        return CWnd::OnChildNotify(message, wParam, lParam, result);
    }
    // A caller that wants no answer may pass null; the message still counts as handled.
    if (result != nullptr)
        *result = answer;
    return TRUE;
}
