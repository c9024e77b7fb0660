// The status bar as accessibility clients see it: child 0 the bar, then its elements in order,
// each group counted as its buttons.
#include "frames/bars/CQuenryStatusBar.h"

#include "app/automation/CAccessibleChild.h"
#include "app/automation/RibbonElementAccess.h"
#include "frames/bars/CMFCRibbonSpacer.h"
#include "platform/access/AccessibleFunctions.h"
#include "platform/access/Variant.h"
#include "platform/mfc/bars/CMFCRibbonSeparator.h"
#include "platform/mfc/bars/CMFCRibbonStatusBarPane.h"
#include "platform/mfc/frames/CFrameWnd.h"

namespace {

// Answers accessibility queries by turning a child number into a ribbon element and reading that
// element. The element list is built afresh from the bar's normal and extended lists for each
// lookup, so a child number holds only while the elements and their order stay the same. A lookup
// that succeeds with a null element means the bar itself, which the methods treat before they
// touch the element. Only accDoDefaultAction acts on an element; the other queries just report.
constexpr LONG kStatusBarRole = 23;

// Elements that pass this test are reported as unavailable and offer no default action, so a
// client passes over them.
bool IsSeparatorLike(const CMFCRibbonBaseElement& element)
{
    return dynamic_cast<const CMFCRibbonSeparator*>(&element) != nullptr ||
           dynamic_cast<const CMFCRibbonSpacer*>(&element) != nullptr;
}

// Static panes only show text.
bool IsPressableButton(const CMFCRibbonBaseElement& element)
{
    if (!automation::IsPressableRibbonButton(element))
        return false;
    // The cast gives null for an element that is no status bar pane, and such an element keeps the
    // answer of the shared test above.
    const auto* pane = dynamic_cast<const CMFCRibbonStatusBarPane*>(&element);
    return pane == nullptr || pane->IsStatic() == FALSE;
}

LONG RoleOf(const CMFCRibbonBaseElement& element)
{
    return automation::RibbonElementRole(element, IsSeparatorLike(element), IsPressableButton(element));
}

// The caller must have checked `out` for null. S_FALSE with an empty VARIANT means that the
// question was valid but has no answer.
HRESULT Nothing(VARIANT* out)
{
    out->vt = VT_EMPTY;
    return S_FALSE;
}

}

// The position in this list defines the child number: index i is child i + 1. Two plain normal
// elements followed by an extended group of three buttons give children 1 to 5, with the buttons
// as 3 to 5. The pointers are borrowed from the bar's entries, so use them at once and do not keep
// them.
std::vector<CMFCRibbonBaseElement*> CQuenryStatusBar::GetAccessibleElements() const
{
    std::vector<CMFCRibbonBaseElement*> elements;
    for (const auto* list : {&m_elements, &m_extendedElements}) {
        for (const Entry& entry : *list)
            automation::AppendRibbonChildren(entry.element.get(), elements);
    }
    return elements;
}

std::wstring CQuenryStatusBar::DescribeElement(const CMFCRibbonBaseElement& element)
{
    return automation::DescribeRibbonElement(element);
}

// There are three outcomes to tell apart: false for a bad number, true with null for the bar, true
// with an element for the rest. A caller that dereferences `element` must rule out the first two.
bool CQuenryStatusBar::ElementOfChild(const VARIANT& child, CMFCRibbonBaseElement*& element) const
{
    return automation::RibbonChildOf(child, GetAccessibleElements(), element);
}

// Disabling a frame window leaves the enabled flag of its child windows as it was, so the bar has
// to ask the frame. A bar without a frame, or whose frame has no window, counts as not disabled.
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
    // The parent is the client-area object of the frame window. The caller receives a reference
    // and has to release it.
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
    // Child 0 is refused here like a bad number. For a real element S_FALSE with a null object
    // tells the client to keep asking the bar with the child number.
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
    // An element without a command has no name to give, so the client gets null and S_FALSE.
    if (automation::HasNoRibbonCommand(*element))
        return S_FALSE;
    return automation::WriteText(name, automation::RibbonCommandName(*element));
}

