// The view context menu's toolbar as accessibility clients see it: child 0 the toolbar, then the
// elements it shows in order, each element of a group counted on its own. The elements are no
// objects of their own; every question about one is answered by the toolbar.
#include "views/menus/CViewContextMenu.h"

#include "app/automation/CAccessibleChild.h"
#include "app/automation/RibbonElementAccess.h"
#include "platform/access/AccessibleFunctions.h"
#include "platform/access/Variant.h"
#include "platform/mfc/bars/CMFCRibbonBar.h"
#include "platform/mfc/bars/CMFCRibbonSeparator.h"
#include "platform/mfc/frames/CFrameWnd.h"

namespace {

bool IsSeparator(const CMFCRibbonBaseElement& element)
{
    return dynamic_cast<const CMFCRibbonSeparator*>(&element) != nullptr;
}

LONG RoleOf(const CMFCRibbonBaseElement& element)
{
    return automation::RibbonElementRole(element, IsSeparator(element), automation::IsPressableRibbonButton(element));
}

// An empty text is answered as no text at all.
HRESULT WriteTextOrNull(BSTR* out, const std::wstring& text)
{
    *out = nullptr;
    return text.empty() ? S_OK : automation::WriteText(out, text);
}

}

// The list is built anew on each call from what the panel bar shows at that moment, with the parts
// of a group in place of the group. A child id therefore holds only for the current layout: when
// an element appears or goes, the ids after it stand for other elements.
std::vector<CMFCRibbonBaseElement*> CViewContextMenu::GetAccessibleElements()
{
    std::vector<CMFCRibbonBaseElement*> shown;
    m_wndPanelBar.GetVisibleElements(shown);
    std::vector<CMFCRibbonBaseElement*> elements;
    for (CMFCRibbonBaseElement* element : shown)
        automation::AppendRibbonChildren(element, elements);
    return elements;
}

// True with a null `element` means the toolbar itself; false means that the id matches nothing
// shown. Callers have to rule out both before they dereference `element`.
bool CViewContextMenu::ElementOfChild(const VARIANT& child, CMFCRibbonBaseElement*& element)
{
    return automation::RibbonChildOf(child, GetAccessibleElements(), element);
}

CWnd* CViewContextMenu::GetOwnerFrame() const
{
    CWnd* owner = GetOwner();
    if (owner == nullptr)
        return nullptr;
    // An owner that is itself a frame is taken as it stands, because GetParentFrame begins its
    // search at the window's parent and would pass it over.
    if (auto* frame = dynamic_cast<CFrameWnd*>(owner))
        return frame;
    return owner->GetParentFrame();
}

// No frame, or a frame without a window, counts as enabled, so the elements then answer with their
// own state. A frame is typically disabled while a modal dialog is open over it.
bool CViewContextMenu::IsOwnerFrameDisabled() const
{
    const CWnd* frame = GetOwnerFrame();
    return frame != nullptr && frame->GetSafeHwnd() != nullptr && frame->IsWindowEnabled() == FALSE;
}

HRESULT CViewContextMenu::get_accParent(IDispatch** parent)
{
    if (parent == nullptr)
        return E_INVALIDARG;
    *parent = nullptr;
    const CWnd* frame = GetOwnerFrame();
    // `*parent` is already null here, which together with S_FALSE says that there is no parent
    // object.
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
        return S_FALSE;
    return AccessibleObjectFromWindow(frame->GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT), IID_IDispatch,
                                      reinterpret_cast<void**>(parent));
}

HRESULT CViewContextMenu::get_accChildCount(LONG* count)
{
    if (count == nullptr)
        return E_INVALIDARG;
    *count = static_cast<LONG>(GetAccessibleElements().size());
    return S_OK;
}

// S_FALSE with a null object tells the client that the id is valid but stands for a simple
// element, to be queried through the toolbar. The toolbar's own id is refused like an unknown one.
HRESULT CViewContextMenu::get_accChild(VARIANT child, IDispatch** object)
{
    CMFCRibbonBaseElement* element = nullptr;
    if (object == nullptr || !ElementOfChild(child, element) || element == nullptr)
        return E_INVALIDARG;
    *object = nullptr;
    return S_FALSE;
}

HRESULT CViewContextMenu::get_accName(VARIANT child, BSTR* name)
{
    CMFCRibbonBaseElement* element = nullptr;
    if (name == nullptr || !ElementOfChild(child, element))
        return E_INVALIDARG;
    *name = nullptr;
    if (element == nullptr)
        return automation::WriteText(name, L"ViewMiniToolBar");
    if (automation::HasNoRibbonCommand(*element))
        return S_FALSE;
    return automation::WriteText(name, automation::RibbonCommandName(*element));
}

HRESULT CViewContextMenu::get_accValue(VARIANT child, BSTR* value)
{
    if (value == nullptr || child.vt != VT_I4)
        return E_INVALIDARG;
    CMFCRibbonBaseElement* element = nullptr;
    // An id that matches no element is not an error here, unlike in the name and role queries: it
    // goes to the base class, as the toolbar's own id does.
    if (!ElementOfChild(child, element) || element == nullptr)
        return CMFCRibbonMiniToolBar::get_accValue(child, value);
    return WriteTextOrNull(value, automation::RibbonElementText(*element));
}

