#include "toolspanel/base/CToolsRollUpSubDialog.h"

#include "app/automation/CAccessibleChild.h"
#include "app/automation/CompactJson.h"
#include "platform/base/Utf8.h"
#include "toolspanel/base/ToolsPanelHost.h"
#include "toolspanel/rollup/CToolsRollupCtrl.h"

namespace {

// The selection flag with which automation clients bring a tool page forward.
constexpr LONG kSelectFlag = 2;
}

HRESULT CToolsRollUpSubDialog::get_accName(VARIANT child, BSTR* name)
{
    if (child.vt != VT_I4 || name == nullptr)
        return E_INVALIDARG;
    if (!automation::IsSelf(child))
        return CFlatDialog::get_accName(child, name);
    return automation::WriteText(name, L"Tools." + platform::Utf8ToWide(GetIdentifierName()));
}

HRESULT CToolsRollUpSubDialog::get_accDescription(VARIANT child, BSTR* description)
{
    if (child.vt != VT_I4 || description == nullptr)
        return E_INVALIDARG;
    if (!automation::IsSelf(child))
        return CFlatDialog::get_accDescription(child, description);
    Json::Value state(Json::objectValue);
    WriteStateJson(state);
    return automation::WriteText(description, automation::WriteCompactJsonWide(state));
}

HRESULT CToolsRollUpSubDialog::accSelect(LONG flags, VARIANT child)
{
    if (child.vt != VT_I4)
        return E_INVALIDARG;
    if (!automation::IsSelf(child))
        return CFlatDialog::accSelect(flags, child);
    CToolsRollupCtrl* rollup = GetRollup();
    if ((flags & kSelectFlag) == 0 || rollup == nullptr)
        return S_OK;
    if (ToolsPanelHost* host = rollup->GetHost())
        host->ActivateSubDialog(m_identifier);
    rollup->ExpandAndShow(rollup->IndexOf(this));
    return S_OK;
}
