/*
 * Checks which object answers accessibility queries on a window before and after it is enabled for
 * them, and once it is gone. CNamedWnd overrides just the name and counts the calls, so a test can
 * tell whether a query reached the window object or the standard one. ClientObject fetches the
 * client object the way an outside program would, and Self supplies the child id that means the
 * object itself. References are kept past the window's end on purpose: they must then fail without
 * reaching it.
 */
#include "platform/access/AccessibleBase.h"
#include "platform/access/AccessibleFunctions.h"
#include "platform/mfc/core/CWnd.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Names itself; every other query is left to the window object's defaults.
class CNamedWnd : public CWnd {
public:
    int nameCalls = 0;

    HRESULT get_accName(VARIANT child, BSTR* name) override
    {
        ++nameCalls;
        // Only the window itself is named here; for another child id the output stays untouched.
        // The string returned on success belongs to the caller, who frees it.
        if (child.vt != VT_I4 || child.lVal != CHILDID_SELF)
            return E_INVALIDARG;
        *name = SysAllocString(L"Own name");
        return S_OK;
    }
};

VARIANT Self()
{
    return platform::VariantOfLong(CHILDID_SELF);
}

platform::ComRef<IAccessible> ClientObject(HWND window)
{
    platform::ComRef<IAccessible> object;
    // EXPECT is used because ASSERT cannot return from a function with a result; after a failure
    // the caller gets whatever the reference holds.
    EXPECT_EQ(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                         reinterpret_cast<void**>(object.Out())),
              S_OK);
    return object;
}

}

TEST(CWndAccessibility, AnEnabledWindowAnswersWithItsMembersAndTheStandardObjectBehindThem)
{
    CNamedWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"Text", WS_POPUP | WS_VISIBLE, 10, 20, 60, 40, nullptr, nullptr));
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, L"child", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, &window, 5));

    // Not enabled: the standard object, which names the window by its text.
    BSTR name = nullptr;
    ASSERT_EQ(ClientObject(window.m_hWnd)->get_accName(Self(), &name), S_OK);
    EXPECT_EQ(std::wstring(name), L"Text");
    SysFreeString(name);
    EXPECT_EQ(window.nameCalls, 0);

    window.EnableActiveAccessibility();
    const platform::ComRef<IAccessible> object = ClientObject(window.m_hWnd);
    ASSERT_EQ(object->get_accName(Self(), &name), S_OK);
    EXPECT_EQ(std::wstring(name), L"Own name");
    SysFreeString(name);
    EXPECT_EQ(window.nameCalls, 1);

    // Role, child count and location are not overridden in CNamedWnd, so these answers come from
    // the defaults behind it.
    VARIANT role;
    EXPECT_EQ(object->get_accRole(Self(), &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_CLIENT);
    LONG count = 0;
    EXPECT_EQ(object->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 1) << "its child windows";
    LONG left = 0, top = 0, width = 0, height = 0;
    EXPECT_EQ(object->accLocation(&left, &top, &width, &height, Self()), S_OK);
    // The popup has no border, so its client area on the screen equals the rectangle it was
    // created with.
    EXPECT_EQ(std::vector<LONG>({left, top, width, height}), std::vector<LONG>({10, 20, 60, 40}));
    HWND origin = nullptr;
    LONG objectId = 0;
    EXPECT_TRUE(platform::AccessibleOriginOf(object.Get(), origin, objectId));
    EXPECT_EQ(origin, window.m_hWnd);
    EXPECT_EQ(objectId, OBJID_CLIENT);

    // The window object stays the standard one.
    platform::ComRef<IAccessible> whole;
    ASSERT_EQ(AccessibleObjectFromWindow(window.m_hWnd, static_cast<DWORD>(OBJID_WINDOW), IID_IAccessible,
                                         reinterpret_cast<void**>(whole.Out())),
              S_OK);
    EXPECT_NE(whole.Get(), object.Get());

    window.DestroyWindow();
    EXPECT_EQ(object->get_accName(Self(), &name), E_FAIL);
    EXPECT_EQ(object->get_accRole(Self(), &role), E_FAIL);
    EXPECT_EQ(window.nameCalls, 1) << "a kept reference reaches no window object once the window is gone";
}

TEST(CWndAccessibility, AKeptReferenceOutlivesTheWindowObject)
{
    platform::ComRef<IAccessible> kept;
    {
        CNamedWnd window;
        ASSERT_TRUE(window.CreateEx(0, nullptr, L"Text", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        window.EnableActiveAccessibility();
        kept = ClientObject(window.m_hWnd);
    }
    // The window object was destroyed with the block above, without an explicit DestroyWindow. The
    // call must fail and leave the name null.
    BSTR name = nullptr;
    EXPECT_EQ(kept->get_accName(Self(), &name), E_FAIL);
    EXPECT_EQ(name, nullptr);
}
