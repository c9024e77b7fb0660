// The status bar as accessibility clients see it: child 0 the bar, then its elements in order,
// each group counted as its buttons.
#include "frames/bars/CQuenryStatusBar.h"

#include "app/automation/CAccessibleChild.h"
#include "app/automation/CompactJson.h"
#include "app/tables/ResourceSymbols.h"
#include "frames/bars/CMFCRibbonSpacer.h"
#include "platform/access/AccessibleFunctions.h"
#include "platform/access/Variant.h"
#include "platform/base/Utf8.h"
#include "platform/mfc/bars/CMFCRibbonButtonsGroup.h"
#include "platform/mfc/bars/CMFCRibbonComboBox.h"
#include "platform/mfc/bars/CMFCRibbonLabel.h"
#include "platform/mfc/bars/CMFCRibbonRichEditCtrl.h"
#include "platform/mfc/bars/CMFCRibbonSeparator.h"
#include "platform/mfc/bars/CMFCRibbonStatusBarPane.h"
#include "platform/mfc/frames/CFrameWnd.h"

#include <json/value.h>

namespace {

constexpr LONG kStatusBarRole = 23;
constexpr UINT kNoId = static_cast<UINT>(-1);

bool IsSeparatorLike(const CMFCRibbonBaseElement& element)
{
    return dynamic_cast<const CMFCRibbonSeparator*>(&element) != nullptr ||
           dynamic_cast<const CMFCRibbonSpacer*>(&element) != nullptr;
}

bool HasNoId(const CMFCRibbonBaseElement& element)
{
    return element.GetID() == 0 || element.GetID() == kNoId;
}

// Buttons a user presses; labels, static panes and edit boxes only show text.
bool IsPressableButton(const CMFCRibbonBaseElement& element)
{
    if (dynamic_cast<const CMFCRibbonButton*>(&element) == nullptr ||
        dynamic_cast<const CMFCRibbonLabel*>(&element) != nullptr ||
        dynamic_cast<const CMFCRibbonEdit*>(&element) != nullptr)
        return false;
    const auto* pane = dynamic_cast<const CMFCRibbonStatusBarPane*>(&element);
    return pane == nullptr || pane->IsStatic() == FALSE;
}

LONG RoleOf(const CMFCRibbonBaseElement& element)
{
    if (IsSeparatorLike(element))
        return ROLE_SYSTEM_SEPARATOR;
    if (dynamic_cast<const CMFCRibbonComboBox*>(&element) != nullptr)
        return ROLE_SYSTEM_COMBOBOX;
    if (element.IsMenuMode())
        return ROLE_SYSTEM_MENUITEM;
    if (IsPressableButton(element))
        return ROLE_SYSTEM_CHECKBUTTON;
    return ROLE_SYSTEM_STATICTEXT;
}

bool HasInputFocus(const CMFCRibbonBaseElement& element)
{
    const auto* edit = dynamic_cast<const CMFCRibbonEdit*>(&element);
    if (edit == nullptr || edit->GetEditCtrl() == nullptr || edit->GetEditCtrl()->GetSafeHwnd() == nullptr)
        return false;
    return ::GetFocus() == edit->GetEditCtrl()->GetSafeHwnd();
}

std::wstring TextOf(const CMFCRibbonBaseElement& element)
{
    if (const auto* edit = dynamic_cast<const CMFCRibbonEdit*>(&element);
        edit != nullptr && dynamic_cast<const CMFCRibbonComboBox*>(&element) == nullptr)
        return edit->GetEditText();
    return element.GetText();
}

HRESULT Nothing(VARIANT* out)
{
    out->vt = VT_EMPTY;
    return S_FALSE;
}

}

