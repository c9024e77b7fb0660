// What the panel tells automation clients: its name, the tab strip and the pages as its
// children, and which of its dock sites holds the quick-access toolbar.
#include "toolspanel/panel/CToolsGenericDlg.h"

#include "app/automation/CAccessibleChild.h"
#include "app/automation/CompactJson.h"
#include "toolspanel/panel/CToolsTabCtrl.h"
#include "toolspanel/panel/CToolsThmbWnd.h"
#include "toolspanel/rollup/CToolsRollupCtrl.h"

#include <iterator>

namespace {

constexpr const wchar_t* kPanelName = L"ToolsTabs";

}

int CToolsGenericDlg::GetAccessibleChildCount()
{
    return static_cast<int>(m_pages.size()) + 1;
}

CAccessibleChild* CToolsGenericDlg::GetAccessibleChild(int index)
{
    if (index == 0)
        return m_tabCtrl.get();
    if (index < 0 || index > static_cast<int>(m_pages.size()))
        return nullptr;
    const auto& [page, record] = *std::next(m_pages.begin(), index - 1);
    if (page == kThumbnailsPage)
        return dynamic_cast<CToolsThmbWnd*>(record.m_window.get());
    return dynamic_cast<CToolsRollupCtrl*>(record.m_window.get());
}

HRESULT CToolsGenericDlg::get_accName(VARIANT child, BSTR* name)
{
    if (name == nullptr || child.vt != VT_I4)
        return E_INVALIDARG;
    if (automation::IsSelf(child))
        return automation::WriteText(name, kPanelName);
    return CAccessibleWnd<CFlatDialog>::get_accName(child, name);
}

HRESULT CToolsGenericDlg::get_accDescription(VARIANT child, BSTR* description)
{
    if (description == nullptr || child.vt != VT_I4)
        return E_INVALIDARG;
    if (!automation::IsSelf(child))
        return CAccessibleWnd<CFlatDialog>::get_accDescription(child, description);
    Json::Value state;
    WriteStateJson(state);
    return automation::WriteText(description, automation::WriteCompactJsonWide(state));
}
