// The answers the accessible ribbon-element windows share about one element.
#include "app/automation/RibbonElementAccess.h"

#include "app/automation/CompactJson.h"
#include "app/tables/ResourceSymbols.h"
#include "platform/base/Utf8.h"
#include "platform/mfc/bars/CMFCRibbonButton.h"
#include "platform/mfc/bars/CMFCRibbonButtonsGroup.h"
#include "platform/mfc/bars/CMFCRibbonComboBox.h"
#include "platform/mfc/bars/CMFCRibbonEdit.h"
#include "platform/mfc/bars/CMFCRibbonLabel.h"
#include "platform/mfc/bars/CMFCRibbonRichEditCtrl.h"

#include <json/value.h>

namespace automation {

void AppendRibbonChildren(CMFCRibbonBaseElement* element, std::vector<CMFCRibbonBaseElement*>& children)
{
    if (auto* group = dynamic_cast<CMFCRibbonButtonsGroup*>(element); group != nullptr) {
        for (int i = 0; i < group->GetCount(); ++i)
            children.push_back(group->GetButton(i));
    } else {
        children.push_back(element);
    }
}

bool RibbonChildOf(const VARIANT& child, const std::vector<CMFCRibbonBaseElement*>& children,
                   CMFCRibbonBaseElement*& element)
{
    element = nullptr;
    if (child.vt != VT_I4 || child.lVal < 0)
        return false;
    if (child.lVal == CHILDID_SELF)
        return true;
    if (static_cast<std::size_t>(child.lVal) > children.size())
        return false;
    element = children[static_cast<std::size_t>(child.lVal - 1)];
    return element != nullptr;
}

bool HasNoRibbonCommand(const CMFCRibbonBaseElement& element)
{
    return element.GetID() == 0 || element.GetID() == static_cast<UINT>(-1);
}

bool IsPressableRibbonButton(const CMFCRibbonBaseElement& element)
{
    return dynamic_cast<const CMFCRibbonButton*>(&element) != nullptr &&
           dynamic_cast<const CMFCRibbonLabel*>(&element) == nullptr &&
           dynamic_cast<const CMFCRibbonEdit*>(&element) == nullptr;
}

LONG RibbonElementRole(const CMFCRibbonBaseElement& element, bool separator, bool pressable)
{
    if (separator)
        return ROLE_SYSTEM_SEPARATOR;
    if (dynamic_cast<const CMFCRibbonComboBox*>(&element) != nullptr)
        return ROLE_SYSTEM_COMBOBOX;
    if (element.IsMenuMode())
        return ROLE_SYSTEM_MENUITEM;
    if (pressable)
        return ROLE_SYSTEM_CHECKBUTTON;
    return ROLE_SYSTEM_STATICTEXT;
}

bool HasRibbonInputFocus(const CMFCRibbonBaseElement& element)
{
    const auto* edit = dynamic_cast<const CMFCRibbonEdit*>(&element);
    if (edit == nullptr || edit->GetEditCtrl() == nullptr || edit->GetEditCtrl()->GetSafeHwnd() == nullptr)
        return false;
    return ::GetFocus() == edit->GetEditCtrl()->GetSafeHwnd();
}

std::wstring RibbonElementText(const CMFCRibbonBaseElement& element)
{
    if (const auto* edit = dynamic_cast<const CMFCRibbonEdit*>(&element);
        edit != nullptr && dynamic_cast<const CMFCRibbonComboBox*>(&element) == nullptr)
        return edit->GetEditText();
    return element.GetText();
}

std::wstring DescribeRibbonElement(const CMFCRibbonBaseElement& element)
{
    Json::Value description(Json::objectValue);
    description["text"] = platform::WideToUtf8(RibbonElementText(element));
    description["description"] = platform::WideToUtf8(element.GetDescription());
    description["tooltip"] = platform::WideToUtf8(element.GetToolTipText());
    return WriteCompactJsonWide(description);
}

std::wstring RibbonCommandName(const CMFCRibbonBaseElement& element)
{
    // Symbolic names are plain identifiers, so their bytes read the same in any code page.
    if (const char* symbol = LookupCommandName(static_cast<std::int32_t>(element.GetID())); symbol != nullptr)
        return platform::Utf8ToWide(symbol);
    return std::to_wstring(element.GetID());
}

}
