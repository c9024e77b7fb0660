// What accessibility clients see of a choice button: the button as child 0 and its items as
// list items 1 to the count, which a client may select as a user would.
#include "platform/controls/ComboBoxMessages.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "ui/controls/CChoiceButton.h"
#include "ui/controls/CStaticToolTipCtrl.h"

// One item as an element; it asks the button for everything, so it never goes stale.
class CChoiceButton::ItemElement : public CAccessibleChild {
public:
    ItemElement(CChoiceButton& button, int index) : m_button(button), m_index(index) {}

    HRESULT get_accName(BSTR* name) override { return automation::WriteText(name, m_button.GetLBText(m_index)); }
    HRESULT get_accRole(VARIANT* role) override { return automation::WriteNumber(role, ROLE_SYSTEM_LISTITEM); }
    HRESULT get_accState(VARIANT* state) override
    {
        LONG bits = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
        if (m_index == m_button.GetCurSel()) {
            bits |= STATE_SYSTEM_SELECTED;
            if (m_button.HasFocus())
                bits |= STATE_SYSTEM_FOCUSED;
        }
        return automation::WriteNumber(state, bits);
    }
    // Items have no place of their own on the screen: the button's.
    HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height) override
    {
        RECT rect{};
        if (m_button.m_hWnd == nullptr || !::GetWindowRect(m_button.m_hWnd, &rect))
            return S_FALSE;
        return automation::WriteLocation(left, top, width, height, rect);
    }

private:
    CChoiceButton& m_button;
    int m_index;
};

// Made and destroyed here, where the element type is complete.
CChoiceButton::CChoiceButton()
{
    m_showDropDownArrow = true;
    m_arrowPointsDown = true;
}

CChoiceButton::~CChoiceButton() = default;

int CChoiceButton::GetAccessibleChildCount()
{
    return GetCount();
}

CAccessibleChild* CChoiceButton::GetAccessibleChild(int index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    while (static_cast<int>(m_elements.size()) <= index)
        m_elements.push_back(std::make_unique<ItemElement>(*this, static_cast<int>(m_elements.size())));
    return m_elements[static_cast<std::size_t>(index)].get();
}

HRESULT CChoiceButton::get_accRole(VARIANT child, VARIANT* role)
{
    if (child.vt == VT_I4 && child.lVal == CHILDID_SELF)
        return automation::WriteNumber(role, ROLE_SYSTEM_BUTTONDROPDOWN);
    return CAccessibleWnd::get_accRole(child, role);
}

HRESULT CChoiceButton::get_accSelection(VARIANT* children)
{
    if (children == nullptr)
        return E_INVALIDARG;
    VariantInit(children);
    if (m_selection < 0)
        return S_FALSE;
    return automation::WriteNumber(children, m_selection + 1);
}

HRESULT CChoiceButton::accNavigate(LONG direction, VARIANT start, VARIANT* end)
{
    // The items stand in one column: nothing lies beside the button. Every other answer, the
    // refusals included, is the elements' own.
    const bool fromButton = start.vt == VT_I4 && start.lVal == CHILDID_SELF;
    const bool beside = direction == NAVDIR_LEFT || direction == NAVDIR_RIGHT;
    if (end != nullptr && fromButton && beside) {
        VariantInit(end);
        return S_FALSE;
    }
    return CAccessibleWnd::accNavigate(direction, start, end);
}

HRESULT CChoiceButton::accSelect(LONG flags, VARIANT child)
{
    if (child.vt != VT_I4 || child.lVal < 0 || child.lVal > GetCount())
        return E_INVALIDARG;
    const int index = child.lVal - 1;
    const HWND self = m_hWnd;
    if ((flags & SELFLAG_TAKEFOCUS) != 0) {
        SetCurSel(index);
        NotifyParent(CBN_SELCHANGE);
        if (::IsWindow(self))
            Invalidate(FALSE);
    }
    for (const LONG asked : {SELFLAG_TAKESELECTION, SELFLAG_EXTENDSELECTION, SELFLAG_ADDSELECTION}) {
        if ((flags & asked) == 0 || !::IsWindow(self))
            continue;
        SetCurSel(index);
        NotifyParent(CBN_SELCHANGE);
    }
    if ((flags & SELFLAG_REMOVESELECTION) != 0 && index >= 0 && index == m_selection && ::IsWindow(self)) {
        SetCurSel(-1);
        NotifyParent(CBN_SELCHANGE);
    }
    return S_OK;
}