std::vector<CMFCRibbonBaseElement*> CQuenryStatusBar::GetAccessibleElements() const
{
    std::vector<CMFCRibbonBaseElement*> elements;
    for (const auto* list : {&m_elements, &m_extendedElements}) {
        for (const Entry& entry : *list) {
            if (auto* group = dynamic_cast<CMFCRibbonButtonsGroup*>(entry.element.get()); group != nullptr) {
                for (int i = 0; i < group->GetCount(); ++i)
                    elements.push_back(group->GetButton(i));
            } else {
                elements.push_back(entry.element.get());
            }
        }
    }
    return elements;
}

std::wstring CQuenryStatusBar::DescribeElement(const CMFCRibbonBaseElement& element)
{
    Json::Value description(Json::objectValue);
    description["text"] = platform::WideToUtf8(TextOf(element));
    description["description"] = platform::WideToUtf8(element.GetDescription());
    description["tooltip"] = platform::WideToUtf8(element.GetToolTipText());
    return automation::WriteCompactJsonWide(description);
}

bool CQuenryStatusBar::ElementOfChild(const VARIANT& child, CMFCRibbonBaseElement*& element) const
{
    element = nullptr;
    if (child.vt != VT_I4 || child.lVal < 0)
        return false;
    if (child.lVal == CHILDID_SELF)
        return true;
    const std::vector<CMFCRibbonBaseElement*> elements = GetAccessibleElements();
    if (static_cast<std::size_t>(child.lVal) > elements.size())
        return false;
    element = elements[static_cast<std::size_t>(child.lVal - 1)];
    return element != nullptr;
}

bool CQuenryStatusBar::IsFrameDisabled() const
{
    const CFrameWnd* frame = GetParentFrame();
    return frame != nullptr && frame->GetSafeHwnd() != nullptr && frame->IsWindowEnabled() == FALSE;
}

HRESULT CQuenryStatusBar::get_accParent(IDispatch** parent)
{
    if (parent == nullptr)
        return E_INVALIDARG;
    *parent = nullptr;
    const CFrameWnd* frame = GetParentFrame();
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
        return S_FALSE;
    return AccessibleObjectFromWindow(frame->GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT), IID_IDispatch,
                                      reinterpret_cast<void**>(parent));
}

HRESULT CQuenryStatusBar::get_accChildCount(LONG* count)
{
    if (count == nullptr)
        return E_INVALIDARG;
    *count = static_cast<LONG>(GetAccessibleElements().size());
    return S_OK;
}

HRESULT CQuenryStatusBar::get_accChild(VARIANT child, IDispatch** object)
{
    CMFCRibbonBaseElement* element = nullptr;
    if (object == nullptr || !ElementOfChild(child, element) || element == nullptr)
        return E_INVALIDARG;
    // The elements are no objects of their own.
    *object = nullptr;
    return S_FALSE;
}

HRESULT CQuenryStatusBar::get_accName(VARIANT child, BSTR* name)
{
    CMFCRibbonBaseElement* element = nullptr;
    if (name == nullptr || !ElementOfChild(child, element))
        return E_INVALIDARG;
    *name = nullptr;
    if (element == nullptr)
        return automation::WriteText(name, L"StatusBar");
    if (HasNoId(*element))
        return S_FALSE;
    // Symbolic names are plain identifiers, so their bytes read the same in any code page.
    if (const char* symbol = LookupCommandName(static_cast<std::int32_t>(element->GetID())); symbol != nullptr)
        return automation::WriteText(name, platform::Utf8ToWide(symbol));
    return automation::WriteText(name, std::to_wstring(element->GetID()));
}

HRESULT CQuenryStatusBar::get_accValue(VARIANT child, BSTR* value)
{
    CMFCRibbonBaseElement* element = nullptr;
    if (value == nullptr || !ElementOfChild(child, element))
        return E_INVALIDARG;
    if (element == nullptr)
        return CMFCRibbonStatusBar::get_accValue(child, value);
    return automation::WriteText(value, TextOf(*element));
}

