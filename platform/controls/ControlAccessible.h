#pragma once
// The accessible object of a predefined control: the standard client object of its window with
// the control's own role, state, name, value and default action.
#include "platform/access/ForwardingAccessible.h"

#include <optional>
#include <string>

namespace platform {

class ControlAccessible : public ForwardingAccessible<IAccessible> {
public:
    // What the control answers itself; every other operation is the standard client object's.
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accValue(VARIANT child, BSTR* value) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT accDoDefaultAction(VARIANT child) override;

protected:
    // The client object of the control `window`.
    explicit ControlAccessible(HWND window);
    ~ControlAccessible() override = default;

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
    IAccessible* ForwardTarget() const override { return m_standard.Get(); }
    // S_OK when the window still exists and `child` is CHILDID_SELF; else the refusal.
    HRESULT CheckSelf(const VARIANT& child) const;
    ComRef<IAccessible> m_standard;   // the window's standard client object
};

// The window text as it is shown, access-key marks resolved as DrawTextW draws them.
std::wstring TextWithoutAccessKeyMarks(const std::wstring& text);
}
