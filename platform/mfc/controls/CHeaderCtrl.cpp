/*
 * Passes calls to the system header control as HDM_* messages and hands back their answers,
 * keeping no copy of the items. Image lists go in as handles and come back as objects through
 * CImageList::FromHandle. Reflected parent messages go to a helper shared with CListCtrl, and
 * DrawItem is the hook for owner-drawn items.
 */
#include "platform/mfc/controls/CHeaderCtrl.h"

#include "platform/mfc/controls/CImageList.h"
#include "platform/mfc/core/ReflectedDrawItem.h"

const CRuntimeClass CHeaderCtrl::kRuntimeClass = RuntimeClassFor<CHeaderCtrl, CWnd>("CHeaderCtrl");

BOOL CHeaderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"SysHeader32", nullptr, style, rect, parent, id);
}

int CHeaderCtrl::GetItemCount() const
{
    return static_cast<int>(SendMessage(HDM_GETITEMCOUNT));
}

int CHeaderCtrl::InsertItem(int index, HDITEMW* item)
{
    return static_cast<int>(SendMessage(HDM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}

BOOL CHeaderCtrl::DeleteItem(int index)
{
    return static_cast<BOOL>(SendMessage(HDM_DELETEITEM, static_cast<WPARAM>(index)));
}

// The caller sets item->mask first to choose the fields; asking for text also needs pszText and
// cchTextMax to describe a buffer.
BOOL CHeaderCtrl::GetItem(int index, HDITEMW* item) const
{
    return static_cast<BOOL>(SendMessage(HDM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}

BOOL CHeaderCtrl::SetItem(int index, HDITEMW* item)
{
    return static_cast<BOOL>(SendMessage(HDM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}

// The header does not move itself: it fills in layout->pwpos and takes its own height off
// layout->prc, and the caller applies the position.
BOOL CHeaderCtrl::Layout(HDLAYOUT* layout)
{
    return static_cast<BOOL>(SendMessage(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(layout)));
}

int CHeaderCtrl::HitTest(HDHITTESTINFO* test)
{
    return static_cast<int>(SendMessage(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(test)));
}

BOOL CHeaderCtrl::GetItemRect(int index, RECT* rect) const
{
    return static_cast<BOOL>(SendMessage(HDM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}

// Positions run left to right: with the order array {2, 0, 1}, order 0 answers item 2.
int CHeaderCtrl::OrderToIndex(int order) const
{
    return static_cast<int>(SendMessage(HDM_ORDERTOINDEX, static_cast<WPARAM>(order)));
}

BOOL CHeaderCtrl::GetOrderArray(int* order, int count) const
{
    return static_cast<BOOL>(SendMessage(HDM_GETORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(order)));
}

BOOL CHeaderCtrl::SetOrderArray(int count, int* order)
{
    return static_cast<BOOL>(SendMessage(HDM_SETORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(order)));
}

CImageList* CHeaderCtrl::SetImageList(CImageList* images)
{
    // A null object sends a null handle, which takes the current list away.
    const HIMAGELIST list = images != nullptr ? images->GetSafeHandle() : nullptr;
    // If the previous list is attached to an object on this thread, that object is the answer.
    return CImageList::FromHandle(
        reinterpret_cast<HIMAGELIST>(SendMessage(HDM_SETIMAGELIST, HDSIL_NORMAL, reinterpret_cast<LPARAM>(list))));
}

CImageList* CHeaderCtrl::GetImageList() const
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(HDM_GETIMAGELIST, HDSIL_NORMAL)));
}

int CHeaderCtrl::SetBitmapMargin(int width)
{
    return static_cast<int>(SendMessage(HDM_SETBITMAPMARGIN, static_cast<WPARAM>(width)));
}

int CHeaderCtrl::GetBitmapMargin() const
{
    return static_cast<int>(SendMessage(HDM_GETBITMAPMARGIN));
}

void CHeaderCtrl::DrawItem(DRAWITEMSTRUCT* /*item*/)
{
}

BOOL CHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return platform::DrawReflectedItem(*this, message, wParam, lParam, result);
}
