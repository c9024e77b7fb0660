#include "ui/controls/CButtonListCtrlEx.h"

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

CButtonListCtrlEx::CButtonListCtrlEx(ValueCallback value, ChangeCallback change)
    : m_valueCallback(std::move(value)), m_changeCallback(std::move(change))
{
}

CButtonListCtrlEx::~CButtonListCtrlEx() = default;

int CButtonListCtrlEx::AddButtonColumn(int, ButtonAlignment, int, LPCWSTR, std::vector<Choice>)
{
    return 0;
}

void CButtonListCtrlEx::DrawSubItem(HDC dc, int item, int column, const RECT& cell, NMLVCUSTOMDRAW& itemRecord,
                                    LRESULT controlResult)
{
    CListCtrlEx::DrawSubItem(dc, item, column, cell, itemRecord, controlResult);
}

RECT CButtonListCtrlEx::ButtonRect(const RECT& cell, ButtonAlignment)
{
    return cell;
}

BOOL CButtonListCtrlEx::DeleteAllItems()
{
    return CListCtrlEx::DeleteAllItems();
}

const CButtonListCtrlEx::ButtonColumn* CButtonListCtrlEx::FindButtonColumn(int) const
{
    return nullptr;
}

void CButtonListCtrlEx::ChooseInCell(int, const ButtonColumn&, const RECT&) {}

void CButtonListCtrlEx::OnLButtonDown(UINT flags, CPoint point)
{
    CListCtrlEx::OnLButtonDown(flags, point);
}

void CButtonListCtrlEx::OnMouseMove(UINT flags, CPoint point)
{
    CListCtrlEx::OnMouseMove(flags, point);
}

void CButtonListCtrlEx::OnMouseLeave()
{
    CListCtrlEx::OnMouseLeave();
}
