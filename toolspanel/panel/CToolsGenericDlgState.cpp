// What the panel keeps between runs: the selected page and the tab order under
// "Settings\ToolBox", every sub-dialog's placement, and the state automation clients read.
#include "toolspanel/panel/CToolsGenericDlg.h"

#include "frames/bars/CQuickAccessDockSite.h"
#include "settings/ToolBoxState.h"
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "toolspanel/panel/CToolsTabCtrl.h"
#include "toolspanel/panel/ToolsPageTable.h"

#include <string>
#include <vector>

namespace {

bool HoldsABar(const CQuickAccessDockSite* site)
{
    return site != nullptr && !site->GetPaneList().empty();
}

}

void CToolsGenericDlg::RestoreSelectedTab()
{
    if (!m_tabCtrl)
        return;
    int page = toolspanel::FindToolsPageByName(Settings::GetToolBoxSelectedTab());
    // The pages that only a command of the main frame opens never come back selected.
    if (page == kAutoRoiPage || page == kAnalysesPage || page == kCprPage || FindRecord(page) == nullptr)
        page = kToolsPage;
    if (FindRecord(page) == nullptr)
        page = m_tabCtrl->GetFirstTabbedPage();
    if (page == -1)
        return;
    if (page == kThumbnailsPage)
        ShowPageOf(GetPage(kThumbnailsPage), true, true);
    else
        m_tabCtrl->ShowPage(page, true);
}

void CToolsGenericDlg::RestoreTabsOrder()
{
    if (!m_tabCtrl)
        return;
    std::vector<std::wstring> names;
    Settings::GetToolBoxTabsOrder(names);
    std::vector<int> order;
    for (const std::wstring& name : names) {
        const int page = toolspanel::FindToolsPageByName(name);
        // A name given twice keeps its first place: the strip passes over the repeat.
        if (page != -1)
            order.push_back(page);
    }
    m_tabCtrl->SetPageOrder(order);
}

void CToolsGenericDlg::SaveState()
{
    if (m_tabCtrl) {
        if (const toolspanel::ToolsPageRow* selected = toolspanel::FindToolsPage(m_tabCtrl->GetSelectedPage()))
            Settings::SetToolBoxSelectedTab(std::wstring(selected->name));
        std::vector<int> order;
        m_tabCtrl->GetPageOrder(order);
        std::vector<std::wstring> names;
        for (const int page : order) {
            if (const toolspanel::ToolsPageRow* row = toolspanel::FindToolsPage(page);
                row != nullptr && !row->name.empty())
                names.emplace_back(row->name);
        }
        Settings::SetToolBoxTabsOrder(names);
    }
    for (CToolsRollUpSubDialog* subDialog : GetSubDialogs())
        subDialog->SaveState();
}

bool CToolsGenericDlg::WriteStateJson(Json::Value& state) const
{
    if (HoldsABar(m_topDockSite.get()))
        state["dockedQuickAccessToolbar"] = "Top";
    if (HoldsABar(m_bottomDockSite.get()))
        state["dockedQuickAccessToolbar"] = "Bottom";
    return true;
}
