#include "workspace/edges/CFrameNumberIndicator.h"

#include "app/automation/CAccessibleChild.h"
#include "platform/access/Accessible.h"

#include <new>

namespace {

[[nodiscard]] bool IndicatorAsksSelf(const VARIANT& child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

}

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
    if (!IndicatorAsksSelf(child))
        return CSBTextWnd::get_accDescription(child, description);
    if (automation::WriteText(description, GetShownText()) == E_OUTOFMEMORY)
        throw std::bad_alloc();
    return S_OK;
}

HRESULT CWorkingAreaWnd::CFrameNumberIndicator::get_accRole(VARIANT child, VARIANT* role)
{
    if (role == nullptr || !IndicatorAsksSelf(child))
        return E_INVALIDARG;
    return automation::WriteNumber(role, ROLE_SYSTEM_STATICTEXT);
}