HRESULT CQuenryStatusBar::get_accDescription(VARIANT child, BSTR* description)
{
    CMFCRibbonBaseElement* element = nullptr;
    if (description == nullptr || !ElementOfChild(child, element))
        return E_INVALIDARG;
    *description = nullptr;
    if (element == nullptr)
        return S_OK;
    if (HasNoId(*element))
        return S_FALSE;
    return automation::WriteText(description, DescribeElement(*element));
}

HRESULT CQuenryStatusBar::get_accRole(VARIANT child, VARIANT* role)
{
    CMFCRibbonBaseElement* element = nullptr;
    if (role == nullptr || !ElementOfChild(child, element))
        return E_INVALIDARG;
    *role = platform::VariantOfLong(element == nullptr ? kStatusBarRole : RoleOf(*element));
    return S_OK;
}

HRESULT CQuenryStatusBar::get_accState(VARIANT child, VARIANT* state)
{
    CMFCRibbonBaseElement* element = nullptr;
    if (state == nullptr || !ElementOfChild(child, element))
        return E_INVALIDARG;
    if (element == nullptr)
        return CMFCRibbonStatusBar::get_accState(child, state);
    LONG bits = 0;
    if (IsFrameDisabled() || IsSeparatorLike(*element) || element->IsDisabled()) {
        bits = STATE_SYSTEM_UNAVAILABLE;
    } else {
        bits = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
        if (element->IsChecked())
            bits |= STATE_SYSTEM_CHECKED;
        if (element->IsHighlighted() || HasInputFocus(*element) || (element->IsMenuMode() && element->IsDroppedDown()))
            bits |= STATE_SYSTEM_FOCUSED;
    }
    *state = platform::VariantOfLong(bits);
    return S_OK;
}

HRESULT CQuenryStatusBar::get_accSelection(VARIANT* children)
{
    if (children == nullptr)
        return E_INVALIDARG;
    return Nothing(children);
}

HRESULT CQuenryStatusBar::get_accDefaultAction(VARIANT child, BSTR* action)
{
    CMFCRibbonBaseElement* element = nullptr;
    if (action == nullptr || !ElementOfChild(child, element))
        return E_INVALIDARG;
    *action = nullptr;
    if (element == nullptr || IsSeparatorLike(*element) || element->GetID() == 0 || element->IsDisabled())
        return S_FALSE;
    return automation::WriteText(action, element->IsMenuMode() ? L"Execute" : L"Press");
}

HRESULT CQuenryStatusBar::accSelect(LONG flags, VARIANT child)
{
    CMFCRibbonBaseElement* element = nullptr;
    if (!ElementOfChild(child, element) || element == nullptr)
        return E_INVALIDARG;
    if (IsFrameDisabled())
        return S_FALSE;
    return flags == SELFLAG_NONE ? S_OK : S_FALSE;
}

HRESULT CQuenryStatusBar::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child)
{
    CMFCRibbonBaseElement* element = nullptr;
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr || !ElementOfChild(child, element))
        return E_INVALIDARG;
    if (element == nullptr) {
        CRect window;
        GetWindowRect(&window);
        return automation::WriteLocation(left, top, width, height, window);
    }
    if (GetSafeHwnd() == nullptr)
        return S_FALSE;
    CRect rect = element->GetRect();
    ClientToScreen(&rect);
    return automation::WriteLocation(left, top, width, height, rect);
}

HRESULT CQuenryStatusBar::accNavigate(LONG, VARIANT start, VARIANT* end)
{
    CMFCRibbonBaseElement* element = nullptr;
    if (end == nullptr || !ElementOfChild(start, element))
        return E_INVALIDARG;
    return Nothing(end);
}

HRESULT CQuenryStatusBar::accDoDefaultAction(VARIANT child)
{
    CMFCRibbonBaseElement* element = nullptr;
    if (!ElementOfChild(child, element))
        return E_INVALIDARG;
    if (element == nullptr || IsFrameDisabled() || IsSeparatorLike(*element) || element->GetID() == 0 ||
        element->IsDisabled())
        return S_FALSE;
    (void)element->DoDefaultAction();
    return S_OK;
}
