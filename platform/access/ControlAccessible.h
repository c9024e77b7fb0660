#pragma once
// The accessible object of a predefined control: its window's standard client object, with the
// role, state, name, value and default action the control tells of itself.
#include "platform/access/AccessibleBase.h"

#include <functional>
#include <optional>
#include <string>

namespace platform {

// What a control tells of itself, read afresh at every query.
struct ControlFacts {
    LONG role = ROLE_SYSTEM_CLIENT;
    LONG state = 0;                            // added to the standard object's state bits
    LONG removedState = 0;                     // taken from them
    std::optional<std::wstring> name;          // none: the window text
    std::optional<std::wstring> value;         // none: the object has no value
    std::optional<std::wstring> defaultAction;
};

using ControlFactsReader = std::function<ControlFacts()>;

class ControlAccessible final : public AccessibleBase {
public:
    // The object of `window`'s client area; `facts` is called on the window's thread.
    ControlAccessible(HWND window, ControlFactsReader facts);
    ~ControlAccessible() override;
    ControlAccessible(const ControlAccessible&) = delete;
    ControlAccessible& operator=(const ControlAccessible&) = delete;

    HRESULT get_accParent(IDispatch** parent) override;
    HRESULT get_accChildCount(LONG* count) override;
    HRESULT get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accValue(VARIANT child, BSTR* value) override;
    HRESULT get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT get_accHelpTopic(BSTR* helpFile, VARIANT child, LONG* topic) override;
    HRESULT get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT get_accFocus(VARIANT* child) override;
    HRESULT get_accSelection(VARIANT* children) override;
    HRESULT get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT accSelect(LONG flags, VARIANT child) override;
    HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override;
    HRESULT accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
    HRESULT accHitTest(LONG x, LONG y, VARIANT* child) override;
    HRESULT accDoDefaultAction(VARIANT child) override;
    HRESULT put_accName(VARIANT child, BSTR name) override;
    HRESULT put_accValue(VARIANT child, BSTR value) override;

private:
    // S_OK when the window still exists and `child` is CHILDID_SELF; else the failure.
    HRESULT CheckSelf(const VARIANT& child) const;
    HRESULT AnswerText(const VARIANT& child, const std::optional<std::wstring> ControlFacts::*field, BSTR* out) const;

    IAccessible* m_standard;   // the window's standard client object; one reference held
    ControlFactsReader m_facts;
};

// WM_GETOBJECT of a control: for OBJID_CLIENT a new ControlAccessible handed out as the message's
// answer; 0 for other objects, which the standard ones serve.
LRESULT AnswerControlObject(HWND window, WPARAM wParam, LPARAM lParam, ControlFactsReader facts);

}
