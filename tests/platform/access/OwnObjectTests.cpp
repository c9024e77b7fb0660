#include "AccessTestSupport.h"

#include <string>

using accesstest::AccessTest;

namespace {

// An object of a window's own that records the child it was asked about and the asking thread.
class OwnObject final : public accesstest::RefusingObject {
public:
    explicit OwnObject(HWND window) : RefusingObject(window, OBJID_CLIENT) {}

    VARTYPE lastChild = 0xFFFF;

    HRESULT get_accName(VARIANT child, BSTR* name) override
    {
        lastChild = child.vt;
        *name = SysAllocString(L"own");
        return S_OK;
    }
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
