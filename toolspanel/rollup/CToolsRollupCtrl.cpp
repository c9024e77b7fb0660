#include "toolspanel/rollup/CToolsRollupCtrl.h"

#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "toolspanel/rollup/CToolsGroupBox.h"

const CRuntimeClass CToolsRollupCtrl::kRuntimeClass = RuntimeClassFor<CToolsRollupCtrl, CWnd>("CToolsRollupCtrl");

const MessageMap* CToolsRollupCtrl::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_SIZE, &CToolsRollupCtrl::OnSize>(),
        WindowMessageEntry<WM_ERASEBKGND, &CToolsRollupCtrl::OnEraseBkgnd>(),
        WindowMessageEntry<WM_PAINT, &CToolsRollupCtrl::OnPaint>(),
        WindowMessageEntry<WM_MOUSEWHEEL, &CToolsRollupCtrl::OnMouseWheel>(),
        WindowMessageEntry<WM_CONTEXTMENU, &CToolsRollupCtrl::OnContextMenu>(),
        WindowMessageEntry<WM_SHOWWINDOW, &CToolsRollupCtrl::OnShowWindow>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

CToolsRollupCtrl::CToolsRollupCtrl(int page, const std::wstring&) : m_page(page) {}
CToolsRollupCtrl::~CToolsRollupCtrl() = default;

int CToolsRollupCtrl::InsertSubDialog(const std::wstring&, CToolsRollUpSubDialog*, int)
{
    return -1;
}
int CToolsRollupCtrl::AddEntry(const std::wstring&, CToolsRollUpSubDialog*, int)
{
    return -1;
}
void CToolsRollupCtrl::RemoveEntry(int) {}
void CToolsRollupCtrl::RemoveSubDialog(CToolsRollUpSubDialog*) {}
void CToolsRollupCtrl::SetExpanded(int, bool, bool) {}
void CToolsRollupCtrl::SetAllExpanded(bool) {}
bool CToolsRollupCtrl::ExpandAndShow(int)
{
    return false;
}
void CToolsRollupCtrl::ScrollIntoView(int, bool) {}
int CToolsRollupCtrl::MoveEntry(int, int)
{
    return -1;
}
int CToolsRollupCtrl::InsertIndexAt(const CRect&, const CToolsRollUpSubDialog*, bool)
{
    return -1;
}
void CToolsRollupCtrl::RestoreExpandStates() {}
void CToolsRollupCtrl::SplitByDockState(std::vector<CToolsRollUpSubDialog*>&, std::vector<CToolsRollUpSubDialog*>&) {}
void CToolsRollupCtrl::RecalcLayout() {}
int CToolsRollupCtrl::IndexOf(const CToolsRollUpSubDialog*) const
{
    return -1;
}
CToolsRollUpSubDialog* CToolsRollupCtrl::GetSubDialog(int) const
{
    return nullptr;
}
bool CToolsRollupCtrl::IsExpanded(int) const
{
    return false;
}
CToolsGroupBox* CToolsRollupCtrl::FindGroupBox(const CToolsRollUpSubDialog*) const
{
    return nullptr;
}
int CToolsRollupCtrl::GetAccessibleChildCount()
{
    return 0;
}
CAccessibleChild* CToolsRollupCtrl::GetAccessibleChild(int)
{
    return nullptr;
}
HRESULT CToolsRollupCtrl::accSelect(LONG flags)
{
    return CAccessibleChildWnd::accSelect(flags);
}
HRESULT CToolsRollupCtrl::get_accDescription(BSTR* description)
{
    return CAccessibleChildWnd::get_accDescription(description);
}
void CToolsRollupCtrl::OnSize(UINT, int, int) {}
BOOL CToolsRollupCtrl::OnEraseBkgnd(HDC)
{
    return TRUE;
}
void CToolsRollupCtrl::OnPaint()
{
    ValidateRect(nullptr);
}
BOOL CToolsRollupCtrl::OnMouseWheel(UINT, short, CPoint)
{
    return FALSE;
}
void CToolsRollupCtrl::OnContextMenu(CWnd*, CPoint) {}
void CToolsRollupCtrl::OnShowWindow(BOOL, UINT)
{
    Default();
}