HRESULT CQuenryStatusBar::get_accValue(VARIANT child, BSTR* value)
{
    CMFCRibbonBaseElement* element = nullptr;
    if (value == nullptr || !ElementOfChild(child, element))
        return E_INVALIDARG;
    if (element == nullptr)
        return CMFCRibbonStatusBar::get_accValue(child, value);
    // Unlike the name and the description, the text is also given for elements without a command.
    return automation::WriteText(value, automation::RibbonElementText(*element));
}

HRESULT CQuenryStatusBar::get_accDescription(VARIANT child, BSTR* description)
{
    CMFCRibbonBaseElement* element = nullptr;
    if (description == nullptr || !ElementOfChild(child, element))
        return E_INVALIDARG;
    *description = nullptr;
    // The bar has no description, yet this counts as success: S_OK with a null string.
    if (element == nullptr)
        return S_OK;
    if (automation::HasNoRibbonCommand(*element))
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
    // Unavailable replaces the other bits and is not added to them: a checked button in a disabled
    // frame reports STATE_SYSTEM_UNAVAILABLE alone.
    if (IsFrameDisabled() || IsSeparatorLike(*element) || element->IsDisabled()) {
        bits = STATE_SYSTEM_UNAVAILABLE;
    } else {
        bits = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
        if (element->IsChecked())
            bits |= STATE_SYSTEM_CHECKED;
        // Highlighting, input focus and an open menu each count as focus, so a client can follow
        // the element the user is working with.
        if (element->IsHighlighted() || automation::HasRibbonInputFocus(*element) ||
            (element->IsMenuMode() && element->IsDroppedDown()))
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
    // The null test must come first, as the others dereference the element. A disabled frame does
    // not matter here: the action keeps its name, but accDoDefaultAction will not run it.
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
    // Selection cannot be changed through this call. Asking for no change succeeds, and any other
    // flag is answered with S_FALSE.
    return flags == SELFLAG_NONE ? S_OK : S_FALSE;
}

HRESULT CQuenryStatusBar::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child)
{
    CMFCRibbonBaseElement* element = nullptr;
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr || !ElementOfChild(child, element))
        return E_INVALIDARG;
    // GetWindowRect already gives screen coordinates, so the bar's rectangle needs no conversion.
    if (element == nullptr) {
        CRect window;
        GetWindowRect(&window);
        return automation::WriteLocation(left, top, width, height, window);
    }
    if (GetSafeHwnd() == nullptr)
        return S_FALSE;
    // An element's rectangle is relative to the bar's client area, while clients expect screen
    // coordinates. The conversion works on a local copy and needs the bar's window, hence the
    // handle check above.
    CRect rect = element->GetRect();
    ClientToScreen(&rect);
    return automation::WriteLocation(left, top, width, height, rect);
}

HRESULT CQuenryStatusBar::accNavigate(LONG, VARIANT start, VARIANT* end)
{
    CMFCRibbonBaseElement* element = nullptr;
    if (end == nullptr || !ElementOfChild(start, element))
        return E_INVALIDARG;
    // The start is validated but the direction is ignored, so clients have to walk the children by
    // number up to the child count.
    return Nothing(end);
}

HRESULT CQuenryStatusBar::accDoDefaultAction(VARIANT child)
{
    CMFCRibbonBaseElement* element = nullptr;
    if (!ElementOfChild(child, element))
        return E_INVALIDARG;
    // The conditions are tested again at the moment of the call, because a client may call without
    // having asked for the state, or the state may have changed since.
    if (element == nullptr || IsFrameDisabled() || IsSeparatorLike(*element) || element->GetID() == 0 ||
        element->IsDisabled())
        return S_FALSE;
    element->DoDefaultAction();
    return S_OK;
}
