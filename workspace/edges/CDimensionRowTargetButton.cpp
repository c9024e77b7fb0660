#include "workspace/edges/CDimensionRowTargetButton.h"

#include "app/automation/CAccessibleChild.h"
#include "app/core/LanguagePacks.h"
#include "platform/access/Accessible.h"
#include "workspace/edges/EdgeControlState.h"
#include "platform/resources/ResourceIdentifiers.h"

CWorkingAreaWnd::CDimensionRowTargetButton::CDimensionRowTargetButton()
{
    EnableActiveAccessibility();
}

std::wstring CWorkingAreaWnd::CDimensionRowTargetButton::TargetText(std::int32_t target)
{
    switch (target) {
    case kTargetBase:
        return LoadResourceStringPart(IDS_BASE_SERIES, -1);
    case kTargetFusion:
        return LoadResourceStringPart(IDS_FUSION_SERIES, -1);
    case kTargetSubSeries:
        return LoadResourceStringPart(IDS_SUB_SERIES, -1);
    default:
        return {};
    }
}

void CWorkingAreaWnd::CDimensionRowTargetButton::SetTarget(std::int32_t target)
{
    m_target = target;
    if (GetSafeHwnd() != nullptr)
        SetWindowText(TargetText(target).c_str());
}

HRESULT CWorkingAreaWnd::CDimensionRowTargetButton::get_accDescription(VARIANT child, BSTR* description)
{
    if (description == nullptr)
        return E_INVALIDARG;
    if (!edgecontrols::AsksSelf(child))
        return CButtonEx::get_accDescription(child, description);
    // A failed allocation is answered as such: a request of an automation client must not end
    // the program.
    switch (m_target) {
    case kTargetBase:
        return automation::WriteText(description, L"BASE");
    case kTargetFusion:
        return automation::WriteText(description, L"FUSION");
    case kTargetSubSeries:
        return automation::WriteText(description, L"SUB");
    default:
        return automation::WriteText(description, L"");
    }
}

HRESULT CWorkingAreaWnd::CDimensionRowTargetButton::get_accValue(VARIANT child, BSTR* value)
{
    if (value == nullptr)
        return E_INVALIDARG;
    if (!edgecontrols::AsksSelf(child))
        return CButtonEx::get_accValue(child, value);
    std::wstring text;
    if (GetSafeHwnd() != nullptr)
        GetWindowText(text);
    return automation::WriteText(value, text);
}
