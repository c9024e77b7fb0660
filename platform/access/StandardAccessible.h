#pragma once
// The standard accessible objects of a plain window: its window object (the whole window) and
// its client object (the client area and the child windows in it).
#include "platform/access/AccessibleBase.h"

namespace platform {

class StandardAccessible final : public AccessibleBase {
public:
    // `objectId` is OBJID_WINDOW or OBJID_CLIENT.
    StandardAccessible(HWND window, LONG objectId) : AccessibleBase(window, objectId) {}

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
    bool IsClient() const { return ObjectId() == OBJID_CLIENT; }
    // S_OK when the window still exists and `child` is CHILDID_SELF; else the refusal.
    HRESULT CheckSelf(const VARIANT& child) const;
    HRESULT Refuse(const VARIANT& child) const;
    // The object's rectangle in screen coordinates.
    bool ScreenRect(RECT& rect) const;
};

// The object `objectId` of `window` as a dispatch reference in `out`.
HRESULT WindowObjectAsDispatch(HWND window, LONG objectId, IDispatch** out);

}