HRESULT CViewContextMenu::get_accDescription(VARIANT child, BSTR* description)
{
    CMFCRibbonBaseElement* element = nullptr;
    if (description == nullptr || !ElementOfChild(child, element))
        return E_INVALIDARG;
    *description = nullptr;
    if (element == nullptr)
        return S_OK;
    if (automation::HasNoRibbonCommand(*element))
        return S_FALSE;
    return automation::WriteText(description, automation::DescribeRibbonElement(*element));
}

HRESULT CViewContextMenu::get_accRole(VARIANT child, VARIANT* role)
{
    CMFCRibbonBaseElement* element = nullptr;
    if (role == nullptr || !ElementOfChild(child, element))
        return E_INVALIDARG;
    *role = platform::VariantOfLong(element == nullptr ? ROLE_SYSTEM_TOOLBAR : RoleOf(*element));
    return S_OK;
}

HRESULT CViewContextMenu::get_accState(VARIANT child, VARIANT* state)
{
    CMFCRibbonBaseElement* element = nullptr;
    if (state == nullptr || !ElementOfChild(child, element))
        return E_INVALIDARG;
    if (element == nullptr)
        return CMFCRibbonMiniToolBar::get_accState(child, state);
    // Separators, and all elements while the owner frame is disabled, keep this single bit.
    // Otherwise the bits are built up: an enabled, checked element without focus gives FOCUSABLE |
    // SELECTABLE | CHECKED, a disabled checked one UNAVAILABLE | CHECKED.
    LONG bits = STATE_SYSTEM_UNAVAILABLE;
    if (!IsOwnerFrameDisabled() && !IsSeparator(*element)) {
        bits = element->IsDisabled() ? STATE_SYSTEM_UNAVAILABLE : STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
        if (element->IsChecked())
            bits |= STATE_SYSTEM_CHECKED;
        // Focus is reported for real input focus, for a pressed element, and for the highlighted
        // element in menu mode. A highlight outside menu mode does not count.
        if (automation::HasRibbonInputFocus(*element) || element->IsPressed() ||
            (element->IsMenuMode() && element->IsHighlighted()))
            bits |= STATE_SYSTEM_FOCUSED;
    }
    *state = platform::VariantOfLong(bits);
    return S_OK;
}

HRESULT CViewContextMenu::get_accDefaultAction(VARIANT child, BSTR* action)
{
    if (action == nullptr || child.vt != VT_I4)
        return E_INVALIDARG;
    *action = nullptr;
    // This exit also protects the code below: ElementOfChild succeeds with a null element for the
    // toolbar, and the checks after it dereference `element`.
    if (child.lVal == CHILDID_SELF)
        return S_FALSE;
    CMFCRibbonBaseElement* element = nullptr;
    if (!ElementOfChild(child, element))
        return CMFCRibbonMiniToolBar::get_accDefaultAction(child, action);
    // These conditions match the ones in accDoDefaultAction, so an element that would refuse the
    // action does not advertise one. Change both together.
    if (IsSeparator(*element) || element->GetID() == 0 || element->IsDisabled())
        return S_FALSE;
    return automation::WriteText(action, element->IsMenuMode() ? L"Execute" : L"Press");
}

// Nothing is selected or focused through this call. SELFLAG_NONE succeeds because it asks for no
// change; other flags get S_FALSE.
HRESULT CViewContextMenu::accSelect(LONG flags, VARIANT child)
{
    CMFCRibbonBaseElement* element = nullptr;
    if (!ElementOfChild(child, element))
        return E_INVALIDARG;
    if (IsOwnerFrameDisabled())
        return S_FALSE;
    return flags == SELFLAG_NONE ? S_OK : S_FALSE;
}

HRESULT CViewContextMenu::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child)
{
    CMFCRibbonBaseElement* element = nullptr;
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr || !ElementOfChild(child, element))
        return E_INVALIDARG;
    if (element == nullptr) {
        CRect window;
        GetWindowRect(&window);
        return automation::WriteLocation(left, top, width, height, window);
    }
    // The element's rectangle is relative to the client area of the bar that holds it, while
    // clients expect screen coordinates. Without a bar window there is nothing to convert with,
    // hence S_FALSE.
    CMFCRibbonBar* parent = element->GetParentRibbonBar();
    if (parent == nullptr || parent->GetSafeHwnd() == nullptr)
        return S_FALSE;
    CRect rect = element->GetRect();
    parent->ClientToScreen(&rect);
    return automation::WriteLocation(left, top, width, height, rect);
}

// No direction leads anywhere: a valid start gets an empty result, and clients reach the elements
// by child count and id instead.
HRESULT CViewContextMenu::accNavigate(LONG, VARIANT start, VARIANT* end)
{
    CMFCRibbonBaseElement* element = nullptr;
    if (end == nullptr || !ElementOfChild(start, element))
        return E_INVALIDARG;
    end->vt = VT_EMPTY;
    return S_FALSE;
}

HRESULT CViewContextMenu::accDoDefaultAction(VARIANT child)
{
    if (child.vt != VT_I4)
        return E_INVALIDARG;
    CMFCRibbonBaseElement* element = nullptr;
    // The toolbar's own id is sorted out before the lookup, which leaves `element` non-null below.
    // An unknown id gives S_FALSE here, not E_INVALIDARG.
    if (child.lVal == CHILDID_SELF || IsOwnerFrameDisabled() || !ElementOfChild(child, element))
        return S_FALSE;
    if (IsSeparator(*element) || element->GetID() == 0 || element->IsDisabled())
        return S_FALSE;
    // As the mouse would: the element's own click at its centre.
    element->OnClick(element->GetRect().CenterPoint());
    return S_OK;
}
