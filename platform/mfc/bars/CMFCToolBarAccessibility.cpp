// The toolbar's accessible view: child 0 is the bar (answered by the window's own object), child
// k the k-th button, separators included.
#include "platform/mfc/bars/CMFCToolBar.h"

#include "platform/access/Bstr.h"
#include "platform/access/ComResults.h"
#include "platform/access/Variant.h"
#include "platform/resources/StringTable.h"

namespace {

// The string handed out is a new BSTR that the caller must free. Empty text still allocates a
// zero-length BSTR, so it answers S_OK; only a failed allocation gives a null pointer and
// E_OUTOFMEMORY.
HRESULT AnswerText(const std::wstring& text, BSTR* answer)
{
    *answer = SysAllocString(text.c_str());
    return *answer != nullptr ? S_OK : E_OUTOFMEMORY;
}

}

// Turns the 1-based child id into a 0-based index: with 3 buttons, ids 1 to 3 give 0 to 2, while
// 0, 4 or a variant that is not VT_I4 give -1. So -1 stands for the bar itself as well as for a
// bad id, and callers that must tell them apart test CHILDID_SELF themselves.
int CMFCToolBar::ChildButton(const VARIANT& child) const
{
    if (child.vt != VT_I4 || child.lVal < 1 || child.lVal > GetCount())
        return -1;
    return child.lVal - 1;
}

HRESULT CMFCToolBar::get_accChildCount(LONG* count)
{
    if (count == nullptr)
        return E_INVALIDARG;
    *count = GetCount();
    return S_OK;
}

HRESULT CMFCToolBar::get_accChild(VARIANT child, IDispatch** object)
{
    if (object == nullptr || child.vt != VT_I4 || child.lVal < 0 || child.lVal > GetCount())
        return E_INVALIDARG;
    // Buttons are simple children: they have no object of their own.
    *object = nullptr;
    // S_FALSE with a null object tells the client to keep asking this bar, passing the child id.
    return child.lVal == CHILDID_SELF ? CMFCBaseToolBar::get_accChild(child, object) : S_FALSE;
}

HRESULT CMFCToolBar::get_accName(VARIANT child, BSTR* name)
{
    if (name == nullptr)
        return E_INVALIDARG;
    const int index = ChildButton(child);
    if (index < 0)
        return CMFCBaseToolBar::get_accName(child, name);
    return AnswerText(m_Buttons[static_cast<std::size_t>(index)]->TextWithoutMnemonics(), name);
}

HRESULT CMFCToolBar::get_accValue(VARIANT child, BSTR* value)
{
    if (value == nullptr)
        return E_INVALIDARG;
    // No button has a value, so a valid button id gets a null string and S_FALSE.
    if (ChildButton(child) < 0)
        return CMFCBaseToolBar::get_accValue(child, value);
    *value = nullptr;
    return S_FALSE;
}

HRESULT CMFCToolBar::get_accDescription(VARIANT child, BSTR* description)
{
    if (description == nullptr)
        return E_INVALIDARG;
    const int index = ChildButton(child);
    if (index < 0)
        return CMFCBaseToolBar::get_accDescription(child, description);
    const CMFCToolBarButton* button = m_Buttons[static_cast<std::size_t>(index)].get();
    // Separators and buttons with command 0 have no command string to load; they answer S_OK with
    // an empty description.
    std::wstring text = button->m_nID != 0 && !button->IsSeparator() ? LoadStringText(button->m_nID) : std::wstring{};
    // Keeps the part before the first newline: "Open a file\nOpen" becomes "Open a file". Text
    // without a newline stays whole.
    if (const auto newline = text.find(L'\n'); newline != std::wstring::npos)
        text.resize(newline);
    return AnswerText(text, description);
}

HRESULT CMFCToolBar::get_accRole(VARIANT child, VARIANT* role)
{
    if (role == nullptr)
        return E_INVALIDARG;
    const int index = ChildButton(child);
    if (index < 0) {
        // The bar's own role is answered here without the base class, so any other id that names
        // no button is refused.
        if (child.vt == VT_I4 && child.lVal == CHILDID_SELF) {
            *role = platform::VariantOfLong(ROLE_SYSTEM_TOOLBAR);
            return S_OK;
        }
        return E_INVALIDARG;
    }
    const UINT style = m_Buttons[static_cast<std::size_t>(index)]->GetStyle();
    LONG answer = ROLE_SYSTEM_PUSHBUTTON;
    // The order decides when several style bits are set: a separator wins over a check box, and a
    // check box over a drop-down.
    if ((style & TBBS_SEPARATOR) != 0)
        answer = ROLE_SYSTEM_SEPARATOR;
    else if ((style & TBBS_CHECKBOX) != 0)
        answer = ROLE_SYSTEM_CHECKBUTTON;
    else if ((style & TBBS_DROPDOWN) != 0)
        answer = ROLE_SYSTEM_BUTTONDROPDOWN;
    *role = platform::VariantOfLong(answer);
    return S_OK;
}

