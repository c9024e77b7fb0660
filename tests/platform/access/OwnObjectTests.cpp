#include "AccessTestSupport.h"

#include <string>

using accesstest::AccessTest;

namespace {

// An object of a window's own that records the child it was asked about and the asking thread.
class OwnObject final : public platform::AccessibleBase {
public:
    explicit OwnObject(HWND window) : AccessibleBase(window, OBJID_CLIENT) {}

    VARTYPE lastChild = 0xFFFF;

    HRESULT get_accName(VARIANT child, BSTR* name) override
    {
        lastChild = child.vt;
        *name = SysAllocString(L"own");
        return S_OK;
    }
    HRESULT get_accParent(IDispatch**) override { return E_NOTIMPL; }
    HRESULT get_accChildCount(LONG*) override { return E_NOTIMPL; }
    HRESULT get_accChild(VARIANT, IDispatch**) override { return E_NOTIMPL; }
    HRESULT get_accValue(VARIANT, BSTR*) override { return E_NOTIMPL; }
    HRESULT get_accDescription(VARIANT, BSTR*) override { return E_NOTIMPL; }
    HRESULT get_accRole(VARIANT, VARIANT*) override { return E_NOTIMPL; }
    HRESULT get_accState(VARIANT, VARIANT*) override { return E_NOTIMPL; }
    HRESULT get_accHelp(VARIANT, BSTR*) override { return E_NOTIMPL; }
    HRESULT get_accHelpTopic(BSTR*, VARIANT, LONG*) override { return E_NOTIMPL; }
    HRESULT get_accKeyboardShortcut(VARIANT, BSTR*) override { return E_NOTIMPL; }
    HRESULT get_accFocus(VARIANT*) override { return E_NOTIMPL; }
    HRESULT get_accSelection(VARIANT*) override { return E_NOTIMPL; }
    HRESULT get_accDefaultAction(VARIANT, BSTR*) override { return E_NOTIMPL; }
    HRESULT accSelect(LONG, VARIANT) override { return E_NOTIMPL; }
    HRESULT accLocation(LONG*, LONG*, LONG*, LONG*, VARIANT) override { return E_NOTIMPL; }
    HRESULT accNavigate(LONG, VARIANT, VARIANT*) override { return E_NOTIMPL; }
    HRESULT accHitTest(LONG, LONG, VARIANT*) override { return E_NOTIMPL; }
    HRESULT accDoDefaultAction(VARIANT) override { return E_NOTIMPL; }
    HRESULT put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }
};

}

TEST_F(AccessTest, AWindowThatAnswersTheQueryGivesItsOwnObjectForThatIdOnly)
{
    const HWND window = Popup({0, 0, 50, 50}, L"Plain");
    platform::ComRef<OwnObject> own(new OwnObject(window));
    AnswerWith(window, OBJID_CLIENT, own.Get());

    const platform::ComRef<IAccessible> client = ObjectOf(window, OBJID_CLIENT);
    ASSERT_EQ(client.Get(), static_cast<IAccessible*>(own.Get()));
    VARIANT byName;
    VariantInit(&byName);
    byName.vt = VT_BSTR;
    byName.bstrVal = SysAllocString(L"item");
    BSTR name = nullptr;
    EXPECT_EQ(client->get_accName(byName, &name), S_OK);
    EXPECT_EQ(own->lastChild, VT_BSTR) << "a child by name reaches the object as it is";
    EXPECT_EQ(std::wstring(name), L"own");
    SysFreeString(name);
    VariantClear(&byName);

    // The window object stays the standard one.
    name = nullptr;
    EXPECT_EQ(ObjectOf(window, OBJID_WINDOW)->get_accName(accesstest::Self(), &name), S_OK);
    EXPECT_EQ(std::wstring(name), L"Plain");
    SysFreeString(name);
    HWND origin = nullptr;
    LONG objectId = 0;
    EXPECT_TRUE(platform::AccessibleOriginOf(client.Get(), origin, objectId));
    EXPECT_EQ(origin, window);
    EXPECT_EQ(objectId, OBJID_CLIENT);
}
