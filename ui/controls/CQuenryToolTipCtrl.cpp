/*
 * Answers a client's request for the tip's description with JSON built on the spot.
 * get_accDescription makes an empty object, WriteAccessibleState fills it from the window text,
 * the description and the hot toolbar button, and the result goes back as compact text. This class
 * keeps no copy, so an answer reflects the tip at that moment.
 */
#include "ui/controls/CQuenryToolTipCtrl.h"

#include "app/automation/CompactJson.h"
#include "app/tables/ResourceSymbols.h"
#include "platform/base/Utf8.h"
#include "platform/controls/TooltipMessages.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/bars/CMFCToolBarButton.h"
#include "platform/mfc/core/CWinThread.h"

#include <json/value.h>

#include <string>

template class CAccessibleWnd<CMFCToolTipCtrl>;

const CRuntimeClass CQuenryToolTipCtrl::kRuntimeClass =
    CreatableRuntimeClassFor<CQuenryToolTipCtrl, CMFCToolTipCtrl>("CQuenryToolTipCtrl");

namespace {

// Runs the registration during static initialization, so the class can be found by name; the bool
// exists to hold the result.
const bool g_quenryToolTipCtrlListed = AfxClassInit(&CQuenryToolTipCtrl::kRuntimeClass);

// The toolbar button whose tip `tip` shows: a toolbar makes its buttons tools of its own window
// and its hot button is the one pointed at. Null for any other tip.
const CMFCToolBarButton* ShownToolBarButton(const CToolTipCtrl& tip)
{
    TOOLINFOW current{};
    current.cbSize = sizeof current;
    if (!tip.GetCurrentTool(&current) || current.hwnd == nullptr)
        return nullptr;
    // The permanent lookup finds windows that already have a C++ object and makes no temporary
    // one; the cast then rejects windows that are not toolbars.
    const auto* bar = dynamic_cast<const CMFCToolBar*>(CWnd::FromHandlePermanent(current.hwnd));
    return bar != nullptr ? bar->GetButton(bar->GetHotButtonIndex()) : nullptr;
}

}

CQuenryToolTipCtrl::CQuenryToolTipCtrl()
{
    SetControlName(L"ToolTip");
    SetControlNameFlag(true);
}

CWnd* CQuenryToolTipCtrl::GetAccessibleParent()
{
    CWinThread* thread = AfxGetThread();
    return thread != nullptr ? thread->m_pMainWnd : nullptr;
}

bool CQuenryToolTipCtrl::WriteAccessibleState(Json::Value& state)
{
    std::wstring label;
    GetWindowText(label);
    state["label"] = platform::WideToUtf8(label);
    if (!GetDescription().empty())
        state["description"] = platform::WideToUtf8(GetDescription());
    if (const CMFCToolBarButton* button = ShownToolBarButton(*this); button != nullptr && button->GetImage() >= 0) {
        // The table's names are plain ASCII, the same in every code page.
        const auto command = static_cast<int>(button->m_nID);
        const char* name = LookupCommandName(command);
        // A command with no symbolic name is written as its number in text, so 1234 gives "1234".
        state["icon"] = name != nullptr ? std::string(name) : std::to_string(command);
    }
    return true;
}

HRESULT CQuenryToolTipCtrl::get_accDescription(VARIANT child, BSTR* description)
{
    // Child ids other than the tip itself are left to the base class.
    if (child.vt != VT_I4 || child.lVal != CHILDID_SELF)
        return CAccessibleWnd<CMFCToolTipCtrl>::get_accDescription(child, description);
    if (description == nullptr)
        return E_INVALIDARG;
    *description = nullptr;
    // Created as an object, so a tip that adds no members would still give {} rather than null.
    Json::Value state(Json::objectValue);
    if (!WriteAccessibleState(state))
        return S_FALSE;
    return automation::WriteText(description, automation::WriteCompactJsonWide(state));
}
