#include "toolspanel/panel/CToolsTabCtrl.h"

#include "toolspanel/base/CToolsRollUpSubDialog.h"

const CRuntimeClass CToolsTabCtrl::kRuntimeClass = RuntimeClassFor<CToolsTabCtrl, CWnd>("CToolsTabCtrl");

const MessageMap* CToolsTabCtrl::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_PAINT, &CToolsTabCtrl::OnPaint>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CToolsTabCtrl::OnLButtonDown>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

CToolsTabCtrl::CToolsTabCtrl(CWnd* owner) : m_owner(owner) {}
CToolsTabCtrl::~CToolsTabCtrl() = default;

bool CToolsTabCtrl::AddPage(CWnd*, int, int, const std::wstring&, const std::wstring&, bool)
{
    return false;
}
void CToolsTabCtrl::ShowPage(int, bool) {}
void CToolsTabCtrl::HidePage(int) {}
bool CToolsTabCtrl::HasTab(int) const
{
    return false;
}
int CToolsTabCtrl::GetSelectedPage() const
{
    return m_selected;
}
int CToolsTabCtrl::GetFirstTabbedPage() const
{
    return -1;
}
void CToolsTabCtrl::GetPageOrder(std::vector<int>& pages) const
{
    pages.clear();
}
void CToolsTabCtrl::SetPageOrder(const std::vector<int>&) {}
void CToolsTabCtrl::RestoreSubDialogs() {}
void CToolsTabCtrl::ActivateSubDialog(CToolsRollUpSubDialog&) {}
void CToolsTabCtrl::RecalcLayout() {}
int CToolsTabCtrl::GetRequiredWidth() const
{
    return 0;
}
void CToolsTabCtrl::PlaceTabsLeft() {}
void CToolsTabCtrl::PlaceTabsRight() {}
void CToolsTabCtrl::OnPaint()
{
    ValidateRect(nullptr);
}
void CToolsTabCtrl::OnLButtonDown(UINT, CPoint) {}
