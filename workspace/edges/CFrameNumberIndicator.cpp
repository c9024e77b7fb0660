#include "workspace/edges/CFrameNumberIndicator.h"

#include "app/automation/CAccessibleChild.h"
#include "platform/access/Accessible.h"
#include "workspace/edges/EdgeControlState.h"

HRESULT CWorkingAreaWnd::CFrameNumberIndicator::get_accName(VARIANT child, BSTR* name)
{
    if (name == nullptr)
        return E_INVALIDARG;
    // The name given at creation; without one the text window's own answer.
    return CSBTextWnd::get_accName(child, name);
}

HRESULT CWorkingAreaWnd::CFrameNumberIndicator::get_accDescription(VARIANT child, BSTR* description)
{
    if (description == nullptr)
        return E_INVALIDARG;
    if (!edgecontrols::AsksSelf(child))
        return CSBTextWnd::get_accDescription(child, description);
    // A failed allocation is answered as such: a request of an automation client must not end
    // the program.
    return automation::WriteText(description, GetShownText());
}

HRESULT CWorkingAreaWnd::CFrameNumberIndicator::get_accRole(VARIANT child, VARIANT* role)
{
    if (role == nullptr || !edgecontrols::AsksSelf(child))
        return E_INVALIDARG;
    return automation::WriteNumber(role, ROLE_SYSTEM_STATICTEXT);
}
