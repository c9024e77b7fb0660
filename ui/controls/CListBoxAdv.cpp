#include "ui/controls/CListBoxAdv.h"

const CRuntimeClass CListBoxAdv::kRuntimeClass = RuntimeClassFor<CListBoxAdv, CListBoxEx>("CListBoxAdv");

const MessageMap* CListBoxAdv::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_MOUSEMOVE, &CListBoxAdv::OnMouseMove>(),
        WindowMessageEntry<WM_MOUSELEAVE, &CListBoxAdv::OnMouseLeave>(),
        ControlReflectEntry<LBN_SELCHANGE, &CListBoxAdv::OnSelectionChange>(),
        ControlReflectEntry<LBN_SELCANCEL, &CListBoxAdv::OnSelectionChange>(),
        WindowMessageEntry<WM_ERASEBKGND, &CListBoxAdv::OnEraseBkgnd>(),
        WindowMessageEntry<WM_MOUSEWHEEL, &CListBoxAdv::OnMouseWheel>(),
    };
    static constexpr MessageMap map{&CListBoxEx::GetThisMessageMap, entries};
    return &map;
}

CListBoxAdv::CListBoxAdv() = default;
CListBoxAdv::~CListBoxAdv() = default;

BOOL CListBoxAdv::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CListBoxEx::Create(style, rect, parent, id);
}

int CListBoxAdv::SetCurSel(int index)
{
    return CListBoxEx::SetCurSel(index);
}

CSize CListBoxAdv::GetIdealSize(Margin)
{
    return CSize(0, 0);
}

void CListBoxAdv::DrawItem(DRAWITEMSTRUCT*) {}
void CListBoxAdv::MeasureItem(MEASUREITEMSTRUCT*) {}

bool CListBoxAdv::IsSeparator(int) const
{
    return false;
}

void CListBoxAdv::OnMouseMove(UINT, CPoint)
{
    Default();
}

void CListBoxAdv::OnMouseLeave()
{
    Default();
}

void CListBoxAdv::OnSelectionChange() {}

BOOL CListBoxAdv::OnEraseBkgnd(HDC)
{
    return TRUE;
}

BOOL CListBoxAdv::OnMouseWheel(UINT, short, CPoint)
{
    return FALSE;
}

void CListBoxAdv::RedrawSelection() {}
void CListBoxAdv::RedrawRow(int, bool) {}
