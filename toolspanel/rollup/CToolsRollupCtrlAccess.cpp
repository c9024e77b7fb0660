// What the roll-up tells automation clients: its groups and docked sub-dialogs as children, its
// scroll state, and the selection that brings its page to the front.
#include "toolspanel/rollup/CToolsRollupCtrl.h"

#include "app/automation/CAccessibleChild.h"
#include "app/automation/CompactJson.h"
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "toolspanel/base/ToolsPanelHost.h"
#include "toolspanel/rollup/CToolsGroupBox.h"

#include <json/value.h>

namespace {

bool IsListedDocked(const CToolsRollUpSubDialog& subDialog)
{
    return !subDialog.IsFloating();
}

}

int CToolsRollupCtrl::GetAccessibleChildCount()
{
    int count = 0;
    for (const auto& entry : m_entries)
        count += (entry->m_groupBox ? 1 : 0) + (IsListedDocked(*entry->m_subDialog) ? 1 : 0);
    return count;
}

CAccessibleChild* CToolsRollupCtrl::GetAccessibleChild(int index)
{
    if (index < 0)
        return nullptr;
    for (const auto& entry : m_entries) {
        if (entry->m_groupBox) {
            if (index == 0)
                return entry->m_groupBox.get();
            --index;
        }
        if (IsListedDocked(*entry->m_subDialog)) {
            if (index == 0)
                return entry->m_subDialog;
            --index;
        }
    }
    return nullptr;
}

HRESULT CToolsRollupCtrl::accSelect(LONG flags, VARIANT child)
{
    if (child.vt != VT_I4)
        return E_INVALIDARG;
    if (automation::IsSelf(child) && (flags & SELFLAG_TAKESELECTION) != 0) {
        if (m_host != nullptr)
            m_host->SelectPageOf(*this);
        return S_OK;
    }
    return CAccessibleWnd<CWnd>::accSelect(flags, child);
}

HRESULT CToolsRollupCtrl::get_accDescription(VARIANT child, BSTR* description)
{
    if (description == nullptr || child.vt != VT_I4)
        return E_INVALIDARG;
    if (!automation::IsSelf(child))
        return CAccessibleWnd<CWnd>::get_accDescription(child, description);
    Json::Value state(Json::objectValue);
    state["scrollHeight"] = m_contentHeight;
    state["scrollPos"] = m_scrollPos;
    return automation::WriteText(description, automation::WriteCompactJsonWide(state));
}
