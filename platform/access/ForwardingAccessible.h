#pragma once
// An accessible object that answers each operation with the member of the same name of another
// object (a window object, the standard object of a window), and fails every call with E_FAIL
// while there is none. A derived object answers some operations itself by overriding them.
#include "platform/access/AccessibleBase.h"

namespace platform {

template <class Target>
class ForwardingAccessible : public AccessibleBase {
public:
    HRESULT get_accParent(IDispatch** parent) override
    {
        return Forward([&](Target& target) { return target.get_accParent(parent); });
    }
    HRESULT get_accChildCount(LONG* count) override
    {
        return Forward([&](Target& target) { return target.get_accChildCount(count); });
    }
    HRESULT get_accChild(VARIANT child, IDispatch** object) override
    {
        return Forward([&](Target& target) { return target.get_accChild(child, object); });
    }
    HRESULT get_accName(VARIANT child, BSTR* name) override
    {
        return Forward([&](Target& target) { return target.get_accName(child, name); });
    }
    HRESULT get_accValue(VARIANT child, BSTR* value) override
    {
        return Forward([&](Target& target) { return target.get_accValue(child, value); });
    }
    HRESULT get_accDescription(VARIANT child, BSTR* description) override
    {
        return Forward([&](Target& target) { return target.get_accDescription(child, description); });
    }
    HRESULT get_accRole(VARIANT child, VARIANT* role) override
    {
        return Forward([&](Target& target) { return target.get_accRole(child, role); });
    }
    HRESULT get_accState(VARIANT child, VARIANT* state) override
    {
        return Forward([&](Target& target) { return target.get_accState(child, state); });
    }
    HRESULT get_accHelp(VARIANT child, BSTR* help) override
    {
        return Forward([&](Target& target) { return target.get_accHelp(child, help); });
    }
    HRESULT get_accHelpTopic(BSTR* helpFile, VARIANT child, LONG* topic) override
    {
        return Forward([&](Target& target) { return target.get_accHelpTopic(helpFile, child, topic); });
    }
    HRESULT get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        return Forward([&](Target& target) { return target.get_accKeyboardShortcut(child, shortcut); });
    }
    HRESULT get_accFocus(VARIANT* child) override
    {
        return Forward([&](Target& target) { return target.get_accFocus(child); });
    }
    HRESULT get_accSelection(VARIANT* children) override
    {
        return Forward([&](Target& target) { return target.get_accSelection(children); });
    }
    HRESULT get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        return Forward([&](Target& target) { return target.get_accDefaultAction(child, action); });
    }
    HRESULT accSelect(LONG flags, VARIANT child) override
    {
        return Forward([&](Target& target) { return target.accSelect(flags, child); });
    }
    HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override
    {
        return Forward([&](Target& target) { return target.accLocation(left, top, width, height, child); });
    }
    HRESULT accNavigate(LONG direction, VARIANT start, VARIANT* end) override
    {
        return Forward([&](Target& target) { return target.accNavigate(direction, start, end); });
    }
    HRESULT accHitTest(LONG x, LONG y, VARIANT* child) override
    {
        return Forward([&](Target& target) { return target.accHitTest(x, y, child); });
    }
    HRESULT accDoDefaultAction(VARIANT child) override
    {
        return Forward([&](Target& target) { return target.accDoDefaultAction(child); });
    }
    HRESULT put_accName(VARIANT child, BSTR name) override
    {
        return Forward([&](Target& target) { return target.put_accName(child, name); });
    }
    HRESULT put_accValue(VARIANT child, BSTR value) override
    {
        return Forward([&](Target& target) { return target.put_accValue(child, value); });
    }

protected:
    using AccessibleBase::AccessibleBase;

    // The object that answers; null once it is gone.
    virtual Target* ForwardTarget() const = 0;

private:
    template <class Call>
    HRESULT Forward(Call call) const
    {
        Target* target = ForwardTarget();
        return target != nullptr ? call(*target) : E_FAIL;
    }
};

}
