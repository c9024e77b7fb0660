#pragma once
// The element that stands for a window: every operation is that window's accessible object's
// answer about itself, the object fetched once and kept.
#include "app/automation/CAccessibleChild.h"
#include "platform/access/Unknown.h"

class CWnd;

class CAccessibleChildWnd : public CAccessibleChild {
public:
    // `window` may be null: then every operation finds no object.
    explicit CAccessibleChildWnd(CWnd* window) : m_window(window) {}
    ~CAccessibleChildWnd() override = default;
    CAccessibleChildWnd(const CAccessibleChildWnd&) = delete;
    CAccessibleChildWnd& operator=(const CAccessibleChildWnd&) = delete;

    CWnd* GetWnd() const { return m_window; }
    LONG GetObjectId() const { return m_objectId; }
    // Fetches the window's object by `objectId` from now on; the kept object is let go.
    void SetObjectId(LONG objectId);

    void GetAccessibleObject(IDispatch** object) override;
    HRESULT get_accName(BSTR* name) override;
    HRESULT get_accValue(BSTR* value) override;
    HRESULT get_accDescription(BSTR* description) override;
    HRESULT get_accRole(VARIANT* role) override;
    HRESULT get_accState(VARIANT* state) override;
    HRESULT get_accHelp(BSTR* help) override;
    HRESULT get_accHelpTopic(BSTR* helpFile, LONG* topic) override;
    HRESULT get_accKeyboardShortcut(BSTR* shortcut) override;
    HRESULT get_accDefaultAction(BSTR* action) override;
    HRESULT accSelect(LONG flags) override;
    HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height) override;
    HRESULT accDoDefaultAction() override;

private:
    // The window's object, fetched on first need; null without a window or object.
    IAccessible* Object();
    // E_INVALIDARG when `required` is false, DISP_E_MEMBERNOTFOUND without an object, else the
    // object's answer to `call` about itself.
    template <class Call>
    HRESULT Forward(bool required, Call call);

    CWnd* m_window;
    LONG m_objectId = OBJID_CLIENT;
    platform::ComRef<IAccessible> m_object;
};
