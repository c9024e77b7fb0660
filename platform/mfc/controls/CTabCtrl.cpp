#include "platform/mfc/controls/CTabCtrl.h"

#include "platform/mfc/controls/CImageList.h"
#include "platform/mfc/core/ReflectedDrawItem.h"

const CRuntimeClass CTabCtrl::kRuntimeClass = RuntimeClassFor<CTabCtrl, CWnd>("CTabCtrl");

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"SysTabControl32", nullptr, style, rect, parent, id);
}

LONG CTabCtrl::InsertItem(int index, LPCWSTR text)
{
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<LPWSTR>(text);
    return InsertItem(index, &item);
}

LONG CTabCtrl::InsertItem(int index, TCITEMW* item)
{
    return static_cast<LONG>(SendMessage(TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}

BOOL CTabCtrl::DeleteItem(int index)
{
    return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(index)));
}

BOOL CTabCtrl::DeleteAllItems()
{
    return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS));
}

BOOL CTabCtrl::GetItem(int index, TCITEMW* item) const
{
    return static_cast<BOOL>(SendMessage(TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}

BOOL CTabCtrl::SetItem(int index, TCITEMW* item)
{
    return static_cast<BOOL>(SendMessage(TCM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}

int CTabCtrl::GetItemCount() const
{
    return static_cast<int>(SendMessage(TCM_GETITEMCOUNT));
}

int CTabCtrl::GetCurSel() const
{
    return static_cast<int>(SendMessage(TCM_GETCURSEL));
}

int CTabCtrl::SetCurSel(int index)
{
    return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(index)));
}

int CTabCtrl::GetCurFocus() const
{
    return static_cast<int>(SendMessage(TCM_GETCURFOCUS));
}

void CTabCtrl::SetCurFocus(int index)
{
    SendMessage(TCM_SETCURFOCUS, static_cast<WPARAM>(index));
}

BOOL CTabCtrl::GetItemRect(int index, RECT* rect) const
{
    return static_cast<BOOL>(SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}

int CTabCtrl::HitTest(TCHITTESTINFO* test) const
{
    return static_cast<int>(SendMessage(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(test)));
}

void CTabCtrl::AdjustRect(BOOL larger, RECT* rect)
{
    SendMessage(TCM_ADJUSTRECT, static_cast<WPARAM>(larger), reinterpret_cast<LPARAM>(rect));
}

SIZE CTabCtrl::SetItemSize(SIZE size)
{
    const auto previous = static_cast<DWORD>(SendMessage(
        TCM_SETITEMSIZE, 0, static_cast<LPARAM>(MAKELONG(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy)))));
    return SIZE{static_cast<SHORT>(LOWORD(previous)), static_cast<SHORT>(HIWORD(previous))};
}

void CTabCtrl::SetPadding(SIZE size)
{
    SendMessage(TCM_SETPADDING, 0, static_cast<LPARAM>(MAKELONG(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy))));
}

int CTabCtrl::GetRowCount() const
{
    return static_cast<int>(SendMessage(TCM_GETROWCOUNT));
}

CImageList* CTabCtrl::SetImageList(CImageList* images)
{
    const HIMAGELIST list = images != nullptr ? images->GetSafeHandle() : nullptr;
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list))));
}

CImageList* CTabCtrl::GetImageList() const
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(TCM_GETIMAGELIST)));
}

HWND CTabCtrl::GetToolTips() const
{
    return reinterpret_cast<HWND>(SendMessage(TCM_GETTOOLTIPS));
}

void CTabCtrl::SetToolTips(HWND tooltip)
{
    SendMessage(TCM_SETTOOLTIPS, reinterpret_cast<WPARAM>(tooltip));
}

void CTabCtrl::DrawItem(DRAWITEMSTRUCT* /*item*/)
{
}

BOOL CTabCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return platform::DrawReflectedItem(*this, message, wParam, lParam, result);
}