HRESULT CMFCToolBar::get_accState(VARIANT child, VARIANT* state)
{
    if (state == nullptr)
        return E_INVALIDARG;
    const int index = ChildButton(child);
    if (index < 0)
        return CMFCBaseToolBar::get_accState(child, state);
    const CMFCToolBarButton* button = m_Buttons[static_cast<std::size_t>(index)].get();
    LONG answer = 0;
    // A separator can report nothing but invisibility. A disabled button stays focusable and is
    // marked unavailable as well.
    if (!button->IsSeparator()) {
        answer |= STATE_SYSTEM_FOCUSABLE;
        if ((button->GetStyle() & TBBS_DISABLED) != 0)
            answer |= STATE_SYSTEM_UNAVAILABLE;
        // A checked button reads as pressed even while no mouse button holds it down.
        if ((button->GetStyle() & (TBBS_PRESSED | TBBS_CHECKED)) != 0)
            answer |= STATE_SYSTEM_PRESSED;
    }
    if (!button->IsVisible() || button->IsHidden())
        answer |= STATE_SYSTEM_INVISIBLE;
    *state = platform::VariantOfLong(answer);
    return S_OK;
}

HRESULT CMFCToolBar::get_accDefaultAction(VARIANT child, BSTR* action)
{
    if (action == nullptr)
        return E_INVALIDARG;
    const int index = ChildButton(child);
    if (index < 0)
        return CMFCBaseToolBar::get_accDefaultAction(child, action);
    if (m_Buttons[static_cast<std::size_t>(index)]->IsSeparator()) {
        *action = nullptr;
        return S_FALSE;
    }
    return AnswerText(L"Press", action);
}

HRESULT CMFCToolBar::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child)
{
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
        return E_INVALIDARG;
    const int index = ChildButton(child);
    if (index < 0)
        return CMFCBaseToolBar::accLocation(left, top, width, height, child);
    // Works on a copy, so the conversion to screen coordinates leaves the button's own client
    // rectangle alone.
    CRect rect = m_Buttons[static_cast<std::size_t>(index)]->Rect();
    ClientToScreen(&rect);
    *left = rect.left;
    *top = rect.top;
    *width = rect.Width();
    *height = rect.Height();
    return S_OK;
}

HRESULT CMFCToolBar::accNavigate(LONG direction, VARIANT start, VARIANT* end)
{
    if (end == nullptr)
        return E_INVALIDARG;
    const int index = ChildButton(start);
    const LONG count = GetCount();
    if (index < 0) {
        if (start.vt != VT_I4 || start.lVal != CHILDID_SELF)
            return E_INVALIDARG;
        // With 5 buttons the first child is 1 and the last is 5; an empty bar has neither and
        // answers VT_EMPTY.
        if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD) {
            if (count == 0) {
                end->vt = VT_EMPTY;
                return S_FALSE;
            }
            *end = platform::VariantOfLong(direction == NAVDIR_FIRSTCHILD ? 1 : count);
            return S_OK;
        }
        return CMFCBaseToolBar::accNavigate(direction, start, end);
    }
    const LONG k = index + 1;
    // Zero stays for a direction that matches neither branch, and the range check below then turns
    // it into "nothing there".
    LONG next = 0;
    // Right and down both mean the next button in list order, whatever the bar's layout.
    // Separators and hidden buttons are not skipped.
    if (direction == NAVDIR_NEXT || direction == NAVDIR_RIGHT || direction == NAVDIR_DOWN)
        next = k + 1;
    else if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_LEFT || direction == NAVDIR_UP)
        next = k - 1;
    // Navigation does not wrap: with 3 buttons, going on from child 3 gives 4, which ends in
    // VT_EMPTY and S_FALSE.
    if (next < 1 || next > count) {
        end->vt = VT_EMPTY;
        return S_FALSE;
    }
    *end = platform::VariantOfLong(next);
    return S_OK;
}

HRESULT CMFCToolBar::accHitTest(LONG x, LONG y, VARIANT* child)
{
    if (child == nullptr)
        return E_INVALIDARG;
    CPoint point{x, y};
    ScreenToClient(&point);
    CRect client;
    GetClientRect(&client);
    // HitTest expects client coordinates, hence the conversion above. A point outside the client
    // area belongs to no child.
    if (!client.PtInRect(point)) {
        child->vt = VT_EMPTY;
        return S_FALSE;
    }
    // A point in the client area but on no visible button, such as a border, names the bar itself;
    // button index 0 becomes child 1.
    const int index = HitTest(point);
    *child = platform::VariantOfLong(index >= 0 ? index + 1 : CHILDID_SELF);
    return S_OK;
}

HRESULT CMFCToolBar::accDoDefaultAction(VARIANT child)
{
    const int index = ChildButton(child);
    if (index < 0)
        return CMFCBaseToolBar::accDoDefaultAction(child);
    CMFCToolBarButton* button = m_Buttons[static_cast<std::size_t>(index)].get();
    if (button->IsSeparator() || (button->GetStyle() & TBBS_DISABLED) != 0)
        return DISP_E_MEMBERNOTFOUND;
    // The button gets the click first, then the bar's OnSendCommand; the command is posted only
    // when both decline, so that it is not carried out twice.
    if (button->OnClick(this, FALSE) || OnSendCommand(button))
        return S_OK;
    // Posting lets this call return to the client before the command runs, so S_OK does not mean
    // that the command has finished. The high word of wParam is 0, as for a menu command.
    if (CWnd* target = GetCommandTarget(); target != nullptr && button->m_nID != 0)
        target->PostMessage(WM_COMMAND, static_cast<WPARAM>(LOWORD(button->m_nID)), 0);
    return S_OK;
}
