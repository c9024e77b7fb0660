#pragma once
// The accessible object of a predefined control: the standard client object of its window with
// the control's own role, state, name, value and default action.
#include "platform/access/AccessibleBase.h"

#include <optional>
#include <string>

namespace platform {

class ControlAccessible : public AccessibleBase {
public:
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

protected:
    // The client object of the control `window`.
    explicit ControlAccessible(HWND window);
    ~ControlAccessible() override;

    // What the control says of itself; each is asked on the window's thread or any other, so it
    // reads the window through messages and window functions only.
    virtual LONG Role() const = 0;
    // Added to the standard state bits (focusable, focused, unavailable, invisible).
    virtual LONG State() const { return 0; }
    // The window text without the ampersands that mark its access key.
    virtual std::wstring Name() const;
    // The window text as it stands.
    std::wstring WindowText() const;
    // None: the control has no value.
    virtual std::optional<std::wstring> Value() const { return std::nullopt; }
    // None: the control has no default action.
    virtual std::optional<std::wstring> DefaultAction() const { return std::nullopt; }
    // Carries out the default action; false when there is none.
    virtual bool DoDefaultAction() { return false; }

private:
    // S_OK when the window still exists and `child` is CHILDID_SELF; else the refusal.
    HRESULT CheckSelf(const VARIANT& child) const;
    IAccessible* m_standard = nullptr;   // owned reference
};

// The window text as it is shown, access-key marks resolved as DrawTextW draws them.
[[nodiscard]] std::wstring TextWithoutAccessKeyMarks(const std::wstring& text);

}
